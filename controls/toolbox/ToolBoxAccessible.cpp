// The titles are what assistive technology sees of the toolbox: one button each, named by its
// caption, expandable, and expanded while its page is open. A title's node is its focus holder's
// interface, so that Qt's focus events name it; the other inner parts (background, sign, label,
// hit area) are no nodes.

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
// A title as one node: the interface of its focus holder (which Qt's focus events name) and of
// the title widget itself (which its show and hide events name) read the same, and the toolbox
// lists the focus holder's.
class TitleAccessible : public QAccessibleWidget
{
public:
    TitleAccessible(QWidget *widget, Title *title) : QAccessibleWidget(widget, QAccessible::Button), m_title(title) {}

    Title *title() const { return m_title; }

    QAccessibleInterface *parent() const override
    {
        QWidget *box = m_title ? m_title->parentWidget() : nullptr;
        return box ? QAccessible::queryAccessibleInterface(box) : nullptr;
    }
    QRect rect() const override
    {
        if (!m_title || !m_title->isVisible())
            return QRect();
        return QRect(m_title->mapToGlobal(QPoint(0, 0)), m_title->size());
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_title)
            return m_title->Caption();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (!m_title)
            return s;
        const QWidget *holder = m_title->cmdFocus();
        s.focusable = true;
        s.focused = holder && holder->hasFocus();
        s.expandable = true;
        s.expanded = m_title->isOpen();
        s.collapsed = !m_title->isOpen();
        return s;
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString &name) override
    {
        // The reader waits for the answer: the action runs on the next turn of the event loop.
        const QPointer<Title> t(m_title);
        if (name == pressAction())
            QTimer::singleShot(0, m_title, [t] {
                if (ToolBox *box = t ? t->toolBox() : nullptr)
                    box->clickTitle(t);
            });
        else if (name == setFocusAction())
            QTimer::singleShot(0, m_title, [t] {
                if (t && t->cmdFocus())
                    t->cmdFocus()->setFocus(Qt::OtherFocusReason);
            });
    }

private:
    QPointer<Title> m_title;
};

// The toolbox: its titles (one node each) and pages, and whatever else the application put on it.
class ToolBoxAccessibleImpl : public QAccessibleWidget
{
public:
    explicit ToolBoxAccessibleImpl(ToolBox *box) : QAccessibleWidget(box, QAccessible::Pane) {}

    QList<QWidget *> shown() const
    {
        QList<QWidget *> result;
        for (QObject *o : widget()->children()) {
            if (!o->isWidgetType() || static_cast<QWidget *>(o)->isWindow())
                continue;
            auto *title = qobject_cast<Title *>(o);
            result.append(title && title->cmdFocus() ? title->cmdFocus() : static_cast<QWidget *>(o));
        }
        return result;
    }
    QString text(QAccessible::Text t) const override
    {
        const QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            return ToolBox::tr("Toolbox");
        return s;
    }
    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        QWidget *w = shown().value(index);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QObject *o = child ? child->object() : nullptr;
        if (!o || !o->isWidgetType())
            return -1;
        // The title widget stands for its focus holder.
        if (auto *title = qobject_cast<Title *>(o); title && title->cmdFocus())
            o = title->cmdFocus();
        return int(shown().indexOf(static_cast<QWidget *>(o)));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0, n = childCount(); i < n; ++i)
            if (QAccessibleInterface *c = child(i); c && !c->state().invisible && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
};

// A page: a pane named by its caption, as its title is.
class PageAccessible : public QAccessibleWidget
{
public:
    explicit PageAccessible(Pane *page) : QAccessibleWidget(page, QAccessible::Pane) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<Pane *>(widget())->Caption();
        return QAccessibleWidget::text(t);
    }
};

Title *titleOfHolder(QObject *object)
{
    auto *holder = qobject_cast<TitleFocusHolder *>(object);
    auto *title = holder ? qobject_cast<Title *>(holder->parentWidget()) : nullptr;
    return title && title->cmdFocus() == holder ? title : nullptr;
}
} // namespace

QAccessibleInterface *toolBoxAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto *title = qobject_cast<Title *>(object))
        return new TitleAccessible(title, title);
    if (Title *title = titleOfHolder(object))
        return new TitleAccessible(static_cast<QWidget *>(object), title);
    if (auto *box = qobject_cast<ToolBox *>(object))
        return new ToolBoxAccessibleImpl(box);
    // The page frame and its pages hold the application's controls: panes, not fillers.
    if (auto *page = qobject_cast<Pane *>(object))
        return new PageAccessible(page);
    if (qobject_cast<Panes *>(object))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    return nullptr;
}

void installToolBoxAccessibility()
{
    addAccessibleFactory(toolBoxAccessibleFactory);
}

void notifyTitleExpanded(Title *title) { announceExpansion(title->cmdFocus(), -1, title->isOpen()); }

void notifyTitleName(Title *title)
{
    if (!accessibleListening())
        return;
    QAccessibleEvent event(title->cmdFocus(), QAccessible::NameChanged);
    raiseAccessible(&event);
}

void notifyTitleFocus(Title *title)
{
    if (!accessibleListening() || !title->cmdFocus())
        return;
    // The focus holder is the title's node: Qt's own focus event names it too.
    QAccessibleEvent event(title->cmdFocus(), QAccessible::Focus);
    raiseAccessible(&event);
}

} // namespace corvane::toolbox
