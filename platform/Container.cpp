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
    const bool changed = colour != m_borderColor;
    m_borderColor = colour;
    UpdateBatch::update(this);
    if (changed) {
        Q_EMIT borderColorChanged(colour);
        Q_EMIT borderQColorChanged(toQColor(colour));
    }
}

QColor Container::BorderQColor() const { return toQColor(m_borderColor); }

void Container::setBorderQColor(const QColor &colour)
{
    if (colour.isValid())
        setBorderColor(fromQColor(colour));
}

void Container::setBorderWidth(int width)
{
    width = qMax(0, width);
    const bool changed = width != m_borderWidth;
    m_borderWidth = width;
    UpdateBatch::update(this);
    if (changed)
        Q_EMIT borderWidthChanged(width);
}

void Container::setBackColor(int colour)
{
    const bool changed = colour != m_backColor;
    const QColor before = changed ? BackQColor() : QColor();
    m_backColor = colour;
    UpdateBatch::update(this);
    if (changed) {
        Q_EMIT backColorChanged(colour);
        if (BackQColor() != before) // every negative number means no fill
            Q_EMIT backQColorChanged(BackQColor());
    }
}

QColor Container::BackQColor() const { return m_backColor >= 0 ? toQColor(m_backColor) : QColor(); }

void Container::setBackQColor(const QColor &colour) { setBackColor(colour.isValid() ? fromQColor(colour) : -1); }

void Container::setPicture(const QString &fileName)
{
    // Another file lets go of the old picture now, so that the cache can drop it once nothing
    // shows it any more; the new one is fetched at the next paint, at that device's pixel ratio.
    const bool changed = fileName != m_picture;
    if (changed)
        m_pixmap = QPixmap();
    m_picture = fileName;
    m_pixmapRatio = 0;
    UpdateBatch::update(this);
    if (changed)
        Q_EMIT pictureChanged(fileName);
}

void Container::setTransparent(bool transparent)
{
    const bool changed = transparent != m_transparent;
    m_transparent = transparent;
    UpdateBatch::update(this);
    if (changed)
        Q_EMIT transparentChanged(transparent);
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
