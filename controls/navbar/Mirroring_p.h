#pragma once
// Right-to-left for the navigation bar's parts: their places are worked out left to right and
// drawn as the mirror image, x' = width - x - w within the container, when the part's layout
// direction is right to left. The anchoring's left and right edges swap with the places.

#include "platform/Anchoring_p.h"

#include <QWidget>

namespace corvane::Mirroring {

inline bool rightToLeft(const QWidget *w) { return w && w->layoutDirection() == Qt::RightToLeft; }

// The visual left of a part whose left-to-right place is x, w wide, in a container that wide.
inline int visualX(bool rtl, int containerWidth, int x, int w) { return rtl ? containerWidth - x - w : x; }

// The edges with left and right swapped when rtl.
inline int visualEdges(bool rtl, int edges)
{
    if (!rtl)
        return edges;
    const int sides = edges & (AnchorLeft | AnchorRight);
    const int swapped = (sides & AnchorLeft ? AnchorRight : 0) | (sides & AnchorRight ? AnchorLeft : 0);
    return (edges & ~(AnchorLeft | AnchorRight)) | swapped;
}

// The edge a part kept at the end of a row holds to: the right one, the left one right to left.
inline int endEdge(const QWidget *w) { return rightToLeft(w) ? AnchorLeft : AnchorRight; }

// A caption's alignment: at the right right to left, whatever the script of its text (a label
// aligns text by the text's own direction); QLabel's own default left to right.
inline Qt::Alignment captionAlignment(bool rtl)
{
    return (rtl ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Brings child to its mirror place within its parent, its anchoring's left and right swapped: it
// keeps its distance to the opposite edge from then on.
inline void mirrorPlace(QWidget *child)
{
    const QWidget *parent = child->parentWidget();
    if (!parent)
        return;
    const int edges = Anchoring::edges(child);
    const QRect now = child->geometry();
    const int x = parent->width() - now.x() - now.width();
    if (x == now.x() && visualEdges(true, edges) == edges)
        return; // spans its container (or stands in its middle) and holds to both sides or none
    // The place it has now: its anchoring's reference may be older (a neighbour sized it since).
    Anchoring::suspend(child);
    if (child->geometry() != QRect(x, now.y(), now.width(), now.height()))
        setGeometryNow(child, x, now.y(), now.width(), now.height());
    Anchoring::set(child, visualEdges(true, edges));
}

} // namespace corvane::Mirroring
