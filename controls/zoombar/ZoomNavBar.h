#pragma once
/// \class corvane::ZoomNavBar
/// ZoomNavBar: a row of square picture icons that swells around the pointer. The icon under the
/// pointer is drawn at 96 pixels, its two direct neighbours at 72, the others at 48; separators
/// divide the row into groups and never grow. Below the icons a second row shows each icon's
/// reflection (a mirrored, faded copy of its picture, written once as a file) at the icon's size,
/// and a reflected separator under each separator. The description of the icon under the pointer
/// shows in a balloon tip; an icon may own a pop-up stack of entries (StackContainer), which it
/// opens when clicked, and an icon without one reports its click through ButtonClicked.
///
/// Use: put the bar on a form (or use ThemedZoomNavBarTbr for a dockable toolbar window), then add
/// the items from left to right with AddButton and the stack entries with AddStackButton. Override
/// ButtonClicked / StackButtonClicked or connect to buttonClicked / stackButtonClicked. A bar shown
/// before it is initialised starts up by itself.
///
/// Numbering: items (icons and separators) count from 1, left to right (item(k), twin(k), an
/// icon's ImageID k); ActiveButtonNumber 0 means none.
///
/// Every property that can change has a signal of its lower-camel name + "Changed" carrying the
/// new value, sent once per change (never when the same value is set again).
///
/// Children, back to front: imgBackground (the bar picture, fitted to the row), shpMouseHandler
/// (the hit area behind both rows: the pointer on the bar but on no icon), the tip "BalloonTip",
/// cntZoom (the icons and separators, standing on a base line 96 pixels below its top) and
/// cntReflected (one twin per item under the same name, hanging from its top).
///
/// The bar takes the keyboard focus with Tab: Left and Right move the magnified icon, Enter or
/// Space clicks it. Assistive technology sees a tool bar whose icons are buttons named by their
/// Description.

#include "corvane_export.h"
#include "corvane_version.h"
#include "controls/zoombar/StackContainer.h"
#include "platform/Container.h"
#include "platform/HoverTarget.h"
#include "platform/Initialisation.h"
#include "platform/PictureWidget.h"
#include "theme/ThemedControl.h"

#include <QByteArray>

#include <memory>

namespace corvane {

class ZoomNavBar;

/// One icon of the row: its picture stretched over its square.
class CORVANE_EXPORT ZoomImage : public PictureWidget, public HoverTarget
{
    Q_OBJECT
    /// The icon's position k in the row (separators count), set when it is added.
    Q_PROPERTY(int ImageID READ ImageID WRITE setImageID NOTIFY imageIDChanged)
    /// The icon's stack of entries, opened by a click on the icon; nullptr for none.
    Q_PROPERTY(corvane::StackContainer *Stack READ Stack WRITE setStack NOTIFY stackChanged)
    /// The balloon tip's text.
    Q_PROPERTY(QString Description READ Description WRITE setDescription NOTIFY descriptionChanged)

public:
    /// Makes an icon without a picture; ZoomNavBar::AddButton() makes the bar's icons.
    explicit ZoomImage(QWidget *parent = nullptr);
    /// Destroys the icon.
    ~ZoomImage() override;

    /// Returns the ImageID property.
    int ImageID() const;
    /// Sets the ImageID property.
    void setImageID(int id);
    /// The stack belongs to the form; the icon only refers to it.
    StackContainer *Stack() const;
    /// Sets the Stack property.
    void setStack(StackContainer *stack);
    /// Returns the Description property.
    QString Description() const;
    /// Sets the Description property.
    void setDescription(const QString &text);

    /// The bar whose icon row holds this icon; nullptr elsewhere.
    ZoomNavBar *bar() const;

    /// Magnifies the icon in its bar and shows its tip.
    void pointerEnter() override;
    /// Runs leaveHandling().
    void pointerLeave() override { leaveHandling(); }

public Q_SLOTS:
    /// What the pointer leaving the icon does; also run when the pointer leaves the icon's open
    /// stack (the stack's hit area is connected to it).
    void leaveHandling();

Q_SIGNALS:
    /// Sent when ImageID changes, with the new value.
    void imageIDChanged(int id);
    /// Sent when Stack changes, with the new value.
    void stackChanged(corvane::StackContainer *stack);
    /// Sent when Description changes, with the new value.
    void descriptionChanged(const QString &text);

protected:
    /// The pointer entering: pointerEnter().
    void enterEvent(QEnterEvent *event) override;
    /// The pointer leaving: leaveHandling().
    void leaveEvent(QEvent *event) override;
    /// Notes a left press, so that its release on the icon clicks it.
    void mousePressEvent(QMouseEvent *event) override;
    /// A left release on the icon after a press on it clicks it (ZoomNavBar::clickIcon()).
    void mouseReleaseEvent(QMouseEvent *event) override;
    /// Draws the picture scaled to the icon's current size.
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ZoomNavBar;
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// A separator, in both rows: the theme's separator picture at its own size, never magnified.
class CORVANE_EXPORT SeparatorImage : public PictureWidget, public Component, public ThemedControl
{
    Q_OBJECT
    /// Never set: a separator is never the active item nor counted as its neighbour.
    /// Always 0.
    Q_PROPERTY(int ImageID READ ImageID CONSTANT)

public:
    /// Makes a separator; it takes the theme's picture when initialised.
    explicit SeparatorImage(QWidget *parent = nullptr);

