#include "ControlItems_p.h"

#include "Colour.h"
#include "Frame_p.h"
#include "LibraryState_p.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <utility>
#include <QWidget>

namespace corvane {

// The focus rectangle: drawn over the marked item by a child of the control that lies above its
// other children and takes no input.
class FocusFrame : public QWidget
{
public:
    explicit FocusFrame(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("FocusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour)
    {
        if (colour == m_colour)
            return;
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Inside the item, clear of its edge, which neighbours and borders share; filled bands
        // on whole device pixels, as even at 125% or 150% as at 100%.
        const int inset = qMin(width(), height()) >= 24 ? 2 : 1;
        paintFrame(p, rect().adjusted(inset, inset, -inset, -inset), m_colour);
    }

private:
    QColor m_colour;
};

ControlItems::~ControlItems() = default;

// Finds the item by its own widget or by a widget inside it. The lowest index wins when item
// widgets are nested; -1 means that the widget belongs to no item.
int ControlItems::itemOfWidget(const QWidget *widget) const
{
    for (int i = 0, n = itemCount(); i < n; ++i)
        if (const QWidget *w = item(i).widget; w && (w == widget || w->isAncestorOf(widget)))
            return i;
    return -1;
}

ItemFocus::ItemFocus(QWidget *control, ControlItems *items) : m_control(control), m_items(items)
{
    // A Tab stop, not a click target: the mouse works as it did.
    if (control->focusPolicy() == Qt::NoFocus)
        control->setFocusPolicy(Qt::TabFocus);
    control->installEventFilter(this);
    libraryState().itemFocus.insert(control, this);
    installAccessibleFactory();
}

// The control must still exist here, since the filter is removed through it. The frame is a child
// of the control and may have gone already; the guarded pointer is null then and the delete does
// nothing.
ItemFocus::~ItemFocus()
{
    libraryState().itemFocus.remove(m_control);
    m_control->removeEventFilter(this);
    delete m_frame.data();
}

ItemFocus *ItemFocus::of(const QObject *control) { return libraryState().itemFocus.value(control); }

bool ItemFocus::frameShown() const { return m_frame && m_frame->isVisible(); }

void ItemFocus::setKeyboardInUse()
{
    m_keyboardSeen = true;
    updateFrame();
}

// Completes the state the item reports with what only this object knows. An item counts as focused
// only while the control itself has the focus, and an item with an empty rectangle is reported as
// invisible and offscreen.
QAccessible::State ItemFocus::stateOf(int index, const ControlItem &item) const
{
    QAccessible::State s = item.state;
    s.focusable = item.inRing;
    s.focused = item.inRing && index == m_marked && m_control->hasFocus();
    if (item.rect.isEmpty())
        s.invisible = s.offscreen = true;
    if (!m_control->isVisible() || (item.widget && !item.widget->isVisible()))
        s.invisible = true;
    return s;
}

// Gives the next ring item in the direction, 1 or -1, without wrapping; -1 when there is none. An
// index out of range starts outside the far end: with 5 items, from -1 and direction -1, the
// search begins at item 4.
int ItemFocus::step(int from, int direction) const
{
    const int count = m_items->itemCount();
    if (from < 0 || from >= count)
        from = direction > 0 ? -1 : count;
    for (int i = from + direction; i >= 0 && i < count; i += direction)
        if (m_items->item(i).inRing)
            return i;
    return -1;
}

int ItemFocus::ringEnd(bool first) const
{
    // The selectable items when there are any (the tabs of a tab list), else the whole ring.
    const int count = m_items->itemCount();
    int any = -1;
    for (int k = 0; k < count; ++k) {
        // With a plain button, two tabs and another button in the ring, Home gives item 1 and End
        // item 2; if none were selectable, they would give 0 and 3.
        const int i = first ? k : count - 1 - k;
        const ControlItem item = m_items->item(i);
        if (!item.inRing)
            continue;
        if (item.state.selectable)
            return i;
        if (any < 0)
            any = i;
    }
    return any;
}

int ItemFocus::firstMark() const
{
    // Entering the control marks the selected item, as a tab bar focuses its current tab.
    int first = -1;
    for (int i = 0, n = m_items->itemCount(); i < n; ++i) {
        const ControlItem item = m_items->item(i);
        if (!item.inRing)
            continue;
        if (item.state.selected)
            return i;
        if (first < 0)
            first = i;
    }
    // With nothing selected this is the first item of the ring, or -1 when the ring is empty.
    return first;
}

void ItemFocus::setMarked(int index)
{
    if (index < 0 || index >= m_items->itemCount() || !m_items->item(index).inRing)
        return;
    // Compared before markAt() changes m_marked, so that marking the same item again raises no
    // second focus event.
    const bool moved = index != m_marked;
    markAt(index);
    updateFrame();
    if (moved && m_control->hasFocus())
        raise(QAccessible::Focus, index);
}

// Call after items were added, removed or changed. Without the focus nothing is done, because the
// next FocusIn checks the mark itself.
void ItemFocus::itemsChanged()
{
    if (!m_focused)
        return;
    const int count = m_items->itemCount();
    if (m_marked >= count || (m_marked >= 0 && !m_items->item(m_marked).inRing)) {
        // The nearest item of the ring, the one before first.
        int next = step(qMin(m_marked, count), -1);
        if (next < 0)
            next = step(qMin(m_marked, count), 1);
        markAt(next);
        if (m_control->hasFocus())
            raise(QAccessible::Focus, m_marked);
    }
    updateFrame();
}

void ItemFocus::itemSelected(int index)
{
    if (index >= 0 && index < m_items->itemCount() && m_items->item(index).inRing && index != m_marked) {
        markAt(index);
        updateFrame();
    }
    // The same item selected again (a second press on the current tab) tells nothing new.
    const int before = std::exchange(m_selected, index);
    if (!accessibleListening() || before == index)
        return;
    if (m_control->hasFocus()) {
        // Orca speaks a change of selection of the focused item only when the last key was Space
        // ("selected"); after Return or Enter it hears the same events and says nothing. Selected
        // by those keys, the item is told anew (a fresh interface), and the reader speaks it.
        if (index == m_marked && (m_pressKey == Qt::Key_Return || m_pressKey == Qt::Key_Enter))
            tellFocusAnew(m_control, index);
        else
            raise(QAccessible::Focus, m_marked);
    }
    // The bridge reports a selection event as the item's selected state: the one that lost it
    // is told too, or a reader that keeps the states it heard sees two tabs selected.
    if (before >= 0 && before < m_items->itemCount() && !m_items->item(before).state.selected)
        raise(QAccessible::SelectionRemove, before);
    raise(QAccessible::Selection, index);
}

void ItemFocus::itemStateChanged(int index, QAccessible::State changed)
{
    if (!accessibleListening() || index < 0)
        return;
    if (changed.expanded || changed.collapsed) {
        announceExpansion(m_control, index, m_items->item(index).state.expanded);
        changed.expanded = changed.collapsed = false;
        if (changed == QAccessible::State())
            return;
    }
    QAccessibleStateChangeEvent event(m_control, changed);
    event.setChild(index);
    raiseAccessible(&event);
}

void ItemFocus::queueFocus()
{
    // Qt tells of the control's own focus after the focus-in event that brought the mark here,
    // and a reader would end on the control: the marked item is told once more after that.
    if (!accessibleListening() || std::exchange(m_focusQueued, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_focusQueued = false;
        if (m_control->hasFocus())
            raise(QAccessible::Focus, m_marked);
    });
}

void ItemFocus::itemNameChanged(int index) { raise(QAccessible::NameChanged, index); }

// The index is stored before the control is told, so a call back from itemMarked() finds the new
// mark. It can be -1 when the ring is empty, and itemMarked() has to accept that.
void ItemFocus::markAt(int index)
{
    if (index == m_marked)
        return;
    m_marked = index;
    m_items->itemMarked(index);
}

void ItemFocus::raise(QAccessible::Event type, int index)
{
    if (!accessibleListening() || index < 0)
        return;
    QAccessibleEvent event(m_control, type);
    // The item's index serves as the child index, so the control's accessible interface must
    // number its children as the items are numbered.
    event.setChild(index);
    raiseAccessible(&event);
}

// Brings the frame in line with the mark, the focus and whether the keyboard was used. The item is
// read afresh, so calling this after any move or resize of items is enough; the frame is created
// when first needed.
void ItemFocus::updateFrame()
{
    ControlItem item;
    const bool valid = m_marked >= 0 && m_marked < m_items->itemCount();
    if (valid)
        item = m_items->item(m_marked);
    if (!m_focused || !m_keyboardSeen || !valid || !item.inRing || item.rect.isEmpty()) {
        if (m_frame)
            m_frame->hide();
        return;
    }
    if (!m_frame)
        m_frame = new FocusFrame(m_control);
    m_frame->setColour(item.focusColour >= 0 ? toQColor(item.focusColour)
                                             : m_control->palette().color(QPalette::Highlight));
    m_frame->setGeometry(item.rect);
    // Children created after the frame would otherwise cover it.
    m_frame->raise();
    m_frame->show();
}

bool ItemFocus::keyPress(const QKeyEvent *event, bool dryRun)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const int count = m_items->itemCount();
    const bool valid = m_marked >= 0 && m_marked < count;
    const ControlItem item = valid ? m_items->item(m_marked) : ControlItem();
    // Only a key that is used shows the rectangle: Tab and the application's keys pass.
    const auto used = [&](int target) {
        m_keyboardSeen = true;
        if (target >= 0 && target != m_marked)
            setMarked(target);
        else
            updateFrame();
        return true;
    };
    const auto run = [&](const QString &action, int pressKey) {
        if (dryRun)
            return true;
        used(-1);
        const QPointer<ItemFocus> self(this);
        const int outer = std::exchange(m_pressKey, pressKey);
        m_items->itemAction(m_marked, action); // may delete the control, and this with it
        if (self) {
            m_pressKey = outer;
            updateFrame();
        }
        return true;
    };

    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (m_items->orientation() != Qt::Vertical)
                break;
            return dryRun || used(step(m_marked, key == Qt::Key_Down ? 1 : -1));
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (m_items->orientation() != Qt::Horizontal)
                break;
            // Along the reading direction, as Qt's tab bar: right to left, Right goes back.
            return dryRun || used(step(m_marked, (key == Qt::Key_Right) != m_control->isRightToLeft() ? 1 : -1));
        case Qt::Key_Home:
        case Qt::Key_End:
            return dryRun || used(ringEnd(key == Qt::Key_Home));
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!valid || !item.inRing)
                break;
            if (event->isAutoRepeat())
                return true; // a held key runs the action once
            for (const QString &action : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
                                          QAccessibleActionInterface::showMenuAction()})
                if (item.actions.contains(action))
                    return run(action, key);
            break;
        default:
            break;
        }
    } else if (mods == Qt::AltModifier && key == Qt::Key_Down && valid && item.inRing
               && item.actions.contains(QAccessibleActionInterface::showMenuAction())) {
        return run(QAccessibleActionInterface::showMenuAction(), 0);
    }

    if (!m_items->itemKey(m_marked, event, true))
        return false;
    if (dryRun)
        return true;
    used(-1);
    const QPointer<ItemFocus> self(this);
    m_items->itemKey(m_marked, event, false);
    if (self)
        updateFrame();
    return true;
}

