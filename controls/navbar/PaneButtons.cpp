/*
 * Draws and drives the large pane buttons and the strip of small ones; the bar keeps the selection
 * and the buttons read it back in stateFor(). Pointer events enter through a hit area covering the
 * button, which changes the hover and pressed state, and the button turns that state into a
 * picture and a caption colour. Themes spread lazily: a panel stores the new theme and raises a
 * generation number, which a button compares with the last one it saw before using its values. A
 * theme switch refreshes the buttons in view and those not idle; the rest catch up when shown or
 * asked.
 */
#include "PaneButtons_p.h"

#include "CorvaneNavBar.h"
#include "Mirroring_p.h"
#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/RunTimeChildren_p.h"
#include "platform/Colour.h"
#include "platform/ControlItems_p.h"
#include "platform/HitArea_p.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"
#include "platform/Pointer_p.h"
#include "theme/ThemeKeyIds_p.h"

#include <QChildEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

namespace corvane {


namespace {
constexpr int kSmallButtonWidth = 28;
constexpr int kLargePictureLeft = 7;
constexpr int kLargePictureTop = 4;
constexpr int kLargePictureSize = 24;
constexpr int kSmallPictureSize = 16;
// The large picture ends at 7 + 24 = 31, so the caption starts 7 pixels after it. With the gap of
// 4 at the right, a button must be wider than 42 pixels to have any caption at all.
constexpr int kCaptionLeft = 38;
constexpr int kCaptionRightGap = 4;
constexpr int kIdle = buttonState(false, false);

// The caption font of the large buttons; the panel holds it for all their labels.
QFont captionFont()
{
    // The size is in pixels, not points, because the rows have a fixed pixel height and the text
    // must not grow with the screen's resolution setting.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

// shpTransparent of a pane button: the pointer's entering and leaving and the clicks reach the
// button directly, with no connection per button. The button reacts first, then the hit area's
// signals go out to any other listener, as a connection made by the button would have it.
class PaneHitArea final : public HitArea
{
public:
    explicit PaneHitArea(PaneButtonBase *owner) : HitArea(owner) {}

    void pointerEnter() override
    {
        if (PaneButtonBase *b = owner())
            b->ChangeBackground(true);
        HitArea::pointerEnter();
    }
    void pointerLeave() override
    {
        if (PaneButtonBase *b = owner())
            b->ChangeBackground(false);
        HitArea::pointerLeave();
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Other mouse buttons go straight to the base class and leave the pressed look alone.
        if (event->button() == Qt::LeftButton) {
            m_leftDown = true;
            showPressed(true);
        }
        HitArea::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Pressed while the pointer stays over the button, as a push button does.
        if (m_leftDown)
            showPressed(rect().contains(event->position().toPoint()));
        HitArea::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Worked out before m_leftDown is cleared below. A press that slides off the button and is
        // released outside is no click; one that slides off and comes back is.
        const bool click =
            m_leftDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            showPressed(false);
        // The press is over before the click is handled, because after hitClicked() this object
        // may be gone and its members must not be touched.
        m_leftDown = false;
        if (click) {
            // The click may remove the pane, the bar or its form.
            const QPointer<PaneHitArea> self(this);
            if (PaneButtonBase *b = owner())
                b->hitClicked();
            if (!self)
                return;
        }
        HitArea::mouseReleaseEvent(event); // sends clicked()
    }

private:
    // The cast gives null while the button is being destroyed: by the time QWidget's destructor
    // deletes its children, the parent is no longer a PaneButtonBase. That is why callers test the
    // result.
    PaneButtonBase *owner() const { return qobject_cast<PaneButtonBase *>(parentWidget()); }
    void showPressed(bool pressed)
    {
        if (PaneButtonBase *b = owner())
            b->setPressed(pressed);
    }
    bool m_leftDown = false;
};

// A small button's picture. The menu button's points the way the strip's hidden buttons lie:
// right to left it is drawn mirrored. The panes' pictures are drawn as they are.
class StripPicture final : public PictureWidget
{
public:
    using PictureWidget::PictureWidget;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const auto *button = qobject_cast<const OverflowPanelButton *>(parentWidget());
        // The plain drawing covers left to right, the pane buttons and a button with no picture
        // yet, so the cached image below is built just for a mirrored menu button.
        if (layoutDirection() != Qt::RightToLeft || !button || !button->isMenuButton() || Picture().isEmpty()) {
            PictureWidget::paintEvent(event);
            return;
        }
        // Drawn as PictureWidget::KeepProportions draws it, then mirrored whole.
        const qreal ratio = devicePixelRatioF();
        // The mirrored image is kept until the picture, the screen's pixel ratio or the size
        // changes. A theme switch that sets another picture is noticed here, with no call to drop
        // the cache.
        if (m_mirroredOf != Picture() || m_mirroredRatio != ratio || m_mirroredSize != size()) {
            const QPixmap pixmap = PictureCache::pixmap(Picture(), ratio);
            // The image is made in device pixels and painted in logical ones: 16 by 16 at a ratio
            // of 1.5 gives 24 by 24 pixels, while the painter still works in a square of 16.
            QImage drawn(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::transparent);
            if (!pixmap.isNull()) {
                QPainter p(&drawn);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                // The fit needs the picture's logical size, so its own pixel ratio is divided out
                // first. A natural size of 32 by 16 in a 16 by 16 square becomes 16 by 8, placed 4
                // down from the top.
                const QSizeF natural = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
                const QSizeF target = natural.scaled(QSizeF(size()), Qt::KeepAspectRatio);
                p.drawPixmap(QRectF(QPointF((width() - target.width()) / 2.0, (height() - target.height()) / 2.0), target),
                             pixmap, QRectF(pixmap.rect()));
            }
            // Flipped left to right only. The ratio is set on the result so that drawing it at 0,0
            // covers the widget exactly.
            m_mirrored = drawn.mirrored(true, false);
            m_mirrored.setDevicePixelRatio(ratio);
            m_mirroredOf = Picture();
            m_mirroredRatio = ratio;
            m_mirroredSize = size();
        }
        QPainter p(this);
        p.drawImage(QPointF(0, 0), m_mirrored);
    }

private:
    QImage m_mirrored;
    QString m_mirroredOf;
    qreal m_mirroredRatio = 0;
    QSize m_mirroredSize;
};
} // namespace

// ---- PaneButtonPanel ------------------------------------------------------------------------

PaneButtonPanel::PaneButtonPanel(QWidget *parent) : Container(parent)
{
    setBorderWidth(0);
    setClosedContainer(true); // it themes its buttons itself
}

// Keeps m_others, the children that are not widgets. While it is empty, children() holds nothing
// but buttons and can be indexed directly, which buttonCount() and buttonAt() rely on to avoid
// building a list.
void PaneButtonPanel::childEvent(QChildEvent *event)
{
    Container::childEvent(event);
    // A widget being deleted arrives as a bare QObject; it was never listed among the others.
    if (event->type() == QEvent::ChildAdded && !event->child()->isWidgetType())
        m_others.append(event->child());
    else if (event->type() == QEvent::ChildRemoved)
        m_others.removeOne(event->child());
}

int PaneButtonPanel::buttonCount() const
{
    // In the strip the menu button is counted too, so an empty strip gives 1 and an empty large
    // panel gives 0.
    return m_others.isEmpty() ? int(children().size()) : int(childWidgets(this).size());
}

QWidget *PaneButtonPanel::buttonAt(int i) const
{
    if (i < 0)
        return nullptr;
    if (m_others.isEmpty()) {
        const QObjectList &c = children();
        // The static cast is valid because no child is outside the widgets when m_others is empty.
        // An index past the end gives null, as a negative one does.
        return i < c.size() ? static_cast<QWidget *>(c.at(i)) : nullptr;
    }
    const QList<QWidget *> widgets = childWidgets(this);
    return i < widgets.size() ? widgets.at(i) : nullptr;
}

void PaneButtonPanel::setButtonTheme(const PaneButtonTheme &theme)
{
    m_buttonTheme = theme;
    // Raising the number is what makes the buttons' copies stale. Nothing is repainted here; the
    // caller refreshes the buttons that matter now.
    ++m_generation;
}

void PaneButtonPanel::refreshNotIdle()
{
    // Runs over a copy, because refreshLook() can end in noteState(), which edits m_notIdle during
    // the loop. A button deleted meanwhile reads as null, and one that has moved to another parent
    // is passed over.
    for (const QPointer<PaneButtonBase> &b : QList<QPointer<PaneButtonBase>>(m_notIdle))
        if (b && b->parentWidget() == this)
            b->refreshLook();
}

void PaneButtonPanel::noteState(PaneButtonBase *button, int state)
{
    // Entries of deleted buttons are cleared out first. The list then holds a button at most once,
    // and it leaves the list as soon as its state is idle, that is neither hovered nor selected.
    m_notIdle.removeAll(QPointer<PaneButtonBase>());
    const bool listed = m_notIdle.contains(button);
    if (state == kIdle && listed)
        m_notIdle.removeOne(button);
    else if (state != kIdle && !listed)
        m_notIdle.append(button);
}

// ---- Theme values ---------------------------------------------------------------------------

PanelButtonTheme PanelButtonTheme::current()
{
    PanelButtonTheme t;
    t.focusedSelected = themePicture(kPanelButtonFocusedSelectedPicture);
    t.focusedNotSelected = themePicture(kPanelButtonFocusedNotSelectedPicture);
    t.notFocusedSelected = themePicture(kPanelButtonNotFocusedSelectedPicture);
    t.selectedColour = themeColour(kPanelButtonSelectedFontColor);
    t.notSelectedColour = themeColour(kPanelButtonNotSelectedFontColor);
    return t;
}

OverflowPanelButtonTheme OverflowPanelButtonTheme::current()
{
    OverflowPanelButtonTheme t;
    t.focusedSelected = themePicture(kOverflowPanelButtonFocusedSelectedPicture);
    t.focusedNotSelected = themePicture(kOverflowPanelButtonFocusedNotSelectedPicture);
    t.notFocusedSelected = themePicture(kOverflowPanelButtonNotFocusedSelectedPicture);
    return t;
}

// Translates a state into what is shown. The picture depends on both hover and selection, the
// caption colour on selection alone: a button hovered but not selected gets focusedNotSelected
// with notSelectedColour.
PaneButtonLook lookFor(const PaneButtonTheme &theme, int state)
{
    PaneButtonLook look;
    switch (state) {
    case buttonState(true, true): look.picture = theme.focusedSelected; break;
    case buttonState(true, false): look.picture = theme.focusedNotSelected; break;
    case buttonState(false, true): look.picture = theme.notFocusedSelected; break;
    default: break; // idle and unselected: the panel shows through
    }
    const bool selected = state == buttonState(true, true) || state == buttonState(false, true);
    look.captionColour = selected ? theme.selectedColour : theme.notSelectedColour;
    return look;
}

// ---- PaneButtonBase -------------------------------------------------------------------------

PaneButtonBase::PaneButtonBase(QWidget *parent) : Container(parent)
{
    setBorderWidth(0);
    setTransparent(true);
    // The parts inherit the hand pointer; the hit area, which covers the button, shows it.
    setCursor(Qt::PointingHandCursor);
}

CorvaneNavBar *PaneButtonBase::bar() const
{
    // The bar is the panel's parent, two levels up. A button placed elsewhere has no bar, and
    // callers must handle null.
    return parentWidget() ? qobject_cast<CorvaneNavBar *>(parentWidget()->parentWidget()) : nullptr;
}

PaneButtonPanel *PaneButtonBase::panel() const { return qobject_cast<PaneButtonPanel *>(parentWidget()); }

void PaneButtonBase::syncTheme() const
{
    const PaneButtonPanel *p = panel();
    // Outside a panel there is no shared theme to follow, and the button keeps what takeTheme() or
    // a setter gave it. With an equal generation the button's own values stand.
    if (!p || m_themeSeen == p->themeGeneration())
        return;
    m_themeSeen = p->themeGeneration();
    m_theme = p->buttonTheme();
    // A theme switch shows the button as not hovered.
    setState(stateFor(false));
}

void PaneButtonBase::refreshLook()
{
    // Order matters: syncTheme() may mark the look as owed, and pushLook() does nothing unless it
    // is. Calling this on an up-to-date button is therefore cheap.
    syncTheme();
    pushLook();
}

// Gives the button a theme directly. The panel's generation is noted as seen first, since
// otherwise the next syncTheme() would put the panel's copy over this one.
void PaneButtonBase::takeTheme(const PaneButtonTheme &theme)
{
    if (const PaneButtonPanel *p = panel())
        m_themeSeen = p->themeGeneration();
    m_theme = theme;
    showState(stateFor(false));
}

// Records the state without touching the screen, so the const getters can use it by way of
// syncTheme(). The look is marked as owed even for an unchanged state, because the theme behind it
// may be new.
void PaneButtonBase::setState(int state) const
{
    m_state = state;
    m_lookOwed = true;
    if (PaneButtonPanel *p = panel())
        p->noteState(const_cast<PaneButtonBase *>(this), state);
}

void PaneButtonBase::showState(int state)
{
    setState(state);
    pushLook();
}

void PaneButtonBase::ChangeBackground(bool hovered)
{
    // Must come before the new state is set. A pending theme resets the button to not hovered, and
    // done afterwards it would wipe out the hover that has just begun.
    syncTheme();
    showState(stateFor(hovered));
}

void PaneButtonBase::pushLook()
{
    if (!m_lookOwed)
        return;
    // Settled before the widgets are changed. A caption colour put off for a button out of view
    // has a flag of its own, so clearing this one loses nothing.
    m_lookOwed = false;
    const PaneButtonLook l = look();
    // Idle it was and idle it stays: nothing to repaint.
    if (!l.picture.isEmpty() || !Transparent() || !Picture().isEmpty()) {
        // Without a picture the button turns transparent and the panel's background shows through;
        // with one it is opaque.
        setTransparent(l.picture.isEmpty());
        setPicture(l.picture);
    }
    showLook(l);
}

QString PaneButtonBase::ImgFocusedSelected() const
{
    syncTheme();
    return m_theme.focusedSelected;
}

void PaneButtonBase::setImgFocusedSelected(const QString &f)
{
    // A pending theme is taken in first. Set the other way round, the value would be overwritten
    // at the next sync. It holds until the panel's next theme, and the same goes for the other
    // picture and colour setters.
    syncTheme();
    m_theme.focusedSelected = f;
}

QString PaneButtonBase::ImgFocusedNotSelected() const
{
    syncTheme();
    return m_theme.focusedNotSelected;
}

void PaneButtonBase::setImgFocusedNotSelected(const QString &f)
{
    syncTheme();
    m_theme.focusedNotSelected = f;
}

QString PaneButtonBase::ImgNotFocusedSelected() const
{
    syncTheme();
    return m_theme.notFocusedSelected;
}

void PaneButtonBase::setImgNotFocusedSelected(const QString &f)
{
    syncTheme();
    m_theme.notFocusedSelected = f;
}

int PaneButtonBase::State() const
{
    // After a theme switch the stored state may still say hovered; syncing first returns the state
    // as it stands under the new theme.
    syncTheme();
    return m_state;
}

// The button owns the hit area as its child. It has to be created after the other parts, because
// Qt stacks a later child on top and this one must receive the mouse.
HitArea *PaneButtonBase::makeHitArea() { return new PaneHitArea(this); }

void PaneButtonBase::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    // The flag changes before placeParts(), which adds pressOffset() to the parts' positions. The
    // update() is for the darker layer in paintEvent(), as moving the parts does not repaint the
    // whole button.
    m_pressed = pressed;
    placeParts();
    update();
}

