#pragma once
// The six shipped themes, drawn. Everything here is a function of the palettes in ThemeArt.cpp:
// no randomness, no clock, no text, so every run draws the same pixels.

#include "themestool/ThemesTool.h"

namespace corvane::artgen {

// All six themes, in theme-number order, with every member of the key table.
themestool::ThemeSet drawThemes();

} // namespace corvane::artgen
