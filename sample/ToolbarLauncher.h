#pragma once
// The sample's second entry: it docks a navigation bar toolbar window at the left edge of the
// main window (the right edge right to left).

#include "controls/navbar/ThemedCorvaneNavBarTbr.h"

namespace corvane::sample {

// Replaces the toolbar window of an earlier run (main-window slot oCorvaneNavBar) by a new one,
// docked at the left edge, the right one right to left; a change of direction takes it across
// while it is docked where it started. Needs neither ExampleMain nor the sample form: the bar creates the
// theme manager when there is none.
void RunCorvaneNavBarToolbar();

} // namespace corvane::sample
