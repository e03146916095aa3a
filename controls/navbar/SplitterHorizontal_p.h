#pragma once
// clazy:excludeall=qproperty-without-notify
// Internal parts: their properties serve access by name inside the library and the tests; nothing
// outside binds to them, so they send no change signals (every public property does).
// A horizontal splitter between an upper and a lower neighbour in the same container. Dragging it
// with the left button moves it in whole steps; every change of its top resizes both neighbours
// to meet it and then calls SplitterMoved().

#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "theme/ThemedControl.h"

#include <QVariant>

namespace corvane {

class PictureWidget;

class SplitterHorizontal : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    // The upper neighbour: a QObject*, or a text naming a child of the splitter's parent.
    Q_PROPERTY(QVariant ObjectAbove READ ObjectAbove WRITE setObjectAbove)
    // The lower neighbour, in the same forms.
    Q_PROPERTY(QVariant ObjectBelow READ ObjectBelow WRITE setObjectBelow)
    // Minimum height of the upper neighbour while dragging (less one step).
    Q_PROPERTY(int ObjectAboveMinSize READ ObjectAboveMinSize WRITE setObjectAboveMinSize)
    // Minimum height of the lower neighbour while dragging.
    Q_PROPERTY(int ObjectBelowMinSize READ ObjectBelowMinSize WRITE setObjectBelowMinSize)
    // Drag step in pixels; 1 means free movement.
    Q_PROPERTY(int Steps READ Steps WRITE setSteps)
    // The splitter's top; setting it runs the move handling.
    Q_PROPERTY(int Top READ Top WRITE setTop)

public:
    explicit SplitterHorizontal(QWidget *parent = nullptr);
    ~SplitterHorizontal() override;

    // Reading a reference resolves it afresh (see GetReference); a stored value of another kind
    // than an object, a text or an empty reference reads as an invalid QVariant and is logged.
    QVariant ObjectAbove() const;
    void setObjectAbove(const QVariant &reference) { m_above = reference; }
    QVariant ObjectBelow() const;
    void setObjectBelow(const QVariant &reference) { m_below = reference; }
    QWidget *above() const { return qobject_cast<QWidget *>(ObjectAbove().value<QObject *>()); }
    QWidget *below() const { return qobject_cast<QWidget *>(ObjectBelow().value<QObject *>()); }

    int ObjectAboveMinSize() const { return m_aboveMinSize; }
    void setObjectAboveMinSize(int pixels) { m_aboveMinSize = pixels; }
    int ObjectBelowMinSize() const { return m_belowMinSize; }
    void setObjectBelowMinSize(int pixels) { m_belowMinSize = pixels; }
    int Steps() const { return m_steps; }
    void setSteps(int pixels) { m_steps = qMax(1, pixels); }
    int Top() const { return y(); }
    void setTop(int top);

    // An object gives itself, a text the object it names (the parent, or a child of the parent
    // by name), an empty reference none.
    Q_INVOKABLE QObject *GetReference(const QVariant &reference) const;

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    // Notification at the end of every move handling.
    virtual void SplitterMoved() { Q_EMIT splitterMoved(); }

    // The drag for a pointer at y in the container's coordinates.
    void dragTo(int y);

    PictureWidget *imgBackground() const { return m_background; }
    PictureWidget *imgGripper() const { return m_gripper; }

Q_SIGNALS:
    void splitterMoved();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void handleMove();

    QVariant m_above;
    QVariant m_below;
    int m_aboveMinSize = 32;
    int m_belowMinSize = 0;
    int m_steps = 32;
    bool m_settingTop = false;
    PictureWidget *m_background;
    PictureWidget *m_gripper;
};

} // namespace corvane