void PaneButtonBase::paintEvent(QPaintEvent *event)
{
    Container::paintEvent(event);
    if (m_pressed) {
        // Over the hover picture (or the panel, when the theme has none): the same picture, darker.
        QPainter p(this);
        // An opacity of 40 out of 255 darkens what lies beneath by about 16 percent. The parts are
        // child widgets painted after this, so picture and caption keep their brightness.
        p.fillRect(rect(), QColor(0, 0, 0, 40));
    }
}

void PaneButtonBase::hideEvent(QHideEvent *event)
{
    // A hidden button gets no release; it does not come back pressed.
    Container::hideEvent(event);
    setPressed(false);
}

// ---- Panel ----------------------------------------------------------------------------------

Panel::Panel(QWidget *parent) : PaneButtonPanel(parent)
{
    setObjectName(QStringLiteral("Panel"));
    setFont(captionFont()); // the buttons' captions take it from here
}

QWidget *Panel::AddButton(const QString &caption, const QString &picture)
{
    // Counted before the new button exists: with three buttons in place the next one becomes
    // number 4, named Button4.
    const int number = buttonCount() + 1;
    return createRunTimeChild<PanelButton>("PanelButton", this, QStringLiteral("Button%1").arg(number),
                                    [&](PanelButton *b) { b->setUp(caption, picture, number); });
}

