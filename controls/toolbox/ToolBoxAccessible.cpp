// The titles are what assistive technology sees of the toolbox: one button each, named by its
// caption, expandable, and expanded while its page is open. Their inner parts (background, sign,
// label, focus holder, hit area) are not shown as children; the focus holder's focus is reported
// as the title's.

#include "ToolBox.h"
#include "platform/ControlItems_p.h"
#include "ToolBox_p.h"

#include "platform/LibraryState_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace corvane::toolbox {

namespace {
class TitleAccessible : public QAccessibleWidget
{
public:
    explicit TitleAccessible(Title *title) : QAccessibleWidget(title, QAccessible::Button) {}

    Title *title() const { return static_cast<Title *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return title()->Caption();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        s.focused = title()->cmdFocus() && title()->cmdFocus()->hasFocus();
        s.expandable = true;
        s.expanded = title()->isOpen();
        s.collapsed = !title()->isOpen();
        return s;
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // The reader waits for the answer: the click runs on the next turn of the event loop.
        if (name == pressAction())
            QTimer::singleShot(0, title(), [t = QPointer<Title>(title())] {
                if (ToolBox *box = t ? t->toolBox() : nullptr)
                    box->clickTitle(t);
            });
    }
};
} // namespace

QAccessibleInterface *toolBoxAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(Title::staticMetaObject.className()))
        if (auto *title = qobject_cast<Title *>(object))
            return new TitleAccessible(title);
    return nullptr;
}

void installToolBoxAccessibility()
{
    addAccessibleFactory(toolBoxAccessibleFactory);
}

void notifyTitleExpanded(Title *title) { announceExpansion(title, -1, title->isOpen()); }

void notifyTitleName(Title *title)
{
    if (!accessibleListening())
        return;
    QAccessibleEvent event(title, QAccessible::NameChanged);
    raiseAccessible(&event);
}

void notifyTitleFocus(Title *title)
{
    if (!accessibleListening())
        return;
    QAccessibleEvent event(title, QAccessible::Focus);
    raiseAccessible(&event);
    // Qt tells of the focus holder's focus after its focus-in event, and a reader would end on
    // that invisible part: the title is told once more on the next turn.
    QTimer::singleShot(0, title, [title] {
        if (title->cmdFocus() && title->cmdFocus()->hasFocus()) {
            QAccessibleEvent again(title, QAccessible::Focus);
            raiseAccessible(&again);
        }
    });
}

} // namespace corvane::toolbox
