/*
 * Paints a fixed set of named pictures with QPainter and saves them as PNG files. drawAll walks
 * the glyph table and, for each size, has render paint a gradient tile, call drawGlyph for the
 * white shape on a separate layer and lay that layer over the tile. Everything is drawn in unit
 * coordinates scaled up to the pixel size, so one set of numbers serves all sizes. The table is
 * the shared source for names, tile colours and file names, and file builds the path that drawAll
 * writes to, so callers should take paths from it too.
 */
#include "GalleryIcons.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace gallery {

namespace {

// The name is both the key drawGlyph compares against and the start of the file name. An entry
// without a branch in drawGlyph would still be written, as a bare tile. The tile colour is
// 0xAARRGGBB.
struct Glyph {
    const char *name;
    QRgb tile;
};

// One colour per glyph, chosen to read well on the light and the dark themes alike.
constexpr Glyph kGlyphs[] = {
    {"customers", 0xff3b7dd8}, {"products", 0xffd9822b}, {"orders", 0xff2f9e6e}, {"form", 0xff7b57c9},
    {"about", 0xff5a6b7d},     {"home", 0xff2f86a6},     {"mail", 0xffcc4b4b},   {"calendar", 0xffd64f79},
    {"music", 0xffa44fd6},     {"photos", 0xff3aa55d},   {"documents", 0xff4a7bc4}, {"settings", 0xff6f7782},
    {"search", 0xff2b9bb3},    {"chart", 0xffe0a020},    {"globe", 0xff2c7fb8},  {"trash", 0xff8a8f98},
};

// Draws the glyph in the unit square (0..1) with the painter's current pen and brush.
void drawGlyph(QPainter &p, const QString &name)
{
    const auto r = [](qreal x, qreal y, qreal w, qreal h) { return QRectF(x, y, w, h); };
    if (name == QLatin1String("customers")) {
        p.drawEllipse(r(0.22, 0.18, 0.22, 0.22));
        // Pie angles count in sixteenths of a degree, so 180 * 16 is the upper half of the
        // ellipse: shoulders that end at y 0.67, halfway down the rectangle.
        p.drawPie(r(0.12, 0.44, 0.42, 0.46), 0, 180 * 16);
        p.drawEllipse(r(0.56, 0.24, 0.2, 0.2));
        p.drawPie(r(0.48, 0.48, 0.36, 0.4), 0, 180 * 16);
    } else if (name == QLatin1String("products")) {
        QPainterPath box;
        box.moveTo(0.5, 0.16);
        box.lineTo(0.84, 0.32);
        box.lineTo(0.84, 0.7);
        box.lineTo(0.5, 0.86);
        box.lineTo(0.16, 0.7);
        box.lineTo(0.16, 0.32);
        box.closeSubpath();
        p.drawPath(box);
        p.save();
        // Translucent black over the white shape gives grey detail lines. Pen widths are in unit
        // coordinates as well: 0.05 is 1.2 pixels at size 24. The save and restore keep this pen
        // from reaching later shapes.
        p.setPen(QPen(QColor(0, 0, 0, 70), 0.05));
        p.drawLine(QPointF(0.16, 0.32), QPointF(0.5, 0.48));
        p.drawLine(QPointF(0.84, 0.32), QPointF(0.5, 0.48));
        p.drawLine(QPointF(0.5, 0.48), QPointF(0.5, 0.86));
        p.restore();
    } else if (name == QLatin1String("orders") || name == QLatin1String("documents")) {
        p.drawRoundedRect(r(0.24, 0.14, 0.52, 0.72), 0.06, 0.06);
        p.save();
        p.setPen(QPen(QColor(0, 0, 0, 90), 0.06, Qt::SolidLine, Qt::RoundCap));
        // Lines of text at y 0.3, 0.44, 0.58 and 0.72; the last stops at x 0.52 like the end of a
        // paragraph.
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(0.34, 0.3 + 0.14 * i), QPointF(i == 3 ? 0.52 : 0.66, 0.3 + 0.14 * i));
        p.restore();
    } else if (name == QLatin1String("form")) {
        p.save();
        p.translate(0.5, 0.5);
        // The pencil is described upright around the origin, then turned anticlockwise, which
        // takes its point from (0, 0.4) to about (0.78, 0.78), the lower right. The shaft ends at
        // 0.2 and the tip starts at 0.24, leaving a thin gap between them.
        p.rotate(-45);
        p.drawRect(r(-0.1, -0.36, 0.2, 0.56));
        QPainterPath tip;
        tip.moveTo(-0.1, 0.24);
        tip.lineTo(0.1, 0.24);
        tip.lineTo(0, 0.4);
        tip.closeSubpath();
        p.drawPath(tip);
        p.restore();
    } else if (name == QLatin1String("about")) {
        p.drawEllipse(r(0.44, 0.18, 0.12, 0.12));
        p.drawRoundedRect(r(0.43, 0.38, 0.14, 0.44), 0.04, 0.04);
    } else if (name == QLatin1String("home")) {
        QPainterPath house;
        house.moveTo(0.5, 0.16);
        house.lineTo(0.86, 0.5);
        house.lineTo(0.76, 0.5);
        house.lineTo(0.76, 0.84);
        house.lineTo(0.24, 0.84);
        house.lineTo(0.24, 0.5);
        house.lineTo(0.14, 0.5);
        house.closeSubpath();
        p.drawPath(house);
    } else if (name == QLatin1String("mail")) {
        p.drawRoundedRect(r(0.14, 0.26, 0.72, 0.48), 0.05, 0.05);
        p.save();
        p.setPen(QPen(QColor(0, 0, 0, 90), 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(0.16, 0.3), QPointF(0.5, 0.54), QPointF(0.84, 0.3)}));
        p.restore();
    } else if (name == QLatin1String("calendar")) {
        p.drawRoundedRect(r(0.16, 0.2, 0.68, 0.64), 0.06, 0.06);
        p.save();
        p.setBrush(QColor(0, 0, 0, 80));
        p.setPen(Qt::NoPen);
        p.drawRect(r(0.16, 0.2, 0.68, 0.14));
        // The last column ends at 0.66 + 0.08 = 0.74 and the last row at 0.68 + 0.08 = 0.76, both
        // inside the sheet.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(r(0.24 + 0.14 * col, 0.42 + 0.13 * row, 0.08, 0.08));
        p.restore();
    } else if (name == QLatin1String("music")) {
        p.drawEllipse(r(0.2, 0.6, 0.22, 0.18));
        p.drawEllipse(r(0.56, 0.52, 0.22, 0.18));
        // Each stem's right edge lines up with its head's: 0.36 + 0.06 = 0.2 + 0.22 = 0.42.
        p.drawRect(r(0.36, 0.22, 0.06, 0.46));
        p.drawRect(r(0.72, 0.16, 0.06, 0.46));
        QPainterPath beam;
        beam.moveTo(0.36, 0.22);
        beam.lineTo(0.78, 0.14);
        beam.lineTo(0.78, 0.26);
        beam.lineTo(0.36, 0.34);
        beam.closeSubpath();
        p.drawPath(beam);
    } else if (name == QLatin1String("photos")) {
        p.drawRoundedRect(r(0.14, 0.24, 0.72, 0.54), 0.05, 0.05);
        p.save();
        p.setBrush(QColor(0, 0, 0, 80));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(0.2, 0.72), QPointF(0.42, 0.44), QPointF(0.58, 0.62), QPointF(0.66, 0.54),
                                 QPointF(0.8, 0.72)}));
        p.drawEllipse(r(0.62, 0.3, 0.12, 0.12));
        p.restore();
    } else if (name == QLatin1String("settings")) {
        // Eight teeth around a ring with a hole.
        QPainterPath gear;
        // With the odd-even rule the inner ellipse cuts a hole out of the outer one instead of
        // being filled over it.
        gear.setFillRule(Qt::OddEvenFill);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(0.5, 0.5);
            p.rotate(45 * i);
            // A tooth runs from radius 0.2 to 0.36. The ring covers 0.1 to 0.28, so the teeth join
            // it without a gap and stay clear of the hole.
            p.drawRect(r(-0.07, -0.36, 0.14, 0.16));
            p.restore();
        }
        gear.addEllipse(r(0.22, 0.22, 0.56, 0.56));
        gear.addEllipse(r(0.4, 0.4, 0.2, 0.2));
        p.drawPath(gear);
    } else if (name == QLatin1String("search")) {
        p.save();
        // This glyph is stroked, not filled, and the caller sets no pen, so the pen takes its
        // colour from the brush.
        const QColor ink = p.brush().color();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 0.1, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(r(0.2, 0.2, 0.4, 0.4));
        p.drawLine(QPointF(0.6, 0.6), QPointF(0.8, 0.8));
        p.restore();
    } else if (name == QLatin1String("chart")) {
        p.drawRect(r(0.2, 0.52, 0.14, 0.3));
        p.drawRect(r(0.43, 0.3, 0.14, 0.52));
        p.drawRect(r(0.66, 0.42, 0.14, 0.4));
    } else if (name == QLatin1String("globe")) {
        p.drawEllipse(r(0.16, 0.16, 0.68, 0.68));
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 90), 0.045));
        p.drawEllipse(r(0.34, 0.16, 0.32, 0.68));
        p.drawLine(QPointF(0.16, 0.5), QPointF(0.84, 0.5));
        p.drawLine(QPointF(0.5, 0.16), QPointF(0.5, 0.84));
        p.restore();
    } else if (name == QLatin1String("trash")) {
        p.drawRect(r(0.2, 0.22, 0.6, 0.08));
        p.drawRect(r(0.42, 0.15, 0.16, 0.07));
        QPainterPath bin;
        bin.moveTo(0.26, 0.34);
        bin.lineTo(0.74, 0.34);
        bin.lineTo(0.69, 0.86);
        bin.lineTo(0.31, 0.86);
        bin.closeSubpath();
        p.drawPath(bin);
    }
}

