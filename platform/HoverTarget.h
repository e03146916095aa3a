#pragma once
// A widget that reacts to the pointer entering and leaving it. Enter and leave reach it through
// one place, corvane::Pointer (platform/Pointer_p.h), which the windowing system's events call and
// tests call directly.

#include "corvane_export.h"

namespace corvane {

class CORVANE_EXPORT HoverTarget
{
public:
    virtual ~HoverTarget();
    virtual void pointerEnter() = 0;
    virtual void pointerLeave() = 0;
};

} // namespace corvane
