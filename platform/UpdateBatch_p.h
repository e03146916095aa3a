#pragma once
// A batch of repaints. While one is open, the setters of our widgets (Container, PictureWidget,
// LineWidget, RotatedLabel) schedule no repaint of their own; when the outermost batch closes,
// each window they belong to is repainted once. Qt merges every scheduled rectangle before it
// paints, and for thousands of small ones that merge costs several times the painting itself, so
// a change to many widgets at once (a theme switch) goes through a batch.
//
// Only repaints wait: moving or resizing a widget lays it out and schedules its repaint as usual.
// A widget that is not visible needs nothing, since showing it paints it.
// Batches nest; they belong to the GUI thread.

#include <QList>
#include <QPointer>
#include <QWidget>

namespace corvane {

class UpdateBatch
{
public:
    // A widget at or below one of the roots is repainted with that root; any other with its
    // top-level window.
    explicit UpdateBatch(const QList<QWidget *> &roots = {});
    ~UpdateBatch();
    UpdateBatch(const UpdateBatch &) = delete;
    UpdateBatch &operator=(const UpdateBatch &) = delete;

    static bool isOpen() { return s_depth > 0; }
    // What a setter calls instead of QWidget::update(): at once outside a batch, at its end inside.
    static void update(QWidget *widget)
    {
        if (s_depth == 0)
            widget->update();
        else
            defer(widget);
    }

private:
    static void defer(QWidget *widget);

    static int s_depth;
};

} // namespace corvane
