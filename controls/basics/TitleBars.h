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

#include <memory>

class QLabel;

namespace corvane {

class PictureWidget;

class CORVANE_EXPORT ThemedTitleContainer : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName NOTIFY fontNameChanged)
    Q_PROPERTY(QString Picture24 READ Picture24 WRITE setPicture24 NOTIFY picture24Changed)

public:
    explicit ThemedTitleContainer(QWidget *parent = nullptr);
    ~ThemedTitleContainer() override;

    QString Caption() const;
    void setCaption(const QString &caption);
    QString FontName() const;
    void setFontName(const QString &family);
    QString Picture24() const;
    void setPicture24(const QString &fileName);

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    PictureWidget *imgBackground() const;
    QLabel *lblCaption() const;
    PictureWidget *imgTitle() const;
    // The separating line under the title.
    QWidget *linTitle() const;

Q_SIGNALS:
    void captionChanged(const QString &caption);
    void fontNameChanged(const QString &family);
    void picture24Changed(const QString &fileName);

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

class CORVANE_EXPORT ThemedTitlePage : public Container, public Component
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QString Picture24 READ Picture24 WRITE setPicture24 NOTIFY picture24Changed)

public:
    explicit ThemedTitlePage(QWidget *parent = nullptr);
    ~ThemedTitlePage() override;

    QString Caption() const;
    void setCaption(const QString &caption);
    QString Picture24() const;
    void setPicture24(const QString &fileName);

    bool Init() override;
    ThemedTitleContainer *TitleContainer() const;

Q_SIGNALS:
    void captionChanged(const QString &caption);
    void picture24Changed(const QString &fileName);

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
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
    ~Title() override;

    QString Caption() const;
    void setCaption(const QString &caption);
    QString FontName() const;
    void setFontName(const QString &family);

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    PictureWidget *imgBackground() const;
    QLabel *lblCaption() const;

Q_SIGNALS:
    void captionChanged(const QString &caption);
    void fontNameChanged(const QString &family);

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
