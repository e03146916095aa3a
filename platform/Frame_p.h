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
void paintFrame(QPainter &p, const QRect &r, const QColor &colour, int width = 1);

} // namespace corvane
