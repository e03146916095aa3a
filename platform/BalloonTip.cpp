#include "BalloonTip_p.h"

#include "BalloonTipPlacement_p.h"
#include "BalloonTipProbe_p.h"
#include "ControlItems_p.h"
#include "Logging_p.h"
#include "Pointer_p.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QVariant>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>


namespace corvane {

using namespace balloontip;

namespace {

// The look, in device-independent pixels.
constexpr int kPadX = 8, kPadY = 6;      // between the outline and the content
constexpr int kIconSize = 16, kCloseSize = 14, kSpacing = 4;
constexpr int kFadeInMs = 120, kFadeOutMs = 200;

QColor mixed(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Plain text, laid out in lines no wider than width; a word wider than that is broken.
std::unique_ptr<QTextLayout> layoutLines(const QString &source, const QFont &font, int width, QSizeF *used)
{
    QString text = source;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    qreal y = 0, widest = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout->endLayout();
    *used = QSizeF(widest, y);
    return layout;
}

QStringList linesOf(const QTextLayout &layout)
{
    QStringList lines;
    const QString text = layout.text();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString piece = text.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace()))
            piece.chop(1);
        lines.append(piece);
    }
    return lines;
}

QRect globalRectOf(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// What the window draws, in its own coordinates.
struct Face {
    QPainterPath outline;
    QRect rectangle;                        // for the rectangle shape
    QColor base, text, border;
    QPixmap icon;
    QRect iconRect, closeRect;
    std::unique_ptr<QTextLayout> title, body;
    QPointF titleAt, bodyAt;
};

// The close button: a cross, shaded while the pointer is on it.
class CloseMark : public QWidget
{
public:
    CloseMark(QWidget *window, const Face &face) : QWidget(window), m_face(face)
    {
        setObjectName(QStringLiteral("cmdClose"));
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }
    std::function<void()> clicked;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
            update();
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(mixed(m_face.base, m_face.text, 0.15));
            p.drawRoundedRect(r, 2, 2);
        }
        p.setPen(QPen(m_face.text, 1.25, Qt::SolidLine, Qt::RoundCap));
        const QRectF cross = r.adjusted(3.5, 3.5, -3.5, -3.5);
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
    }
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clicked)
            clicked();
    }

private:
    const Face &m_face;
};

class BalloonWindow : public QWidget
{
public:
    BalloonWindow(bool translucent, bool takesInput)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                               | (takesInput ? Qt::WindowFlags() : Qt::WindowTransparentForInput))
        , m_translucent(translucent)
    {
        setObjectName(QStringLiteral("BalloonTipWindow"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground, translucent);
        setAttribute(Qt::WA_TransparentForMouseEvents, !takesInput);
        setFocusPolicy(Qt::NoFocus);
        if (takesInput)
            m_close = new CloseMark(this, m_face);
    }

    bool translucent() const { return m_translucent; }
    bool takesInput() const { return m_close; }
    // Shows the window. One that does not take the pointer must let it through to what lies
    // beneath, or the control under the tip hears the pointer leave as soon as it moves: Qt's X11
    // window (Qt 6.4) is made with the flag but takes the pointer until the flag is set again on
    // the shown window.
    void appear()
    {
        show();
        if (m_close || m_inputPassed || !windowHandle())
            return;
        windowHandle()->setFlag(Qt::WindowTransparentForInput, false);
        windowHandle()->setFlag(Qt::WindowTransparentForInput, true);
        m_inputPassed = true;
    }
    Face &face() { return m_face; }
    CloseMark *closeMark() const { return m_close; }
    // After the face has changed.
    void refresh()
    {
        if (m_close)
            m_close->setGeometry(m_face.closeRect);
        update();
    }
    QString accessibleText, accessibleTitle;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!m_translucent)
            p.fillRect(rect(), m_face.base);
        p.setPen(QPen(m_face.border, 1));
        p.setBrush(m_face.base);
        if (!m_face.outline.isEmpty())
            p.drawPath(m_face.outline);
        else
            p.drawRect(QRectF(m_face.rectangle).adjusted(0.5, 0.5, -0.5, -0.5));
        if (!m_face.icon.isNull())
            p.drawPixmap(m_face.iconRect, m_face.icon);
        p.setPen(m_face.text);
        if (m_face.title)
            m_face.title->draw(&p, m_face.titleAt);
        if (m_face.body)
            m_face.body->draw(&p, m_face.bodyAt);
    }
    // A click elsewhere on a tip that takes the pointer goes nowhere else.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }

private:
    bool m_translucent;
    bool m_inputPassed = false;
    Face m_face;
    CloseMark *m_close = nullptr;
};

class AccessibleBalloon : public QAccessibleWidget
{
public:
    explicit AccessibleBalloon(BalloonWindow *w) : QAccessibleWidget(w, QAccessible::ToolTip) {}
    QString text(QAccessible::Text t) const override
    {
        const auto *w = static_cast<const BalloonWindow *>(widget());
        if (t == QAccessible::Name)
            return w->accessibleText;
        if (t == QAccessible::Description)
            return w->accessibleTitle;
        return QAccessibleWidget::text(t);
    }
};