// Numbers start at 1 and positions at 0, so button 0 asks for position -1 and gives null, as does
// a number past the last.
PanelButton *Panel::button(int n) const { return qobject_cast<PanelButton *>(buttonAt(n - 1)); }

bool Panel::Init()
{
    InitThemedControl();
    return true;
}

void Panel::ChangeTheme()
{
    setPicture(themePicture(kPanelBackgroundPicture));
    // The new theme has to be in place before the two refreshes, which compare generations. A
    // button off the panel and idle is left stale on purpose and catches up in showIfInView() or
    // in a getter.
    setButtonTheme(PanelButtonTheme::current());
    refreshNotIdle();
    showRowsInView();
}

void Panel::showRowsInView()
{
    // Rounded up so that a partly visible row counts: a height of two rows and one pixel gives 3.
    // This relies on the buttons standing in number order from the top, as Init() and renumber()
    // place them.
    const int rows = qMin(buttonCount(), (height() + CorvaneNavBar::RowHeight - 1) / CorvaneNavBar::RowHeight);
    for (int n = 1; n <= rows; ++n)
        if (PanelButton *b = button(n))
            b->showIfInView();
}

void Panel::resizeEvent(QResizeEvent *event)
{
    PaneButtonPanel::resizeEvent(event);
    // The buttons follow the panel's width: each keeps its left edge and reaches the right edge.
    const QWidget *first = buttonAt(0);
    // The first button stands for the rest: they are given their widths together, so if it fits,
    // the loop over the children is skipped. This matters when only the panel's height changes, as
    // it does when rows are shown or hidden.
    if (first && first->width() != width() - first->x()) {
        const int w = width();
        for (QObject *child : children())
            if (auto *b = qobject_cast<PanelButton *>(child))
                setGeometryNow(b, b->x(), b->y(), qMax(0, w - b->x()), b->height());
    }
    // A taller panel uncovers rows that may have missed a theme or a caption colour, so they are
    // brought up to date now.
    showRowsInView();
}

