#include "Container.h"

#include "Colour.h"
#include "Frame_p.h"
#include "PictureCache_p.h"
#include "UpdateBatch_p.h"

#include <QPainter>

namespace corvane {

Container::Container(QWidget *parent) : QWidget(parent) {}

void Container::setBorderColor(int colour)
{
    m_borderColor = colour;
    UpdateBatch::update(this);
}

void Container::setBorderWidth(int width)
{
    m_borderWidth = qMax(0, width);
    UpdateBatch::update(this);
}

void Container::setBackColor(int colour)
{
    m_backColor = colour;
    UpdateBatch::update(this);
}

void Container::setPicture(const QString &fileName)
{
    // Another file lets go of the old picture now, so that the cache can drop it once nothing
    // shows it any more; the new one is fetched at the next paint, at that device's pixel ratio.
    if (fileName != m_picture)
        m_pixmap = QPixmap();
    m_picture = fileName;
    m_pixmapRatio = 0;
    UpdateBatch::update(this);
}

void Container::setTransparent(bool transparent)
{
    m_transparent = transparent;
    UpdateBatch::update(this);
}

void Container::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_transparent) {
        if (m_backColor >= 0)
            p.fillRect(rect(), toQColor(m_backColor));
        if (!m_picture.isEmpty()) {
            const qreal ratio = devicePixelRatioF();
            if (m_pixmapRatio != ratio) {
                m_pixmap = PictureCache::pixmap(m_picture, ratio);
                m_pixmapRatio = ratio;
            }
            if (!m_pixmap.isNull())
                p.drawTiledPixmap(rect(), m_pixmap);
        }
    }
    if (m_borderWidth > 0)
        paintFrame(p, rect(), toQColor(m_borderColor), m_borderWidth);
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
