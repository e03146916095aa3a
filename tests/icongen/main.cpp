// Draws the zoom bar's icons for the tests, the gallery and the benchmark: twelve 48-pixel icons
// and their 96-pixel sources for magnification and high-density screens ("name@2x.png"). Each
// is a rounded tile in its own colour with a white sign; the shapes are laid out on the 48-pixel
// grid and the painter scales them for the 96-pixel source, so both are drawn, not resampled.
//
// Usage: corvane-icongen <folder>

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using Sign = std::function<void(QPainter &)>;

// One row of the icon table: the file name without its ending, the base colour from which the
// tile's rim and gradient are derived, and the function that draws the sign on top.
struct Icon {
    const char *name;
    QColor colour;
    Sign sign;
};

const QColor kSign(255, 255, 255);

// Widths are in units of the 48-pixel grid and grow with the painter's scale. Round caps add half
// the width beyond each end point, so a 3-unit line reaches 1.5 units further.
QPen line(qreal width = 3.0)
{
    QPen p(kSign, width);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// Like every sign function, this sets both pen and brush before drawing, because draw() hands over
// the painter with no pen and the gloss gradient as its brush.
void mail(QPainter &p)
{
    p.setPen(line(2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(11, 15, 26, 19), 2, 2);
    p.drawPolyline(QPolygonF({QPointF(12, 16.5), QPointF(24, 26), QPointF(36, 16.5)}));
}

void calendar(QPainter &p)
{
    p.setPen(line(2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(12, 13, 24, 23), 2, 2);
    p.setBrush(kSign);
    p.drawRect(QRectF(12, 13, 24, 6));
    // The two binding rings start at y = 10, above the frame's top edge at 13, so they stick out
    // of the page.
    p.drawLine(QPointF(17, 10), QPointF(17, 14));
    p.drawLine(QPointF(31, 10), QPointF(31, 14));
    p.setPen(Qt::NoPen);
    // Day cells are 4 units wide at a pitch of 6: columns at x = 16, 22, 28 and rows at y = 23,
    // 29, which stays inside the frame.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(16 + c * 6, 23 + r * 6, 4, 4));
}

void contacts(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSign);
    p.drawEllipse(QPointF(24, 19), 6, 6);
    QPainterPath body;
    body.moveTo(12, 37);
    // With both control points at y = 27 the curve peaks at (37 + 3*27 + 3*27 + 37) / 8 = 29.5,
    // leaving a gap below the head, which ends at 25.
    body.cubicTo(12, 27, 36, 27, 36, 37);
    body.closeSubpath();
    p.drawPath(body);
}

void notes(QPainter &p)
{
    p.setPen(line(2.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath page;
    page.moveTo(14, 11);
    page.lineTo(29, 11);
    // The slanted edge from (29, 11) to (35, 17) cuts off the page's top right corner.
    page.lineTo(35, 17);
    page.lineTo(35, 37);
    page.lineTo(14, 37);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(line(2));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(18, 21 + i * 5), QPointF(31, 21 + i * 5));
}

void tasks(QPainter &p)
{
    p.setPen(line(2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(12, 12, 24, 24), 3, 3);
    p.setPen(line(3.5));
    p.drawPolyline(QPolygonF({QPointF(17, 24), QPointF(22, 29), QPointF(31, 18)}));
}

void files(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSign);
    QPainterPath folder;
    folder.moveTo(10, 15);
    folder.lineTo(20, 15);
    folder.lineTo(23, 18);
    folder.lineTo(38, 18);
    folder.lineTo(38, 35);
    folder.lineTo(10, 35);
    folder.closeSubpath();
    p.drawPath(folder);
}

void search(QPainter &p)
{
    p.setPen(line(3.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(21, 21), 8, 8);
    p.setPen(line(5));
    p.drawLine(QPointF(27, 27), QPointF(35, 35));
}

void settings(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSign);
    p.save();
    p.translate(24, 24);
    // Eight teeth at 45 degrees make the full turn. Each spans radius 6 to 14, so its inner end
    // lies under the ring of radius 10 without reaching into the hole of radius 4.
    for (int i = 0; i < 8; ++i) {
        p.drawRoundedRect(QRectF(-3, -14, 6, 8), 1, 1);
        p.rotate(45);
    }
    // The ring below is given in grid coordinates, so the move to the centre has to be undone
    // first.
    p.restore();
    QPainterPath ring;
    ring.addEllipse(QPointF(24, 24), 10, 10);
    // A painter path fills by the odd-even rule by default, so the inner circle becomes a hole
    // that shows the tile.
    ring.addEllipse(QPointF(24, 24), 4, 4);
    p.drawPath(ring);
}

void music(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSign);
    p.drawEllipse(QPointF(18, 33), 5, 4);
    p.drawEllipse(QPointF(32, 30), 5, 4);
    p.setPen(line(3));
    p.drawLine(QPointF(22, 33), QPointF(22, 14));
    p.drawLine(QPointF(36, 30), QPointF(36, 11));
    // The beam rises 3 units, as the note heads do (33 to 30), so both stems are 19 units long.
    p.drawLine(QPointF(22, 14), QPointF(36, 11));
}

void photos(QPainter &p)
{
    p.setPen(line(2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(10, 13, 28, 22), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kSign);
    p.drawEllipse(QPointF(31, 19), 2.5, 2.5);
    p.drawPolygon(QPolygonF({QPointF(12, 33), QPointF(21, 21), QPointF(28, 29), QPointF(31, 26), QPointF(36, 33)}));
}

void chat(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSign);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(10, 12, 28, 19), 6, 6);
    bubble.moveTo(16, 29);
    bubble.lineTo(14, 38);
    bubble.lineTo(24, 30);
    bubble.closeSubpath();
    // The tail overlaps the bubble, whose bottom edge is at y = 31. Under the odd-even rule that
    // overlap would be left unfilled; simplified() merges the two into one outline.
    p.drawPath(bubble.simplified());
}

void trash(QPainter &p)
{
    p.setPen(line(2.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(12, 15), QPointF(36, 15));
    p.drawLine(QPointF(20, 15), QPointF(21, 11));
    p.drawLine(QPointF(21, 11), QPointF(27, 11));
    p.drawLine(QPointF(27, 11), QPointF(28, 15));
    // The bin's outline is left open at the top, where the lid line at y = 15 closes it.
    p.drawPolyline(QPolygonF({QPointF(15, 15), QPointF(17, 37), QPointF(31, 37), QPointF(33, 15)}));
    p.setPen(line(2));
    for (qreal x : {20.0, 24.0, 28.0})
        p.drawLine(QPointF(x, 20), QPointF(x, 32));
}

// Renders one icon at 48 * scale pixels square, from the bottom layer up: shadow, tile, gloss,
// sign.
QImage draw(const Icon &icon, int scale)
{
    QImage img(48 * scale, 48 * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the corners outside the rounded tile are never
    // painted.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // The tile: lit from the top, a darker rim, a soft shadow below so it stands on the bar.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    // The shadow reaches y = 46.5 and the tile with its rim ends at 45, so 1.5 units show below
    // it.
    p.drawRoundedRect(QRectF(3, 4.5, 42, 42), 9, 9);
    QLinearGradient fill(0, 3, 0, 45);
    fill.setColorAt(0, icon.colour.lighter(135));
    fill.setColorAt(1, icon.colour.darker(115));
    p.setPen(QPen(icon.colour.darker(150), 1));
    p.setBrush(fill);
    // The half-unit inset centres the 1-unit rim so that it covers 3 to 4 and 44 to 45, whole
    // pixels at scale 1.
    p.drawRoundedRect(QRectF(3.5, 3.5, 41, 41), 9, 9);
    QLinearGradient gloss(0, 4, 0, 24);
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    // The gloss has faded out by y = 24, before its shape ends at 25, so no lower edge shows.
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(5, 5, 38, 20), 7, 7);
    icon.sign(p);
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // fonts and painting need it, even offscreen
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    // The galleries build icon file paths from these names, so a renamed entry must be renamed
    // there too.
    const QList<Icon> icons = {
        {"Mail", QColor(52, 120, 214), mail},        {"Calendar", QColor(214, 64, 58), calendar},
        {"Contacts", QColor(120, 132, 148), contacts}, {"Notes", QColor(226, 176, 40), notes},
        {"Tasks", QColor(46, 160, 88), tasks},       {"Files", QColor(40, 150, 190), files},
        {"Search", QColor(108, 84, 196), search},    {"Settings", QColor(96, 104, 116), settings},
        {"Music", QColor(226, 72, 132), music},      {"Photos", QColor(236, 128, 44), photos},
        {"Chat", QColor(52, 180, 150), chat},        {"Trash", QColor(150, 96, 70), trash},
    };
    for (const Icon &icon : icons) {
        for (int scale : {1, 2}) {
            // Qt looks for the "@2x" file beside the plain one on high-density screens, so the two
            // names may differ only in that suffix.
            const QString file = out.filePath(QString::fromLatin1(icon.name) + (scale == 2 ? "@2x.png" : ".png"));
            // The first failed save ends the run with code 1, distinct from 2 for a missing
            // argument; icons written earlier stay in the folder.
            if (!draw(icon, scale).save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
