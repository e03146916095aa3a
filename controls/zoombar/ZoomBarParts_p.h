#pragma once
// Typed access to the zoom bar's own parts, which its public headers hand out as a widget or an
// object: for the library and the tests.

#include "StackContainer.h"
#include "ZoomNavBar.h"
#include "platform/BalloonTip_p.h"
#include "platform/HitArea_p.h"

namespace corvane::ZoomBarParts {

inline HitArea *shpMouseHandler(const ZoomNavBar *bar) { return static_cast<HitArea *>(bar->shpMouseHandler()); }
inline HitArea *shpMouseHandler(const StackContainer *stack) { return static_cast<HitArea *>(stack->shpMouseHandler()); }
inline BalloonTip *balloonTip(const ZoomNavBar *bar) { return static_cast<BalloonTip *>(bar->balloonTip()); }

} // namespace corvane::ZoomBarParts
