// The library's one accessibility factory: a control with an ItemFocus becomes an interface whose
// children are its items. An item that is a child widget gets that widget's interface (so the
// events Qt raises for the widget and the tree agree); the others are virtual children of the
// control, as the tabs of a tab bar are. Everything is read from the control's items at each call.

#include "ControlItems_p.h"

#include "LibraryState_p.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace corvane {

namespace {

// Null once the ItemFocus has been destroyed, since the QPointer clears itself; the interfaces
// below can be asked after that and must cope.
ControlItems *itemsOf(const QPointer<ItemFocus> &focus) { return focus ? focus->items() : nullptr; }

// The gate in front of the item reads by index: it fails for a vanished control, a negative index
// (such as the -1 from a failed lookup) or one past the end, and then leaves *out untouched.
bool readItem(const QPointer<ItemFocus> &focus, int index, ControlItem *out)
{
    ControlItems *items = itemsOf(focus);
    if (!items || index < 0 || index >= items->itemCount())
        return false;
    *out = items->item(index);
    return true;
}

// Item rectangles are in the control's coordinates. Only the corner is mapped and the size is
// kept: an item at (10, 20) sized 30x15, in a control whose corner is at (100, 200) on screen,
// gives (110, 220) sized 30x15.
QRect globalRect(const QPointer<ItemFocus> &focus, const ControlItem &item)
{
    if (item.rect.isEmpty() || !focus)
        return QRect();
    return QRect(focus->control()->mapToGlobal(item.rect.topLeft()), item.rect.size());
}

// The focus action is not among the item's own actions; it is added here for items in the ring,
// and runAction treats it separately.
QStringList actionsOf(const ControlItem &item)
{
    QStringList actions = item.actions;
    if (item.inRing)
        actions.append(QAccessibleActionInterface::setFocusAction());
    return actions;
}

// Checks the action twice: now, so that an unknown one queues nothing, and again when the timer
// fires, because items may change in between. With the control as the timer's context, a control
// deleted meanwhile cancels the call.
void runAction(const QPointer<ItemFocus> &focus, int index, const QString &action)
{
    ControlItem item;
    if (!readItem(focus, index, &item))
        return;
    // Outside the ring the focus action's name has no special meaning and passes only if the item
    // itself lists it.
    const bool setFocus = action == QAccessibleActionInterface::setFocusAction() && item.inRing;
    if (!setFocus && !item.actions.contains(action))
        return;
    // Assistive technology waits for the answer: every action runs on the next turn of the event
    // loop, after the answer has gone (a popup or a dialog runs an event loop of its own, and what
    // the action sets off may take long or delete the control).
    QTimer::singleShot(0, focus->control(), [focus, index, action, setFocus] {
        ControlItem now;
        if (!readItem(focus, index, &now))
            return;
        if (setFocus) {
            if (!now.inRing)
                return;
            // The control takes the focus before the item is marked. Focus handlers run inside
            // this call and may destroy the ItemFocus, so the pointer is tested again afterwards.
            focus->control()->setFocus(Qt::OtherFocusReason);
            if (focus)
                focus->setMarked(index);
        } else if (now.actions.contains(action)) {
            focus->items()->itemAction(index, action);
        }
    });
}

// An item without a widget of its own.
class AccessibleItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    AccessibleItem(ItemFocus *focus, int index) : m_focus(focus), m_index(index) {}

    const ItemFocus *focus() const { return m_focus; }
    int index() const { return m_index; }

    // An item that has since gained a widget makes this interface invalid, because
    // AccessibleControl::child then answers with the widget's interface instead.
    bool isValid() const override
    {
        ControlItem item;
        return readItem(m_focus, m_index, &item) && !item.widget;
    }
    // With no object behind it, this interface cannot be found through a widget;
    // AccessibleControl::indexOfChild recognises it by its type.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        const QAccessibleInterface *p = parent();
        return p ? p->window() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_focus ? QAccessible::queryAccessibleInterface(m_focus->control()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        ControlItem item;
        if (!readItem(m_focus, m_index, &item))
            return QString();
        if (t == QAccessible::Name)
            return item.name;
        if (t == QAccessible::Description)
            return item.description;
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        ControlItem item;
        return readItem(m_focus, m_index, &item) ? globalRect(m_focus, item) : QRect();
    }
    QAccessible::Role role() const override
    {
        ControlItem item;
        return readItem(m_focus, m_index, &item) ? item.role : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        ControlItem item;
        if (!readItem(m_focus, m_index, &item)) {
            // A reader may hold the interface after its item has gone; it is then told so by the
            // invalid state rather than given a blank but normal one.
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        return m_focus->stateOf(m_index, item);
    }
    // Qt finds the actions only through this cast, and the static_cast is needed because the
    // action interface is a second base at another address.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        ControlItem item;
        return readItem(m_focus, m_index, &item) ? actionsOf(item) : QStringList();
    }
    void doAction(const QString &action) override { runAction(m_focus, m_index, action); }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<ItemFocus> m_focus;
    // A position, not an identity: after items are inserted or removed, this interface describes
    // whichever item now stands at that index.
    int m_index;
};

