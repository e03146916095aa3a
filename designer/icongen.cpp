// Draws the widget box icons of the Designer plugin (designer/icons/*.png, committed):
//   corvane-designer-icongen <folder>
// Each is 32 x 32 with a 64 x 64 "@2x" twin, drawn from the same shapes.

#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {
const QColor kInk(0x2B, 0x4C, 0x7E);
const QColor kAccent(0x4F, 0x8F, 0xD8);
const QColor kLight(0xDC, 0xE8, 0xF6);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kWarm(0xF2, 0xA5, 0x3A);

// Draws a filled box whose outline lies wholly inside r. The pen is 1 unit wide and centred on the
// path, so moving the path in by half a unit keeps each edge on whole units: for (6, 1, 20, 30)
// the left line covers 6 to 7 and the free interior is 7 to 25 by 2 to 30, which is why callers
// place contents one unit in.
void frame(QPainter &p, const QRectF &r, const QColor &fill)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void navbar(QPainter &p)
{
    frame(p, QRectF(6, 1, 20, 30), kPaper);
    p.fillRect(QRectF(7, 2, 18, 5), kInk);              // title
    p.fillRect(QRectF(7, 16, 18, 1), kInk);             // splitter
    for (int i = 0; i < 3; ++i) {                        // large buttons
        const QRectF row(7, 17 + i * 4, 18, 4);
        p.fillRect(row, i == 0 ? kWarm : kLight);
        p.fillRect(QRectF(8, row.y() + 1, 2, 2), kAccent);
    }
    p.fillRect(QRectF(7, 29, 18, 1), kLight);           // overflow strip
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(8 + i * 3, 28.5, 2, 2), kAccent);
}

// The arrow keeps to the right end of r, 4 units from its edge. As y grows downwards, the open
// state puts the tip at cy - 1, pointing up, and the closed one at cy + 1, pointing down.
void chevronHeader(QPainter &p, const QRectF &r, bool open)
{
    QPainterPath header;
    header.addRoundedRect(r, 2, 2);
    p.fillPath(header, kAccent);
    p.setPen(QPen(kPaper, 1.2));
    const qreal cx = r.right() - 4, cy = r.center().y();
    if (open)
        p.drawPolyline(QPolygonF({QPointF(cx - 2, cy + 1), QPointF(cx, cy - 1), QPointF(cx + 2, cy + 1)}));
    else
        p.drawPolyline(QPolygonF({QPointF(cx - 2, cy - 1), QPointF(cx, cy + 1), QPointF(cx + 2, cy - 1)}));
}

// The first header is open and has a paper body directly below it (3 + 6 = 9); the second is
// closed and has none.
void explorerbar(QPainter &p)
{
    frame(p, QRectF(4, 1, 24, 30), kLight);
    chevronHeader(p, QRectF(6, 3, 20, 6), true);
    p.fillRect(QRectF(6, 9, 20, 8), kPaper);
    chevronHeader(p, QRectF(6, 19, 20, 6), false);
    p.fillRect(QRectF(25, 2, 2, 28), kInk.lighter(170)); // scroll bar
}

void explorergroup(QPainter &p)
{
    chevronHeader(p, QRectF(3, 5, 26, 8), true);
    frame(p, QRectF(3, 13, 26, 14), kPaper);
    p.fillRect(QRectF(6, 16, 12, 2), kAccent);
    p.fillRect(QRectF(6, 21, 16, 2), kAccent);
}

// Both signs fill a 3 x 3 cell at (x, y): the minus is its middle row, and the plus adds the
// middle column.
void sign(QPainter &p, qreal x, qreal y, bool minus)
{
    p.fillRect(QRectF(x, y + 1, 3, 1), kPaper);
    if (!minus)
        p.fillRect(QRectF(x + 1, y, 1, 3), kPaper);
}

void toolbox(QPainter &p)
{
    frame(p, QRectF(4, 1, 24, 30), kPaper);
    p.fillRect(QRectF(5, 2, 22, 5), kInk);
    sign(p, 7, 3, true);
    p.fillRect(QRectF(8, 10, 14, 2), kLight);
    p.fillRect(QRectF(8, 14, 10, 2), kLight);
    p.fillRect(QRectF(5, 20, 22, 5), kAccent);
    sign(p, 7, 21, false);
    p.fillRect(QRectF(5, 25, 22, 5), kAccent);
    sign(p, 7, 26, false);
}

void form(QPainter &p)
{
    frame(p, QRectF(2, 4, 28, 24), kPaper);
    p.fillRect(QRectF(3, 5, 26, 4), kInk);
    // The gradient runs in the same coordinates as the shapes, so its 9 to 27 must match the top
    // and bottom of the rectangle it fills.
    QLinearGradient g(0, 9, 0, 27);
    g.setColorAt(0, kLight);
    g.setColorAt(1, kAccent);
    p.fillRect(QRectF(3, 9, 26, 18), g);
}

void container(QPainter &p)
{
    // A 2-unit pen needs no half-unit shift: centred on x = 4 it covers 3 to 5.
    p.setPen(QPen(kWarm, 2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 6, 24, 20));
    p.fillRect(QRectF(8, 10, 10, 3), kLight);
    p.fillRect(QRectF(8, 16, 16, 3), kLight);
}

void zoombar(QPainter &p)
{
    p.fillRect(QRectF(1, 20, 30, 5), kLight);            // the bar
    p.setPen(QPen(kInk, 1));
    const qreal sizes[] = {5, 8, 12, 8, 5};
    qreal x = 1;
    for (qreal s : sizes) {                              // icons swelling around the middle one
        p.setBrush(s == 12 ? kWarm : kAccent);
        // Subtracting the size from 22 stands every icon on the same base line: the 12-unit one
        // starts at y = 10, the 5-unit ones at 17.
        p.drawRoundedRect(QRectF(x, 22 - s, s, s), 1.5, 1.5);
        p.fillRect(QRectF(x, 23, s, 3), QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 70)); // reflection
        x += s + 1;
    }
}

void save(const QString &folder, const char *name, const std::function<void(QPainter &)> &draw)
{
    for (int scale : {1, 2}) {
        QImage image(32 * scale, 32 * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The shapes stay in 32-unit coordinates and only the painter is scaled, so the twin gets
        // real detail instead of enlarged pixels.
        p.scale(scale, scale);
        draw(p);
        // Painting has to be finished before the image is written.
        p.end();
        const QString file = QStringLiteral("%1/%2%3.png").arg(folder, QLatin1String(name),
                                                              scale == 2 ? QStringLiteral("@2x") : QString());
        // qFatal ends the program, so a build step that runs it cannot carry on with some icons
        // missing.
        if (!image.save(file))
            qFatal("cannot write %s", qPrintable(file));
    }
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        qWarning("usage: corvane-designer-icongen <folder>");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The result is not looked at here: a folder that cannot be made shows up as a failed write in
    // the first save.
    QDir().mkpath(folder);
    save(folder, "navbar", navbar);
    save(folder, "explorerbar", explorerbar);
    save(folder, "explorergroup", explorergroup);
    save(folder, "toolbox", toolbox);
    save(folder, "zoombar", zoombar);
    save(folder, "form", form);
    save(folder, "container", container);
    return 0;
}