// Needs a positive pixel count, because the margin and the outline width divide by it.
QImage render(const Glyph &g, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels, pixels);
    const QColor tile = QColor::fromRgba(g.tile);
    // The tile: a rounded square with a soft top light; small sizes keep a 1-pixel margin.
    const qreal margin = 1.0 / pixels;
    // At 16 pixels the square runs from pixel 1 to 15; the outline, one pixel wide and centred on
    // that edge, reaches half a pixel further and is not clipped.
    const QRectF square(margin, margin, 1 - 2 * margin, 1 - 2 * margin);
    QLinearGradient shade(0, 0, 0, 1);
    shade.setColorAt(0, tile.lighter(125));
    shade.setColorAt(1, tile.darker(115));
    p.setPen(QPen(tile.darker(150), 1.0 / pixels));
    p.setBrush(shade);
    p.drawRoundedRect(square, 0.2, 0.2);
    // The glyph's shapes overlap (two people, a note's head and stem): drawn one by one in a
    // translucent white, each overlap would be lighter and each edge inside another shape would
    // show as a seam. They are drawn opaque on a layer of their own, which goes on the tile once.
    QImage glyph(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter g2(&glyph);
    g2.setRenderHint(QPainter::Antialiasing);
    g2.scale(pixels, pixels);
    // The state drawGlyph's branches start from; those that change it put it back themselves.
    g2.setPen(Qt::NoPen);
    g2.setBrush(Qt::white);
    drawGlyph(g2, QString::fromLatin1(g.name));
    g2.end();
    // The layer is already in pixels; under the unit scale it would be enlarged again, 24 times at
    // size 24.
    p.resetTransform();
    p.setOpacity(240.0 / 255.0);
    p.drawImage(0, 0, glyph);
    p.end();
    return image;
}

} // namespace

const QStringList &GalleryIcons::names()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QStringList all = [] {
        QStringList n;
        for (const Glyph &g : kGlyphs)
            n << QString::fromLatin1(g.name);
        return n;
    }();
    return all;
}

QString GalleryIcons::file(const QString &folder, const QString &name, int size)
{
    // For example, home at size 24 gives home24.png in the folder.
    return QDir(folder).filePath(QStringLiteral("%1%2.png").arg(name).arg(size));
}

bool GalleryIcons::drawAll(const QString &folder, const QList<int> &sizes)
{
    // Stops at the first file that fails and leaves those already written in place. The folder
    // must exist, as saving does not create it.
    for (const Glyph &g : kGlyphs)
        for (int size : sizes) {
            const QString one = file(folder, QString::fromLatin1(g.name), size);
            QString two = one;
            two.insert(two.size() - 4, QStringLiteral("@2x"));
            if (!render(g, size).save(one, "PNG") || !render(g, 2 * size).save(two, "PNG"))
                return false;
        }
    return true;
}

} // namespace gallery
