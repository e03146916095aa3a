#include "ThemeMaker_p.h"

#include "ThemeKeys.h"
#include "ThemePalette_p.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace corvane::ThemeMaker {

// ---- colours --------------------------------------------------------------------------------

QColor hex(const char *rgb) { return QColor(QString::fromLatin1(rgb)); }

QColor withAlpha(const QColor &c, double alpha)
{
    QColor out = c;
    out.setAlpha(qRound(alpha * 255));
    return out;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    auto ch = [t](int x, int y) { return qBound(0, int(std::lround(x + (y - x) * t)), 255); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()), ch(a.alpha(), b.alpha()));
}

QColor Glass::at(int y, int h) const
{
    const int half = h / 2;
    if (y < half)
        return mix(a, b, half > 1 ? double(y) / (half - 1) : 0.0);
    const int rest = h - half;
    return mix(c, d, rest > 1 ? double(y - half) / (rest - 1) : 0.0);
}

QColor Glass::mean() const { return mix(mix(a, b, 0.5), mix(c, d, 0.5), 0.5); }

Glass glass(const char *a, const char *b, const char *c, const char *d) { return {hex(a), hex(b), hex(c), hex(d)}; }

QColor Stops::at(double t) const
{
    if (t <= stops.first().first)
        return stops.first().second;
    for (int i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first) {
            const double span = stops[i].first - stops[i - 1].first;
            return mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 0.0);
        }
    return stops.last().second;
}

Stops stops2(const QColor &a, const QColor &b) { return {{{0.0, a}, {1.0, b}}}; }
Stops stops3(const QColor &a, const QColor &b, const QColor &c) { return {{{0.0, a}, {0.5, b}, {1.0, c}}}; }

namespace {

// A translucent colour laid over an opaque one.
QColor over(const QColor &base, const QColor &top)
{
    return mix(base, QColor(top.red(), top.green(), top.blue()), top.alphaF());
}

// ---- drawing helpers ------------------------------------------------------------------------
//
// Every picture is drawn for a scale s (1, or 2 for high-density screens): coordinates below are
// in the pixels of scale 1 and the helpers multiply them, so that the larger picture is the same
// drawing with finer pixels rather than the smaller one enlarged.

QImage opaque(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

QImage clear(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void setRow(QImage &img, int y, const QColor &c)
{
    for (int x = 0; x < img.width(); ++x)
        img.setPixelColor(x, y, c);
}

// A horizontally uniform face: row y gets colourAt(y). Uniform rows are what lets the controls
// tile or stretch the picture sideways without a seam.
template <typename F>
QImage rows(int w, int h, F colourAt)
{
    QImage img = opaque(w, h);
    for (int y = 0; y < h; ++y)
        setRow(img, y, colourAt(y));
    return img;
}

// Draws a translucent shape with antialiased edges: coverage from the path (in scale-1 pixels),
// colour from fill (at the target's size).
void paintMasked(QImage &target, const QPainterPath &path, const QImage &fill, int s)
{
    QImage layer = clear(target.width(), target.height());
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.scale(s, s);
        p.drawPath(path);
        p.resetTransform();
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.drawImage(0, 0, fill);
    }
    QPainter p(&target);
    p.drawImage(0, 0, layer);
}

// A line of scale-1 width along a path in scale-1 pixels.
void strokePath(QImage &target, const QPainterPath &path, const QColor &c, int s)
{
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 1.0));
    p.drawPath(path);
}

// In target pixels: the glass runs from row top over height rows.
QImage verticalFill(int w, int h, const Glass &g, int top, int height)
{
    QImage img = clear(w, h);
    for (int y = 0; y < h; ++y) {
        const int local = qBound(0, y - top, height - 1);
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, g.at(local, height));
    }
    return img;
}

// Glyphs. At scale 1 they are pixel patterns, drawn without antialiasing so that they stay crisp
// at their own size; at larger scales the shapes those pixels trace are filled, antialiased.
struct Glyph {
    QVector<QPoint> pixels;
    QVector<QPolygonF> shapes; // in scale-1 pixels
};

// A chevron pointing up, 8 wide and 5 high, with a two-pixel stroke.
Glyph chevronUp()
{
    const QVector<QPoint> arm = {{3, 0}, {4, 0}, {2, 1}, {5, 1}, {1, 2}, {6, 2}, {0, 3}, {7, 3}};
    Glyph g;
    g.pixels = arm;
    for (const QPoint &pt : arm)
        g.pixels.append(pt + QPoint(0, 1));
    // The outline of those pixels with the steps smoothed into diagonals: a flat top two pixels
    // wide, arms two pixels deep, the notch under the top flat as the pixels have it.
    g.shapes.append(QPolygonF({{0, 3}, {3, 0}, {5, 0}, {8, 3}, {8, 5}, {5, 2}, {3, 2}, {0, 5}}));
    return g;
}

enum class Direction { Up, Down, Left, Right };

