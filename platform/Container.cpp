#include "Container.h"

#include "Colour.h"
#include "Frame_p.h"
#include "PictureCache_p.h"
#include "UpdateBatch_p.h"

#include <QPainter>
#include <QPixmap>

namespace corvane {

struct Container::Private {
    int borderColor = 0;
    int borderWidth = 1;
    int backColor = -1;
    QString picture;
    QPixmap pixmap;
    qreal pixmapRatio = 0;
    bool transparent = false;
    bool closed = false;
};

Container::Container(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>()) {}

Container::~Container() = default;

int Container::BorderColor() const { return d->borderColor; }
int Container::BorderWidth() const { return d->borderWidth; }
int Container::BackColor() const { return d->backColor; }
QString Container::Picture() const { return d->picture; }
bool Container::Transparent() const { return d->transparent; }
bool Container::isClosedContainer() const { return d->closed; }
void Container::setClosedContainer(bool closed) { d->closed = closed; }

void Container::setBorderColor(int colour)
{
    const bool changed = colour != d->borderColor;
    d->borderColor = colour;
    UpdateBatch::update(this);
    if (changed) {
        Q_EMIT borderColorChanged(colour);
        Q_EMIT borderQColorChanged(toQColor(colour));
    }
}

QColor Container::BorderQColor() const { return toQColor(d->borderColor); }

void Container::setBorderQColor(const QColor &colour)
{
    if (colour.isValid())
        setBorderColor(fromQColor(colour));
}

void Container::setBorderWidth(int width)
{
    width = qMax(0, width);
    const bool changed = width != d->borderWidth;
    d->borderWidth = width;
    UpdateBatch::update(this);
    if (changed)
        Q_EMIT borderWidthChanged(width);
}

void Container::setBackColor(int colour)
{
    const bool changed = colour != d->backColor;
    const QColor before = changed ? BackQColor() : QColor();
    d->backColor = colour;
    UpdateBatch::update(this);
    if (changed) {
        Q_EMIT backColorChanged(colour);
        if (BackQColor() != before) // every negative number means no fill
            Q_EMIT backQColorChanged(BackQColor());
    }
}

QColor Container::BackQColor() const { return d->backColor >= 0 ? toQColor(d->backColor) : QColor(); }

void Container::setBackQColor(const QColor &colour) { setBackColor(colour.isValid() ? fromQColor(colour) : -1); }

void Container::setPicture(const QString &fileName)
{
    // Another file lets go of the old picture now, so that the cache can drop it once nothing
    // shows it any more; the new one is fetched at the next paint, at that device's pixel ratio.
    const bool changed = fileName != d->picture;
    if (changed)
        d->pixmap = QPixmap();
    d->picture = fileName;
    d->pixmapRatio = 0;
    UpdateBatch::update(this);
    if (changed)
        Q_EMIT pictureChanged(fileName);
}

void Container::setTransparent(bool transparent)
{
    const bool changed = transparent != d->transparent;
    d->transparent = transparent;
    UpdateBatch::update(this);
    if (changed)
        Q_EMIT transparentChanged(transparent);
}

void Container::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!d->transparent) {
        if (d->backColor >= 0)
            fillSnapped(p, rect(), toQColor(d->backColor));
        if (!d->picture.isEmpty()) {
            const qreal ratio = devicePixelRatioF();
            if (d->pixmapRatio != ratio) {
                d->pixmap = PictureCache::pixmap(d->picture, ratio);
                d->pixmapRatio = ratio;
            }
            // The @2x art drawn at 1.25 or 1.5 is scaled down: smoothly, not by dropping pixels.
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            if (!d->pixmap.isNull())
                p.drawTiledPixmap(rect(), d->pixmap);
        }
    }
    if (d->borderWidth > 0)
        paintFrame(p, rect(), toQColor(d->borderColor), d->borderWidth);
}

namespace {
// The painter's scale to device pixels and the rectangle r in device pixels, its edges on the
// nearest pixel boundary; false when the painter turns or shears, where no such rectangle exists.
bool deviceRect(const QPainter &p, const QRect &r, QRect *device, qreal *scale)
{
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale)
        return false;
    const QRectF mapped = t.mapRect(QRectF(r));
    *device = QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                    QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
    *scale = t.m11();
    return true;
}

// Paints in device pixels for the rest of the painter's save: one unit is one pixel.
void toDevicePixels(QPainter &p)
{
    p.setWorldTransform(p.deviceTransform().inverted() * p.worldTransform());
}
} // namespace

void fillSnapped(QPainter &p, const QRect &r, const QColor &colour)
{
    QRect device;
    qreal scale = 1;
    if (r.isEmpty())
        return;
    if (!deviceRect(p, r, &device, &scale)) {
        p.fillRect(r, colour);
        return;
    }
    p.save();
    toDevicePixels(p);
    p.fillRect(device, colour);
    p.restore();
}

void paintLine(QPainter &p, const QRect &r, const QColor &colour)
{
    QRect d;
    qreal scale = 1;
    if (r.isEmpty())
        return;
    if (!deviceRect(p, r, &d, &scale)) {
        p.fillRect(r, colour);
        return;
    }
    // Its length snapped like a strip's, its thickness the same for every line.
    const bool across = r.width() >= r.height();
    const int thickness = qMax(1, qRound((across ? r.height() : r.width()) * scale));
    if (across)
        d.setHeight(thickness);
    else
        d.setWidth(thickness);
    p.save();
    toDevicePixels(p);
    p.fillRect(d, colour);
    p.restore();
}

void paintFrame(QPainter &p, const QRect &r, const QColor &colour, int width)
{
    if (width <= 0 || r.isEmpty())
        return;
    QRect d = r;
    qreal scale = 1;
    const bool snapped = deviceRect(p, r, &d, &scale);
    if (!snapped)
        d = r, scale = 1;
    // As many whole device pixels on every side, never none: at a fractional ratio a band of
    // width logical pixels would otherwise be one pixel thicker on one side than on the other.
    const int band = qMax(1, qRound(width * scale));
    p.save();
    if (snapped)
        toDevicePixels(p);
    if (2 * band >= d.width() || 2 * band >= d.height()) {
        p.fillRect(d, colour); // all border
    } else {
        p.fillRect(QRect(d.left(), d.top(), d.width(), band), colour);
        p.fillRect(QRect(d.left(), d.bottom() - band + 1, d.width(), band), colour);
        p.fillRect(QRect(d.left(), d.top() + band, band, d.height() - 2 * band), colour);
        p.fillRect(QRect(d.right() - band + 1, d.top() + band, band, d.height() - 2 * band), colour);
    }
    p.restore();
}

} // namespace corvane
