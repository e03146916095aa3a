#pragma once
// The frame a control draws round its own edge.

#include <QColor>
#include <QRect>

class QPainter;

namespace corvane {

// Fills the outermost `width` pixels of r on all four sides. A pen would centre its line on the
// rectangle's path, which at a device pixel ratio of 2 leaves a 1-pixel border half a pixel
// wide on the left and top and one device pixel short of the right and bottom edges; filled
// bands cover whole pixels at every ratio.
// At a fractional ratio (1.25, 1.5) the edges of r fall inside device pixels: the frame is drawn
// on r's edges rounded to the nearest device pixel, the same on all four sides (width logical
// pixels rounded, at least one device pixel), so it reaches the last pixel and two controls side
// by side neither overlap nor leave a pixel between them.
void paintFrame(QPainter &p, const QRect &r, const QColor &colour, int width = 1);
// Fills r with its edges rounded to the nearest device pixel: strips and lines that meet their
// neighbours without a gap or an overlap at any ratio.
void fillSnapped(QPainter &p, const QRect &r, const QColor &colour);
// A line along the longer side of r, as thick as r's shorter side: starts on r's edge rounded to
// the nearest device pixel and is equally thick (whole device pixels) wherever it stands.
void paintLine(QPainter &p, const QRect &r, const QColor &colour);

} // namespace corvane
