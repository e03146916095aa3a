/*
 * Draws two themed widgets of the navigation bar: a button with one picture for each pairing of
 * pointer and shrunk state, and a vertical strip with a rotated caption. ChangeTheme() loads
 * pictures and colours into members, and later repaints choose from those members without asking
 * the theme again. A completed left click on the button only calls ChangeViewMode(); the shrunk
 * flag itself is written in setShrunk(), which then brings tooltip and picture into line. Both
 * widgets hand pointer enter and leave to Pointer, and both adapt to right-to-left layout, the
 * button by mirroring its picture and the strip by turning its caption.
 */
#include "ShrinkMode_p.h"

#include "platform/Anchoring_p.h"
#include "platform/Colour.h"
#include "platform/PictureCache_p.h"
#include "platform/ClassRegistry.h"
#include "platform/RotatedLabel_p.h"
#include "theme/ThemeKeyIds_p.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvane {


// ---- ShrinkButton ---------------------------------------------------------------------------

ShrinkButton::ShrinkButton(QWidget *parent) : Container(parent)
{
    setClosedContainer(true);
    setBorderWidth(0);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("ShrinkButton"));
    resize(22, 22);
    updateToolTip();
}

void ShrinkButton::updateToolTip()
{
    setToolTip(m_shrunk ? tr("Expand the navigation bar") : tr("Shrink the navigation bar"));
}

// The flag is stored first because updateToolTip() and ChangeBackground() both read it. The button
// is redrawn as not hovered, even if the pointer is still over it, and ButtonClicked() runs last,
// when the button already shows its new state.
void ShrinkButton::setShrunk(bool shrunk)
{
    m_shrunk = shrunk;
    updateToolTip();
    ChangeBackground(false);
    ButtonClicked(shrunk);
}

void ShrinkButton::ChangeBackground(bool hovered)
{
    // Shrunk takes the place of selected in the sum: hovered and shrunk gives 8 + 32 = 40, neither
    // gives 16 + 64 = 80, which the default case handles.
    m_state = (hovered ? 8 : 16) + (m_shrunk ? 32 : 64);
    switch (m_state) {
    case 40: setPicture(m_focusedShrunk); break;
    case 72: setPicture(m_focusedNotShrunk); break;
    case 48: setPicture(m_notFocusedShrunk); break;
    default: setPicture(m_notFocusedNotShrunk); break;
    }
}

bool ShrinkButton::Init()
{
    InitThemedControl();
    return true;
}

void ShrinkButton::ChangeTheme()
{
    m_focusedShrunk = themePicture(kShrinkButtonFocusedShrunkPicture);
    m_focusedNotShrunk = themePicture(kShrinkButtonFocusedNotShrunkPicture);
    m_notFocusedShrunk = themePicture(kShrinkButtonNotFocusedShrunkPicture);
    m_notFocusedNotShrunk = themePicture(kShrinkButtonNotFocusedNotShrunkPicture);
    // Without this the button would keep showing the picture of the previous theme until its next
    // change of state.
    ChangeBackground(false);
}

void ShrinkButton::paintEvent(QPaintEvent *event)
{
    if (layoutDirection() != Qt::RightToLeft || Transparent() || Picture().isEmpty()) {
        Container::paintEvent(event);
        return;
    }
    // Its chevrons point the way the bar shrinks: right to left, the other way.
    const qreal ratio = devicePixelRatioF();
    // The mirrored copy is kept between paints and rebuilt only when the picture or the screen's
    // pixel ratio changes. A picture that fails to load is remembered as null too, so it is not
    // requested again on each paint.
    if (m_mirroredOf != Picture() || m_mirroredRatio != ratio) {
        const QPixmap pixmap = PictureCache::pixmap(Picture(), ratio);
        m_mirrored = pixmap.isNull() ? QPixmap() : QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
        m_mirrored.setDevicePixelRatio(pixmap.devicePixelRatio());
        m_mirroredOf = Picture();
        m_mirroredRatio = ratio;
    }
    QPainter p(this);
    if (BackColor() >= 0)
        p.fillRect(rect(), toQColor(BackColor()));
    if (m_mirrored.isNull())
        return;
    // Tiled from the right edge, as the picture is from the left one left to right.
    const int tile = qMax(1, qRound(m_mirrored.width() / m_mirrored.devicePixelRatio()));
    // With a 22-pixel tile and a width of 50, the offset is 22 - 50 % 22 = 16: the first tile
    // shows its last 6 pixels and two whole tiles end at the right edge. The outer modulo turns an
    // offset of a full tile into 0 when the width is an exact multiple.
    p.drawTiledPixmap(rect(), m_mirrored, QPoint((tile - width() % tile) % tile, 0));
}

void ShrinkButton::enterEvent(QEnterEvent *) { Pointer::enter(this); }
void ShrinkButton::leaveEvent(QEvent *) { Pointer::leave(this); }

void ShrinkButton::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button clears the flag, so the left release that follows no longer counts
    // as a click.
    m_pressed = event->button() == Qt::LeftButton;
}

void ShrinkButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the button cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        ChangeViewMode();
}

// ---- PanelVertical --------------------------------------------------------------------------

PanelVertical::PanelVertical(QWidget *parent) : Container(parent), m_label(new RotatedLabel(this))
{
    setClosedContainer(true);
    setBorderWidth(0);
    setObjectName(QStringLiteral("PanelVertical"));
    m_label->setObjectName(QStringLiteral("lblCaption"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents); // the strip takes its pointer input
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    m_label->setFont(f);
    resize(31, 200);
    // changeEvent() hears only of later changes, so a direction already in force at construction
    // is applied here.
    if (layoutDirection() == Qt::RightToLeft)
        m_label->setRotation(90);
}

QString PanelVertical::Caption() const { return m_label->Caption(); }
void PanelVertical::setCaption(const QString &caption)
{
    m_label->setCaption(caption);
    // A caption longer than the strip is cut off; the tooltip shows it whole.
    setToolTip(caption);
}

bool PanelVertical::Init()
{
    InitThemedControl();
    return true;
}

void PanelVertical::ChangeTheme()
{
    m_focused = themeColour(kPanelVerticalFocusedBackColor);
    m_notFocused = themeColour(kPanelVerticalNotFocusedBackColor);
    m_label->setForeColor(themeColour(kPanelVerticalFontColor));
    setBackColor(m_notFocused);
}

void PanelVertical::changeEvent(QEvent *event)
{
    Container::changeEvent(event);
    // The caption turns the other way right to left: its start at the top, as left to right.
    if (event->type() == QEvent::LayoutDirectionChange)
        m_label->setRotation(layoutDirection() == Qt::RightToLeft ? 90 : 270);
}

void PanelVertical::enterEvent(QEnterEvent *) { Pointer::enter(this); }
void PanelVertical::leaveEvent(QEvent *) { Pointer::leave(this); }

void PanelVertical::resizeEvent(QResizeEvent *event)
{
    // The margins are 4 pixels left and right and 3 above and below, so a 31 by 200 strip gives a
    // 23 by 194 label. A strip smaller than its margins gives size 0, not a negative one.
    setGeometryNow(m_label, 4, 3, qMax(0, width() - 8), qMax(0, height() - 6));
    Container::resizeEvent(event);
}

} // namespace corvane