// ---- PanelButton ----------------------------------------------------------------------------

PanelButton::PanelButton(QWidget *parent)
    : PaneButtonBase(parent),
      m_caption(new QLabel(this)),
      m_picture(new PictureWidget(this, PictureWidget::KeepProportions)),
      m_hit(makeHitArea())
{
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_picture->setObjectName(QStringLiteral("imgPicture"));
    m_hit->setObjectName(QStringLiteral("shpTransparent"));
    // Mouse events pass through the caption and the picture, so neither can take the pointer from
    // the hit area.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!qobject_cast<Panel *>(parent))
        m_caption->setFont(captionFont()); // in a panel the label has it from the panel

    // The button takes its parent's width at once; 218 is the width without a parent. At 218 the
    // caption gets 218 - 38 - 4 = 176 pixels.
    const int w = parent ? parent->width() : 218;
    resize(w, CorvaneNavBar::RowHeight);
    m_picture->setGeometry(kLargePictureLeft, kLargePictureTop, kLargePictureSize, kLargePictureSize);
    // The caption and the hit area follow the button's width (resizeEvent).
    m_caption->setGeometry(kCaptionLeft, 0, qMax(0, w - kCaptionLeft - kCaptionRightGap), CorvaneNavBar::RowHeight);
    // Set by hand because Qt holds back the resize event of a widget that is not yet shown. The
    // caption's height must also be known before placeParts(), which reads it back and keeps it.
    m_hit->setGeometry(rect());
    placeParts(); // mirrored in a right-to-left bar
}