Glyph oriented(const Glyph &up, Direction d)
{
    Glyph out;
    for (const QPoint &pt : up.pixels) {
        switch (d) {
        case Direction::Up: out.pixels.append(pt); break;
        case Direction::Down: out.pixels.append(QPoint(pt.x(), 4 - pt.y())); break;
        case Direction::Left: out.pixels.append(QPoint(pt.y(), pt.x())); break;
        case Direction::Right: out.pixels.append(QPoint(4 - pt.y(), pt.x())); break;
        }
    }
    // The same turns for points between pixels: pixel row y spans y to y + 1, so row 4 - y is
    // the span 5 - y - 1 to 5 - y.
    for (const QPolygonF &shape : up.shapes) {
        QPolygonF turned;
        for (const QPointF &pt : shape) {
            switch (d) {
            case Direction::Up: turned.append(pt); break;
            case Direction::Down: turned.append(QPointF(pt.x(), 5 - pt.y())); break;
            case Direction::Left: turned.append(QPointF(pt.y(), pt.x())); break;
            case Direction::Right: turned.append(QPointF(5 - pt.y(), pt.x())); break;
            }
        }
        out.shapes.append(turned);
    }
    return out;
}

// Two chevrons one behind the other, "gap" pixels apart along the direction they point.
Glyph doubleChevron(Direction d, int gap)
{
    const Glyph one = oriented(chevronUp(), d);
    Glyph g = one;
    const QPoint step = (d == Direction::Up || d == Direction::Down) ? QPoint(0, gap) : QPoint(gap, 0);
    for (const QPoint &pt : one.pixels)
        g.pixels.append(pt + step);
    for (const QPolygonF &shape : one.shapes)
        g.shapes.append(shape.translated(step));
    return g;
}

QSize glyphSize(const Glyph &g)
{
    int w = 0, h = 0;
    for (const QPoint &pt : g.pixels) {
        w = qMax(w, pt.x() + 1);
        h = qMax(h, pt.y() + 1);
    }
    return QSize(w, h);
}

// at: in scale-1 pixels.
void drawGlyph(QImage &img, const Glyph &g, QPoint at, const QColor &c, int s)
{
    QPainter p(&img);
    if (s == 1) {
        for (const QPoint &pt : g.pixels)
            p.fillRect(QRect(at + pt, QSize(1, 1)), c);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    p.translate(at);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const QPolygonF &shape : g.shapes)
        all.addPolygon(shape);
    p.drawPath(all);
}

// Glyph with a one-pixel emboss below it (light under dark glyphs, dark under light ones).
void drawEmbossed(QImage &img, const Glyph &g, QPoint at, const QColor &c, const QColor &shadow, int s)
{
    if (shadow.alpha())
        drawGlyph(img, g, at + QPoint(0, 1), shadow, s);
    drawGlyph(img, g, at, c, s);
}

QPoint centred(const Glyph &g, const QRect &in)
{
    const QSize size = glyphSize(g);
    return QPoint(in.left() + (in.width() - size.width()) / 2, in.top() + (in.height() - size.height()) / 2);
}

