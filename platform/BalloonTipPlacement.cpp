#include "BalloonTipPlacement_p.h"

#include "BalloonTip_p.h"

#include <algorithm>

namespace corvane::balloontip {

namespace {

QPoint swapped(QPoint p) { return QPoint(p.y(), p.x()); }
QRect swapped(const QRect &r) { return QRect(r.y(), r.x(), r.height(), r.width()); }

// The balloon above (up) or below the point, its stem on the bottom or top edge; along says where
// the balloon stands along the edge: -1 before the point (the stem near the body's far end),
// 0 centred on it, +1 after it. Keeps to the screen: flips to the other side when only that one
// has room, slides along the edge (the stem follows the point within the straight part of the
// edge), and as a last resort moves the whole window.
TipPlacement placeAcross(QSize size, bool up, int along, QPoint p, int gap, bool balloon, const QRect &screen)
{
    const int w = size.width(), h = size.height();
    const int stem = balloon ? kStemLength : 0;
    const int inset = balloon ? kStemInset : 0;
    const auto tipYFor = [&](bool u) { return u ? p.y() - gap : p.y() + gap; };
    const auto windowTop = [&](bool u) { return u ? tipYFor(u) - stem - h + 1 : tipYFor(u); };
    const auto fits = [&](bool u) {
        const int top = windowTop(u);
        return top >= screen.top() && top + h + stem - 1 <= screen.bottom();
    };
    TipPlacement g;
    if (!fits(up) && fits(!up)) {
        up = !up;
        g.flipped = true;
    }

    const int tipY = tipYFor(up);
    const int top = up ? tipY - stem - h + 1 : tipY + stem;
    int left = along == 0 ? p.x() - w / 2 : along < 0 ? p.x() - (w - 1 - inset) : p.x() - inset;
    left = qMax(qMin(left, screen.right() - w + 1), screen.left());
    const QRect body(left, top, w, h);

    if (balloon) {
        g.tip = QPoint(p.x(), tipY);
        int base = along == 0 ? p.x() - kStemBase / 2 : along < 0 ? p.x() - kStemBase : p.x();
        base = qMax(qMin(base, body.right() - kRadius - kStemBase), body.left() + kRadius);
        g.window = body.united(QRect(g.tip, QSize(1, 1)));
        const QPoint o = g.window.topLeft();
        // The base lies a little inside the body, so that the outline of the union joins cleanly.
        const qreal edge = up ? body.bottom() - o.y() - 1.5 : body.top() - o.y() + 2.5;
        g.stem << QPointF(base - o.x() + 0.5, edge) << QPointF(g.tip.x() - o.x() + 0.5, g.tip.y() - o.y() + 0.5)
               << QPointF(base + kStemBase - o.x() + 0.5, edge);
    } else {
        g.tip = QPoint(qMax(qMin(p.x(), body.right()), body.left()), tipY);
        g.window = body;
    }
    g.body = body.translated(-g.window.topLeft());

    // Neither side has room: the window stays on the screen, the stem misses the point.
    int dy = 0;
    if (g.window.top() < screen.top())
        dy = screen.top() - g.window.top();
    else if (g.window.bottom() > screen.bottom())
        dy = qMax(screen.bottom() - g.window.bottom(), screen.top() - g.window.top());
    g.window.translate(0, dy);
    g.tip.ry() += dy;
    return g;
}

} // namespace

QPoint pointOf(const QRect &r, int placement)
{
    const int cx = r.x() + r.width() / 2, cy = r.y() + r.height() / 2;
    switch (placement) {
    case BalloonTip::TopLeft: return r.topLeft();
    case BalloonTip::TopRight: return r.topRight();
    case BalloonTip::BottomLeft: return r.bottomLeft();
    case BalloonTip::BottomCentre: return QPoint(cx, r.bottom());
    case BalloonTip::TopCentre: return QPoint(cx, r.top());
    case BalloonTip::LeftCentre: return QPoint(r.left(), cy);
    case BalloonTip::RightCentre: return QPoint(r.right(), cy);
    case BalloonTip::BottomRight:
    default: return r.bottomRight();
    }
}

namespace {

bool coversAny(const QList<QRect> &avoid, const QRect &window)
{
    return std::any_of(avoid.cbegin(), avoid.cend(), [&window](const QRect &r) { return r.intersects(window); });
}

// The window on one side of the point, above or below it (sideways: left or right of it).
TipPlacement placeOn(const PlacementRequest &request, QPoint marked, bool sideways, bool up, int along, int gap)
{
    const QRect &screen = request.screen;
    // A point off the screen (a control partly outside it) is pointed at from the nearest edge.
    const QPoint p(qBound(screen.left(), marked.x(), screen.right()), qBound(screen.top(), marked.y(), screen.bottom()));
    TipPlacement g;
    if (!sideways) {
        g = placeAcross(request.size, up, along, p, gap, request.balloon, screen);
    } else {
        // Beside the point: the same layout with x and y exchanged.
        g = placeAcross(request.size.transposed(), up, along, swapped(p), gap, request.balloon, swapped(screen));
        g.window = swapped(g.window);
        g.body = swapped(g.body);
        g.tip = swapped(g.tip);
        for (QPointF &q : g.stem)
            q = QPointF(q.y(), q.x());
    }
    g.marked = marked;
    return g;
}

} // namespace

namespace {

// Left and right exchanged about the global x = -1/2: pixel x to -1 - x.
QRect mirrored(const QRect &r) { return QRect(-r.x() - r.width(), r.y(), r.width(), r.height()); }
QPoint mirrored(QPoint p) { return QPoint(-1 - p.x(), p.y()); }

TipPlacement placeLeftToRight(const PlacementRequest &request);

} // namespace

TipPlacement placeTip(const PlacementRequest &request)
{
    if (!request.rightToLeft)
        return placeLeftToRight(request);
    // The left-to-right placement in the mirrored world, mirrored back: the same rules (which side
    // has room, where the window slides, which controls it covers) hold with the sides exchanged.
    PlacementRequest m = request;
    m.rightToLeft = false;
    m.anchor = mirrored(request.anchor);
    m.screen = mirrored(request.screen);
    for (QRect &r : m.avoid)
        r = mirrored(r);
    TipPlacement g = placeLeftToRight(m);
    g.window = mirrored(g.window);
    g.body.moveLeft(g.window.width() - g.body.x() - g.body.width());
    for (QPointF &q : g.stem)
        q.setX(g.window.width() - q.x()); // on pixel centres: column c to width - 1 - c
    g.tip = mirrored(g.tip);
    g.marked = mirrored(g.marked);
    return g;
}

namespace {

TipPlacement placeLeftToRight(const PlacementRequest &request)
{
    const QPoint marked = pointOf(request.anchor, request.position);
    const int gap = qRound((1.0 - qBound(0.0, request.offsetFactor, 1.0)) * kStemLength);
    bool sideways = false, up = true;
    int along = 0;
    switch (request.alignment) {
    case BalloonTip::TopLeft: along = -1; break;
    case BalloonTip::TopRight: along = 1; break;
    case BalloonTip::BottomRight: up = false; along = 1; break;
    case BalloonTip::BottomLeft: up = false; along = -1; break;
    case BalloonTip::BottomCentre: up = false; break;
    case BalloonTip::TopCentre: break;
    case BalloonTip::LeftCentre: sideways = true; break;
    case BalloonTip::RightCentre: sideways = true; up = false; break;
    }
    const TipPlacement g = placeOn(request, marked, sideways, up, along, gap);
    if (!coversAny(request.avoid, g.window))
        return g;
    // It would cover a control: the other side of the anchor, pointing at the anchor's edge there,
    // if that side has room on the screen and covers none; else as it stands.
    const bool side = g.flipped ? !up : up;
    const QRect &a = request.anchor;
    QPoint other = marked;
    if (sideways)
        other.setX(side ? a.right() : a.left());
    else
        other.setY(side ? a.bottom() : a.top());
    TipPlacement alternative = placeOn(request, other, sideways, !side, along, gap);
    if (alternative.flipped || coversAny(request.avoid, alternative.window))
        return g;
    alternative.flipped = side == up;
    return alternative;
}

} // namespace

} // namespace corvane::balloontip