class AccessibleCloseMark : public QAccessibleWidget
{
public:
    explicit AccessibleCloseMark(CloseMark *w) : QAccessibleWidget(w, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? BalloonTip::tr("Close") : QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        auto *w = static_cast<CloseMark *>(widget());
        if (action == pressAction() && w->clicked)
            w->clicked();
    }
};

QAccessibleInterface *balloonAccessibleFactory(const QString &, QObject *object)
{
    if (auto *w = dynamic_cast<BalloonWindow *>(object))
        return new AccessibleBalloon(w);
    if (auto *w = dynamic_cast<CloseMark *>(object))
        return new AccessibleCloseMark(w);
    return nullptr;
}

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
    void present(QWidget *control, const QRect &anchorRect, bool fresh);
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
    QPropertyAnimation fade;
    QPointer<BalloonWindow> window;
    bool fadingOut = false;
    QPointer<QWidget> marked;   // the control the shown tip points at
    QRect markedRect;           // what it marks, global (a point: one pixel)
    QMetaObject::Connection markedGone;
    QPoint tip;
    QStringList lines;
};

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
        control = Pointer::widgetAt(at);
        if (control && dynamic_cast<BalloonWindow *>(control->window()))
            control = nullptr;
        break;
    case AtPointer:
    default: at = QCursor::pos(); break;
    }
    present(control, control ? globalRectOf(control) : QRect(at, QSize(1, 1)), true);
}