QByteArray png(const QImage &img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// ---- the pictures ---------------------------------------------------------------------------

constexpr int kTileWidth = 16;
constexpr int kRow = 32;

// A pane-button row: separator line on top, a highlight under it, then the glass face.
QImage rowPicture(const Glass &g, const QColor &line, const QColor &highlight, int s)
{
    const int h = kRow * s;
    return rows(kTileWidth * s, h, [&](int y) {
        if (y < s)
            return line;
        const QColor c = g.at(y - s, h - s);
        return y < 2 * s ? over(c, highlight) : c;
    });
}

// A band with a highlight row on top and a border row at the bottom.
QImage bandPicture(int height, const Glass &g, const QColor &highlight, const QColor &bottom, int s)
{
    const int h = height * s;
    return rows(kTileWidth * s, h, [&](int y) {
        if (y >= h - s)
            return bottom;
        const QColor c = g.at(y, h - s);
        return y < s ? over(c, highlight) : c;
    });
}

QImage titlePicture(const Palette &p, int s) { return bandPicture(28, p.title, p.titleHighlight, p.titleBorder, s); }

QImage toolTitlePicture(const Palette &p, int s) { return bandPicture(24, p.toolTitle, p.rowHighlight, p.toolLine, s); }

QImage zoomBarPicture(const Palette &p, int s) { return bandPicture(48, p.zoomBar, withAlpha(Qt::white, 0.7), p.zoomLine, s); }

QImage splitterPicture(const Palette &p, int s)
{
    const int h = 7 * s;
    return rows(kTileWidth * s, h, [&](int y) {
        if (y < s)
            return p.splitterLine;
        const QColor c = p.splitter.at(y - s, h - s);
        return y < 2 * s ? over(c, withAlpha(Qt::white, 0.35)) : c;
    });
}

// Nine raised dots, the grip of the splitter: square at scale 1, where a dot is two pixels,
// rounded where there are pixels enough to show it.
QImage gripperPicture(const Palette &p, int s)
{
    QImage img = clear(36 * s, 5 * s);
    QPainter g(&img);
    g.scale(s, s);
    if (s > 1)
        g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    auto dot = [&](double x, double y, const QColor &c) {
        g.setBrush(c);
        if (s == 1)
            g.drawRect(QRectF(x, y, 2, 2));
        else
            g.drawRoundedRect(QRectF(x, y, 2, 2), 0.6, 0.6);
    };
    for (int i = 0; i < 9; ++i) {
        const int x = 4 * i + 1;
        dot(x + 1, 2, p.gripShadow);
        dot(x, 1, p.gripDot);
    }
    return img;
}

QImage shrinkPicture(const Palette &p, bool hovered, bool shrunk, int s)
{
    QImage img = clear(22 * s, 22 * s);
    const Glyph glyph = doubleChevron(shrunk ? Direction::Right : Direction::Left, 4);
    if (hovered) {
        QPainterPath face;
        face.addRoundedRect(QRectF(0.5, 0.5, 21, 21), p.corner * 3 / 5, p.corner * 3 / 5);
        const Glass g = p.shrinkShowsSelection ? p.selected : p.hover;
        paintMasked(img, face, verticalFill(22 * s, 22 * s, g, s, 20 * s), s);
        QPainterPath inner;
        inner.addRoundedRect(QRectF(1.5, 1.5, 19, 19), p.corner * 2 / 5, p.corner * 2 / 5);
        strokePath(img, inner, withAlpha(Qt::white, 0.7), s);
        strokePath(img, face, p.hotBorder, s);
        drawEmbossed(img, glyph, centred(glyph, QRect(0, 0, 22, 22)), p.hotGlyph, withAlpha(Qt::white, 0.6), s);
    } else {
        drawEmbossed(img, glyph, centred(glyph, QRect(0, 0, 22, 22)), p.titleText, p.titleShadow, s);
    }
    return img;
}

QImage menuPicture(const Palette &p, int s)
{
    QImage img = clear(16 * s, 16 * s);
    const Glyph glyph = doubleChevron(Direction::Right, 4);
    drawEmbossed(img, glyph, centred(glyph, QRect(0, 0, 16, 16)), p.menuGlyph, p.menuShadow, s);
    return img;
}

QImage signPicture(const Palette &p, bool plus, int s)
{
    const int n = 9 * s;
    QImage img = opaque(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int ux = x / s, uy = y / s; // the scale-1 pixel this one lies in
            const bool edge = ux == 0 || uy == 0 || ux == 8 || uy == 8;
            img.setPixelColor(x, y, edge ? p.signBorder : mix(p.signTop, p.signBottom, double(y - s) / (7 * s - 1)));
        }
    // Softened corners read as a rounded box at this size.
    for (const QPoint c : {QPoint(0, 0), QPoint(8, 0), QPoint(0, 8), QPoint(8, 8)})
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx)
                img.setPixelColor(c.x() * s + dx, c.y() * s + dy, mix(p.signBorder, p.signTop, 0.45));
    QPainter g(&img);
    g.scale(s, s);
    g.fillRect(QRect(2, 4, 5, 1), p.signGlyph);
    if (plus)
        g.fillRect(QRect(4, 2, 1, 5), p.signGlyph);
    return img;
}

QImage stretchedGradient(int w, int h, const Stops &stops, int s)
{
    const int height = h * s;
    return rows(w * s, height, [&](int y) { return stops.at(height > 1 ? double(y) / (height - 1) : 0.0); });
}

