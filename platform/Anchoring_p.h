#pragma once
// Anchoring keeps a child's distances to chosen edges of its container. The distances come from a
// reference geometry taken when the anchoring is set, so code that moves an anchored child
// suspends the anchoring first and sets it again afterwards; the new geometry then becomes the
// reference.

#include <QRect>

class QWidget;

namespace corvane {

enum AnchorEdge {
    AnchorNone = 0,
    AnchorTop = 1,
    AnchorLeft = 2,
    AnchorBottom = 4,
    AnchorRight = 8,
    AnchorAll = AnchorTop | AnchorLeft | AnchorBottom | AnchorRight,
};

namespace Anchoring {
// Sets the edges and takes the child's current geometry (within its parent's current size) as the reference.
void set(QWidget *child, int edges);
int edges(const QWidget *child);
inline void suspend(QWidget *child) { set(child, AnchorNone); }
} // namespace Anchoring

// Sets a geometry and delivers the move and resize events at once, also to hidden widgets (Qt
// defers them until the widget is shown). Handlers that keep neighbours in step rely on it.
void setGeometryNow(QWidget *w, const QRect &rect);
inline void setGeometryNow(QWidget *w, int x, int y, int width, int height)
{
    setGeometryNow(w, QRect(x, y, width, height));
}
void moveNow(QWidget *w, int x, int y);
// Delivers a resize that Qt holds back while w is hidden, so that anchored children follow it now.
void flushPendingResize(QWidget *w);
void resizeNow(QWidget *w, int width, int height);

} // namespace corvane
