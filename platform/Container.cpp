#include "Container.h"

#include "Colour.h"
#include "PictureCache.h"

#include <QPainter>

namespace corvane {

Container::Container(QWidget *parent) : QWidget(parent) {}

void Container::setBorderColor(int colour)
{
    m_borderColor = colour;
    update();
}

void Container::setBorderWidth(int width)
{
    m_borderWidth = qMax(0, width);
    update();
}

void Container::setBackColor(int colour)
{
    m_backColor = colour;
    update();
}

void Container::setPicture(const QString &fileName)
{
    m_picture = fileName;
    m_pixmapRatio = 0; // fetched again at the next paint, at that device's pixel ratio
    update();
}

void Container::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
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
    if (m_borderWidth > 0) {
        QPen pen(toQColor(m_borderColor));
        pen.setWidth(m_borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const int inset = m_borderWidth / 2;
        p.drawRect(rect().adjusted(inset, inset, -(m_borderWidth - inset), -(m_borderWidth - inset)));
    }
}

} // namespace corvane
