/*
 * Tests accessibility in two ways, both reporting faults as text so that an empty result means
 * success. One walks the interface tree from a root and collects the faults it meets under a path
 * of child indexes, such as root/0/2. The other moves the real keyboard focus with Tab and stops
 * at the first link that is not as expected.
 */
#include "AccessibleTree.h"

#include <QAccessible>
#include <QApplication>
#include <QObject>
#include <QTest>
#include <QWidget>

namespace {
// Containers and parts that readers pass over when they have no name of their own.
bool needsNoName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::ScrollBar:
    case QAccessible::Separator:
    case QAccessible::Splitter:
    case QAccessible::Grip:
        return true;
    default:
        return false;
    }
}

QString describe(QAccessibleInterface *node)
{
    // A node need not stand for a QObject, so the object can be null.
    QObject *o = node->object();
    return QStringLiteral("%1 (role %2, object %3)")
        .arg(node->text(QAccessible::Name))
        .arg(int(node->role()))
        .arg(o ? QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName() : QStringLiteral("none"));
}

void walk(QAccessibleInterface *node, const QString &path, QStringList *faults, int depth)
{
    // Ends the recursion in a tree that loops back on itself; nodes deeper than 30 levels are not
    // looked at and give no fault.
    if (depth > 30)
        return;
    // A name of blanks only counts as none.
    if (node->text(QAccessible::Name).trimmed().isEmpty() && !needsNoName(node->role()))
        faults->append(path + QStringLiteral(": unnamed ") + describe(node));
    for (int i = 0, n = node->childCount(); i < n; ++i) {
        QAccessibleInterface *c = node->child(i);
        const QString at = path + QLatin1Char('/') + QString::number(i);
        if (!c) {
            faults->append(at + QStringLiteral(": no child"));
            continue;
        }
        if (node->indexOfChild(c) != i)
            faults->append(at + QStringLiteral(": index in parent %1 ").arg(node->indexOfChild(c)) + describe(c));
        QAccessibleInterface *p = c->parent();
        // Nodes with an object are compared by that object, since two interfaces may stand for the
        // same one. Without an object only the interface pointers are left to compare.
        if (!p || p->object() != node->object() || (!p->object() && p != node))
            faults->append(at + QStringLiteral(": parent is another node ") + describe(c));
        walk(c, at, faults, depth + 1);
    }
}
} // namespace

QStringList accessibleTreeFaults(QAccessibleInterface *root)
{
    QStringList faults;
    if (!root)
        return {QStringLiteral("no interface")};
    walk(root, QStringLiteral("root"), &faults, 0);
    return faults;
}

QString tabThroughLinks(QWidget *start, const QStringList &names)
{
    start->setFocus(Qt::TabFocusReason);
    // The focus may arrive only after events have run, hence the wait.
    if (!QTest::qWaitFor([start] { return start->hasFocus(); }))
        return QStringLiteral("the start did not take the focus");
    for (const QString &name : names) {
        // The key goes to whatever has the focus now, so each Tab starts from the link the last
        // one reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        if (!iface)
            return QStringLiteral("Tab towards %1 reached no accessible widget").arg(name);
        if (iface->text(QAccessible::Name) != name || iface->role() != QAccessible::Link)
            return QStringLiteral("Tab towards %1 reached %2").arg(name, describe(iface));
        if (!iface->actionInterface()
            || !iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            return QStringLiteral("the link %1 has no press action").arg(name);
    }
    return QString();
}
