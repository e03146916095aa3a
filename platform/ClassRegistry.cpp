#include "ClassRegistry.h"

#include "LibraryClasses_p.h"
#include "LibraryState_p.h"

#include <QHash>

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

void add(const QString &className, Factory factory)
{
    registry().insert(className.toLower(), {className, std::move(factory)});
}

bool contains(const QString &className) { return registry().contains(className.toLower()); }

QStringList classNames()
{
    QStringList names;
    for (const Entry &e : registry())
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