// The header of an explorer group: a band with rounded corners and a round chevron button at its
// right. Expanded groups (collapse pictures) round only the top corners, so the header joins the
// content area; collapsed ones (expand pictures) stand alone, rounded all round.
QImage headerPicture(const HeaderLook &look, double r, bool collapse, bool highlight, int s)
{
    const int w = 200, h = 37;
    const int W = w * s, H = h * s;
    QImage img = clear(W, H);
    QPainterPath band;
    if (collapse) {
        band.moveTo(0, h);
        band.lineTo(0, r);
        band.quadTo(0, 0, r, 0);
        band.lineTo(w - r, 0);
        band.quadTo(w, 0, w, r);
        band.lineTo(w, h);
        band.closeSubpath();
    } else {
        band.addRoundedRect(QRectF(0, 0, w, h), r, r);
    }
    // A light band brightens under the pointer; a dark one keeps its depth (its caption is light)
    // and shows the pointer through the caption colour and the button alone.
    const bool light = ThemePalette::relativeLuminance(mix(look.bandLeft, look.bandRight, 0.5)) > 0.4;
    const double sheenTop = light ? 0.22 : 0.12;
    const int sheenRows = (h / 2) * s;
    QImage fill = clear(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            QColor c = mix(look.bandLeft, look.bandRight, std::pow(double(x) / (W - 1), 0.8));
            // a soft sheen over the upper half
            const double sheen = y < sheenRows ? sheenTop * (1.0 - double(y) / sheenRows) : 0.0;
            c = over(c, withAlpha(Qt::white, sheen));
            if (highlight && light)
                c = over(c, withAlpha(Qt::white, 0.10));
            fill.setPixelColor(x, y, c);
        }
    paintMasked(img, band, fill, s);
    {
        QPainterPath edge;
        if (collapse) {
            edge.moveTo(0.5, h);
            edge.lineTo(0.5, r);
            edge.quadTo(0.5, 0.5, r, 0.5);
            edge.lineTo(w - r, 0.5);
            edge.quadTo(w - 0.5, 0.5, w - 0.5, r);
            edge.lineTo(w - 0.5, h);
        } else {
            edge.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), r, r);
        }
        strokePath(img, edge, withAlpha(look.outline, 0.85), s);
    }

    // The round button, 24 x 24, 6 pixels in from the right edge, centred in the band.
    const QRectF circle(w - 6 - 24 + 0.5, (h - 24) / 2 + 0.5, 23, 23);
    if (highlight) {
        QPainterPath glow;
        glow.addEllipse(circle.adjusted(-1.5, -1.5, 1.5, 1.5));
        QImage glowFill = clear(W, H);
        glowFill.fill(withAlpha(look.hotBorder, 0.55));
        paintMasked(img, glow, glowFill, s);
    }
    QPainterPath disc;
    disc.addEllipse(circle);
    const QColor top = highlight ? look.hotTop : look.buttonTop;
    const QColor bottom = highlight ? look.hotBottom : look.buttonBottom;
    const Glass face{top, mix(top, bottom, 0.45), mix(top, bottom, 0.7), bottom};
    paintMasked(img, disc, verticalFill(W, H, face, int(circle.top()) * s, 23 * s), s);
    QPainterPath shine;
    shine.addEllipse(circle.adjusted(1, 1, -1, -1));
    strokePath(img, shine, withAlpha(Qt::white, highlight ? 0.7 : 0.5), s);
    strokePath(img, disc, highlight ? look.hotBorder : look.buttonBorder, s);
    const Glyph glyph = doubleChevron(collapse ? Direction::Up : Direction::Down, 5);
    const QRect box(int(circle.left() - 0.5), int(circle.top() - 0.5), 24, 24);
    drawGlyph(img, glyph, centred(glyph, box), highlight ? look.hotChevron : look.chevron, s);
    return img;
}

// The zoom bar's separator: a groove that fades out at both ends.
QImage separatorPicture(const Palette &p, bool reflected, int s)
{
    const int w = 8 * s, h = 40 * s;
    QImage img = clear(w, h);
    for (int y = 0; y < h; ++y) {
        const double t = (y + 0.5) / h;
        // Strongest in the middle; the reflection (its top touches the bar) fades away downwards.
        double a = qBound(0.0, std::sin(M_PI * t) * 1.25, 1.0);
        if (reflected)
            a *= 0.45 * (1.0 - t);
        for (int dx = 0; dx < s; ++dx) {
            img.setPixelColor(3 * s + dx, y, withAlpha(p.separatorDark, a));
            img.setPixelColor(4 * s + dx, y, withAlpha(p.separatorLight, a * 0.9));
        }
    }
    return img;
}

QImage stackButtonPicture(const Palette &p, int s)
{
    const int w = 160, h = 32;
    QImage img = clear(w * s, h * s);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), p.corner + 2, p.corner + 2);
    paintMasked(img, shape, verticalFill(w * s, h * s, p.stack, s, (h - 2) * s), s);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), p.corner + 1, p.corner + 1);
    strokePath(img, inner, withAlpha(Qt::white, 0.8), s);
    strokePath(img, shape, p.stackBorder, s);
    return img;
}

