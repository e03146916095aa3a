#pragma once
// clazy:excludeall=qproperty-without-notify
// Internal parts: their properties serve access by name inside the library and the tests; nothing
// outside binds to them, so they send no change signals (every public property does).
// Shrink mode: the shrink button that toggles the bar between full width and a 33-pixel strip,
// and the vertical caption strip that shows the selected pane's caption while shrunk.

#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "platform/Pointer_p.h"
#include "theme/ThemedControl.h"

#include <QPixmap>

namespace corvane {

class RotatedLabel;

class ShrinkButton : public Container, public Component, public ThemedControl, public HoverTarget
{
    Q_OBJECT
    Q_PROPERTY(QString ImgFocusedShrunk READ ImgFocusedShrunk WRITE setImgFocusedShrunk)
    Q_PROPERTY(QString ImgNotFocusedShrunk READ ImgNotFocusedShrunk WRITE setImgNotFocusedShrunk)
    Q_PROPERTY(QString ImgFocusedNotShrunk READ ImgFocusedNotShrunk WRITE setImgFocusedNotShrunk)
    Q_PROPERTY(QString ImgNotFocusedNotShrunk READ ImgNotFocusedNotShrunk WRITE setImgNotFocusedNotShrunk)
    // The current mode; every assignment runs the change (and the bar's reaction).
    Q_PROPERTY(bool Shrunk READ Shrunk WRITE setShrunk)
    // The bar's width before it was shrunk.
    Q_PROPERTY(int OldWidth READ OldWidth WRITE setOldWidth)
    // The bar's anchoring before it was shrunk.
    Q_PROPERTY(int OldAnchor READ OldAnchor WRITE setOldAnchor)
    Q_PROPERTY(int State READ State)

public:
    explicit ShrinkButton(QWidget *parent = nullptr);

    QString ImgFocusedShrunk() const { return m_focusedShrunk; }
    void setImgFocusedShrunk(const QString &f) { m_focusedShrunk = f; }
    QString ImgNotFocusedShrunk() const { return m_notFocusedShrunk; }
    void setImgNotFocusedShrunk(const QString &f) { m_notFocusedShrunk = f; }
    QString ImgFocusedNotShrunk() const { return m_focusedNotShrunk; }
    void setImgFocusedNotShrunk(const QString &f) { m_focusedNotShrunk = f; }
    QString ImgNotFocusedNotShrunk() const { return m_notFocusedNotShrunk; }
    void setImgNotFocusedNotShrunk(const QString &f) { m_notFocusedNotShrunk = f; }
    bool Shrunk() const { return m_shrunk; }
    void setShrunk(bool shrunk);
    int OldWidth() const { return m_oldWidth; }
    void setOldWidth(int w) { m_oldWidth = w; }
    int OldAnchor() const { return m_oldAnchor; }
    void setOldAnchor(int a) { m_oldAnchor = a; }
    int State() const { return m_state; }

    Q_INVOKABLE void ChangeViewMode() { setShrunk(!m_shrunk); }
    // The tooltip says what a click does in the current mode.
    void updateToolTip();
    Q_INVOKABLE void ChangeBackground(bool hovered = false);
    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    // The shrink button's own notification, sent at the end of every Shrunk assignment.
    virtual void ButtonClicked(bool shrunk) { Q_EMIT buttonClicked(shrunk); }

    void pointerEnter() override { ChangeBackground(true); }
    void pointerLeave() override { ChangeBackground(false); }

Q_SIGNALS:
    void buttonClicked(bool shrunk);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_focusedShrunk, m_notFocusedShrunk, m_focusedNotShrunk, m_notFocusedNotShrunk;
    bool m_shrunk = false;
    int m_oldWidth = 0;
    int m_oldAnchor = 0;
    int m_state = 0;
    bool m_pressed = false;
    QPixmap m_mirrored; // the picture drawn right to left, and what it was made from
    QString m_mirroredOf;
    qreal m_mirroredRatio = 0;
};

class PanelVertical : public Container, public Component, public ThemedControl, public HoverTarget
{
    Q_OBJECT
    Q_PROPERTY(int FocusedBackcolor READ FocusedBackcolor WRITE setFocusedBackcolor)
    Q_PROPERTY(int NotFocusedBackcolor READ NotFocusedBackcolor WRITE setNotFocusedBackcolor)
    // The caption: the text of lblCaption.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit PanelVertical(QWidget *parent = nullptr);

    int FocusedBackcolor() const { return m_focused; }
    void setFocusedBackcolor(int c) { m_focused = c; }
    int NotFocusedBackcolor() const { return m_notFocused; }
    void setNotFocusedBackcolor(int c) { m_notFocused = c; }
    QString Caption() const;
    void setCaption(const QString &caption);

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    void pointerEnter() override { setBackColor(m_focused); }
    void pointerLeave() override { setBackColor(m_notFocused); }

    RotatedLabel *lblCaption() const { return m_label; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int m_focused = 0;
    int m_notFocused = 0;
    RotatedLabel *m_label;
};

} // namespace corvane
