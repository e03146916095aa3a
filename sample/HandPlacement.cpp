#include "HandPlacement.h"

#include "controls/navbar/Mirroring_p.h"
#include "platform/Anchoring_p.h"

#include <QEvent>
#include <QWidget>

namespace corvane::sample {

namespace {
// The side a child keeps its distance to, left to right: the right one only when it is anchored
// to the right and not the left.
bool holdsRight(int edges) { return (edges & AnchorRight) && !(edges & AnchorLeft); }
} // namespace

HandPlacement::HandPlacement(QWidget *container) : QObject(container), m_container(container)
{
    container->installEventFilter(this);
}

bool HandPlacement::rightToLeft() const { return m_container->layoutDirection() == Qt::RightToLeft; }

void HandPlacement::place(QWidget *child, const QRect &leftToRight, int edges)
{
    if (!child || child->parentWidget() != m_container)
        return;
    flushPendingResize(m_container); // a size the container took while hidden
    const int lead = holdsRight(edges) ? m_container->width() - leftToRight.x() - leftToRight.width() : leftToRight.x();
    const auto it = std::find_if(m_children.begin(), m_children.end(), [child](const Design &d) { return d.child == child; });
    if (it != m_children.end())
        *it = {child, edges, lead};
    else
        m_children.append({child, edges, lead});
    Anchoring::suspend(child);
    if (child->geometry() != leftToRight)
        setGeometryNow(child, leftToRight);
    placeAgain(child);
}

void HandPlacement::place(QWidget *child, int edges)
{
    if (!child || child->parentWidget() != m_container)
        return;
    flushPendingResize(m_container);
    place(child, child->geometry(), edges);
}

QRect HandPlacement::leftToRight(const QWidget *child) const
{
    const auto it = std::find_if(m_children.cbegin(), m_children.cend(), [child](const Design &d) { return d.child == child; });
    if (!child || it == m_children.cend())
        return {};
    const QRect now = child->geometry();
    const int w = m_container->width();
    const int x = holdsRight(it->edges) ? w - it->lead - now.width() : it->lead;
    return {x, now.y(), now.width(), now.height()};
}

void HandPlacement::placeAgain(QWidget *child)
{
    const auto it = std::find_if(m_children.cbegin(), m_children.cend(), [child](const Design &d) { return d.child == child; });
    if (!child || it == m_children.cend() || child->parentWidget() != m_container)
        return;
    flushPendingResize(m_container);
    Anchoring::suspend(child); // it first takes the place its anchoring gives it in the container of now
    const bool rtl = rightToLeft();
    const QRect ltr = leftToRight(child);
    const QRect visual(visualX(rtl, m_container->width(), ltr.x(), ltr.width()), ltr.y(), ltr.width(), ltr.height());
    if (child->geometry() != visual)
        setGeometryNow(child, visual);
    Anchoring::set(child, Mirroring::visualEdges(rtl, it->edges));
}

void HandPlacement::placeAgain()
{
    // A child's move may run handlers that place others: the list is copied.
    const QList<Design> children = m_children;
    for (const Design &d : children)
        if (d.child)
            placeAgain(d.child);
    m_children.removeIf([](const Design &d) { return !d.child; });
    if (m_afterPlacing)
        m_afterPlacing();
}

bool HandPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // It arrives once the children have the new direction.
    if (watched == m_container && event->type() == QEvent::LayoutDirectionChange)
        placeAgain();
    return false;
}

} // namespace corvane::sample