QHash<QString, QImage> drawPictures(const Palette &p, int s)
{
    QHash<QString, QImage> pic;
    pic.insert("FORM_BACKGROUND", stretchedGradient(64, 512, p.form, s));
    pic.insert("TITLE_BACKGROUND", titlePicture(p, s));
    pic.insert("TOOLTITLE_BACKGROUND", toolTitlePicture(p, s));
    pic.insert("SIGNS_MINUS", signPicture(p, false, s));
    pic.insert("SIGNS_PLUS", signPicture(p, true, s));
    pic.insert("ZOOMNAVBAR_BAR", zoomBarPicture(p, s));
    pic.insert("ZOOMNAVBAR_STACKBUTTON", stackButtonPicture(p, s));
    pic.insert("ZOOMNAVBAR_SEPARATOR", separatorPicture(p, false, s));
    pic.insert("ZOOMNAVBAR_REFLECTEDSEPARATOR", separatorPicture(p, true, s));
    pic.insert("EXPLORERBAR_BACKGROUND", stretchedGradient(64, 512, p.explorer, s));
    for (const auto &[prefix, look] : {std::pair<const char *, const HeaderLook *>{"NORMAL", &p.normal},
                                       std::pair<const char *, const HeaderLook *>{"SPECIAL", &p.special}}) {
        const QString base = QStringLiteral("EXPLORERBAR_%1GROUP").arg(QLatin1String(prefix));
        pic.insert(base + "BACKGROUND", stretchedGradient(64, 128, stops2(look->groupTop, look->groupBottom), s));
        pic.insert(base + "COLLAPSEHIGHLIGHT", headerPicture(*look, p.corner, true, true, s));
        pic.insert(base + "COLLAPSENOTHIGHLIGHT", headerPicture(*look, p.corner, true, false, s));
        pic.insert(base + "EXPANDHIGHLIGHT", headerPicture(*look, p.corner, false, true, s));
        pic.insert(base + "EXPANDNOTHIGHLIGHT", headerPicture(*look, p.corner, false, false, s));
    }
    const QImage idle = rowPicture(p.row, p.rowLine, p.rowHighlight, s);
    const QImage hover = rowPicture(p.hover, p.rowLine, p.stateHighlight, s);
    const QImage selected = rowPicture(p.selected, p.rowLine, p.stateHighlight, s);
    const QImage hoverSelected = rowPicture(p.hoverSelected, p.rowLine, p.stateHighlight, s);
    pic.insert("PANEL_BACKGROUND", idle);
    pic.insert("PANELBUTTON_FOCUSEDSELECTED", hoverSelected);
    pic.insert("PANELBUTTON_FOCUSEDNOTSELECTED", hover);
    pic.insert("PANELBUTTON_NOTFOCUSEDSELECTED", selected);
    pic.insert("OVERFLOWPANEL_BACKGROUND", idle);
    pic.insert("OVERFLOWPANEL_MENUBUTTON", menuPicture(p, s));
    pic.insert("OVERFLOWPANELBUTTON_FOCUSEDSELECTED", hoverSelected);
    pic.insert("OVERFLOWPANELBUTTON_FOCUSEDNOTSELECTED", hover);
    pic.insert("OVERFLOWPANELBUTTON_NOTFOCUSEDSELECTED", selected);
    pic.insert("SPLITTER_BACKGROUND", splitterPicture(p, s));
    pic.insert("SPLITTER_GRIPPER", gripperPicture(p, s));
    pic.insert("SHRINKBUTTON_FOCUSEDSHRUNK", shrinkPicture(p, true, true, s));
    pic.insert("SHRINKBUTTON_FOCUSEDNOTSHRUNK", shrinkPicture(p, true, false, s));
    pic.insert("SHRINKBUTTON_NOTFOCUSEDSHRUNK", shrinkPicture(p, false, true, s));
    pic.insert("SHRINKBUTTON_NOTFOCUSEDNOTSHRUNK", shrinkPicture(p, false, false, s));
    return pic;
}


qint64 colourValue(const QColor &c) { return c.red() + c.green() * 256 + c.blue() * 65536; }

} // namespace

Drawn draw(const Palette &p)
{
    Drawn t;
    t.name = p.name;
    const QHash<QString, QImage> pic = drawPictures(p, 1);
    const QHash<QString, QImage> pic2 = drawPictures(p, 2);
    QHash<QString, qint64> num;
    auto colour = [&](const char *member, const QColor &c) { num.insert(QString::fromLatin1(member), colourValue(c)); };

    colour("CONTAINER_BORDERCOLOR", p.containerBorder);
    colour("TITLE_BORDERCOLOR", p.titleBorder);
    num.insert("TITLE_BACKGROUND_LEFT", p.titleLeft);
    colour("TITLE_FONTCOLOR", p.titleText);
    colour("TOOLTITLE_FONTCOLOR", p.toolText);
    colour("EXPLORERBAR_BORDERCOLOR", p.explorerBorder);
    for (const auto &[prefix, look] : {std::pair<const char *, const HeaderLook *>{"NORMAL", &p.normal},
                                       std::pair<const char *, const HeaderLook *>{"SPECIAL", &p.special}}) {
        const QString base = QStringLiteral("EXPLORERBAR_%1GROUP").arg(QLatin1String(prefix));
        num.insert(base + "HIGHLIGHT_FORECOLOR", colourValue(look->textHighlight));
        num.insert(base + "NOTHIGHLIGHT_FORECOLOR", colourValue(look->text));
    }
    colour("CORVANENAVBAR_BORDERCOLOR", p.navBorder);
    colour("PANELBUTTON_SELECTED_FONTCOLOR", p.selectedText);
    colour("PANELBUTTON_NOTSELECTED_FONTCOLOR", p.rowText);
    colour("PANELVERTICAL_FOCUSED_BACKCOLOR", p.verticalHover);
    colour("PANELVERTICAL_NOTFOCUSED_BACKCOLOR", p.verticalBack);
    colour("PANELVERTICAL_FONTCOLOR", p.verticalText);

    // In key-table order, each picture followed by its double-size drawing, so that the folders
    // and the file list members alike.
    const QString twice = QLatin1String(kDoubleSizeSuffix);
    for (int k = 0; k < themeKeyCount(); ++k) {
        const QString name = QString::fromLatin1(themeKeys()[k].member);
        if (pic.contains(name)) {
            t.members.append(Member{name, 0, png(pic.value(name))});
            const QImage large = pic2.value(name);
            if (large.size() != pic.value(name).size() * 2)
                qFatal("the art of theme %s draws %s at double size wrongly", qPrintable(p.name), qPrintable(name));
            t.members.append(Member{name + twice, 0, png(large)});
        } else if (num.contains(name)) {
            t.members.append(Member{name, num.value(name), {}});
        } else {
            qFatal("the art of theme %s has no %s", qPrintable(p.name), qPrintable(name));
        }
    }
    for (int k = 0; k < qMin<int>(p.widgets.size(), optionalThemeKeyCount()); ++k)
        t.members.append(Member{QString::fromLatin1(optionalThemeKeys()[k].member), colourValue(p.widgets[k]), {}});
    return t;
}

