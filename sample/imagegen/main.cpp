// Draws the sample form's pane pictures: a task list, a shield and a help sign, each at 16 and 24
// pixels and twice that for high-density screens ("name@2x.ext"). Each size has its own drawing on
// its own pixel grid, so that outlines fall on whole pixels and stay sharp; shapes are in logical
// pixels and the painter scales them for @2x.
//
// Usage: corvane-imagegen <folder>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter &, int size)>;

// Shared by the shield and the help sign, so that their outlines match.
const QColor kOutlineBlue(22, 60, 122);

// Round joins and caps keep the corners and ends of the short check mark strokes smooth.
QPen pen(const QColor &c, qreal width = 1.0)
{
    QPen p(c, width);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// A clipboard holding a checked list.
void drawTasks(QPainter &p, int s)
{
    // s is the logical size, so a @2x picture uses the same design as its plain one: size 16 at
    // ratio 2 draws the small design on 32 pixels.
    const bool big = s >= 24;
    // Edges lie on half pixels because a pen is centred on its line: 1 pixel wide at 3.5, it fills
    // exactly 3 to 4, while at 3 it would blur over two columns. Keep the .5 when moving an
    // outline.
    const QRectF board = big ? QRectF(3.5, 2.5, 17, 20) : QRectF(1.5, 1.5, 13, 14);
    const QRectF paper = big ? QRectF(5.5, 5.5, 13, 15) : QRectF(3.5, 3.5, 9, 10);
    const QRectF clip = big ? QRectF(8.5, 1.5, 7, 4) : QRectF(5.5, 0.5, 5, 3);

    QLinearGradient wood(board.topLeft(), board.bottomRight());
    wood.setColorAt(0, QColor(222, 170, 96));
    wood.setColorAt(1, QColor(176, 118, 52));
    p.setPen(pen(QColor(120, 76, 28)));
    p.setBrush(wood);
    p.drawRoundedRect(board, 1.5, 1.5);

    p.setPen(pen(QColor(150, 150, 150)));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(paper);

    QLinearGradient metal(clip.topLeft(), clip.bottomLeft());
    metal.setColorAt(0, QColor(200, 206, 214));
    metal.setColorAt(1, QColor(120, 128, 140));
    p.setPen(pen(QColor(70, 76, 86)));
    p.setBrush(metal);
    p.drawRoundedRect(clip, 1, 1);

    const QColor tick(36, 150, 56);
    const QColor line(110, 122, 140);
    // Rows are 4 pixels apart in both designs; the smaller paper has room for two of them.
    const QList<qreal> rows = big ? QList<qreal>{9.5, 13.5, 17.5} : QList<qreal>{6.5, 10.5};
    const qreal tickLeft = big ? 7.0 : 4.5;
    const qreal lineLeft = big ? 11.5 : 8.5;
    const qreal lineRight = big ? 16.5 : 11.5;
    for (int i = 0; i < rows.size(); ++i) {
        const qreal y = rows[i];
        // The last row stays open and the others are ticked: at 24 pixels, 9.5 and 13.5 get a
        // check mark and 17.5 gets the empty box.
        if (i < rows.size() - 1) {
            p.setPen(pen(tick, big ? 1.6 : 1.3));
            p.setBrush(Qt::NoBrush);
            QPainterPath check;
            check.moveTo(tickLeft, y - 0.5);
            check.lineTo(tickLeft + (big ? 1.3 : 1.0), y + (big ? 1.2 : 1.0));
            check.lineTo(tickLeft + (big ? 3.5 : 2.6), y - (big ? 2.0 : 1.5));
            p.drawPath(check);
        } else {
            p.setPen(pen(QColor(150, 150, 150)));
            p.setBrush(Qt::NoBrush);
            // An open box on whole pixels: x.5 edges with a 1-pixel pen.
            p.drawRect(big ? QRectF(7.5, y - 2.0, 3, 3) : QRectF(4.5, y - 1.0, 2, 2));
        }
        // Flat caps, since round ones would stick out by half the pen's width. With the half pixel
        // added at each end, the large line runs from 11 to 17 and ends on whole pixels.
        p.setPen(QPen(line, 1.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(lineLeft - 0.5, y), QPointF(lineRight + 0.5, y));
    }
}

// A shield with a check mark.
void drawShield(QPainter &p, int s)
{
    const bool big = s >= 24;
    const qreal l = big ? 3.5 : 2.5, r = big ? 20.5 : 13.5, top = big ? 2.5 : 1.5;
    const qreal shoulder = big ? 11.0 : 7.5, tip = big ? 21.5 : 14.5, mid = (l + r) / 2;

    QPainterPath shield;
    shield.moveTo(l, top + 1);
    // The curve rises only halfway to its control point: at 24 pixels it starts at 3.5, aims at
    // 1.5 and peaks at 2.5, which is top.
    shield.quadTo(QPointF(mid, top - 1), QPointF(r, top + 1));
    shield.lineTo(r, shoulder);
    // This curve and the next mirror each other about mid, so a change to one needs the same in
    // the other. At 24 pixels the sides bend in from 11 + 10.5 * 0.55 = 16.8.
    shield.cubicTo(r, shoulder + (tip - shoulder) * 0.55, mid + 2, tip - 1.5, mid, tip);
    shield.cubicTo(mid - 2, tip - 1.5, l, shoulder + (tip - shoulder) * 0.55, l, shoulder);
    shield.closeSubpath();

    QLinearGradient fill(QPointF(l, top), QPointF(r, tip));
    fill.setColorAt(0, QColor(88, 150, 232));
    fill.setColorAt(1, QColor(26, 76, 160));
    p.setPen(pen(kOutlineBlue));
    p.setBrush(fill);
    p.drawPath(shield);

    // The lit left half.
    p.save();
    // The clip lets a plain rectangle light the half up to its curved edge. It must not outlast
    // this step, hence the save and restore around it.
    p.setClipPath(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 46));
    p.drawRect(QRectF(l, top - 1, mid - l, tip - top + 2));
    p.restore();

    p.setPen(pen(QColor(255, 255, 255), big ? 2.2 : 1.7));
    p.setBrush(Qt::NoBrush);
    QPainterPath check;
    if (big) {
        check.moveTo(8.0, 11.5);
        check.lineTo(11.0, 14.5);
        check.lineTo(16.0, 8.5);
    } else {
        check.moveTo(5.0, 7.5);
        check.lineTo(7.2, 9.8);
        check.lineTo(10.8, 5.5);
    }
    p.drawPath(check);
}

// A round help sign with a question mark.
void drawHelp(QPainter &p, int s)
{
    const bool big = s >= 24;
    const QPointF centre = big ? QPointF(12, 12) : QPointF(8, 8);
    const qreal radius = big ? 10.5 : 7.0;

    // The light comes from the upper left. The far edge of the sign is about 1.64 radii from the
    // shifted centre, so a gradient of 1.6 radii reaches its dark colour just before that edge.
    QRadialGradient fill(centre - QPointF(radius * 0.4, radius * 0.5), radius * 1.6);
    fill.setColorAt(0, QColor(112, 176, 245));
    fill.setColorAt(1, QColor(24, 86, 176));
    p.setPen(pen(kOutlineBlue));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);

    // The question mark: an arc that turns into the stem, and the dot.
    const qreal w = big ? 2.6 : 1.9;
    const qreal ar = big ? 3.4 : 2.3;
    const QPointF ac = centre + (big ? QPointF(0, -2.6) : QPointF(0, -1.7));
    QPainterPath mark;
    const QRectF arcBox(ac.x() - ar, ac.y() - ar, 2 * ar, 2 * ar);
    // Angles run anticlockwise from three o'clock and a negative sweep runs clockwise: from 165 at
    // the left, over the top, to -70 at the lower right. Moving there first avoids a stray line
    // from the path's origin.
    mark.arcMoveTo(arcBox, 165);
    mark.arcTo(arcBox, 165, -235);
    // The control point is straight above the end point, so the hook arrives vertically and reads
    // as a stem.
    mark.quadTo(QPointF(centre.x(), ac.y() + ar), QPointF(centre.x(), centre.y() + (big ? 3.0 : 2.0)));
    p.setPen(pen(QColor(255, 255, 255), w));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    const qreal dot = big ? 1.5 : 1.1;
    // At 24 pixels the dot begins at 18.4 - 1.5 = 16.9, just below the stem's round end at 15 +
    // 1.3 = 16.3. A wider pen or a larger dot would close that gap.
    p.drawEllipse(QPointF(centre.x(), centre.y() + (big ? 6.4 : 4.4)), dot, dot);
}