bool ItemFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool entering =
            reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        m_focused = true;
        if (entering)
            m_keyboardSeen = true;
        // Back from a popup or another window, the mark stays where it was.
        if (entering || m_marked < 0 || m_marked >= m_items->itemCount() || !m_items->item(m_marked).inRing)
            markAt(firstMark());
        updateFrame();
        raise(QAccessible::Focus, m_marked);
        queueFocus();
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A menu opened from the control keeps the rectangle on the item it came from.
        if (reason != Qt::PopupFocusReason) {
            m_focused = false;
            if (reason != Qt::ActiveWindowFocusReason)
                m_keyboardSeen = false;
        }
        updateFrame();
        break;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        // Keys that a control on a page left unused come up to the control: they are not its own.
        if (!m_control->hasFocus())
            break;
        if (event->type() == QEvent::KeyPress && keyPress(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        // The control's keys reach it before the application's shortcuts of the same keys.
        if (event->type() == QEvent::ShortcutOverride && keyPress(static_cast<QKeyEvent *>(event), true)) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// Callers test this first to save building events nobody receives; an installed hook counts as a
// listener even when accessibility is inactive.
bool accessibleListening() { return QAccessible::isActive() || libraryState().accessibleEventHook; }

void raiseAccessible(QAccessibleEvent *event)
{
    if (const auto &hook = libraryState().accessibleEventHook)
        hook(event);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(event);
}

void announceExpansion(QObject *object, int child, bool expanded)
{
    Q_UNUSED(expanded)
    if (!object || !accessibleListening())
        return;
    QAccessible::State changed;
    changed.expanded = changed.collapsed = true;
    QAccessibleStateChangeEvent state(object, changed);
    state.setChild(child);
    raiseAccessible(&state);
    // Qt 6.4's bridge drops that event, and a reader speaks an object's states when the focus
    // comes to it, not again for the object it is on: the focused part is told anew.
    if (QAccessible::isActive())
        tellFocusAnew(object, child);
}

bool tellFocusAnew(QObject *object, int child)
{
    if (!object || !accessibleListening())
        return false;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (iface && child >= 0)
        iface = iface->child(child);
    if (!iface || !iface->state().focused)
        return false;
    // A new object for the reader, which speaks it with what it reads now.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    QAccessibleEvent focus(object, QAccessible::Focus);
    focus.setChild(child);
    raiseAccessible(&focus);
    return true;
}

namespace {

// Makes a menu's first enabled entry active once the window under it has taken its activation
// back, or after kMenuEntryWait when that activation does not come; it lives as long as the menu.
class MenuEntryOpener : public QObject
{
public:
    static constexpr int kMenuEntryWait = 150;
    MenuEntryOpener(QMenu *menu, QWidget *window) : QObject(menu), m_menu(menu), m_window(window)
    {
        if (window)
            window->installEventFilter(this);
        QTimer::singleShot(kMenuEntryWait, this, [this] { activateEntry(); });
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && (event->type() == QEvent::WindowActivate || event->type() == QEvent::ActivationChange))
            QTimer::singleShot(0, this, [this] { activateEntry(); });
        return false;
    }

private:
    void activateEntry()
    {
        if (m_done)
            return;
        if (!m_menu->isVisible()) {
            // Activated while the menu was still being shown: the menu comes up on a later turn.
            return;
        }
        m_done = true;
        if (m_window)
            m_window->removeEventFilter(this);
        if (m_menu->activeAction())
            return;
        const QList<QAction *> entries = m_menu->actions();
        for (QAction *entry : entries) {
            if (!entry->isSeparator() && entry->isEnabled() && entry->isVisible()) {
                m_menu->setActiveAction(entry);
                break;
            }
        }
    }

    QMenu *m_menu;
    QPointer<QWidget> m_window;
    bool m_done = false;
};

} // namespace

void activateFirstEntryOnceShown(QMenu *menu, QWidget *window)
{
    if (menu)
        new MenuEntryOpener(menu, window);
}

QPoint popupPosition(const QWidget *anchor, const QSize &popupSize)
{
    // Right to left, the popup's right edge lines up with the anchor's.
    const int left = anchor->layoutDirection() == Qt::RightToLeft ? anchor->width() - popupSize.width() : 0;
    const QPoint below = anchor->mapToGlobal(QPoint(left, anchor->height()));
    const QScreen *screen = anchor->screen();
    if (!screen)
        return below;
    const QRect available = screen->availableGeometry();
    if (below.y() + popupSize.height() <= available.bottom() + 1)
        return below;
    const QPoint above = anchor->mapToGlobal(QPoint(left, -popupSize.height()));
    return above.y() >= available.top() ? above : below;
}

} // namespace corvane
