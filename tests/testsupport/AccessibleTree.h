#pragma once
// Walks an accessibility tree as a screen reader does and lists what a reader cannot use: a node
// with neither a name nor a role that needs none, a child whose parent does not know it
// (indexOfChild(child(i)) != i), a child whose parent() is another node.

#include <QStringList>

class QAccessibleInterface;

QStringList accessibleTreeFaults(QAccessibleInterface *root);

class QWidget;

// Gives start the keyboard focus as Tab would, then presses Tab once per name: each must land on a
// widget a reader meets as a Link of that name with a press action (one Tab a link, none kept for
// a link inside a label). Returns what went wrong, empty when every link was met.
QString tabThroughLinks(QWidget *start, const QStringList &names);
