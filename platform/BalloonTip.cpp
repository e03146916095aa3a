#include "BalloonTip_p.h"

#include "BalloonTipPlacement_p.h"
#include "BalloonTipProbe_p.h"
#include "BalloonTipWindow_p.h"
#include "ControlItems_p.h"
#include "Logging_p.h"
#include "Pointer_p.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPoint>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace corvane {

using namespace balloontip;

namespace {

QRect globalRectOf(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

bool refuse(bool bad, const char *setting, const QVariant &value)
{
    if (bad)
        qCWarning(lcControls).noquote() << "BalloonTip:" << setting << value.toString()
                                        << "is out of range; the previous value stays";
    return bad;
}

bool validPlacement(int p) { return p >= BalloonTip::TopLeft && p <= BalloonTip::RightCentre; }

} // namespace

struct BalloonTip::Private
{
    explicit Private(BalloonTip *tip) : q(tip) {}

    void appear();
    QWidget *controlAt(const QPoint &at) const;
    void present(QWidget *control, const QRect &anchorRect, bool fresh);
    BalloonWindow *windowFor(bool translucent);
    QPixmap iconPicture(QScreen *screen);
    void relayout();
    void takeDown();
    void dropWindow();
    void mark(QWidget *control);
    void unmark();

    BalloonTip *q;
    bool visible = false;
    bool fadeIn = false;
    bool fadeOut = false;
    double verticalOffsetFactor = 0.75;
    int alignment = BottomRight;
    int position = BottomRight;
    int positionStyle = AtPointer;
    int showDelay = 200;
    int hideDelay = 5000;
    int capsLockStyle = 0;
    QString text, title, icon;
    bool iconReported = false; // an unreadable icon is reported once per setting
    bool closeButton = false;
    int style = Balloon;
    int maxWidth = 255;
    QPointer<QWidget> anchor;
    bool anchorGiven = false;
    QPoint point;