// ---- made from a recipe ---------------------------------------------------------------------
//
// Colours are worked out in CIE LCh (the polar form of L*a*b*, D65 white): lightness L* 0 to 100,
// chroma C*, hue h in degrees. A difference of lightness alone is a difference in CIE76 ΔE of the
// same size, which is how the check measures states apart.

namespace {

struct Lch {
    double L, C, h;
};

double toLinear(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lch toLch(const QColor &colour)
{
    const double r = toLinear(colour.red()), g = toLinear(colour.green()), b = toLinear(colour.blue());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(x), fy = f(y), fz = f(z);
    const double L = 116 * fy - 16, A = 500 * (fx - fy), B = 200 * (fy - fz);
    double h = std::atan2(B, A) * 180 / M_PI;
    if (h < 0)
        h += 360;
    return {L, std::hypot(A, B), h};
}

// The sRGB colour of (L, C, h), or false when it lies outside sRGB.
bool fromLch(double L, double C, double h, QColor *out)
{
    const double A = C * std::cos(h * M_PI / 180), B = C * std::sin(h * M_PI / 180);
    const double fy = (L + 16) / 116, fx = fy + A / 500, fz = fy - B / 200;
    auto finv = [](double t) { return t * t * t > 216.0 / 24389 ? t * t * t : (116 * t - 16) / (24389.0 / 27); };
    const double x = finv(fx) * 0.95047, y = finv(fy), z = finv(fz) * 1.08883;
    const double lin[3] = {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
                           0.0557 * x - 0.2040 * y + 1.0570 * z};
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        if (lin[i] < -0.0005 || lin[i] > 1.0005)
            return false;
        const double c = qBound(0.0, lin[i], 1.0);
        const double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        rgb[i] = qBound(0, int(std::lround(s * 255)), 255);
    }
    *out = QColor(rgb[0], rgb[1], rgb[2]);
    return true;
}

// (L, C, h) with the chroma cut to what sRGB can show at that lightness: the lightness stays.
QColor lch(double L, double C, double h)
{
    L = qBound(0.0, L, 100.0);
    QColor out;
    if (fromLch(L, C, h, &out))
        return out;
    double lo = 0, hi = C;
    fromLch(L, 0, h, &out);
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        QColor c;
        if (fromLch(L, mid, h, &c)) {
            lo = mid;
            out = c;
        } else {
            hi = mid;
        }
    }
    return out;
}

// A glass face about a mean lightness: brighter at the top, a dip under the horizon.
Glass glassAbout(double L, double C, double h, double spread = 4)
{
    return {lch(L + spread, C, h), lch(L + spread / 3, C, h), lch(L - spread, C, h), lch(L - spread / 3, C, h)};
}

// The mean colour of a picture as the check measures it.
QColor meanOf(const QImage &picture) { return ThemePalette::meanColour(picture); }

// Text a little above the check's floor, so that rounding in the pictures never takes it under.
constexpr double kTextContrast = 4.8;

QColor readableOn(const QColor &fore, const QVector<QColor> &backs, double minimum = kTextContrast)
{
    return ThemePalette::readable(fore, backs, minimum);
}

} // namespace

