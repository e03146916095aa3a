#include "Initialisation.h"

#include "Anchoring.h"

#include <QPointer>
#include <QVariant>

namespace corvane {

namespace {
const char kInitialised[] = "_corvane_initialised";
const char kReleased[] = "_corvane_released";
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
    // Sizes set while the tree is hidden reach anchored children before anyone initialises.
    if (root->isWidgetType())
        flushPendingResize(static_cast<QWidget *>(root));
    // A snapshot: children that Init() creates at run time initialise themselves.
    const QObjectList children = root->children();
    for (QObject *c : children) {
        QPointer<QObject> child(c);
        if (!child || child->parent() != root)
            continue;
        if (!initialise(child) && child)
            delete child.data();
    }
    root->setProperty(kInitialised, true);
    if (auto *component = dynamic_cast<Component *>(root))
        return component->Init();
    return true;
}

static void runDestroy(QObject *o)
{
    if (o->property(kReleased).toBool())
        return;
    o->setProperty(kReleased, true);
    if (auto *component = dynamic_cast<Component *>(o))
        component->Destroy();
    const QObjectList children = o->children();
    for (QObject *c : children)
        runDestroy(c);
}

void release(QObject *o, bool deferred)
{
    if (!o)
        return;
    runDestroy(o);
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