    // The tip's own clocks: the show delay, the hide delay, the fades.
    QTimer showTimer, hideTimer;
    BalloonFade fade;
    QPointer<BalloonWindow> window;
    QPointer<QWidget> marked;   // the control the shown tip points at
    QRect markedRect;           // what it marks, global (a point: one pixel)
    QMetaObject::Connection markedGone;
    QPoint tip;
};

// The control under the pointer: the anchor the tip was handed, while the pointer is on it; else
// whatever lies there, never the tip's own window.
QWidget *BalloonTip::Private::controlAt(const QPoint &at) const
{
    if (anchor && anchor->isVisible() && globalRectOf(anchor).contains(at))
        return anchor;
    QWidget *under = Pointer::widgetAt(at);
    return under && dynamic_cast<BalloonWindow *>(under->window()) ? nullptr : under;
}

// The show delay is over: find what to point at and show the window.
void BalloonTip::Private::appear()
{
    if (!visible)
        return;
    QWidget *control = nullptr;
    QPoint at;
    switch (positionStyle) {
    case AtAnchor:
        control = anchor;
        if (!control || !control->isVisible()) {
            if (!anchorGiven)
                qCWarning(lcControls) << "BalloonTip: anchored to a control, but none was given";
            takeDown(); // the control went: nothing to point at
            return;
        }
        break;
    case AtPoint: at = point; break;
    case ControlUnderPointer:
        at = QCursor::pos();
        control = controlAt(at);
        break;
    case AtPointer:
    default: at = QCursor::pos(); break;
    }
    present(control, control ? globalRectOf(control) : QRect(at, QSize(1, 1)), true);
}

namespace {
// What the tip should leave uncovered where it can: the controls around the one that owns it (or
// around the control it marks, when that is not inside its owner), at every level up to their
// window: those beside it, those beside its container, and so on up to the window's own children
// such as a status bar. The owner's own parts are not among them (its tip may stand on them),
// nor is what shares the room of the control at that level (a background picture beneath it).
QList<QRect> controlsAround(const QWidget *owner, const QWidget *control)
{
    QList<QRect> around;
    const QWidget *from = owner && !owner->isWindow() && (owner == control || owner->isAncestorOf(control)) ? owner : control;
    for (const QWidget *w = from; w && !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QRect own = globalRectOf(w);
        const QObjectList siblings = w->parentWidget()->children();
        for (const QObject *o : siblings) {
            const auto *sibling = qobject_cast<const QWidget *>(o);
            if (!sibling || sibling == w || sibling->isWindow() || !sibling->isVisible() || sibling->size().isEmpty())
                continue;
            const QRect r = globalRectOf(sibling);
            if (!r.intersects(own))
                around.append(r);
        }
    }
    return around;
}
} // namespace

void BalloonTip::Private::present(QWidget *control, const QRect &anchorRect, bool fresh)
{
    if (text.isEmpty() && title.isEmpty()) {
        dropWindow();
        return;
    }
    const bool balloon = style != Rectangle;
    QScreen *screen = control ? control->screen() : QGuiApplication::screenAt(pointOf(anchorRect, position));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const bool appearing = !window;
    BalloonWindow *w = windowFor(balloon && translucentWindows(screen));
    auto *owner = qobject_cast<QWidget *>(q->parent());
    // The tip reads as the control it marks, else as its owner, else as the application; a change
    // of that direction lays it out again (eventFilter, the window's directionChanged).
    const QWidget *reader = control ? control : owner;
    const bool rightToLeft = reader ? reader->isRightToLeft() : QGuiApplication::isRightToLeft();
    const QSize size = w->setContent({title, text, iconPicture(screen), maxWidth, balloon, rightToLeft});
    const QRect area = screen ? screen->availableGeometry()
                              : QRect(pointOf(anchorRect, position) - QPoint(10000, 10000), QSize(20000, 20000));
    const TipPlacement g = placeTip({anchorRect, position, alignment, verticalOffsetFactor, balloon, size, area,
                                     controlsAround(owner, control), rightToLeft});
    tip = g.tip;
    markedRect = anchorRect;
    w->setPlacement(g);
    mark(control);

    if (appearing && fadeIn)
        fade.fadeIn(w);
    w->appear();
    if (fresh) {
        if (hideDelay > 0)
            hideTimer.start(hideDelay);
        else
            hideTimer.stop();
        if (appearing)
            Q_EMIT q->shown();
    }
}

// Translucency and taking the pointer are fixed when a window is made: a change of shape or of
// the close button makes a new one in its place.
BalloonWindow *BalloonTip::Private::windowFor(bool translucent)
{
    if (window && (window->translucent() != translucent || window->takesInput() != closeButton))
        delete window.data();
    if (!window) {
        window = new BalloonWindow(translucent, closeButton);
        window->setCloseHandler([this] {
            // Not from inside the button's own event: the window may be deleted.
            QTimer::singleShot(0, q, [this] { q->setVisible(false); });
        });
        window->directionChanged = [this] { relayout(); };
    }
    return window;
}

// The head row's picture; one that cannot be read is reported once per setting.
QPixmap BalloonTip::Private::iconPicture(QScreen *screen)
{
    if (icon.isEmpty())
        return {};
    const QIcon picture(icon);
    if (!picture.availableSizes().isEmpty())
        return picture.pixmap(QSize(kIconSize, kIconSize), screen ? screen->devicePixelRatio() : 1.0);
    if (!iconReported) {
        qCWarning(lcControls) << "BalloonTip: cannot read the icon" << icon << "- shown without it";
        iconReported = true;
    }
    return {};
}

// A setting changed while the tip shows: it takes it at once, at the point it marks.
void BalloonTip::Private::relayout()
{
    if (!window || fade.fadingOut() || !visible)
        return;
    present(marked, marked ? globalRectOf(marked) : markedRect, false);
}

// Turned off: the window fades out or goes at once.
void BalloonTip::Private::takeDown()
{
    visible = false;
    showTimer.stop();
    hideTimer.stop();
    if (!window || fade.fadingOut())
        return;
    unmark();
    if (!fadeOut) {
        dropWindow();
        return;
    }
    fade.fadeOut(window);
}

void BalloonTip::Private::dropWindow()
{
    fade.stop();
    hideTimer.stop();
    unmark();
    tip = QPoint();
    if (window) {
        delete window.data();
        Q_EMIT q->hidden();
    }
}

void BalloonTip::Private::mark(QWidget *control)
{
    if (control == marked)
        return;
    unmark();
    marked = control;
    if (!control)
        return;
    // The control it points at goes or hides: the tip goes with it.
    markedGone = QObject::connect(control, &QObject::destroyed, q, [this] {
        marked = nullptr;
        takeDown();
    });
    control->installEventFilter(q);
}

void BalloonTip::Private::unmark()
{
    QObject::disconnect(markedGone);
    if (marked)
        marked->removeEventFilter(q);
    marked = nullptr;
}

BalloonTip::BalloonTip(QObject *owner) : QObject(owner), d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("BalloonTip"));
    // A tip that marks no control reads as its owner: it hears the owner's change of direction.
    if (owner && owner->isWidgetType())
        owner->installEventFilter(this);
    for (QTimer *t : {&d->showTimer, &d->hideTimer}) {
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
    }
    connect(&d->showTimer, &QTimer::timeout, this, [this] { d->appear(); });
    connect(&d->hideTimer, &QTimer::timeout, this, [this] { d->takeDown(); });
    d->fade.fadedOut = [this] { d->dropWindow(); };
    addAccessibleFactory(balloonAccessibleFactory);
}

