#pragma once
// What the main window holds beyond what it shows, for tests.

#include "HostWindow.h"

namespace corvane {

// The entries of the main window's list of open windows, a closed window's included (there should
// be none).
qsizetype heldWindows(const HostWindow *host);

} // namespace corvane
