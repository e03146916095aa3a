#include "PictureWidget.h"

#include "PictureCache_p.h"
#include "UpdateBatch_p.h"

#include <QPainter>

namespace corvane {

PictureWidget::PictureWidget(QWidget *parent, Mode mode) : QWidget(parent), m_mode(mode) {}

void PictureWidget::setPicture(const QString &fileName)
{
    const bool changed = fileName != m_picture;
    if (changed)
        m_pixmap = QPixmap(); // let the cache drop it once nothing shows it any more
    m_picture = fileName;
    m_pixmapRatio = 0;
    UpdateBatch::update(this);
    if (changed)
        Q_EMIT pictureChanged(fileName);
}

void PictureWidget::setStretch(Mode mode)
{
    const bool changed = mode != m_mode;
    m_mode = mode;
    UpdateBatch::update(this);
    if (changed)
        Q_EMIT stretchChanged(mode);
}

const QPixmap &PictureWidget::currentPixmap() const
{
    const qreal ratio = devicePixelRatioF();
    if (m_pixmapRatio != ratio) {
        m_pixmap = PictureCache::pixmap(m_picture, ratio);
        m_pixmapRatio = ratio;
    }
    return m_pixmap;
}

QSize PictureWidget::pictureSize() const
{
    const QPixmap &pm = currentPixmap();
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
    switch (m_mode) {
    case Clip:
        p.drawPixmap(QRectF(QPointF(0, 0), natural), pm, QRectF(pm.rect()));
        break;
    case Fill:
        p.drawPixmap(QRectF(rect()), pm, QRectF(pm.rect()));
        break;
    case KeepProportions: {
        const QSizeF target = natural.scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF where(QPointF((width() - target.width()) / 2.0, (height() - target.height()) / 2.0), target);
        p.drawPixmap(where, pm, QRectF(pm.rect()));
        break;
    }
    }
}

} // namespace corvane
