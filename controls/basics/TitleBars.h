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

/// A title bar: a caption, a picture of 24 by 24 pixels and a separating line under them, over a
/// themed background picture. A closed container: its ChangeTheme() themes its children.
class CORVANE_EXPORT ThemedTitleContainer : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    /// The caption's text.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    /// The caption's font family; empty for the default.
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName NOTIFY fontNameChanged)
    /// The title's picture file (24 by 24 pixels); empty for none.
    Q_PROPERTY(QString Picture24 READ Picture24 WRITE setPicture24 NOTIFY picture24Changed)

public:
    /// Makes the title bar and its parts; it takes the theme when initialised.
    explicit ThemedTitleContainer(QWidget *parent = nullptr);
    /// Destroys the title bar.
    ~ThemedTitleContainer() override;

    /// Returns the Caption property.
    QString Caption() const;
    /// Sets the Caption property.
    void setCaption(const QString &caption);
    /// Returns the FontName property.
    QString FontName() const;
    /// Sets the FontName property.
    void setFontName(const QString &family);
    /// Returns the Picture24 property.
    QString Picture24() const;
    /// Sets the Picture24 property.
    void setPicture24(const QString &fileName);

    /// Applies the theme.
    bool Init() override;
    /// Applies the active theme's title border colour, background picture and caption colour.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    /// The themed background picture.
    PictureWidget *imgBackground() const;
    /// The caption's label.
    QLabel *lblCaption() const;
    /// The title's picture (Picture24).
    PictureWidget *imgTitle() const;
    /// The separating line under the title.
    QWidget *linTitle() const;

Q_SIGNALS:
    /// Sent when Caption changes, with the new value.
    void captionChanged(const QString &caption);
    /// Sent when FontName changes, with the new value.
    void fontNameChanged(const QString &family);
    /// Sent when Picture24 changes, with the new value.
    void picture24Changed(const QString &fileName);

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// A page covered at its top by a title bar (ThemedTitleContainer) that spans its width.
class CORVANE_EXPORT ThemedTitlePage : public Container, public Component
{
    Q_OBJECT
    /// The title bar's caption.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    /// The title bar's picture file (24 by 24 pixels); empty for none.
    Q_PROPERTY(QString Picture24 READ Picture24 WRITE setPicture24 NOTIFY picture24Changed)

public:
    /// Makes the page and its title bar.
    explicit ThemedTitlePage(QWidget *parent = nullptr);
    /// Destroys the page.
    ~ThemedTitlePage() override;

    /// Returns the Caption property.
    QString Caption() const;
    /// Sets the Caption property.
    void setCaption(const QString &caption);
    /// Returns the Picture24 property.
    QString Picture24() const;
    /// Sets the Picture24 property.
    void setPicture24(const QString &fileName);

    /// Anchors the title bar's picture and line to the page's width.
    bool Init() override;
    /// The page's title bar.
    ThemedTitleContainer *TitleContainer() const;

Q_SIGNALS:
    /// Sent when Caption changes, with the new value.
    void captionChanged(const QString &caption);
    /// Sent when Picture24 changes, with the new value.
    void picture24Changed(const QString &fileName);

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// A page frame of ThemedTitlePage pages; it starts with two pages, the first active.
class CORVANE_EXPORT ThemedTitlePageFrame : public PageFrame, public Component
{
    Q_OBJECT
public:
    /// Makes the frame with its two pages.
    explicit ThemedTitlePageFrame(QWidget *parent = nullptr);
    /// Does nothing more; always succeeds.
    bool Init() override;
};

/// The navigation bar's title bar.
/// A closed container with a caption over a themed background picture.
class CORVANE_EXPORT Title : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    /// The caption's text.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    /// The caption's font family; empty for the default.
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName NOTIFY fontNameChanged)

public:
    /// Makes the title bar; it takes the theme when initialised.
    explicit Title(QWidget *parent = nullptr);
    /// Destroys the title bar.
    ~Title() override;

    /// Returns the Caption property.
    QString Caption() const;
    /// Sets the Caption property.
    void setCaption(const QString &caption);
    /// Returns the FontName property.
    QString FontName() const;
    /// Sets the FontName property.
    void setFontName(const QString &family);

    /// Applies the theme.
    bool Init() override;
    /// Applies the active theme's title border colour, background picture and caption colour.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    /// The themed background picture.
    PictureWidget *imgBackground() const;
    /// The caption's label.
    QLabel *lblCaption() const;

Q_SIGNALS:
    /// Sent when Caption changes, with the new value.
    void captionChanged(const QString &caption);
    /// Sent when FontName changes, with the new value.
    void fontNameChanged(const QString &family);

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
