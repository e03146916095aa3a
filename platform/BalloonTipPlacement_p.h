#pragma once
// Where the balloon tip's window stands: a pure function of the anchor, the balloon's size, the
// screen's available area and the settings (Position, Alignment, VerticalOffsetFactor, Style).
// The window stays on the screen: it flips to the other side of the marked point when only that
// side has room, slides along the screen's edge with the stem following the point, and when
// neither side has room it stays on the screen with the stem short of the point. A window that
// would cover one of the rectangles to avoid (the controls around the anchor) stands on the anchor's
// other side instead, marking the anchor's edge there, when only that side has room and covers none.

#include <QList>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QSize>

namespace corvane::balloontip {

// The shape's measures, in device-independent pixels.
constexpr int kRadius = 6;              // the balloon's corners
constexpr int kStemLength = 12;         // from the body's edge to the stem's tip
constexpr int kStemBase = 16;           // the stem's width where it leaves the body
constexpr int kStemInset = kRadius + 8; // the stem's tip from the body's end, for the corner placements
constexpr int kMinBalloonWidth = 2 * kStemInset + kStemBase + 8;

struct PlacementRequest {
    QRect anchor;             // global; a point is a rectangle of one pixel
    int position = 3;         // BalloonTip::Placement: the anchor's point that is marked
    int alignment = 3;        // BalloonTip::Placement: where the balloon stands against that point
    double offsetFactor = 1;  // how much of the stem's length reaches the point (0..1)
    bool balloon = true;      // false: a rectangle, no stem
    QSize size;               // the body, content and padding
    QRect screen;             // the available area of the anchor's screen, global
    QList<QRect> avoid;       // global: controls the window covers only when the other side is no better
    // Right to left: the placement is the mirror image of the left-to-right one (TopLeft marks the
    // anchor's top right corner and stands to its right, the stem near the body's other end, and
    // so on), to the pixel.
    bool rightToLeft = false;
};

struct TipPlacement {
    QRect window;          // global
    QRect body;            // window coordinates
    QPolygonF stem;        // window coordinates, on pixel centres; empty for a rectangle
    QPoint tip;            // global: the stem's tip; for a rectangle the point of its edge that stands for it
    QPoint marked;         // global: the point of the anchor that is marked
    bool flipped = false;  // on the other side than asked: only that side had room, or covered no control
};

TipPlacement placeTip(const PlacementRequest &request);

// The point of a rectangle (pixels inside it) that a placement names: TopCentre is the middle
// of its top edge.
QPoint pointOf(const QRect &r, int placement);

} // namespace corvane::balloontip
