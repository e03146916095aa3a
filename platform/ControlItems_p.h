#pragma once
// Keyboard access and accessibility of the composite controls, one mechanism for all of them.
//
// A composite control (the navigation bar, later the explorer bar, the toolbox, the zoom bar) is
// one Tab stop, like a tab bar. It describes its parts as items (ControlItems): role, name, place,
// state and actions, looked up afresh at every use. ItemFocus, one per control, does the rest:
// - the focus mark: arrows move it over the items of the focus ring (those with inRing), Home and
//   End jump to the first and last selectable ones, Enter or Space run the marked item's press
//   action (or its toggle or menu action), Alt+Down its menu action; the control takes other keys
//   first (ControlItems::itemKey);
// - the focus rectangle over the marked item, in the colour the item names (a theme colour), shown
//   while the control has the focus and the focus came from the keyboard or a key was pressed;
// - the accessibility events (focus, selection, state, name), raised only while assistive
//   technology listens;
// - the registration that lets the library's one accessibility factory (platform/AccessibleItems.cpp)
//   make the control a QAccessibleInterface whose children are the items.
// Nothing of this changes what the mouse does: the control takes the focus by Tab only.

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>

class QKeyEvent;
class QMenu;
class QWidget;

namespace corvane {

class FocusFrame;

// One part of a control as the keyboard and assistive technology see it.
struct ControlItem {
    // QAccessible::NoRole together with a widget: that widget speaks for itself (a pane area whose
    // contents belong to the application).
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    // The child widget that this item is, if any; the item's interface is then that widget's.
    QWidget *widget = nullptr;
    // Where the item shows, in the control's coordinates; null when it is not on screen.
    QRect rect;
    // The focus mark can rest on it.
    bool inRing = false;
    // Selected, checked, expanded and the like; focus, visibility and the focus ring's own states
    // are added by ItemFocus.
    QAccessible::State state;
    // Names of QAccessibleActionInterface (pressAction() ...).
    QStringList actions;
    // Colour of the focus rectangle (blue * 65536 + green * 256 + red); -1: the palette's highlight.
    int focusColour = -1;
};

// What a control tells about its items. Items are numbered from 0 in reading order, which is also
// the order of the focus ring; item(i) is asked often and should cost little.
class ControlItems
{
public:
    virtual ~ControlItems();
    virtual int itemCount() const = 0;
    virtual ControlItem item(int index) const = 0;
    // Runs one of the item's actions.
    virtual void itemAction(int index, const QString &action) = 0;
    // Keys the control handles itself, whatever is marked (marked may be -1); true when handled.
    // With dryRun nothing is done: the answer says whether the key would be handled.
    virtual bool itemKey(int marked, const QKeyEvent *event, bool dryRun) = 0;
    // The item that is the given child widget (or holds it), -1 if none.
    virtual int itemOfWidget(const QWidget *widget) const;
    // Which arrows move the mark: Up and Down for a column (the default), Left and Right for a row.
    virtual Qt::Orientation orientation() const { return Qt::Vertical; }
    // The mark has moved to index (-1: none); a row that magnifies the marked item follows it here.
    virtual void itemMarked(int index) { Q_UNUSED(index) }
    // The control itself.
    virtual QAccessible::Role controlRole() const = 0;
    virtual QString controlName() const = 0;
};

class ItemFocus : public QObject
{
    Q_OBJECT
public:
    // Makes control a Tab stop and watches its focus and keys. Neither is owned; control must
    // outlive the ItemFocus (a control keeps it among its own data).
    ItemFocus(QWidget *control, ControlItems *items);
    ~ItemFocus() override;

    // The ItemFocus of a control, if it has one.
    static ItemFocus *of(const QObject *control);

    QWidget *control() const { return m_control; }
    ControlItems *items() const { return m_items; }