BalloonTip::~BalloonTip()
{
    d->showTimer.stop();
    d->hideTimer.stop();
    d->fade.stop();
    d->unmark();
    // A window can only be deleted while the application object lives.
    if (QCoreApplication::instance())
        delete d->window.data();
}

bool BalloonTip::Visible() const { return d->visible; }

void BalloonTip::setVisible(bool on)
{
    if (!on) {
        d->takeDown();
        return;
    }
    d->visible = true;
    if (d->window && !d->fade.fadingOut()) {
        // Already shown: take the settings as they are now and count the hide delay afresh.
        d->showTimer.stop();
        d->appear();
        return;
    }
    d->dropWindow(); // one still fading out goes at once
    d->showTimer.start(d->showDelay);
}

bool BalloonTip::FadeIn() const { return d->fadeIn; }
void BalloonTip::setFadeIn(bool on) { d->fadeIn = on; }
bool BalloonTip::FadeOut() const { return d->fadeOut; }
void BalloonTip::setFadeOut(bool on) { d->fadeOut = on; }
double BalloonTip::VerticalOffsetFactor() const { return d->verticalOffsetFactor; }
void BalloonTip::setVerticalOffsetFactor(double factor)
{
    if (refuse(!std::isfinite(factor), "VerticalOffsetFactor", factor))
        return;
    d->verticalOffsetFactor = factor;
    d->relayout();
}
int BalloonTip::Alignment() const { return d->alignment; }
void BalloonTip::setAlignment(int placement)
{
    if (refuse(!validPlacement(placement), "Alignment", placement))
        return;
    d->alignment = placement;
    d->relayout();
}
int BalloonTip::Position() const { return d->position; }
void BalloonTip::setPosition(int placement)
{
    if (refuse(!validPlacement(placement), "Position", placement))
        return;
    d->position = placement;
    d->relayout();
}
int BalloonTip::PositionStyle() const { return d->positionStyle; }
void BalloonTip::setPositionStyle(int anchoring)
{
    if (refuse(anchoring < AtPointer || anchoring > ControlUnderPointer, "PositionStyle", anchoring))
        return;
    d->positionStyle = anchoring;
}
int BalloonTip::ShowDelay() const { return d->showDelay; }
void BalloonTip::setShowDelay(int ms)
{
    if (!refuse(ms < 0, "ShowDelay", ms))
        d->showDelay = ms;
}
int BalloonTip::HideDelay() const { return d->hideDelay; }
void BalloonTip::setHideDelay(int ms)
{
    if (!refuse(ms < 0, "HideDelay", ms))
        d->hideDelay = ms;
}
int BalloonTip::CapsLockStyle() const { return d->capsLockStyle; }
void BalloonTip::setCapsLockStyle(int style) { d->capsLockStyle = style; }
QString BalloonTip::Text() const { return d->text; }
void BalloonTip::setText(const QString &text)
{
    d->text = text;
    d->relayout();
}
QString BalloonTip::Title() const { return d->title; }
void BalloonTip::setTitle(const QString &title)
{
    d->title = title;
    d->relayout();
}
QString BalloonTip::Icon() const { return d->icon; }
void BalloonTip::setIcon(const QString &fileName)
{
    d->icon = fileName;
    d->iconReported = false;
    d->relayout();
}
bool BalloonTip::CloseButton() const { return d->closeButton; }
void BalloonTip::setCloseButton(bool on)
{
    d->closeButton = on;
    d->relayout();
}
int BalloonTip::Style() const { return d->style; }
void BalloonTip::setStyle(int shape)
{
    if (refuse(shape != Balloon && shape != Rectangle, "Style", shape))
        return;
    d->style = shape;
    d->relayout();
}
int BalloonTip::MaxWidth() const { return d->maxWidth; }
void BalloonTip::setMaxWidth(int px)
{
    if (refuse(px < 1, "MaxWidth", px))
        return;
    d->maxWidth = px;
    d->relayout();
}
void BalloonTip::setAnchor(QWidget *control)
{
    d->anchor = control;
    d->anchorGiven = control != nullptr;
}
QWidget *BalloonTip::anchor() const { return d->window && !d->fade.fadingOut() && d->marked ? d->marked.data() : d->anchor.data(); }
void BalloonTip::setPoint(const QPoint &global) { d->point = global; }
QWidget *BalloonTip::tipWindow() const { return d->window; }
QPoint BalloonTip::stemTip() const { return d->window ? d->tip : QPoint(); }
QStringList BalloonTip::shownLines() const { return d->window ? d->window->lines() : QStringList(); }

bool BalloonTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->marked && event->type() == QEvent::Hide)
        d->takeDown();
    else if (event->type() == QEvent::LayoutDirectionChange && (watched == d->marked || (!d->marked && watched == parent())))
        d->relayout();
    return QObject::eventFilter(watched, event);
}

} // namespace corvane
