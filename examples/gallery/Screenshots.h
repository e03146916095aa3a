#pragma once
// The gallery's screenshot mode: every control of the window in every theme, one PNG each
// (<control>-theme<n>@<scale>x.png), and a grid of all of them per scale (grid@<scale>x.png).
// A run renders at scale 1 and then runs the program again with QT_SCALE_FACTOR=2, so the
// second set comes from a real device pixel ratio of 2, high-density pictures included.

#include <QString>
#include <QStringList>

namespace gallery {

class GalleryWindow;

// Renders the window's controls in every theme at the application's device pixel ratio into
// folder; prints each file's path. Returns the process's exit status.
int renderScreenshots(GalleryWindow &window, const QString &folder, int scale);

// Runs this program again for the pass at the given scale, in the same language (empty: the
// screenshots' own, English); its output goes to ours.
int runScalePass(const QString &folder, int scale, const QString &language);

} // namespace gallery
