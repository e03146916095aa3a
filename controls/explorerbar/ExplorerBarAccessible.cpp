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

    ExplorerGroup *group() const { return groupOfHeader(object()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && group())
            return group()->lblTitle()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const ExplorerGroup *g = group()) {
            s.expandable = true;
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

class ExplorerBarAccessibleImpl : public QAccessibleWidget
{
public:
    explicit ExplorerBarAccessibleImpl(QWidget *bar) : QAccessibleWidget(bar, QAccessible::Pane) {}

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

} // namespace

QAccessibleInterface *explorerBarAccessibleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (groupOfHeader(object))
        return new ExplorerHeaderAccessible(static_cast<QWidget *>(object));
    if (qobject_cast<ExplorerBar *>(object))
        return new ExplorerBarAccessibleImpl(static_cast<QWidget *>(object));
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
