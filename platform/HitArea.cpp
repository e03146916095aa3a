#include "HitArea_p.h"

#include "Colour.h"
#include "Frame_p.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionFocusRect>

namespace corvane {

HitArea::HitArea(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

void HitArea::enterEvent(QEnterEvent *) { Pointer::enter(this); }
void HitArea::leaveEvent(QEvent *) { Pointer::leave(this); }

void HitArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    Q_EMIT pressed(event->buttons(), event->position().toPoint());
}

void HitArea::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT moved(event->buttons(), event->position().toPoint());
}

void HitArea::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_leftDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_leftDown = false;
    if (click)
        Q_EMIT clicked();
}

FocusHolder::FocusHolder(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void FocusHolder::refresh()
{
    // A repaint, not a hide and show: hiding would send the focus away and back, and every
    // watcher of focus changes would see it leave and enter again.
    update();
}

void FocusHolder::setFocusColour(int bgr)
{
    m_focusColour = bgr;
    if (hasFocus())
        update();
}

void FocusHolder::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QPainter p(this);
    if (m_focusColour >= 0) {
        // Solid, as the navigation bar's: a style's dotted rectangle vanishes on header art.
        // Filled bands on whole device pixels: a pen's rectangle is uneven at 125% or 150%.
        paintFrame(p, rect().adjusted(1, 1, -1, -1), toQColor(m_focusColour));
        return;
    }
    QStyleOptionFocusRect option;
    option.initFrom(this);
    if (m_showAfterClick)
        option.state |= QStyle::State_KeyboardFocusChange;
    option.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

} // namespace corvane
