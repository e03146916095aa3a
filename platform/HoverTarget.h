#pragma once
// A widget that reacts to the pointer entering and leaving it. Enter and leave reach it through
// one place, corvane::Pointer (platform/Pointer_p.h), which the windowing system's events call and
// tests call directly.

#include "corvane_export.h"

namespace corvane {

/// A widget that reacts to the pointer entering and leaving it. The windowing system's enter and
/// leave events reach it through one place in the library, which tests call directly too.
class CORVANE_EXPORT HoverTarget
{
public:
    /// Destroys the target.
    virtual ~HoverTarget();
    /// The pointer has entered the widget.
    virtual void pointerEnter() = 0;
    /// The pointer has left the widget.
    virtual void pointerLeave() = 0;
};

} // namespace corvane
