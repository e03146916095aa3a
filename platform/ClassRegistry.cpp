#include "ClassRegistry.h"

#include "LibraryClasses_p.h"
#include "LibraryState_p.h"
#include "Logging_p.h"

#include <QHash>

#include <utility>

namespace corvane::ClassRegistry {

namespace {
using Entry = LibraryState::RegisteredClass;
QHash<QString, Entry> &registry()
{
    LibraryState &state = libraryState();
    // The library's classes arrive on first use rather than through static initialisers, which a
    // static link may drop; the flag is set first, so their add() calls come straight back here.
    if (!state.libraryClassesRegistered) {
        state.libraryClassesRegistered = true;
        registerLibraryClasses();
    }
    return state.classes;
}
} // namespace

bool add(const QString &className, Factory factory)
{
    QHash<QString, Entry> &classes = registry();
    const QString key = className.toLower();
    if (const auto it = classes.constFind(key); it != classes.constEnd()) {
        qCWarning(lcPlatform) << "class name" << className << "is taken by" << it->name
                              << "already; the second registration is refused";
        return false;
    }
    classes.insert(key, {className, std::move(factory)});
    return true;
}

bool contains(const QString &className) { return registry().contains(className.toLower()); }

QStringList classNames()
{
    QStringList names;
    for (const Entry &e : std::as_const(registry()))
        names.append(e.name);
    names.sort();
    return names;
}

QObject *construct(const QString &className, QWidget *parent, const QString &objectName)
{
    const auto it = registry().constFind(className.toLower());
    if (it == registry().constEnd() || !it->factory)
        return nullptr;
    QObject *o = it->factory(parent);
    if (o && !objectName.isEmpty())
        o->setObjectName(objectName);
    return o;
}

} // namespace corvane::ClassRegistry
