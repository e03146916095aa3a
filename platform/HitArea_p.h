#pragma once
// An invisible area on top of a composite button that takes all of its mouse input.

#include "Pointer_p.h"

#include <QWidget>

namespace corvane {

class HitArea : public QWidget, public HoverTarget
{
    Q_OBJECT
public:
    explicit HitArea(QWidget *parent = nullptr);

    void pointerEnter() override { Q_EMIT entered(); }
    void pointerLeave() override { Q_EMIT left(); }

Q_SIGNALS:
    void entered();
    void left();
    void clicked();                       // left button pressed and released inside
    void pressed(Qt::MouseButtons buttons, const QPoint &pos);
    void moved(Qt::MouseButtons buttons, const QPoint &pos);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_leftDown = false;
};

// A focusable widget that paints nothing but the focus rectangle. refresh() draws the rectangle
// anew after its header has changed, and leaves the focus where it is.
class FocusHolder : public QWidget
{
    Q_OBJECT
public:
    explicit FocusHolder(QWidget *parent = nullptr);
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace corvane