    // The marked item, -1 when none.
    int marked() const { return m_marked; }
    // Marks an item of the ring (others are refused); raises the focus event while focused.
    void setMarked(int index);
    // Whether the focus rectangle shows.
    bool frameShown() const;
    // The control has the focus and the keyboard brought it there or has been used since: what
    // the mark does is then the user's doing (a window that opens with the focus on the control
    // is not).
    bool keyboardInUse() const { return m_focused && m_keyboardSeen; }
    // The keyboard brought the focus here (a popup opened by a key): the rectangle shows at
    // once, as after a key of the control.
    void setKeyboardInUse();
    // The item's state with the focus ring's part: focusable, focused, invisible, offscreen.
    QAccessible::State stateOf(int index, const ControlItem &item) const;

    // The control's items have moved, come or gone: the mark keeps to the ring, the rectangle
    // follows. Costs nothing while the control has no focus.
    void itemsChanged();
    // Item index has become the selected one: the mark follows when the item is in the ring, and
    // assistive technology hears of the selection (and of the focus; selected by Return or Enter,
    // the focused item is told anew, since Orca speaks a selection only after Space).
    void itemSelected(int index);
    // The named states of an item have changed. An expanded or collapsed change is also spoken
    // (announceExpansion), since the toolkit's bridge forwards no such state change.
    void itemStateChanged(int index, QAccessible::State changed);
    // The item's name has changed.
    void itemNameChanged(int index);

    // The key handling for a key press on the control: true when the key was used.
    bool keyPress(const QKeyEvent *event, bool dryRun = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int step(int from, int direction) const;
    int ringEnd(bool first) const;
    int firstMark() const;
    void updateFrame();
    void raise(QAccessible::Event type, int index);
    void markAt(int index);
    void queueFocus();

    QWidget *m_control;
    ControlItems *m_items;
    QPointer<FocusFrame> m_frame;
    int m_marked = -1;
    int m_selected = -1;         // the item last reported selected, for its deselection
    bool m_focusQueued = false;  // the marked item's focus is told again on the next turn
    bool m_focused = false;      // the control has the focus, or a popup it opened has
    bool m_keyboardSeen = false; // the rectangle shows only once the keyboard is in use
    int m_pressKey = 0;          // Return, Enter or Space while the marked item's action runs by it
};

// Where a popup of the given size opens at an anchor widget: below it, left edges aligned (right
// edges for a right-to-left anchor), or above it when there is no room below on the anchor's
// screen. Global coordinates.
QPoint popupPosition(const QWidget *anchor, const QSize &popupSize);

// A menu opened by a key or an accessible action shows its first enabled entry active, so that the
// menu's own focus event names it. Qt tells the window under a popup active again once the popup
// is up, and a reader speaks that window as where the focus went: the entry is made active after
// that activation (or after a short wait when none comes), and is the last thing spoken. Call it
// before the menu is shown; window is the window the menu opens over.
void activateFirstEntryOnceShown(QMenu *menu, QWidget *window);

// The library's accessibility factory, installed once for the process (ItemFocus does it).
void installAccessibleFactory();
// A control whose parts are widgets that speak for themselves (an explorer group's header, a
// toolbox title) adds its factory here instead of installing one of its own: the library's one
// factory asks it after the controls with items. Adding the same factory again changes nothing.
void addAccessibleFactory(QAccessible::InterfaceFactory factory);

// Every accessibility event of the library goes out here: to assistive technology while it
// listens, and to LibraryState::accessibleEventHook when one is set.
bool accessibleListening();
void raiseAccessible(QAccessibleEvent *event);

// Tells assistive technology that an expandable part (child of object; -1: object itself) was
// expanded or collapsed: the state change, and, since Qt 6.4's AT-SPI bridge forwards only
// checked, active, disabled and focused state changes, a focus event for a fresh interface of the
// part when it has the focus, so that a reader speaks it with its new state.
void announceExpansion(QObject *object, int child, bool expanded);

// Tells assistive technology of the focus on a part (child of object; -1: object itself) that has
// it, through a fresh interface of the part: a reader speaks the object it is on only when it
// meets it again as a new one. False, and nothing told, when the part has not the focus or
// nothing listens.
bool tellFocusAnew(QObject *object, int child);

} // namespace corvane
