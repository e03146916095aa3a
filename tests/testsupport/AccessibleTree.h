#pragma once
// Walks an accessibility tree as a screen reader does and lists what a reader cannot use: a node
// with neither a name nor a role that needs none, a child whose parent does not know it
// (indexOfChild(child(i)) != i), a child whose parent() is another node.

#include <QStringList>

class QAccessibleInterface;

QStringList accessibleTreeFaults(QAccessibleInterface *root);