// Long by design: one pass through the palette, role by role, each step reading the colours the
// steps before settled (the selection band bounds the hover, the drawn faces decide the captions);
// the comments inside mark its sections.
Made derive(const Recipe &recipe)
{
    Made made;
    const bool dark = recipe.dark;
    const QColor accentColour = recipe.accent.isValid() ? recipe.accent : QColor(0x2A, 0x62, 0xA6);
    const Lch accent = toLch(accentColour);
    const Lch second = toLch(recipe.secondAccent.isValid() ? recipe.secondAccent : accentColour);
    const double h = accent.h, C = qMin(accent.C, 60.0);
    const double sh = second.h, sC = qMin(second.C, 70.0);

    // The selection carries white text in light themes and black text in dark ones; its lightness
    // keeps to the band where that text stands 4.8:1 and the hover fits between it and the rows.
    const double bandLow = dark ? 68 : 25, bandHigh = dark ? 84 : 45;
    const double selectedL = qBound(bandLow, second.L, bandHigh);
    if (std::abs(selectedL - second.L) > 0.5)
        made.adjusted << QStringLiteral("selection lightness %1 moved to %2 (L*)")
                             .arg(second.L, 0, 'f', 1).arg(selectedL, 0, 'f', 1);
    // Rows, hover and selection stand more than 22 apart in lightness alone.
    const double rowL = dark ? 20 : 95;
    const double hoverL = dark ? 44 : qBound(60.0, selectedL + 25, 71.0);
    const double hoverSelectedL = dark ? qMin(selectedL + 8, 92.0) : qMax(selectedL - 8, 16.0);

    Palette p;
    p.number = 0;
    p.name = recipe.name;
    p.corner = qBound(0.0, recipe.corner, 12.0);
    p.titleLeft = 1;
    p.shrinkShowsSelection = !dark;

    auto tint = [&](double L, double share) { return lch(L, C * share, h); };
    const QColor ink = dark ? tint(95, 0.08) : tint(22, 0.5);        // text on the chrome
    const QColor lightInk = tint(97, 0.05), darkInk = tint(18, 0.4);
    const QColor line = dark ? tint(12, 0.2) : tint(62, 0.45);

    p.navBorder = p.containerBorder = line;
    p.titleBorder = dark ? tint(10, 0.2) : tint(55, 0.5);
    p.title = dark ? glassAbout(34, C * 0.2, h, 6) : glassAbout(86, C * 0.22, h, 5);
    p.titleHighlight = withAlpha(Qt::white, dark ? 0.16 : 0.75);
    p.titleShadow = dark ? withAlpha(Qt::black, 0.55) : withAlpha(Qt::white, 0.55);

    p.row = glassAbout(rowL, C * (dark ? 0.12 : 0.08), h, dark ? 3 : 2);
    p.rowLine = dark ? tint(12, 0.2) : tint(78, 0.3);
    p.rowHighlight = withAlpha(Qt::white, dark ? 0.10 : 0.8);
    p.hover = glassAbout(hoverL, sC * 0.45, sh);
    p.selected = glassAbout(selectedL, sC, sh);
    p.hoverSelected = glassAbout(hoverSelectedL, sC, sh);
    p.stateHighlight = withAlpha(Qt::white, dark ? 0.15 : 0.3);

    p.splitter = dark ? glassAbout(30, C * 0.2, h, 4) : glassAbout(80, C * 0.3, h, 5);
    p.splitterLine = line;
    p.gripDot = dark ? tint(62, 0.2) : tint(40, 0.5);
    p.gripShadow = dark ? withAlpha(Qt::black, 0.8) : withAlpha(Qt::white, 0.9);

    p.form = dark ? stops3(tint(27, 0.1), tint(24, 0.1), tint(21, 0.1)) : stops3(tint(97, 0.04), tint(94, 0.06), tint(90, 0.08));
    p.toolTitle = dark ? glassAbout(36, C * 0.15, h, 5) : glassAbout(92, C * 0.12, h, 4);
    p.toolLine = line;
    p.signBorder = dark ? tint(10, 0.2) : tint(55, 0.5);
    p.signTop = dark ? tint(55, 0.1) : Qt::white;
    p.signBottom = dark ? tint(38, 0.1) : tint(90, 0.1);
    p.signGlyph = dark ? lightInk : darkInk;

    p.explorer = dark ? stops2(tint(30, 0.15), tint(18, 0.15)) : stops2(tint(78, 0.4), tint(68, 0.5));
    p.explorerBorder = dark ? tint(40, 0.1) : Qt::white;

    // The normal group: a band in the chrome's tint with the ordinary text; the special one in the
    // accent itself. Under the pointer each round button takes the state colours, far from its own.
    HeaderLook &n = p.normal;
    HeaderLook &sp = p.special;
    if (!dark) {
        n = {Qt::white, tint(88, 0.25), Qt::white, QColor(), QColor(),
             Qt::white, tint(92, 0.15), tint(70, 0.4), tint(30, 0.5),
             lch(selectedL + 14, sC, sh), lch(selectedL - 2, sC, sh), lch(selectedL, sC, sh), Qt::white,
             tint(95, 0.06), tint(93, 0.08)};
        const double bandL = qBound(28.0, accent.L, 42.0);
        sp = {lch(bandL - 6, C, h), lch(bandL + 6, C, h), lch(bandL - 8, C, h), QColor(), QColor(),
              lch(bandL + 8, C, h), lch(bandL - 2, C, h), lch(bandL + 40, C * 0.5, h), Qt::white,
              lch(96, sC * 0.2, sh), lch(82, sC * 0.45, sh), lch(90, sC * 0.3, sh), darkInk,
              tint(98, 0.03), tint(96, 0.05)};
    } else {
        n = {tint(38, 0.12), tint(28, 0.12), tint(46, 0.1), QColor(), QColor(),
             tint(40, 0.1), tint(30, 0.1), tint(56, 0.1), lightInk,
             lch(selectedL + 12, sC, sh), lch(selectedL, sC, sh), lch(selectedL + 6, sC, sh), darkInk,
             tint(26, 0.08), tint(24, 0.08)};
        const double bandL = qBound(20.0, accent.L, 30.0);
        sp = {lch(bandL - 4, C * 0.6, h), lch(bandL + 6, C * 0.6, h), lch(bandL + 18, C * 0.5, h), QColor(), QColor(),
              lch(bandL + 10, C * 0.6, h), lch(bandL, C * 0.6, h), lch(bandL + 40, C * 0.4, h), Qt::white,
              lch(selectedL + 12, sC, sh), lch(selectedL, sC, sh), lch(selectedL + 6, sC, sh), darkInk,
              tint(24, 0.1), tint(22, 0.1)};
    }

    p.zoomBar = dark ? glassAbout(34, C * 0.12, h, 6) : glassAbout(91, C * 0.12, h, 5);
    p.zoomLine = line;
    p.separatorDark = dark ? tint(12, 0.1) : tint(60, 0.3);
    p.separatorLight = dark ? tint(50, 0.1) : Qt::white;
    // The stack entries' captions are black in every theme: their face stays light.
    p.stack = glassAbout(dark ? 88 : 94, C * 0.08, h, 4);
    p.stackBorder = dark ? tint(50, 0.1) : tint(65, 0.35);

    // The glyphs on the hovered shrink button stand out of its face.
    const Glass &shrinkFace = p.shrinkShowsSelection ? p.selected : p.hover;
    const bool lightFace = ThemePalette::relativeLuminance(shrinkFace.mean()) > 0.18;
    p.hotBorder = dark ? lch(selectedL - 16, sC, sh) : lch(selectedL - 10, sC, sh);
    p.hotGlyph = lightFace ? darkInk : lightInk;

    // Text colours against the drawn faces, as the check measures them.
    p.titleText = readableOn(ink, {meanOf(titlePicture(p, 1))});
    p.toolText = readableOn(ink, {meanOf(toolTitlePicture(p, 1))});
    p.rowText = readableOn(dark ? lightInk : darkInk,
                           {meanOf(rowPicture(p.row, p.rowLine, p.rowHighlight, 1)),
                            meanOf(rowPicture(p.hover, p.rowLine, p.stateHighlight, 1))});
    p.selectedText = readableOn(dark ? darkInk : lightInk,
                                {meanOf(rowPicture(p.selected, p.rowLine, p.stateHighlight, 1)),
                                 meanOf(rowPicture(p.hoverSelected, p.rowLine, p.stateHighlight, 1))});
    p.menuGlyph = p.rowText;
    p.menuShadow = dark ? withAlpha(Qt::black, 0.6) : withAlpha(Qt::white, 0.7);
    p.verticalBack = meanOf(rowPicture(p.row, p.rowLine, p.rowHighlight, 1));
    p.verticalHover = meanOf(rowPicture(p.hover, p.rowLine, p.stateHighlight, 1));
    p.verticalText = readableOn(p.rowText, {p.verticalBack, p.verticalHover});
    for (HeaderLook *look : {&p.normal, &p.special}) {
        const bool lightBand = ThemePalette::relativeLuminance(mix(look->bandLeft, look->bandRight, 0.5)) > 0.4;
        look->text = readableOn(lightBand ? darkInk : lightInk,
                                {meanOf(headerPicture(*look, p.corner, true, false, 1)),
                                 meanOf(headerPicture(*look, p.corner, false, false, 1))});
        const QColor hot = lightBand ? lch(qMin(selectedL, 40.0), sC, sh) : lch(90, sC * 0.35, sh);
        look->textHighlight = readableOn(hot, {meanOf(headerPicture(*look, p.corner, true, true, 1)),
                                               meanOf(headerPicture(*look, p.corner, false, true, 1))});
    }

    // The ordinary widgets' palette, in the order of the roles.
    using namespace ThemePalette;
    QVector<QColor> w(RoleCount);
    w[Window] = meanOf(stretchedGradient(64, 512, p.form, 1));
    const QColor groupNormal = meanOf(stretchedGradient(64, 128, stops2(n.groupTop, n.groupBottom), 1));
    const QColor groupSpecial = meanOf(stretchedGradient(64, 128, stops2(sp.groupTop, sp.groupBottom), 1));
    const QColor text = dark ? lightInk : darkInk;
    w[WindowText] = readableOn(text, {w[Window], groupNormal, groupSpecial}, 7.0);
    w[Base] = dark ? tint(14, 0.08) : QColor(Qt::white);
    w[AlternateBase] = dark ? tint(18, 0.08) : tint(97, 0.05);
    w[Text] = readableOn(text, {w[Base], w[AlternateBase]}, 7.0);
    w[Button] = dark ? tint(32, 0.1) : tint(92, 0.08);
    w[ButtonText] = readableOn(text, {w[Button]}, 7.0);
    w[Highlight] = p.selected.mean();
    w[HighlightedText] = readableOn(p.selectedText, {w[Highlight]});
    w[ToolTipBase] = dark ? tint(30, 0.1) : tint(98, 0.05);
    w[ToolTipText] = readableOn(text, {w[ToolTipBase]});
    w[Link] = readableOn(lch(dark ? 72 : 38, qMax(accent.C, 30.0), h), {w[Base], w[Window]});
    const QColor faint = dark ? tint(62, 0.08) : tint(48, 0.08);
    w[PlaceholderText] = readableOn(faint, {w[Base]});
    w[DisabledWindowText] = readableOn(faint, {w[Window]});
    w[DisabledText] = readableOn(faint, {w[Base]});
    w[DisabledButtonText] = readableOn(faint, {w[Button]});
    p.widgets = w;

    made.palette = p;
    return made;
}

} // namespace corvane::ThemeMaker
