#pragma once
// Two-phase creation. Constructors only build the child tree; initialise() then runs Init() on
// every object of the tree, children before their container and siblings in child order. Objects
// whose Init() fails are released (the creation fails), as a control that cannot find its
// neighbours must not exist half-made.

#include "corvane_export.h"
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <utility>

/// The Corvane Controls library: themed navigation controls for Qt 6 Widgets.
namespace corvane {

/// An object with the two-phase life of the library: constructors only build the child tree;
/// initialise() then runs Init() on every object of the tree, children before their container and
/// siblings in child order, and release() runs Destroy() before deleting.
class CORVANE_EXPORT Component
{
public:
    /// Destroys the component.
    virtual ~Component();
    /// Runs once, after every child has been initialised. Return false to fail the creation.
    virtual bool Init() { return true; }
    /// Runs right before the object is released through release().
    virtual void Destroy() {}
};

/// Initialises the tree below and including root. Returns false when root itself failed or was
/// deleted during its initialisation (by an Init() or a notification it sent); children that fail
/// are deleted and the pass goes on.
CORVANE_EXPORT bool initialise(QObject *root);
/// Whether o has been through initialise().
CORVANE_EXPORT bool isInitialised(const QObject *o);

/// Runs Destroy() (container first, then its children) and deletes the object. Pass
/// deferred = true when the object may still be on the call stack (its own event handler).
/// A Destroy() may delete objects of the tree, the released one included, or give them to another
/// owner: those are not visited again, and what is gone is not deleted twice.
CORVANE_EXPORT void release(QObject *o, bool deferred = false);

/// Construct and initialise; nullptr when the initialisation failed.
/// Constructs a T from args and initialises it; nullptr when the initialisation failed (the object
/// is deleted then).
template <class T, class... Args>
T *create(Args &&...args)
{
    T *o = new T(std::forward<Args>(args)...);
    const QPointer<QObject> guard(o);
    if (!initialise(o)) {
        delete guard.data(); // its Init() may have deleted it already
        return nullptr;
    }
    return o;
}

/// The widget children of w in child order (what "the n-th child" means for our containers).
/// Indexed from 0.
CORVANE_EXPORT QList<QWidget *> childWidgets(const QWidget *w);
/// Case-insensitive lookup of a direct child by name.
CORVANE_EXPORT QObject *childByName(const QObject *parent, const QString &name);

} // namespace corvane
