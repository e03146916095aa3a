#include "AccessibleTree.h"

#include <QAccessible>
#include <QObject>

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
    QObject *o = node->object();
    return QStringLiteral("%1 (role %2, object %3)")
        .arg(node->text(QAccessible::Name))
        .arg(int(node->role()))
        .arg(o ? QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName() : QStringLiteral("none"));
}

void walk(QAccessibleInterface *node, const QString &path, QStringList *faults, int depth)
{
    if (depth > 30)
        return;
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
