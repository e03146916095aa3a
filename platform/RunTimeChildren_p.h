#pragma once
// What composite controls do with the children they make at run time: create one by class name
// under a generated name and initialise it at once, take one away later, and find the window that
// holds a control (a form, or a dockable toolbar window that changes how some controls behave).

#include "ClassRegistry.h"
#include "Initialisation.h"

#include <QWidget>

#include <functional>

namespace corvane {

// Constructs an object of the registered class under the given name, hidden (run-time children
// start hidden), runs setUp on it and initialises it at once: a child created while its container
// is being initialised is not in that pass's snapshot and would otherwise stay uninitialised.
// nullptr for an unknown class, one that is not a T, or one whose initialisation failed (it is
// deleted then).
QWidget *createRunTimeChild(const QString &className, QWidget *parent, const QString &name,
                            const std::function<void(QWidget *)> &setUp = {});

template <class T>
T *createRunTimeChild(const char *className, QWidget *parent, const QString &name,
                      const std::function<void(T *)> &setUp = {})
{
    QObject *o = ClassRegistry::construct(QString::fromLatin1(className), parent, name);
    T *child = qobject_cast<T *>(o);
    if (!child) {
        delete o;
        return nullptr;
    }
    child->hide();
    if (setUp)
        setUp(child);
    const QPointer<T> guard(child);
    if (!initialise(child)) {
        delete guard.data(); // its Init() may have deleted it already
        return nullptr;
    }
    return guard.data();
}

// Takes a run-time child out of its parent's children at once and deletes it later: the child may
// be on the call stack (a click whose handler removes it). nullptr is ignored.
void removeChildLater(QWidget *child);

// The form or toolbar window that holds w: the dockable toolbar window around it, the control
// itself inside a sub-window, or else its top-level widget.
QWidget *holdingWindow(const QWidget *w);
// Whether that window is a dockable toolbar window.
bool inToolbarWindow(const QWidget *w);

} // namespace corvane
