#pragma once
// Typed access to the navigation bar's own parts, which its public header hands out as
// containers: for the library and the tests.

#include "CorvaneNavBar.h"
#include "PaneButtons_p.h"
#include "ShrinkMode_p.h"
#include "SplitterHorizontal_p.h"

namespace corvane::NavBarParts {

inline PanelVertical *panelVertical(const CorvaneNavBar *bar) { return static_cast<PanelVertical *>(bar->panelVertical()); }
inline OverflowPanel *overflowPanel(const CorvaneNavBar *bar) { return static_cast<OverflowPanel *>(bar->overflowPanel()); }
inline ShrinkButton *shrinkButton(const CorvaneNavBar *bar) { return static_cast<ShrinkButton *>(bar->shrinkButton()); }
inline Panel *panel(const CorvaneNavBar *bar) { return static_cast<Panel *>(bar->panel()); }
inline SplitterHorizontal *splitter(const CorvaneNavBar *bar) { return static_cast<SplitterHorizontal *>(bar->splitter()); }

// Pane n's large and small button (n from 1); nullptr when there is none.
inline PanelButton *largeButton(const CorvaneNavBar *bar, int n) { return n >= 1 ? panel(bar)->button(n) : nullptr; }
inline OverflowPanelButton *smallButton(const CorvaneNavBar *bar, int n)
{
    return n >= 1 ? overflowPanel(bar)->button(n) : nullptr;
}

} // namespace corvane::NavBarParts