// An item that is a child widget of the control (at any depth): it reads as the item says, and
// its parent is the control.
class AccessibleItemWidget : public QAccessibleWidget
{
public:
    AccessibleItemWidget(QWidget *widget, ItemFocus *focus) : QAccessibleWidget(widget), m_focus(focus) {}

    // Looked up at each call, so it follows the widget when the items are reordered. The widget
    // must be the item's own, not merely one that itemOfWidget assigns to the item; otherwise the
    // result is -1, and the readers below fall back to the plain widget.
    int index() const
    {
        ControlItems *items = itemsOf(m_focus);
        if (!items)
            return -1;
        const int i = items->itemOfWidget(widget());
        return i >= 0 && items->item(i).widget == widget() ? i : -1;
    }

    bool isValid() const override { return QAccessibleWidget::isValid() && index() >= 0; }
    // Skips any widgets in between, so that the parent agrees with AccessibleControl::child, which
    // lists this widget directly under the control.
    QAccessibleInterface *parent() const override
    {
        return m_focus ? QAccessible::queryAccessibleInterface(m_focus->control()) : QAccessibleWidget::parent();
    }
    // Its parts are the item's own business.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        ControlItem item;
        const int i = index();
        if (readItem(m_focus, i, &item)) {
            if (t == QAccessible::Name)
                return item.name;
            // An empty description falls through to the widget's own, whereas the item's name is
            // returned even when empty.
            if (t == QAccessible::Description && !item.description.isEmpty())
                return item.description;
        }
        return QAccessibleWidget::text(t);
    }
    // The widget's own rectangle serves only when the item cannot be read; an item with an empty
    // rectangle reports an empty one.
    QRect rect() const override
    {
        ControlItem item;
        return readItem(m_focus, index(), &item) ? globalRect(m_focus, item) : QAccessibleWidget::rect();
    }
    QAccessible::Role role() const override
    {
        ControlItem item;
        return readItem(m_focus, index(), &item) ? item.role : QAccessibleWidget::role();
    }
    QAccessible::State state() const override
    {
        ControlItem item;
        const int i = index();
        return readItem(m_focus, i, &item) ? m_focus->stateOf(i, item) : QAccessibleWidget::state();
    }

    // These replace the widget's own actions instead of adding to them, so that only what
    // runAction can carry out is offered.
    QStringList actionNames() const override
    {
        ControlItem item;
        return readItem(m_focus, index(), &item) ? actionsOf(item) : QStringList();
    }
    void doAction(const QString &action) override { runAction(m_focus, index(), action); }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<ItemFocus> m_focus;
};

