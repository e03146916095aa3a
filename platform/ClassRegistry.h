#pragma once
// Creation of objects by class name, as composite controls create their run-time children and the
// theme manager finds its chooser dialog. Names are matched without regard to case.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace corvane::ClassRegistry {

using Factory = std::function<QObject *(QWidget *parent)>;

void add(const QString &className, Factory factory);
bool contains(const QString &className);
QStringList classNames();
// Constructs (not yet initialised) an object of the class under the given object name; nullptr
// for an unknown class.
QObject *construct(const QString &className, QWidget *parent, const QString &objectName = {});

template <class T>
struct Registration {
    explicit Registration(const char *name)
    {
        add(QString::fromLatin1(name), [](QWidget *parent) -> QObject * { return new T(parent); });
    }
};

} // namespace corvane::ClassRegistry

// Registers T under its own class name; use in the class's .cpp file.
#define CORVANE_REGISTER_CLASS(T) \
    static const ::corvane::ClassRegistry::Registration<T> corvane_registration_##T(#T)
