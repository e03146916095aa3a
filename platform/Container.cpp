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
            p.fillRect(rect(), toQColor(d->backColor));
        if (!d->picture.isEmpty()) {
            const qreal ratio = devicePixelRatioF();
            if (d->pixmapRatio != ratio) {
                d->pixmap = PictureCache::pixmap(d->picture, ratio);
                d->pixmapRatio = ratio;
            }
            if (!d->pixmap.isNull())
                p.drawTiledPixmap(rect(), d->pixmap);
        }
    }
    if (d->borderWidth > 0)
        paintFrame(p, rect(), toQColor(d->borderColor), d->borderWidth);
}

void paintFrame(QPainter &p, const QRect &r, const QColor &colour, int width)
{
    if (width <= 0 || r.isEmpty())
        return;
    if (2 * width >= r.width() || 2 * width >= r.height()) {
        p.fillRect(r, colour); // all border
        return;
    }
    p.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    p.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
    p.fillRect(QRect(r.left(), r.top() + width, width, r.height() - 2 * width), colour);
    p.fillRect(QRect(r.right() - width + 1, r.top() + width, width, r.height() - 2 * width), colour);
}

} // namespace corvane
