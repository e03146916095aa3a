#pragma once
// Whether the balloon tip's window may have transparent parts on a screen. Under X11 that takes a
// compositing manager; the other platforms we know compose windows themselves. The answer is
// asked once per screen and kept: a compositing manager started or stopped later, or a screen
// whose compositing changes, is not followed while the application runs (the tip keeps the shape
// it chose first, a mask or translucency; both look the same, the mask without soft edges).

#include <functional>

class QScreen;

namespace corvane::balloontip {

// True when windows on screen can be translucent; asked of the platform on the first call for
// that screen only. screen may be nullptr (no screen at all): kept as a screen of its own.
bool translucentWindows(QScreen *screen);

// Tests replace the platform's answer (and count how often it is asked); nullptr restores it.
// Either way the kept answers are forgotten.
void setTranslucencyProbe(std::function<bool(QScreen *)> probe);

} // namespace corvane::balloontip
