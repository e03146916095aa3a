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
    // The rectangle's colour (blue * 65536 + green * 256 + red), as the navigation bar draws its
    // focus rectangle; -1 (the default) leaves it to the style, which may draw it faintly.
    void setFocusColour(int bgr);
    int focusColour() const { return m_focusColour; }
    // Draws the rectangle also after a click, not only after keyboard navigation.
    void setShowAfterClick(bool on) { m_showAfterClick = on; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_focusColour = -1;
    bool m_showAfterClick = false;
};

} // namespace corvane
