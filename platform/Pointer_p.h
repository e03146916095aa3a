#pragma once
// Pointer enter and leave reach our controls through this one place. The windowing system's
// events call it, and so can tests: the offscreen platform delivers enter and leave unreliably.

#include "HoverTarget.h"

#include <QPoint>
#include <functional>

class QWidget;

namespace corvane {

namespace Pointer {
void enter(QWidget *w);
void leave(QWidget *w);
// The control under the pointer; tests may replace the lookup.
QWidget *widgetAt(const QPoint &globalPos);
void setWidgetAtOverride(std::function<QWidget *(const QPoint &)> lookup);
} // namespace Pointer

} // namespace corvane
