/*
 * Shows one picture out of the shared cache. Setting a name only stores it and asks for a repaint;
 * the picture is fetched when painting or pictureSize() first needs it, through currentPixmap(),
 * which remembers the pixel ratio it fetched for. Both setters ask for a repaint on any call but
 * signal only a real change.
 */
#include "PictureWidget.h"

#include "PictureCache_p.h"
#include "UpdateBatch_p.h"

#include <QPainter>

namespace corvane {

struct PictureWidget::Private {
    QString picture;
    Mode mode;
    QPixmap pixmap; // fetched at the first paint at a device's pixel ratio
    qreal pixmapRatio = 0;
};

PictureWidget::PictureWidget(QWidget *parent, Mode mode) : QWidget(parent), d(std::make_unique<Private>())
{
    d->mode = mode;
}

PictureWidget::~PictureWidget() = default;

QString PictureWidget::Picture() const { return d->picture; }
PictureWidget::Mode PictureWidget::Stretch() const { return d->mode; }

void PictureWidget::setPicture(const QString &fileName)
{
    const bool changed = fileName != d->picture;
    if (changed)
        d->pixmap = QPixmap(); // let the cache drop it once nothing shows it any more
    d->picture = fileName;
    // Reset for an unchanged name too, so that setting it again asks the cache anew.
    d->pixmapRatio = 0;
    UpdateBatch::update(this);
    if (changed)
        Q_EMIT pictureChanged(fileName);
}

void PictureWidget::setStretch(Mode mode)
{
    const bool changed = mode != d->mode;
    d->mode = mode;
    UpdateBatch::update(this);
    if (changed)
        Q_EMIT stretchChanged(mode);
}

const QPixmap &PictureWidget::currentPixmap() const
{
    const qreal ratio = devicePixelRatioF();
    // 0 means not fetched yet, as no device has that ratio. A null result is remembered like a
    // picture, so a failed load is not tried again at each paint.
    if (d->pixmapRatio != ratio) {
        d->pixmap = PictureCache::pixmap(d->picture, ratio);
        d->pixmapRatio = ratio;
    }
    return d->pixmap;
}

QSize PictureWidget::pictureSize() const
{
    const QPixmap &pm = currentPixmap();
    // A pixmap 200 pixels wide at ratio 2 is 100 wide here.
    return pm.isNull() ? QSize() : (QSizeF(pm.size()) / pm.devicePixelRatio()).toSize();
}

void PictureWidget::paintEvent(QPaintEvent *)
{
    const QPixmap &pm = currentPixmap();
    if (pm.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF natural = QSizeF(pm.size()) / pm.devicePixelRatio();
    switch (d->mode) {
    case Clip:
        p.drawPixmap(QRectF(QPointF(0, 0), natural), pm, QRectF(pm.rect()));
        break;
    case Fill:
        p.drawPixmap(QRectF(rect()), pm, QRectF(pm.rect()));
        break;
    case KeepProportions: {
        // A natural 100x50 in a 200x200 widget becomes 200x100, drawn 50 from the top.
        const QSizeF target = natural.scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF where(QPointF((width() - target.width()) / 2.0, (height() - target.height()) / 2.0), target);
        p.drawPixmap(where, pm, QRectF(pm.rect()));
        break;
    }
    }
}

} // namespace corvane
