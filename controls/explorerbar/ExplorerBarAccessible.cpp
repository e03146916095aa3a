// What assistive technology sees of the explorer bar: each group's header is a button named by
// its caption that can be expanded and collapsed, and the bar a scrolling pane whose scroll bar
// is the toolkit's own.

#include "ExplorerBar.h"
#include "platform/ControlItems_p.h"
#include "ExplorerBar_p.h"
#include "platform/HitArea_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTimer>

namespace corvane {

namespace {

// Gives the group only for the FocusHolder that is its own cmdFocus. Any other FocusHolder gives
// null, so the factory leaves it alone.
ExplorerGroup *groupOfHeader(QObject *object)
{
    auto *holder = qobject_cast<FocusHolder *>(object);
    if (!holder)
        return nullptr;
    auto *group = qobject_cast<ExplorerGroup *>(holder->parentWidget());
    return group && group->cmdFocus() == holder ? group : nullptr;
}

class ExplorerHeaderAccessible : public QAccessibleWidget
{
public:
    explicit ExplorerHeaderAccessible(QWidget *holder) : QAccessibleWidget(holder, QAccessible::Button) {}

    // Looked up on each call instead of stored, so the answer can be null and each caller tests it
    // first.
    ExplorerGroup *group() const { return groupOfHeader(object()); }

    QString text(QAccessible::Text t) const override
    {
        // The caption is read live from the label. Without this the name would be the fixed
        // "Command1" that the group gives its focus holder.
        if (t == QAccessible::Name && group())
            return group()->lblTitle()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const ExplorerGroup *g = group()) {
            s.expandable = true;
            // State 0 counts as expanded and any other value as collapsed, so exactly one of the
            // two flags is set.
            s.expanded = g->State() == 0;
            s.collapsed = g->State() != 0;
        }
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}
            + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == QAccessibleActionInterface::pressAction() || action == QAccessibleActionInterface::toggleAction()) {
            // The reader waits for the answer: the click runs on the next turn of the event loop.
            if (ExplorerGroup *g = group())
                QTimer::singleShot(0, g, [g] { g->Clicked(); });
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// A widget whose accessible children are some of its child widgets only: the parts that only
// paint (pictures, lines, the caption label the header already speaks, the hit area) are no nodes.
class ChosenChildrenAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    virtual QList<QWidget *> shown() const = 0;

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        QWidget *w = shown().value(index);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QObject *o = child ? child->object() : nullptr;
        return o && o->isWidgetType() ? int(shown().indexOf(static_cast<QWidget *>(o))) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QWidget *w : shown())
            if (w->isVisible())
                if (QAccessibleInterface *c = QAccessible::queryAccessibleInterface(w); c && c->rect().contains(x, y))
                    return c;
        return nullptr;
    }
};

class ExplorerBarAccessibleImpl : public ChosenChildrenAccessible
{
public:
    explicit ExplorerBarAccessibleImpl(QWidget *bar) : ChosenChildrenAccessible(bar, QAccessible::Pane) {}

    QList<QWidget *> shown() const override
    {
        // The groups (and whatever else the application stacked), then the scroll bar; not the
        // background picture.
        auto *bar = static_cast<ExplorerBar *>(widget());
        QList<QWidget *> result = bar->groups();
        result.append(bar->scrollBar());
        return result;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            return ExplorerBar::tr("Explorer bar");
        if (t == QAccessible::Description && s.isEmpty())
            return ExplorerBar::tr("Scroll area of collapsible groups");
        return s;
    }
};

// A group: a section named by its caption, holding its header and its content area.
class ExplorerGroupAccessible : public ChosenChildrenAccessible
{
public:
    explicit ExplorerGroupAccessible(ExplorerGroup *group) : ChosenChildrenAccessible(group, QAccessible::Grouping) {}

    ExplorerGroup *group() const { return static_cast<ExplorerGroup *>(widget()); }
    QList<QWidget *> shown() const override
    {
        QList<QWidget *> result;
        if (QWidget *header = headerOf(group()))
            result.append(header);
        result.append(group()->cntUserControls());
        return result;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && group()->accessibleName().isEmpty())
            return group()->lblTitle()->text();
        return QAccessibleWidget::text(t);
    }
};

ExplorerGroup *groupOfContent(QObject *object)
{
    auto *group = object && object->isWidgetType() ? qobject_cast<ExplorerGroup *>(object->parent()) : nullptr;
    return group && group->cntUserControls() == object ? group : nullptr;
}

} // namespace

QAccessibleInterface *explorerBarAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (groupOfHeader(object))
        return new ExplorerHeaderAccessible(static_cast<QWidget *>(object));
    if (qobject_cast<ExplorerBar *>(object))
        return new ExplorerBarAccessibleImpl(static_cast<QWidget *>(object));
    // The content area holds the application's controls: a pane, which needs no name.
    if (groupOfContent(object))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    if (auto *group = qobject_cast<ExplorerGroup *>(object); group && className == QLatin1String(object->metaObject()->className()))
        return new ExplorerGroupAccessible(group);
    return nullptr;
}

void installExplorerBarAccessibility()
{
    addAccessibleFactory(explorerBarAccessibleFactory);
}

void notifyExplorerGroupToggled(QObject *header)
{
    auto *group = header ? qobject_cast<ExplorerGroup *>(header->parent()) : nullptr;
    if (group)
        announceExpansion(header, -1, group->State() == 0);
}

} // namespace corvane