int PanelButton::LblSelectedColor() const
{
    syncTheme();
    return theme().selectedColour;
}

void PanelButton::setLblSelectedColor(int c)
{
    syncTheme();
    theme().selectedColour = c;
}

int PanelButton::LblNotSelectedColor() const
{
    syncTheme();
    return theme().notSelectedColour;
}

void PanelButton::setLblNotSelectedColor(int c)
{
    syncTheme();
    theme().notSelectedColour = c;
}

void PanelButton::setUp(const QString &caption, const QString &picture, int number)
{
    m_caption->setText(caption);
    m_picture->setPicture(picture);
    // A number of 0 or less leaves the position open, and number() then works it out from the
    // panel's children.
    if (number > 0)
        m_number = number;
}

void PanelButton::resizeEvent(QResizeEvent *event)
{
    PaneButtonBase::resizeEvent(event);
    // The caption's width and the choice between a left and a centred picture both depend on the
    // button's width.
    placeParts();
    setGeometryNow(m_hit, rect());
}

// True from a width of 43, where 43 - 38 - 4 leaves one pixel. The picture's position and the
// tooltip use the same test, so the name appears in the tooltip exactly when the caption has no
// width.
bool PanelButton::captionHasRoom() const { return width() - kCaptionLeft - kCaptionRightGap > 0; }

void PanelButton::placeParts()
{
    // Without room for the caption (the shrunk bar) the picture stands alone, centred.
    // Right to left, the picture stands at the right and the caption (right-aligned) at its left.
    const bool rtl = Mirroring::rightToLeft(this);
    // The offset is added before mirroring, so the sideways shift of a pressed button is mirrored
    // along with the layout.
    const int o = pressOffset();
    const int pictureLeft = captionHasRoom() ? kLargePictureLeft : centredLeft(width(), kLargePictureSize);
    setGeometryNow(m_picture, Mirroring::visualX(rtl, width(), pictureLeft + o, kLargePictureSize), kLargePictureTop + o,
                   kLargePictureSize, kLargePictureSize);
    const int captionWidth = qMax(0, width() - kCaptionLeft - kCaptionRightGap);
    setGeometryNow(m_caption, Mirroring::visualX(rtl, width(), kCaptionLeft + o, captionWidth), o, captionWidth,
                   m_caption->height());
    if (m_caption->alignment() != Mirroring::captionAlignment(rtl))
        m_caption->setAlignment(Mirroring::captionAlignment(rtl));
}

void PanelButton::changeEvent(QEvent *event)
{
    PaneButtonBase::changeEvent(event);
    // A change of direction alone does not resize the button, so the parts have to be moved from
    // here.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeParts();
}

bool PanelButton::event(QEvent *event)
{
    // A button that cannot show its caption names its pane in its tooltip.
    if (event->type() == QEvent::ToolTip && !captionHasRoom() && !captionText().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), captionText(), this);
        return true;
    }
    return PaneButtonBase::event(event);
}

void PanelButton::moveEvent(QMoveEvent *event)
{
    PaneButtonBase::moveEvent(event);
    // A move may bring a button that was put off into the panel's visible area, as when renumber()
    // moves it up.
    showIfInView();
}

bool PanelButton::inView() const
{
    const QWidget *p = parentWidget();
    // The geometry is in the parent's coordinates, hence the comparison with the parent's own
    // rectangle. A button whose top lies exactly at the panel's height is out of view; one without
    // a parent counts as in view.
    return !p || geometry().intersects(p->rect());
}

void PanelButton::applyCaptionColour(int colour) const
{
    m_captionColourOwed = false;
    setTextColour(m_caption, colour);
}

void PanelButton::showLook(const PaneButtonLook &look)
{
    // Marked as owed first and settled at once if the button can be seen. Otherwise the colour
    // waits for showIfInView() or lblCaption().
    m_captionColourOwed = true;
    if (inView())
        applyCaptionColour(look.captionColour);
}

// Hands out the label with the colour it should have, even when the button is out of view. Just
// the caption's colour is settled here; a look still owed stays owed, so the background picture is
// set later by pushLook().
QLabel *PanelButton::lblCaption() const
{
    syncTheme();
    if (m_captionColourOwed || lookOwed())
        applyCaptionColour(look().captionColour);
    return m_caption;
}

QString PanelButton::captionText() const { return m_caption->text(); }
void PanelButton::setCaptionText(const QString &caption) { m_caption->setText(caption); }

