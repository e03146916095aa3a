#pragma once
// A public header as a maintainer might add it: one exported class, a forward declaration and a
// class of a nested namespace.
#include "corvane_export.h"

#include <QObject>

namespace corvane {

class CORVANE_EXPORT Declared;

class CORVANE_EXPORT Forgotten : public QObject
{
    Q_OBJECT
};

namespace toolbox {
struct CORVANE_EXPORT Nested {
    int value = 0;
};
} // namespace toolbox

} // namespace corvane
