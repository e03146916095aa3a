/*
 * Draws a line along the widget's longer side, at its top or left edge.
 */
#include "LineWidget_p.h"

#include "Colour.h"
#include "Frame_p.h"
#include "UpdateBatch_p.h"

#include <QPainter>

namespace corvane {

LineWidget::LineWidget(QWidget *parent) : QWidget(parent) {}

void LineWidget::setBorderColor(int colour)
{
    m_colour = colour;
    UpdateBatch::update(this);
}

void LineWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Equal sides count as horizontal: 20 by 20 gives a 20 by 1 rectangle.
    paintLine(p, width() >= height() ? QRect(0, 0, width(), 1) : QRect(0, 0, 1, height()), toQColor(m_colour));
}

} // namespace corvane