void PanelButton::showIfInView()
{
    if (!inView())
        return;
    refreshLook();
    // Needed after refreshLook() as well: if the look was pushed while the button was out of view,
    // no look is owed any more but the colour still is.
    if (m_captionColourOwed)
        applyCaptionColour(look().captionColour);
}

// Moves the button to its new row after a change among the panes; number 3 goes to twice the
// button's height. The anchoring is read, suspended for the move and then set again from the new
// position.
void PanelButton::renumber(int number)
{
    m_number = number;
    setObjectName(QStringLiteral("Button%1").arg(number));
    const int anchoring = Anchoring::edges(this);
    Anchoring::suspend(this);
    moveNow(this, x(), (number - 1) * height());
    Anchoring::set(this, anchoring);
}

int PanelButton::number() const
{
    // A button keeps its position once it has one (a pane leaving before it renumbers it), so
    // the hover repaint needs no walk over the panel's children.
    if (!m_number)
        m_number = int(childWidgets(parentWidget()).indexOf(const_cast<PanelButton *>(this))) + 1;
    // Zero means not yet known. The index counts from 0, so the first child becomes 1; a button
    // not found gives 0 and is looked up again next time.
    return m_number;
}

int PanelButton::stateFor(bool hovered) const
{
    const CorvaneNavBar *b = bar();
    return buttonState(hovered, b && b->SelectedButton() == number());
}

void PanelButton::ChangeSelectedButton()
{
    // The button does not change its own look here: the bar holds the selection, and stateFor()
    // reads it from there.
    if (CorvaneNavBar *b = bar())
        b->setSelectedButton(number());
}

bool PanelButton::Init()
{
    const int row = number() - 1;
    // In a panel the button follows the panel's width (Panel::resizeEvent); elsewhere it is
    // anchored to its container's left and right edges.
    const bool inPanel = qobject_cast<Panel *>(parentWidget());
    if (!inPanel)
        Anchoring::suspend(this);
    // The row comes from the number and the height: number 1 lies at 0, number 2 one height down.
    setGeometryNow(this, 0, row * height(), parentWidget() ? parentWidget()->width() : width(), height());
    if (!inPanel)
        Anchoring::set(this, AnchorLeft | AnchorRight);
    InitThemedControl();
    // Qt keeps a child hidden when it is created after its parent was shown, so a pane added at
    // run time needs this call.
    show();
    return true;
}

// Reads the theme values itself instead of taking the panel's copy, so it also works for a button
// outside a panel.
void PanelButton::ChangeTheme() { takeTheme(PanelButtonTheme::current()); }

// ---- OverflowPanel --------------------------------------------------------------------------

OverflowPanel::OverflowPanel(QWidget *parent) : PaneButtonPanel(parent), m_menuButton(new OverflowPanelButton(this))
{
    setObjectName(QStringLiteral("OverflowPanel"));
    resize(218, CorvaneNavBar::RowHeight);
    // The menu button is the strip's first child, made before a pane can be added, so it sits at
    // position 0 and the panes follow from 1. The name given here is what isMenuButton() goes by.
    m_menuButton->setObjectName(QStringLiteral("MenuButton"));
    m_menuButton->setGeometry(width() - kSmallButtonWidth, 0, kSmallButtonWidth, CorvaneNavBar::RowHeight);
    Anchoring::set(m_menuButton, AnchorTop | AnchorRight);
}

QWidget *OverflowPanel::AddButton(const QString &caption, const QString &picture)
{
    // No 1 is added, unlike in the large panel, because the menu button is already in the count:
    // with that button alone the first pane gets order 1.
    const int order = buttonCount();
    return createRunTimeChild<OverflowPanelButton>("OverflowPanelButton", this, QStringLiteral("Button%1").arg(order),
                                            [&](OverflowPanelButton *b) { b->setUp(caption, picture, order); });
}

// A pane's order is also its position among the strip's children, so n goes through unchanged and
// 0 gives the menu button.
OverflowPanelButton *OverflowPanel::button(int n) const { return qobject_cast<OverflowPanelButton *>(buttonAt(n)); }

// Keeps the list of the strip's visible buttons, without duplicates or deleted entries, so that a
// theme switch need not go through the hidden ones.
void OverflowPanel::noteShown(OverflowPanelButton *button, bool shown)
{
    m_shown.removeAll(QPointer<OverflowPanelButton>());
    const bool listed = m_shown.contains(button);
    if (shown && !listed)
        m_shown.append(button);
    else if (!shown && listed)
        m_shown.removeOne(button);
}

bool OverflowPanel::Init()
{
    InitThemedControl();
    return true;
}

