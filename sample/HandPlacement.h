#pragma once
// The sample's windows place their children by hand (fixed geometry and anchoring), which Qt does
// not mirror (only layouts). HandPlacement keeps each child's left-to-right design and places it
// for its container's direction: as designed left to right, at the mirror image x' = W - x - w
// right to left (W the container's width), its anchoring's left and right edges swapped so that a
// resize keeps the mirror. It places every child again when the container's direction changes.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

namespace corvane::sample {

class HandPlacement : public QObject
{
public:
    // Watches the container's direction; goes with it.
    explicit HandPlacement(QWidget *container);

    // Places child (a child of the container) at its left-to-right geometry, for the container's
    // size of now, anchored to edges (the left-to-right ones), and remembers both.
    void place(QWidget *child, const QRect &leftToRight, int edges);
    // The same for a child placed left to right already (by the control it belongs to): its
    // geometry of now, once the container's pending resize has reached it, is its design.
    void place(QWidget *child, int edges);
    // Places child again for the container's direction. Its distance to the edge it is anchored
    // to (the left one unless only the right) stays as designed; its size is its own of now (a
    // child that changes its width itself, the bar shrinking, keeps its starting edge).
    void placeAgain(QWidget *child);
    void placeAgain();
    // Told after each placing of every child (a change of direction), for the parts the container
    // places otherwise.
    void setAfterPlacing(std::function<void()> afterPlacing) { m_afterPlacing = std::move(afterPlacing); }

    // The left-to-right geometry the child has in the container as it is now.
    QRect leftToRight(const QWidget *child) const;
    bool rightToLeft() const;

    // x' = W - x - w: the visual left of what stands at x, w wide, left to right.
    static int visualX(bool rightToLeft, int containerWidth, int x, int width)
    {
        return rightToLeft ? containerWidth - x - width : x;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Design {
        QPointer<QWidget> child;
        int edges = 0;
        int lead = 0; // the distance to the anchored side, left to right
    };
    QWidget *m_container;
    QList<Design> m_children;
    std::function<void()> m_afterPlacing;
};

} // namespace corvane::sample
