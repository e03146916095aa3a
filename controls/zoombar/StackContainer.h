#pragma once
/// \class corvane::StackContainer
/// An icon stack of the zoom bar: a pop-up column of captioned entries, each with a small picture
/// at its right end, that opens above the bar when its icon is clicked. The stack is a child of the
/// form, not of the bar, so it can stand outside the bar; it lives as long as the form. One hit
/// area in front of the entries takes the stack's pointer leave and its clicks.
///
/// The bar drives it: forIcon() finds or makes an icon's stack, addEntry() adds an entry, open()
/// joins the stack to its icon and bar and shows it, release() undoes the joining.
///
/// While it is open the stack has the keyboard, as a menu has: Up and Down move between the
/// entries, Enter or Space picks one, Escape closes; the focus then goes back where it was.
/// Assistive technology sees the entries as buttons named by their captions.

#include "corvane_export.h"
#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "theme/ThemedControl.h"

#include <memory>

class QLabel;

namespace corvane {

class PictureWidget;
class ZoomImage;
class ZoomNavBar;

/// One entry of a stack: themed background, caption, picture at the right end. Under the pointer,
/// or under the keyboard's mark once a key moved it, the entry shows its hover look; while the
/// left button is down on it, its pressed look (colours from the theme: StackButtonLook_p.h).
class CORVANE_EXPORT StackButton : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    /// The entry's caption, given at creation.
    Q_PROPERTY(QString Caption READ Caption CONSTANT)
    /// The entry's picture file, shown at its right end; given at creation.
    Q_PROPERTY(QString Picture READ Picture CONSTANT)

public:
    /// Entries are this tall and follow one another at this step.
    static constexpr int Height = 36;
    /// The picture at the entry's right end is a square of this side.
    static constexpr int PictureSize = 32;

    /// Makes an entry with caption and picture, top pixels from the top of its stack.
    StackButton(const QString &caption, const QString &picture, int top, QWidget *parent = nullptr);
    /// An entry without caption or picture at the top, for creation by class name.
    explicit StackButton(QWidget *parent);
    ~StackButton() override;

    /// Applies the theme.
    bool Init() override;

    /// Returns the Caption property.
    QString Caption() const;
    /// Returns the Picture property.
    QString Picture() const;

    /// Shows the active theme's stack entry background.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    /// The themed background picture.
    PictureWidget *imgBackground() const;
    /// The caption.
    QLabel *lblCaption() const;
    /// The picture at the entry's right end.
    PictureWidget *imgPicture() const;

private:
    friend class StackContainer; // shows the entry's hover and pressed looks
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

class CORVANE_EXPORT StackContainer : public Container, public Component
{
    Q_OBJECT
public:
    /// Makes a hidden, empty stack without a size.
    explicit StackContainer(QWidget *parent = nullptr);
    /// Destroys the stack and its entries.
    ~StackContainer() override;

    /// The icon's stack, made on first use as a hidden child of the form that holds the bar, named
    /// "Stack_" + the icon's name, and set as the icon's Stack.
    static StackContainer *forIcon(ZoomNavBar *bar, ZoomImage *icon);

    /// Appends an entry below the earlier ones, right-aligns all of them and fits the stack.
    StackButton *addEntry(const QString &name, const QString &caption, const QString &picture);
    /// The entries, top to bottom.
    QList<StackButton *> entries() const;

    /// Places the stack with its right edge at right and its bottom edge at bottom (form
    /// coordinates), brings the hit area to the front and shows the stack.
    Q_INVOKABLE void RePosition(int right, int bottom);

    /// Joins the stack to its icon and bar (the bar's StackButtonClicked after the stack's
    /// ButtonClicked, the icon's leave handling after the hit area's leave; each at most once)
    /// and places and shows it above the icon.
    void open(ZoomNavBar *bar, ZoomImage *icon);
    /// Removes both joinings again.
    void release(ZoomNavBar *bar, ZoomImage *icon);

    /// The hit area in front of the entries, which takes the stack's pointer leave and its clicks.
    QWidget *shpMouseHandler() const;

    /// What is joined to the stack now: the receivers of its picks (buttonClicked) and of its hit
    /// area's leave, the stack's own handling not counted. One each while it is joined to one bar.
    int pickReceivers() const;
    /// The receivers of the hit area's leave joined to the stack now (see pickReceivers()).
    int leaveReceivers() const;

    /// The entry at a point of the stack, as the pick finds it: the hit area in front lets the
    /// point through for the look-up (hiding it would move the pointer off it), nothing else
    /// changes. nullptr where no entry lies.
    StackButton *entryAt(const QPoint &pos) const;

    /// Hiding the stack keeps the pointer's leave of its hit area to itself: the stack goes because
    /// it was closed, not because the pointer left it. The focus goes back where it came from.
    void setVisible(bool visible) override;

public Q_SLOTS:
    /// Notification: an entry was picked. Emits buttonClicked.
    virtual void ButtonClicked(const QString &name);

Q_SIGNALS:
    /// Sent by ButtonClicked(), with the picked entry's name.
    void buttonClicked(const QString &name);

protected:
    /// While open, a pointer or a press elsewhere in the window closes the stack as leaving it does.
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Keeps the hit area over the whole stack.
    void resizeEvent(QResizeEvent *event) override;

private:
    void hitAreaClicked();
    void hitAreaLeft();
    void pick(StackButton *entry);

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