// The pane menu wears the bar's colours rather than the platform's: the flat background and
// hover of the shrunk strip, which stand for the panel's and the pane buttons' faces (their caption
// colour is checked against both), inside the bar's border. A style sheet, because the platform
// styles draw menus from their own palette roles, some not at all.
static QString paneMenuStyleSheet()
{
    const QColor back = toQColor(themeColour(kPanelVerticalNotFocusedBackColor));
    const QColor hover = toQColor(themeColour(kPanelVerticalFocusedBackColor));
    const QColor text = toQColor(themeColour(kPanelVerticalFontColor));
    const QColor border = toQColor(themeColour(kCorvaneNavBarBorderColor));
    QColor dim = text;
    // Disabled entries use the midpoint of the text and background colours, channel by channel:
    // black on white gives a medium grey.
    dim.setRgbF((text.redF() + back.redF()) / 2, (text.greenF() + back.greenF()) / 2, (text.blueF() + back.blueF()) / 2);
    auto hex = [](const QColor &c) { return c.name(QColor::HexRgb); };
    return QStringLiteral("QMenu { background-color: %1; color: %3; border: 1px solid %4; padding: 2px 0px; }"
                          "QMenu::item { background-color: transparent; padding: 4px 24px 4px 28px; }"
                          "QMenu::item:selected { background-color: %2; color: %3; }"
                          "QMenu::item:disabled { color: %5; }"
                          "QMenu::icon { padding-left: 6px; }"
                          "QMenu::separator { height: 1px; background-color: %4; margin: 3px 6px; }")
        .arg(hex(back), hex(hover), hex(text), hex(border), hex(dim));
}

void OverflowPanel::ChangeTheme()
{
    // Prepared once for a theme and read by createMenu() whenever the menu opens.
    m_menuStyle = paneMenuStyleSheet();
    setPicture(themePicture(kOverflowPanelBackgroundPicture));
    m_menuButton->imgPicture()->setPicture(themePicture(kOverflowPanelMenuButtonPicture));
    setButtonTheme(OverflowPanelButtonTheme::current());
    m_menuButton->refreshLook();
    // No copy is needed here: refreshing changes the list of buttons not idle, while m_shown
    // changes on show and hide events.
    for (const QPointer<OverflowPanelButton> &b : std::as_const(m_shown))
        if (b && b->parentWidget() == this)
            b->refreshLook();
    // Reaches the selected pane's button when it is hidden. For those refreshed above nothing is
    // owed any more, so they are not drawn twice.
    refreshNotIdle();
}

// ---- OverflowPanelButton --------------------------------------------------------------------

OverflowPanelButton::OverflowPanelButton(QWidget *parent)
    : PaneButtonBase(parent), m_picture(new StripPicture(this, PictureWidget::KeepProportions)), m_hit(makeHitArea())
{
    m_picture->setObjectName(QStringLiteral("imgPicture"));
    m_hit->setObjectName(QStringLiteral("shpTransparent"));
    resize(kSmallButtonWidth, CorvaneNavBar::RowHeight);
    // Centred: (28 - 16) / 2 leaves 6 pixels at either side.
    m_picture->setGeometry((kSmallButtonWidth - kSmallPictureSize) / 2, (CorvaneNavBar::RowHeight - kSmallPictureSize) / 2,
                           kSmallPictureSize, kSmallPictureSize);
    m_hit->setGeometry(rect()); // and follows the button's size (resizeEvent)
}

void OverflowPanelButton::resizeEvent(QResizeEvent *event)
{
    PaneButtonBase::resizeEvent(event);
    setGeometryNow(m_hit, rect());
}

void OverflowPanelButton::placeParts()
{
    const int o = pressOffset();
    const int x = Mirroring::visualX(Mirroring::rightToLeft(this), width(), (width() - kSmallPictureSize) / 2 + o,
                                     kSmallPictureSize);
    setGeometryNow(m_picture, x, (height() - kSmallPictureSize) / 2 + o, kSmallPictureSize, kSmallPictureSize);
}

void OverflowPanelButton::showEvent(QShowEvent *event)
{
    PaneButtonBase::showEvent(event);
    // A hidden idle button is skipped by a theme switch, so it takes the current theme in now,
    // before it is first painted.
    refreshLook();
    if (auto *p = qobject_cast<OverflowPanel *>(parentWidget()))
        p->noteShown(this, true);
}

void OverflowPanelButton::hideEvent(QHideEvent *event)
{
    PaneButtonBase::hideEvent(event);
    if (auto *p = qobject_cast<OverflowPanel *>(parentWidget()))
        p->noteShown(this, false);
}

bool OverflowPanelButton::isMenuButton() const
{
    // The object name decides, in upper or lower case, so the name must be set before Init(),
    // which treats the two kinds differently.
    return objectName().compare(QLatin1String("MenuButton"), Qt::CaseInsensitive) == 0;
}

void OverflowPanelButton::setUp(const QString &toolTip, const QString &picture, int order)
{
    // The values are just stored; Init() applies them and then empties the texts. The large
    // button's setUp() sets its parts directly.
    m_pendingTip = toolTip;
    m_pendingPicture = picture;
    m_pendingOrder = order;
}

void OverflowPanelButton::renumber(int order)
{
    m_order = order;
    setObjectName(QStringLiteral("Button%1").arg(order));
}

