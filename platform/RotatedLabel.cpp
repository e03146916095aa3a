/*
 * Paints a caption along the widget's height by moving the painter's origin to a corner and
 * turning its axes, so the text is laid out as an ordinary horizontal line.
 */
#include "RotatedLabel_p.h"

#include "Colour.h"
#include "UpdateBatch_p.h"

#include <QPainter>

namespace corvane {

RotatedLabel::RotatedLabel(QWidget *parent) : QWidget(parent) {}

void RotatedLabel::setCaption(const QString &text)
{
    m_caption = text;
    UpdateBatch::update(this);
}

void RotatedLabel::setForeColor(int colour)
{
    m_foreColor = colour;
    UpdateBatch::update(this);
}

void RotatedLabel::setRotation(int degrees)
{
    // Any value but 90, such as 0 or 45, becomes 270.
    m_rotation = degrees == 90 ? 90 : 270;
    UpdateBatch::update(this);
}

void RotatedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(toQColor(m_foreColor));
    p.setFont(font());
    if (m_rotation == 90) {
        p.translate(0, height());
        p.rotate(-90);
    } else {
        p.translate(width(), 0);
        p.rotate(90);
    }
    const QRect area(0, 0, height(), width());
    const QString text = fontMetrics().elidedText(m_caption, Qt::ElideRight, area.width());
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace corvane