bool render(const QString &folder, const QString &base, const QString &suffix, int size, int ratio, const Draw &draw)
{
    QImage image(size * ratio, size * ratio, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and what the drawing leaves uncovered must be
    // transparent.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted and saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        draw(p, size);
    }
    const QString name = base + QString::number(size) + (ratio > 1 ? QStringLiteral("@2x") : QString()) + suffix;
    const QString path = QDir(folder).filePath(name);
    // Naming the format makes the content independent of how the suffix is written.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "corvane-imagegen: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The exit status is 2 for a wrong call and 1 when the folder or a picture cannot be made.
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvane-imagegen <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds when the folder is already there, so a repeated run overwrites its
    // pictures.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "corvane-imagegen: cannot make %s\n", argv[1]);
        return 1;
    }
    struct Icon {
        const char *base;
        const char *suffix; // the sample names its pictures in mixed case
        Draw draw;
    };
    const Icon icons[] = {
        {"Tasks", ".PNG", drawTasks},
        {"Shield", ".png", drawShield},
        {"Help", ".png", drawHelp},
    };
    bool ok = true;
    // Makes 3 * 2 * 2 = 12 pictures. render stands before "&& ok" so that one failure does not
    // keep the remaining pictures from being drawn, while the result still remembers it.
    for (const Icon &icon : icons)
        for (int size : {16, 24})
            for (int ratio : {1, 2})
                ok = render(folder, QString::fromLatin1(icon.base), QString::fromLatin1(icon.suffix), size, ratio,
                            icon.draw)
                    && ok;
    return ok ? 0 : 1;
}