bool OverflowPanelButton::Init()
{
    if (!isMenuButton()) {
        // Tab index - 1: its place among the strip's children, the menu button first.
        m_order = m_pendingOrder > 0 ? m_pendingOrder : int(childWidgets(parentWidget()).indexOf(this));
        moveNow(this, x(), 0);
        setToolTip(m_pendingTip);
        // The hit area covers the button and so shows the tip, but the picture's copy must be kept
        // too: createMenu() reads the pane's caption from it.
        m_picture->setToolTip(m_pendingTip);
        m_hit->setToolTip(m_pendingTip);
        m_picture->setPicture(m_pendingPicture);
        m_pendingTip.clear();
        m_pendingPicture.clear();
    }
    InitThemedControl();
    return true;
}

int OverflowPanelButton::stateFor(bool hovered) const
{
    const CorvaneNavBar *b = bar();
    // The pointer leaves for the open menu: the button keeps its hover look until it closes.
    return buttonState(hovered || m_menuOpen, m_order > 0 && b && m_order == b->SelectedButton());
}

void OverflowPanelButton::ChangeTheme() { takeTheme(OverflowPanelButtonTheme::current()); }

// Builds the pane menu anew at each opening, so it reflects the current panes and selection. The
// result is null when there is no bar or no pane. It has no parent, so the caller must delete it.
QMenu *OverflowPanelButton::createMenu()
{
    QPointer<CorvaneNavBar> b = bar();
    const QList<QWidget *> children = childWidgets(parentWidget());
    // The menu button is left out of the count.
    const int count = int(children.size()) - 1;
    if (!b || count <= 0)
        return nullptr;
    auto *menu = new QMenu;
    menu->setLayoutDirection(layoutDirection()); // the bar's, also when the application's differs
    if (auto *strip = qobject_cast<OverflowPanel *>(parentWidget()))
        menu->setStyleSheet(strip->menuStyleSheet());
    QAction *more = menu->addAction(b->mnuShowMoreText());
    // Limited by the panes and by the bar's maximum, whichever is smaller: with 5 panes and a
    // maximum of 8 the entry is enabled up to 4 shown and disabled at 5.
    more->setEnabled(b->ShowedButtons() < qMin(count, b->MaxShowedButtons()));
    // The bar is the connection's context object, so Qt drops the connection when the bar is
    // destroyed.
    QObject::connect(more, &QAction::triggered, b, [b] { if (b) b->ShowMore(); });
    QAction *less = menu->addAction(b->mnuShowLessText());
    less->setEnabled(b->ShowedButtons() != 0);
    QObject::connect(less, &QAction::triggered, b, [b] { if (b) b->ShowLess(); });
    menu->addSeparator();

    // The menu reads each pane's caption and picture back from its small button.
    QVector<QPair<QString, QString>> rows(count);
    for (QWidget *w : children) {
        auto *button = qobject_cast<OverflowPanelButton *>(w);
        if (!button || button->isMenuButton())
            continue;
        // Sorted in by order, not by place in the child list. An order outside 1 to count is
        // skipped, which keeps the index within rows and leaves that row's text empty.
        if (button->Order() >= 1 && button->Order() <= count)
            rows[button->Order() - 1] = {button->imgPicture()->toolTip(), button->imgPicture()->Picture()};
    }
    for (int i = 1; i <= count; ++i) {
        QAction *entry = menu->addAction(rows[i - 1].first);
        if (!rows[i - 1].second.isEmpty())
            entry->setIcon(QIcon(PictureCache::pixmap(rows[i - 1].second, menu->devicePixelRatioF())));
        if (i == b->SelectedButton()) {
            QFont f = entry->font();
            f.setBold(true);
            entry->setFont(f);
        }
        // The number is captured by value, so an entry keeps its own pane after the loop has gone
        // on.
        QObject::connect(entry, &QAction::triggered, b, [b, i] { if (b) b->setSelectedButton(i); });
    }
    return menu;
}

void OverflowPanelButton::ChangeSelectedButton()
{
    if (!isMenuButton()) {
        if (CorvaneNavBar *b = bar())
            b->setSelectedButton(m_order);
        return;
    }
    openMenu(false);
}

void OverflowPanelButton::openMenuFromKeyboard() { openMenu(true); }

void OverflowPanelButton::openMenu(bool keyboard)
{
    QMenu *menu = createMenu();
    if (!menu)
        return;
    // Arranged before exec(), which does not return until the menu has closed.
    if (keyboard)
        activateFirstEntryOnceShown(menu, window());
    // Open, the button looks pressed; its actions may delete the bar with the button.
    const QPointer<OverflowPanelButton> self(this);
    // Set before the menu opens: the pointer leaving for the menu calls ChangeBackground(false),
    // and stateFor() then still answers hovered.
    m_menuOpen = true;
    ChangeBackground(true);
    setPressed(true);
    // At the button, whether the mouse or the keyboard opened it.
    menu->exec(popupPosition(this, menu->sizeHint()));
    // The menu is not a child of the button, so it can be released here even if an action deleted
    // the bar. The members are used only after the check that follows.
    menu->deleteLater();
    if (!self)
        return;
    m_menuOpen = false;
    setPressed(false);
    // With m_menuOpen cleared, the real pointer position decides. It is looked up because the
    // pointer may have moved anywhere while the menu was open.
    ChangeBackground(Pointer::widgetAt(QCursor::pos()) == m_hit);
}

} // namespace corvane