    /// Returns the ImageID property, always 0.
    int ImageID() const { return 0; }
    /// Moves the separator to the row's top, applies the theme and shows it.
    bool Init() override;
    /// ZoomNavBar.Separator.Picture in the icon row, ZoomNavBar.ReflectedSeparator.Picture in the
    /// reflected row (the parent named cntReflected).
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

protected:
    /// Draws the picture at its own size, centred across, standing on the icon row's base line or
    /// hanging from the reflected row's top.
    void paintEvent(QPaintEvent *event) override;
};

/// The twin of an icon in the reflected row: the icon's reflection at the icon's size. A twin that
/// shows a reflection the bar wrote takes its file along when it goes (the last of the twins that
/// share one file deletes it), however it goes: with its bar, or with a form closed through its
/// window.
class CORVANE_EXPORT ReflectedImage : public PictureWidget
{
    Q_OBJECT
    /// True when the bar wrote the twin's picture file; it is deleted with the last twin showing it.
    Q_PROPERTY(bool DeleteReflectedImage READ DeleteReflectedImage WRITE setDeleteReflectedImage NOTIFY deleteReflectedImageChanged)

public:
    /// Makes a twin without a picture.
    explicit ReflectedImage(QWidget *parent = nullptr);
    /// Deletes the written reflection file when this is the last twin showing it (DeleteReflectedImage).
    ~ReflectedImage() override;

    /// Returns the DeleteReflectedImage property.
    bool DeleteReflectedImage() const;
    /// Sets the DeleteReflectedImage property.
    void setDeleteReflectedImage(bool on);

Q_SIGNALS:
    /// Sent when DeleteReflectedImage changes, with the new value.
    void deleteReflectedImageChanged(bool on);

protected:
    /// Draws the reflection scaled to the twin's current size.
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ZoomNavBar;
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// A row of square picture icons that swells around the pointer, with their reflections below,
/// balloon tips and pop-up stacks of entries.
class CORVANE_EXPORT ZoomNavBar : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    /// The active icon's name, "None" while no icon is active.
    Q_PROPERTY(QString ActiveButtonName READ ActiveButtonName NOTIFY activeButtonNameChanged)
    /// The active icon's ImageID; 0 while no icon is active (this decides it, not the name).
    Q_PROPERTY(int ActiveButtonNumber READ ActiveButtonNumber NOTIFY activeButtonNumberChanged)
    /// True: the background covers the bar's width; false (the default): it is fitted to the row.
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch NOTIFY stretchChanged)
    /// False: every item keeps its resting size; the active icon still shows its tip.
    Q_PROPERTY(bool Magnify READ Magnify WRITE setMagnify NOTIFY magnifyChanged)
    /// The library's version, "major.minor.patch".
    Q_PROPERTY(QString Version READ Version CONSTANT)

public:
    /// Side of an icon at rest, in pixels.
    static constexpr int RestSize = 48;
    /// Side of the active icon's two direct neighbours, in pixels.
    static constexpr int NeighbourSize = 72;
    /// Side of the active (magnified) icon, in pixels.
    static constexpr int ActiveSize = 96;
    /// Height of the icon row, in pixels; its items stand on its bottom.
    static constexpr int RowHeight = 96;       // the icon row; its items stand on its bottom
    /// Height of the reflected row below the icon row, in pixels.
    static constexpr int ReflectedHeight = 48; // the reflected row, below it
    /// Reach of the fitted background beyond the row, in pixels.
    static constexpr int Margin = 6;           // the fitted background's reach beyond the row

    /// Makes an empty bar with its background, hit area, tip and both rows.
    explicit ZoomNavBar(QWidget *parent = nullptr);
    /// Destroys the bar, its items and twins.
    ~ZoomNavBar() override;

    /// Returns the ActiveButtonName property.
    QString ActiveButtonName() const;
    /// Returns the ActiveButtonNumber property.
    int ActiveButtonNumber() const;
    /// Returns the Stretch property.
    bool Stretch() const;
    /// Sets the Stretch property.
    void setStretch(bool on);
    /// Returns the Magnify property.
    bool Magnify() const;
    /// Sets the Magnify property.
    void setMagnify(bool on);
    /// Returns the Version property.
    QString Version() const { return QStringLiteral(CORVANE_VERSION_STRING); }