// The control's node in the tree. Children with a widget are looked up through Qt, while virtual
// ones are made on first request and belong to this object until it is destroyed.
class AccessibleControl : public QAccessibleWidget
{
public:
    // Needs a live focus with items, as the role is read at once; the later calls tolerate their
    // loss.
    AccessibleControl(QWidget *widget, ItemFocus *focus)
        : QAccessibleWidget(widget, focus->items()->controlRole()), m_focus(focus)
    {
    }
    ~AccessibleControl() override
    {
        // Only virtual children are listed here. They have no object whose destruction would make
        // Qt drop them, so they are removed by hand.
        for (QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::Role role() const override
    {
        ControlItems *items = itemsOf(m_focus);
        return items ? items->controlRole() : QAccessibleWidget::role();
    }
    QString text(QAccessible::Text t) const override
    {
        ControlItems *items = itemsOf(m_focus);
        // A name set on the widget by the program wins over the control's own.
        if (t == QAccessible::Name && items && widget()->accessibleName().isEmpty())
            return items->controlName();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override
    {
        ControlItems *items = itemsOf(m_focus);
        return items ? items->itemCount() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        ControlItem item;
        if (!readItem(m_focus, index, &item))
            return nullptr;
        if (item.widget)
            return QAccessible::queryAccessibleInterface(item.widget);
        // An index not seen before yields id 0, which means no interface. A known id is still
        // looked up, since Qt may have dropped the interface, in which case a new one is made.
        if (const QAccessible::Id id = m_children.value(index))
            if (QAccessibleInterface *known = QAccessible::accessibleInterface(id))
                return known;
        auto *made = new AccessibleItem(m_focus, index);
        // Registering gives the child a lasting id, so that repeated calls return the same object
        // and the destructor can find it.
        m_children.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        ControlItems *items = itemsOf(m_focus);
        if (!child || !items)
            return -1;
        // An item of another control, or one no longer valid, is not a child here even if its
        // index would fit.
        if (const auto *item = dynamic_cast<const AccessibleItem *>(child))
            return item->focus() == m_focus && item->isValid() ? item->index() : -1;
        QObject *o = child->object();
        if (!o || !o->isWidgetType())
            return -1;
        const auto *w = static_cast<const QWidget *>(o);
        const int i = items->itemOfWidget(w);
        return i >= 0 && items->item(i).widget == w ? i : -1;
    }
    // Items may overlap (a button on a title bar): the smallest one at the point is meant.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // A 20x20 button (400) on a 200x24 title bar (4800) wins in either order. With equal areas
        // the earlier item stays, and an item with an empty rectangle contains no point.
        QAccessibleInterface *found = nullptr;
        qint64 foundArea = 0;
        for (int i = 0, n = childCount(); i < n; ++i) {
            QAccessibleInterface *c = child(i);
            const QRect r = c ? c->rect() : QRect();
            const qint64 area = qint64(r.width()) * r.height();
            if (r.contains(x, y) && (!found || area < foundArea)) {
                found = c;
                foundArea = area;
            }
        }
        return found;
    }
    // Virtual items cannot hold the keyboard focus, so while the control has it, the marked item
    // is reported in its place.
    QAccessibleInterface *focusChild() const override
    {
        if (m_focus && widget()->hasFocus() && m_focus->marked() >= 0)
            return child(m_focus->marked());
        return QAccessibleWidget::focusChild();
    }

private:
    QPointer<ItemFocus> m_focus;
    // Ids of the virtual children by index; mutable because child() is const and fills it on
    // demand.
    mutable QHash<int, QAccessible::Id> m_children;
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    // Asked once per class of the object's ancestry: the object's own class decides.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QHash<const QObject *, ItemFocus *> &controls = libraryState().itemFocus;
    // Added factories are asked first, in the order they were added, and even when no control has
    // an ItemFocus; the first interface made wins.
    for (QAccessible::InterfaceFactory factory : std::as_const(libraryState().accessibleFactories))
        if (QAccessibleInterface *iface = factory(className, object))
            return iface;
    if (controls.isEmpty())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (ItemFocus *focus = controls.value(widget))
        return new AccessibleControl(widget, focus);
    // A part of a control is that control's item, or left to its own interface.
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        // The nearest ancestor with an ItemFocus decides alone: if it does not know the widget,
        // controls further out are not asked.
        if (ItemFocus *focus = controls.value(p)) {
            ControlItems *items = focus->items();
            const int i = items->itemOfWidget(widget);
            if (i < 0)
                return nullptr;
            const ControlItem item = items->item(i);
            // A widget that is only part of an item, or whose item has NoRole, gets no interface
            // from here, and Qt goes on to its other ways of making one.
            return item.widget == widget && item.role != QAccessible::NoRole ? new AccessibleItemWidget(widget, focus)
                                                                              : nullptr;
        }
        // The window itself has been looked up by now; going further would make the contents of a
        // dialog or popup parts of the control that owns it.
        if (p->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    LibraryState &state = libraryState();
    if (state.accessibleFactoryInstalled)
        return;
    state.accessibleFactoryInstalled = true;
    QAccessible::installFactory(accessibleFactory);
}

// Adding the same factory twice has no effect. The library's factory is installed here as well,
// since the added ones are reached only through it.
void addAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    QList<QAccessible::InterfaceFactory> &factories = libraryState().accessibleFactories;
    if (!factories.contains(factory))
        factories.append(factory);
    installAccessibleFactory();
}

} // namespace corvane
