#pragma once
// Creation of objects by class name, as composite controls create their run-time children and the
// theme manager finds its chooser dialog. Names are matched without regard to case.
//
// The library's own classes are registered once, on the registry's first use; an application
// registers its own (a form class, a chooser of its own) with add() or registerClass<T>().

#include "corvane_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

/// Creation of objects by class name (case-insensitive), as composite controls create their run-time
/// children and the theme manager its chooser. The library's classes register on first use.
namespace corvane::ClassRegistry {

/// Makes a new, not yet initialised object of one class with the given parent.
using Factory = std::function<QObject *(QWidget *parent)>;

/// A name is taken once: a second registration under a name already taken (in any spelling) is
/// refused with a warning and the first class stays, so one class cannot silently replace
/// another that controls create by that name. Returns whether the class was registered.
CORVANE_EXPORT bool add(const QString &className, Factory factory);
/// Whether a class is registered under the name, in any spelling.
CORVANE_EXPORT bool contains(const QString &className);
/// The names of the registered classes, as they were registered.
CORVANE_EXPORT QStringList classNames();
/// Constructs (not yet initialised) an object of the class under the given object name; nullptr
/// for an unknown class.
CORVANE_EXPORT QObject *construct(const QString &className, QWidget *parent, const QString &objectName = {});

/// Registers T under className, made by `new T(parent)`; as add(), false when the name is taken.
template <class T>
bool registerClass(const char *className)
{
    return add(QString::fromLatin1(className), [](QWidget *parent) -> QObject * { return new T(parent); });
}

} // namespace corvane::ClassRegistry