    /// Appends an icon, or a separator when name is "Separator" in any letter case (named then as
    /// written, followed by its position). The icon's picture is made absolute; its reflection is
    /// reflectedPicture or, when that is empty, a name in the theme manager's TempFolder made from
    /// the picture's name; a reflection that does not exist yet is written. False, with a warning
    /// and nothing added, when the picture cannot be read or its reflection cannot be written.
    Q_INVOKABLE bool AddButton(const QString &name, const QString &description, const QString &picture,
                               const QString &reflectedPicture = QString());
    /// Sizes and places every item of both rows for ActiveButtonNumber, hides every stack and
    /// fits the background.
    Q_INVOKABLE void ReArrangeButtons();
    /// Applies the active theme's border colour and bar picture; separators and stack entries theme
    /// themselves.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }
    /// Writes the reflection of source to target as PNG (whatever target's extension): mirrored
    /// top to bottom, each pixel's opacity scaled by 0.3. Never replaces what is at target and
    /// never writes through a link. False, with a warning, when source cannot be read or target
    /// cannot be written.
    Q_INVOKABLE bool CreateReflectedImage(const QString &source, const QString &target);
    /// Adds an entry to the stack of the icon iconName (made on first use). Nothing in a toolbar
    /// window or without such an icon.
    Q_INVOKABLE void AddStackButton(const QString &iconName, const QString &entryName, const QString &caption,
                                    const QString &picture);
    /// The start-up: lets the window show tips while inactive and applies the theme.
    bool Init() override;

    /// The user's choices (Magnify, Stretch), for an application to keep between runs;
    /// restoreState() refuses, with a warning and nothing changed, what is not a state of ours.
    QByteArray saveState() const;
    /// Brings back Magnify and Stretch from a saveState() blob; false, with a warning and nothing
    /// changed, for anything else.
    bool restoreState(const QByteArray &state);

    /// Notification: an icon without a stack was clicked; name is that icon's name.
    virtual void ButtonClicked(const QString &name) { Q_EMIT buttonClicked(name); }

    /// The number of items (icons and separators) in the row.
    int itemCount() const;
    /// Item k (from 1) of the icon row, an icon or a separator; its twin in the reflected row.
    QWidget *item(int k) const;
    /// The twin of item k (from 1) in the reflected row; nullptr outside 1..itemCount().
    QWidget *twin(int k) const;
    /// The icon of that name (case ignored), or nullptr.
    ZoomImage *icon(const QString &name) const;

    /// The bar picture, fitted to the row (or stretched, see Stretch).
    PictureWidget *imgBackground() const;
    /// The hit area behind both rows: the pointer on the bar but on no icon.
    QWidget *shpMouseHandler() const;
    /// The balloon tip that shows the active icon's Description.
    QObject *balloonTip() const;
    /// The icon row: icons and separators standing on a base line 96 pixels below its top.
    Container *cntZoom() const;
    /// The reflected row: one twin per item under the same name, hanging from its top.
    Container *cntReflected() const;

    /// A click on an icon, as the user makes it.
    void clickIcon(ZoomImage *icon);

public Q_SLOTS:
    /// Notification: an entry of a stack was picked. Emits stackButtonClicked.
    virtual void StackButtonClicked(const QString &name) { Q_EMIT stackButtonClicked(name); }

Q_SIGNALS:
    /// Sent by ButtonClicked(), with the clicked icon's name.
    void buttonClicked(const QString &name);
    /// Sent by StackButtonClicked(), with the picked entry's name.
    void stackButtonClicked(const QString &name);

    /// Sent when ActiveButtonName changes, with the new value.
    void activeButtonNameChanged(const QString &name);
    /// Sent when ActiveButtonNumber changes, with the new value.
    void activeButtonNumberChanged(int number);
    /// Sent when Stretch changes, with the new value.
    void stretchChanged(bool on);
    /// Sent when Magnify changes, with the new value.
    void magnifyChanged(bool on);

protected:
    /// Lays out the hit area, both rows and the background at the new size.
    void resizeEvent(QResizeEvent *event) override;
    /// A new layout direction mirrors the row at once.
    void changeEvent(QEvent *event) override;
    /// Shown before it was initialised, the bar starts up (initialise) first.
    void showEvent(QShowEvent *event) override;
    /// With the keyboard focus, Left and Right move the magnified icon.
    void focusInEvent(QFocusEvent *event) override;
    /// The keyboard's magnification goes with the focus (the pointer's stays).
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class ZoomImage;
    friend class ZoomRow;
    friend class ZoomBarAccess;
    void iconEntered(ZoomImage *icon, bool fromKeyboard);
    void iconLeft(ZoomImage *icon);
    void barEntered();
    void fitWidthToToolbar();
    void notifyActive(const QString &oldName, int oldNumber);

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// The themed wrapper under which applications create the bar.
/// Registered as "ThemedZoomNavBar".
class CORVANE_EXPORT ThemedZoomNavBar : public ZoomNavBar
{
    Q_OBJECT
public:
    using ZoomNavBar::ZoomNavBar;
};

} // namespace corvane
