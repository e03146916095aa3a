#pragma once
// A small picture of a theme for the theme chooser: a navigation bar (title, a pane holding a
// table, a selected and an idle pane button) beside an explorer bar (a special group with a link
// and a collapsed normal group), drawn with the theme's own pictures and colours and its palette,
// as the controls draw them. The controls themselves can only wear the active theme, so the
// preview draws what they would show.

#include "ThemeCatalogue.h"

#include <QPixmap>
#include <QSize>

namespace corvane::ThemePreview {

// The size of the preview in logical pixels.
QSize size();
// The preview drawn for a device pixel ratio.
QPixmap render(const ThemeRecord &theme, qreal devicePixelRatio);

} // namespace corvane::ThemePreview
