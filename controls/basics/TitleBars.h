#pragma once
// Title bars: ThemedTitleContainer (caption, picture and separating line), the page covered by one
// (ThemedTitlePage), the page frame of such pages, and Title, the navigation bar's simpler title.
// Both title bars are closed containers: the theme walk calls their ChangeTheme, which themes
// their children.

#include "corvane_export.h"
#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "platform/PageFrame.h"
#include "theme/ThemedControl.h"

class QLabel;

namespace corvane {

class LineWidget;
class PictureWidget;

class CORVANE_EXPORT ThemedTitleContainer : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName NOTIFY fontNameChanged)
    Q_PROPERTY(QString Picture24 READ Picture24 WRITE setPicture24 NOTIFY picture24Changed)

public:
    explicit ThemedTitleContainer(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &family);
    QString Picture24() const { return m_picture24; }
    void setPicture24(const QString &fileName);

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    PictureWidget *imgBackground() const { return m_background; }
    QLabel *lblCaption() const { return m_caption_; }
    PictureWidget *imgTitle() const { return m_title; }
    LineWidget *linTitle() const { return m_line; }

Q_SIGNALS:
    void captionChanged(const QString &caption);
    void fontNameChanged(const QString &family);
    void picture24Changed(const QString &fileName);

private:
    QString m_caption;
    QString m_fontName = QStringLiteral("Arial");
    QString m_picture24;
    PictureWidget *m_background;
    QLabel *m_caption_;
    PictureWidget *m_title;
    LineWidget *m_line;
};

class CORVANE_EXPORT ThemedTitlePage : public Container, public Component
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QString Picture24 READ Picture24 WRITE setPicture24 NOTIFY picture24Changed)

public:
    explicit ThemedTitlePage(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString Picture24() const { return m_picture24; }
    void setPicture24(const QString &fileName);

    bool Init() override;
    ThemedTitleContainer *TitleContainer() const { return m_titleContainer; }

Q_SIGNALS:
    void captionChanged(const QString &caption);
    void picture24Changed(const QString &fileName);

private:
    QString m_caption = tr("Page1");
    QString m_picture24;
    ThemedTitleContainer *m_titleContainer;
};

class CORVANE_EXPORT ThemedTitlePageFrame : public PageFrame, public Component
{
    Q_OBJECT
public:
    explicit ThemedTitlePageFrame(QWidget *parent = nullptr);
    bool Init() override;
};

// The navigation bar's title bar.
class CORVANE_EXPORT Title : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName NOTIFY fontNameChanged)

public:
    explicit Title(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &family);

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    PictureWidget *imgBackground() const { return m_background; }
    QLabel *lblCaption() const { return m_label; }

Q_SIGNALS:
    void captionChanged(const QString &caption);
    void fontNameChanged(const QString &family);

private:
    QString m_caption;
    QString m_fontName = QStringLiteral("Arial");
    PictureWidget *m_background;
    QLabel *m_label;
};

} // namespace corvane
