#pragma once
// The sample's second entry: it docks a navigation bar toolbar window at the left edge of the
// main window.

#include "controls/navbar/ThemedCorvaneNavBarTbr.h"

namespace corvane::sample {

// Replaces the toolbar window of an earlier run (main-window slot oCorvaneNavBar) by a new one,
// docked at the left edge. Needs neither ExampleMain nor the sample form: the bar creates the
// theme manager when there is none.
void RunCorvaneNavBarToolbar();

} // namespace corvane::sample