void BalloonTip::Private::present(QWidget *control, const QRect &anchorRect, bool fresh)
{
    const QPoint at = pointOf(anchorRect, position);
    if (text.isEmpty() && title.isEmpty()) {
        dropWindow();
        return;
    }
    const bool balloon = style != Rectangle;
    QScreen *screen = control ? control->screen() : QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const bool hadWindow = window;
    // Translucency and taking the pointer are fixed when a window is made: a change of shape or
    // of the close button makes a new one in its place.
    const bool translucent = balloon && balloontip::translucentWindows(screen);
    if (window && (window->translucent() != translucent || window->takesInput() != closeButton))
        delete window.data();
    if (!window) {
        window = new BalloonWindow(translucent, closeButton);
        if (CloseMark *close = window->closeMark())
            close->clicked = [this] {
                // Not from inside the button's own event: the window may be deleted.
                QTimer::singleShot(0, q, [this] { q->setVisible(false); });
            };
    }
    BalloonWindow *w = window;

    Face &face = w->face();
    const QPalette palette = QToolTip::palette();
    face.base = palette.color(QPalette::Inactive, QPalette::ToolTipBase);
    face.text = palette.color(QPalette::Inactive, QPalette::ToolTipText);
    face.border = mixed(face.base, face.text, 0.45);
    const QFont font = QToolTip::font();
    QFont titleFont = font;
    titleFont.setBold(true);

    // The head row: icon, title, close button; the text below.
    const qreal dpr = screen ? screen->devicePixelRatio() : 1.0;
    face.icon = QPixmap();
    if (!icon.isEmpty()) {
        const QIcon picture(icon);
        if (!picture.availableSizes().isEmpty())
            face.icon = picture.pixmap(QSize(kIconSize, kIconSize), dpr);
        else if (!iconReported) {
            qCWarning(lcControls) << "BalloonTip: cannot read the icon" << icon << "- shown without it";
            iconReported = true;
        }
    }
    const bool hasIcon = !face.icon.isNull();
    const int width = qMax(maxWidth, 1);
    const int headExtras = (hasIcon ? kIconSize + kSpacing : 0) + (closeButton ? kSpacing + kCloseSize : 0);
    QSizeF titleSize, bodySize;
    face.title = title.isEmpty() ? nullptr : layoutLines(title, titleFont, qMax(width - headExtras, 16), &titleSize);
    face.body = text.isEmpty() ? nullptr : layoutLines(text, font, width, &bodySize);
    const bool head = face.title || hasIcon || closeButton;
    const int headHeight =
        head ? std::max({qCeil(titleSize.height()), hasIcon ? kIconSize : 0, closeButton ? kCloseSize : 0}) : 0;
    const int headWidth = head ? headExtras + qCeil(titleSize.width()) : 0;
    const int contentWidth = qMax(headWidth, qCeil(bodySize.width()));
    const int bodyTop = head && face.body ? headHeight + kSpacing : headHeight;
    const int contentHeight = bodyTop + qCeil(bodySize.height());
    QSize size(contentWidth + 2 * kPadX, contentHeight + 2 * kPadY);
    if (balloon)
        size.setWidth(qMax(size.width(), kMinBalloonWidth));

    const QRect area = screen ? screen->availableGeometry() : QRect(at - QPoint(10000, 10000), QSize(20000, 20000));
    const TipPlacement g = placeTip({anchorRect, position, alignment, verticalOffsetFactor, balloon, size, area});

    const QPoint origin = g.body.topLeft() + QPoint(kPadX, kPadY);
    const int inner = g.body.width() - 2 * kPadX;
    int x = origin.x();
    face.iconRect = hasIcon ? QRect(x, origin.y() + (headHeight - kIconSize) / 2, kIconSize, kIconSize) : QRect();
    if (hasIcon)
        x += kIconSize + kSpacing;
    face.titleAt = QPointF(x, origin.y() + (headHeight - titleSize.height()) / 2);
    face.closeRect = closeButton ? QRect(origin.x() + inner - kCloseSize, origin.y() + (headHeight - kCloseSize) / 2,
                                         kCloseSize, kCloseSize)
                                 : QRect();
    face.bodyAt = QPointF(origin.x(), origin.y() + bodyTop);
    face.rectangle = g.body;
    face.outline = QPainterPath();
    if (balloon) {
        QPainterPath body;
        body.addRoundedRect(QRectF(g.body).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        QPainterPath stem;
        stem.addPolygon(g.stem);
        stem.closeSubpath();
        face.outline = body.united(stem).simplified();
    }
    // Read as a tooltip: the text, or the title when there is no text.
    w->accessibleText = text.isEmpty() ? title : text;
    w->accessibleTitle = text.isEmpty() ? QString() : title;
    lines = face.body ? linesOf(*face.body) : QStringList();
    tip = g.tip;
    markedRect = anchorRect;

    w->setGeometry(g.window);
    if (!w->translucent() && balloon) {
        // The mask takes every pixel the outline's pen touches, or the border would be cut off.
        QPainterPathStroker pen;
        pen.setWidth(1.0);
        const QPainterPath covered = face.outline.united(pen.createStroke(face.outline));
        w->setMask(QRegion(covered.toFillPolygon().toPolygon(), Qt::WindingFill));
    } else {
        w->clearMask();
    }
    mark(control);

    const bool appearing = !hadWindow;
    if (appearing && fadeIn) {
        w->setWindowOpacity(0.0);
        fade.stop();
        fade.setTargetObject(w);
        fade.setStartValue(0.0);
        fade.setEndValue(1.0);
        fade.setDuration(kFadeInMs);
        fade.start();
    }
    w->refresh();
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

// A setting changed while the tip shows: it takes it at once, at the point it marks.
void BalloonTip::Private::relayout()
{
    if (!window || fadingOut || !visible)
        return;
    present(marked, marked ? globalRectOf(marked) : markedRect, false);
}

// Turned off: the window fades out or goes at once.
void BalloonTip::Private::takeDown()
{
    visible = false;
    showTimer.stop();
    hideTimer.stop();
    if (!window || fadingOut)
        return;
    unmark();
    if (!fadeOut) {
        dropWindow();
        return;
    }
    fadingOut = true;
    const qreal from = window->windowOpacity();
    fade.stop();
    fade.setTargetObject(window.data());
    fade.setStartValue(from);
    fade.setEndValue(0.0);
    fade.setDuration(qMax(1, qRound(kFadeOutMs * from)));
    fade.start();
}

void BalloonTip::Private::dropWindow()
{
    fade.stop();
    fade.setTargetObject(nullptr);
    fadingOut = false;
    hideTimer.stop();
    unmark();
    lines.clear();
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
    for (QTimer *t : {&d->showTimer, &d->hideTimer}) {
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
    }
    connect(&d->showTimer, &QTimer::timeout, this, [this] { d->appear(); });
    connect(&d->hideTimer, &QTimer::timeout, this, [this] { d->takeDown(); });
    d->fade.setPropertyName("windowOpacity");
    connect(&d->fade, &QAbstractAnimation::finished, this, [this] {
        if (d->fadingOut)
            d->dropWindow();
    });
    addAccessibleFactory(balloonAccessibleFactory);
}

BalloonTip::~BalloonTip()
{
    d->showTimer.stop();
    d->hideTimer.stop();
    d->fade.stop();
    d->fade.setTargetObject(nullptr);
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
    if (d->window && !d->fadingOut) {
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
QWidget *BalloonTip::anchor() const { return d->window && !d->fadingOut && d->marked ? d->marked.data() : d->anchor.data(); }
void BalloonTip::setPoint(const QPoint &global) { d->point = global; }
QWidget *BalloonTip::tipWindow() const { return d->window; }
QPoint BalloonTip::stemTip() const { return d->window ? d->tip : QPoint(); }
QStringList BalloonTip::shownLines() const { return d->window ? d->lines : QStringList(); }

bool BalloonTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->marked && event->type() == QEvent::Hide)
        d->takeDown();
    return QObject::eventFilter(watched, event);
}

} // namespace corvane
