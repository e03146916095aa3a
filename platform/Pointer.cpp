/*
 * Passes pointer enter and leave on to widgets that are also HoverTargets, and finds the widget at
 * a global position, with a replaceable lookup kept in the library state.
 */
#include "Pointer_p.h"

#include "LibraryState_p.h"

#include <QApplication>
#include <QWidget>

namespace corvane {

HoverTarget::~HoverTarget() = default;

namespace {
std::function<QWidget *(const QPoint &)> &override_() { return libraryState().widgetAtOverride; }
} // namespace

void Pointer::enter(QWidget *w)
{
    // A null or plain widget fails the cast and is ignored.
    if (auto *t = dynamic_cast<HoverTarget *>(w))
        t->pointerEnter();
}

void Pointer::leave(QWidget *w)
{
    if (auto *t = dynamic_cast<HoverTarget *>(w))
        t->pointerLeave();
}

QWidget *Pointer::widgetAt(const QPoint &globalPos)
{
    if (override_())
        return override_()(globalPos);
    return QApplication::widgetAt(globalPos);
}

void Pointer::setWidgetAtOverride(std::function<QWidget *(const QPoint &)> lookup)
{
    // An empty function brings back the QApplication lookup.
    override_() = std::move(lookup);
}

} // namespace corvane
