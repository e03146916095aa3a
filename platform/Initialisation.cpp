#include "Initialisation.h"

#include "Anchoring_p.h"
#include "Logging_p.h"
#include "StartUp_p.h"

#include <QPointer>
#include <QVariant>

namespace corvane {

namespace {
// Qt's tools leave dynamic properties named "_q_..." alone: Designer neither shows nor saves them.
const char kInitialised[] = "_q_corvane_initialised";
const char kReleased[] = "_q_corvane_released";
const char kStartsUpOnShow[] = "_q_corvane_starts_up_on_show";

// Init() and Destroy() are callbacks into the controls: one may delete or move away a sibling
// that comes after it, its own children or itself, so the walks hold guarded snapshots.
QList<QPointer<QObject>> guardedChildren(const QObject *o)
{
    const QObjectList &children = o->children();
    QList<QPointer<QObject>> result;
    result.reserve(children.size());
    for (QObject *c : children)
        result.append(c);
    return result;
}
} // namespace

Component::~Component() = default;

bool isInitialised(const QObject *o)
{
    return o && o->property(kInitialised).toBool();
}

bool initialise(QObject *root)
{
    if (!root || isInitialised(root))
        return true;
    // Every step may run a handler that deletes root (a notification of the start-up).
    const QPointer<QObject> self(root);
    // Sizes set while the tree is hidden reach anchored children before anyone initialises.
    if (root->isWidgetType())
        flushPendingResize(static_cast<QWidget *>(root));
    if (!self)
        return false;
    // A snapshot: children that Init() creates at run time initialise themselves.
    const QList<QPointer<QObject>> children = guardedChildren(root);
    for (const QPointer<QObject> &child : children) {
        if (!self)
            return false; // a child's Init() deleted its container: nothing is left to create
        if (!child || child->parent() != root)
            continue;
        if (!initialise(child) && child)
            delete child.data();
    }
    if (!self)
        return false;
    root->setProperty(kInitialised, true);
    if (auto *component = dynamic_cast<Component *>(root)) {
        const bool ok = component->Init();
        return ok && self;
    }
    return true;
}

void markStartsUpOnShow(QWidget *control) { control->setProperty(kStartsUpOnShow, true); }

void startUpOnShow(QWidget *control)
{
    if (isInitialised(control))
        return;
    for (const QWidget *p = control->parentWidget(); p; p = p->parentWidget())
        if (!isInitialised(p) && p->property(kStartsUpOnShow).toBool())
            return;
    qCDebug(lcControls) << control << "was shown before it was initialised: it starts up now";
    // A failed start-up cannot delete the control here, inside its own show: it stays as it is.
    const QPointer<QWidget> guard(control);
    if (!initialise(control) && guard)
        qCWarning(lcControls) << guard.data() << "could not start up";
}

// False when o was deleted by a Destroy() of the walk.
static bool runDestroy(QObject *o)
{
    if (o->property(kReleased).toBool())
        return true;
    o->setProperty(kReleased, true);
    const QPointer<QObject> self(o);
    if (auto *component = dynamic_cast<Component *>(o))
        component->Destroy();
    if (!self)
        return false;
    // Taken after Destroy(): children it deletes are gone, children it creates are released too.
    const QList<QPointer<QObject>> children = guardedChildren(o);
    for (const QPointer<QObject> &child : children) {
        // Siblings that an earlier Destroy() deleted or gave to another owner are not released here.
        if (child && child->parent() == o)
            runDestroy(child);
        if (!self)
            return false;
    }
    return true;
}

void release(QObject *o, bool deferred)
{
    if (!o)
        return;
    if (!runDestroy(o))
        return; // deleted by its own Destroy() or one of its children's
    if (deferred) {
        if (auto *w = qobject_cast<QWidget *>(o))
            w->hide();
        o->deleteLater();
    } else {
        delete o;
    }
}

QList<QWidget *> childWidgets(const QWidget *w)
{
    QList<QWidget *> result;
    if (!w)
        return result;
    for (QObject *c : w->children())
        if (c->isWidgetType())
            result.append(static_cast<QWidget *>(c));
    return result;
}

QObject *childByName(const QObject *parent, const QString &name)
{
    if (!parent)
        return nullptr;
    for (QObject *c : parent->children())
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

} // namespace corvane
