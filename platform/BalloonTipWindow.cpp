/*
 * Lays out, shapes, paints and fades the balloon tip, and describes it to accessibility tools. The
 * order matters: setContent breaks the text into lines and returns the body's size, a placement is
 * worked out from that size, and setPlacement turns it into coordinates. Both write to one Face,
 * which painting and the close button read, so nothing is measured again while drawing. The fade
 * is a separate object that drives the window's opacity and reports when a fade-out has ended.
 */
#include "BalloonTipWindow_p.h"

#include "BalloonTip_p.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRegion>
#include <QToolTip>
#include <QWindow>

#include <algorithm>

namespace corvane::balloontip {

namespace {

// The look, in device-independent pixels.
constexpr int kPadX = 8, kPadY = 6; // between the outline and the content
constexpr int kCloseSize = 14, kSpacing = 4;
constexpr int kFadeInMs = 120, kFadeOutMs = 200;

// Blends channel by channel: t = 0 gives a, t = 1 gives b, and the result is opaque. White and
// black at 0.45 give a grey of 0.55.
QColor mixed(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Plain text, laid out in lines no wider than width; a word wider than that is broken.
std::unique_ptr<QTextLayout> layoutLines(const QString &source, const QFont &font, int width, QSizeF *used)
{
    QString text = source;
    // The pair goes first, or "\r\n" would become two breaks and leave an empty line. QTextLayout
    // breaks at a line separator, not at a newline, hence the last replacement.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(text, font);
    // Each line's glyphs start at the line's own left edge whatever the text's direction (an
    // Arabic line too); the window puts each line where the reading direction wants it.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    qreal y = 0, widest = 0;
    layout->beginLayout();
    // createLine returns an invalid line once the text is used up. The widest natural width is
    // kept rather than the width allowed, so a short text makes a narrow tip.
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

} // namespace

// The close button: a cross, shaded while the pointer is on it.
class CloseMark : public QWidget
{
public:
    // The face is the window's own, held by reference, so colours that setContent sets later show
    // here without being passed on.
    CloseMark(QWidget *window, const Face &face) : QWidget(window), m_face(face)
    {
        setObjectName(QStringLiteral("cmdClose"));
        // Makes Qt send the hover events on which event() repaints; without them the shading would
        // not follow the pointer.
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
        // The half pixel puts one-pixel lines on pixel centres. With a 14 pixel button r runs from
        // 0.5 to 13.5 and the cross from 4 to 10.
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
    // Accepting the press keeps it from going on to the window and brings the matching release
    // here.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The click counts on release and only inside the button, so dragging off it before
        // letting go cancels it.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clicked)
            clicked();
    }

private:
    const Face &m_face;
};

BalloonWindow::BalloonWindow(bool translucent, bool takesInput)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                           | (takesInput ? Qt::WindowFlags() : Qt::WindowTransparentForInput))
    , m_translucent(translucent)
{
    setObjectName(QStringLiteral("BalloonTipWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    setAttribute(Qt::WA_TransparentForMouseEvents, !takesInput);
    setFocusPolicy(Qt::NoFocus);
    // The button exists exactly when the window takes input; takesInput() and appear() tell the
    // two kinds apart by this pointer.
    if (takesInput)
        m_close = new CloseMark(this, m_face);
}

void BalloonWindow::setCloseHandler(std::function<void()> clicked)
{
    if (m_close)
        m_close->clicked = std::move(clicked);
}

// Fills the face with all that does not depend on the place. The rectangles and line positions are
// stale until setPlacement runs with a placement for the returned size.
QSize BalloonWindow::setContent(const BalloonContent &content)
{
    Face &face = m_face;
    const QPalette palette = QToolTip::palette();
    // The inactive colours fit a window that does not accept the focus.
    face.base = palette.color(QPalette::Inactive, QPalette::ToolTipBase);
    face.text = palette.color(QPalette::Inactive, QPalette::ToolTipText);
    face.border = mixed(face.base, face.text, 0.45);
    const QFont font = QToolTip::font();
    QFont titleFont = font;
    titleFont.setBold(true);

    // The head row: icon, title, close button; the text below.
    face.icon = content.icon;
    face.balloon = content.balloon;
    face.rightToLeft = content.rightToLeft;
    const bool hasIcon = !face.icon.isNull();
    const int width = qMax(content.maxWidth, 1);
    // What the title has to share its row with. With icon and close button that is 16 + 4 + 4 + 14
    // = 38, so at a maxWidth of 255 the title wraps at 217. The floor of 16 below keeps the
    // title's width positive when maxWidth is tiny, and the tip may then be wider than maxWidth.
    const int headExtras = (hasIcon ? kIconSize + kSpacing : 0) + (m_close ? kSpacing + kCloseSize : 0);
    QSizeF bodySize;
    face.titleSize = QSizeF();
    face.title = content.title.isEmpty() ? nullptr
                                         : layoutLines(content.title, titleFont, qMax(width - headExtras, 16), &face.titleSize);
    face.body = content.text.isEmpty() ? nullptr : layoutLines(content.text, font, width, &bodySize);
    const bool head = face.title || hasIcon || m_close;
    // The tallest part sets the row's height; setPlacement centres the others in it.
    face.headHeight =
        head ? std::max({qCeil(face.titleSize.height()), hasIcon ? kIconSize : 0, m_close ? kCloseSize : 0}) : 0;
    // Widths and heights are rounded up, as a fraction cut off would clip the last glyphs or line.
    const int headWidth = head ? headExtras + qCeil(face.titleSize.width()) : 0;
    const int contentWidth = qMax(headWidth, qCeil(bodySize.width()));
    // The gap is added only between a head and a text: a head 18 high puts the text at 22, and
    // without a head it starts at 0.
    face.bodyTop = head && face.body ? face.headHeight + kSpacing : face.headHeight;
    const int contentHeight = face.bodyTop + qCeil(bodySize.height());
    QSize size(contentWidth + 2 * kPadX, contentHeight + 2 * kPadY);
    // A short text would leave no room for a stem near a corner; the least width is 2 * 14 + 16 +
    // 8 = 52.
    if (content.balloon)
        size.setWidth(qMax(size.width(), kMinBalloonWidth));
    // Read as a tooltip: the text, or the title when there is no text.
    accessibleText = content.text.isEmpty() ? content.title : content.text;
    // Without a text the title is the name already, so the description stays empty and the title
    // is not read twice.
    accessibleTitle = content.text.isEmpty() ? QString() : content.title;
    return size;
}

namespace {
// Each line's left edge: at the box's start left to right; right to left the line's box mirrored
// in the tip's body, so it ends where the left-to-right one starts, counted from the other side.
QList<qreal> lineStarts(const QTextLayout *layout, qreal start, const QRect &body, bool rightToLeft)
{
    QList<qreal> x;
    for (int i = 0; layout && i < layout->lineCount(); ++i) {
        const qreal width = layout->lineAt(i).naturalTextWidth();
        x.append(rightToLeft ? 2 * body.x() + body.width() - start - width : start);
    }
    return x;
}

// Mirrors the box, not its picture: in a body at x 0 and 100 wide, an icon at 8 and 16 wide moves
// to 76. A null rectangle stays null, so a part that is absent gets no position.
QRect mirroredIn(const QRect &body, const QRect &r)
{
    return r.isNull() ? r : QRect(2 * body.x() + body.width() - r.x() - r.width(), r.y(), r.width(), r.height());
}
} // namespace

// Here top is the layout's top, to which each line's own y is added. A null layout gives no boxes.
QList<QRectF> BalloonWindow::lineBoxes(const QTextLayout *layout, qreal top, const QList<qreal> &x)
{
    QList<QRectF> boxes;
    for (int i = 0; layout && i < layout->lineCount() && i < x.size(); ++i) {
        const QTextLine line = layout->lineAt(i);
        boxes.append(QRectF(x.at(i), top + line.y(), line.naturalTextWidth(), line.height()));
    }
    return boxes;
}

// Needs the heights and layouts that setContent left, and may run again for the same content, as
// it only moves the finished lines.
void BalloonWindow::setPlacement(const TipPlacement &g)
{
    Face &face = m_face;
    // Laid out left to right in the body; right to left each part is then mirrored in it (the
    // body itself is the mirror image of the left-to-right one in the window).
    const QPoint origin = g.body.topLeft() + QPoint(kPadX, kPadY);
    const int inner = g.body.width() - 2 * kPadX;
    const int headHeight = face.headHeight;
    int x = origin.x();
    // Centred in the head row with whole pixels: a row 21 high puts the icon 2 below its top.
    face.iconRect = face.icon.isNull() ? QRect() : QRect(x, origin.y() + (headHeight - kIconSize) / 2, kIconSize, kIconSize);
    if (!face.icon.isNull())
        x += kIconSize + kSpacing;
    face.titleAt = QPointF(x, origin.y() + (headHeight - face.titleSize.height()) / 2);
    face.closeRect = m_close ? QRect(origin.x() + inner - kCloseSize, origin.y() + (headHeight - kCloseSize) / 2,
                                     kCloseSize, kCloseSize)
                             : QRect();
    face.bodyAt = QPointF(origin.x(), origin.y() + face.bodyTop);
    // The starting points stay left to right even when the tip is mirrored; lineStarts does the
    // mirroring line by line, because lines differ in width.
    face.titleX = lineStarts(face.title.get(), face.titleAt.x(), g.body, face.rightToLeft);
    face.bodyX = lineStarts(face.body.get(), face.bodyAt.x(), g.body, face.rightToLeft);
    if (face.rightToLeft) {
        face.iconRect = mirroredIn(g.body, face.iconRect);
        face.closeRect = mirroredIn(g.body, face.closeRect);
    }
    face.rectangle = g.body;
    face.outline = QPainterPath();
    if (face.balloon) {
        QPainterPath body;
        body.addRoundedRect(QRectF(g.body).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        QPainterPath stem;
        // The stem is merged with the body and simplified, so that no border is drawn across the
        // stem's base. For a rectangle the outline stays empty, by which paintEvent knows to draw
        // the plain body.
        stem.addPolygon(g.stem);
        stem.closeSubpath();
        face.outline = body.united(stem).simplified();
    }

    setGeometry(g.window);
    if (!m_translucent && face.balloon) {
        // The mask takes every pixel the outline's pen touches, or the border would be cut off.
        QPainterPathStroker pen;
        pen.setWidth(1.0);
        const QPainterPath covered = face.outline.united(pen.createStroke(face.outline));
        setMask(QRegion(covered.toFillPolygon().toPolygon(), Qt::WindingFill));
    } else {
        // A mask from an earlier placement would go on clipping the window.
        clearMask();
    }
    if (m_close)
        m_close->setGeometry(face.closeRect);
    // The new geometry may equal the old one, and then no repaint would come by itself.
    update();
}

// Gives the text's lines only, not the title's.
QStringList BalloonWindow::lines() const
{
    QStringList lines;
    if (!m_face.body)
        return lines;
    const QTextLayout &layout = *m_face.body;
    const QString text = layout.text();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString piece = text.mid(line.textStart(), line.textLength());
        // A wrapped line still holds the break or the spaces it ended with. A blank line becomes
        // an empty string and keeps its place in the list.
        while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace()))
            piece.chop(1);
        lines.append(piece);
    }
    return lines;
}

// One that does not take the pointer must let it through to what lies beneath, or the control
// under the tip hears the pointer leave as soon as it moves: Qt's X11 window (Qt 6.4) is made
// with the flag but takes the pointer until the flag is set again on the shown window.
void BalloonWindow::appear()
{
    show();
    // The native window exists only after show(), so this cannot be done earlier; once per window
    // is enough.
    if (m_close || m_inputPassed || !windowHandle())
        return;
    // Setting a flag that is set already changes nothing, so it is cleared first.
    windowHandle()->setFlag(Qt::WindowTransparentForInput, false);
    windowHandle()->setFlag(Qt::WindowTransparentForInput, true);
    m_inputPassed = true;
}

void BalloonWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The mask cuts at whole pixels, but the smoothed outline covers its edge pixels only in part;
    // the fill gives those a background. A translucent window leaves them see-through.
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
    // A line adds its own y to the point it is drawn at, so the same top serves every line of a
    // layout, while x differs by line.
    const auto drawLines = [&p](const QTextLayout *layout, qreal top, const QList<qreal> &x) {
        for (int i = 0; layout && i < layout->lineCount() && i < x.size(); ++i)
            layout->lineAt(i).draw(&p, QPointF(x.at(i), top));
    };
    drawLines(m_face.title.get(), m_face.titleAt.y(), m_face.titleX);
    drawLines(m_face.body.get(), m_face.bodyAt.y(), m_face.bodyX);
}

void BalloonWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange && directionChanged)
        directionChanged();
    QWidget::changeEvent(event);
}

// A click elsewhere on a tip that takes the pointer goes nowhere else.
void BalloonWindow::mousePressEvent(QMouseEvent *e) { e->accept(); }

// ---- the fade --------------------------------------------------------------------------------

BalloonFade::BalloonFade()
{
    m_animation.setPropertyName("windowOpacity");
    // The signal comes when an animation reaches its end, not when it is stopped midway, and it
    // comes after a fade-in too, so m_out tells which one ended.
    QObject::connect(&m_animation, &QAbstractAnimation::finished, &m_animation, [this] {
        if (m_out && fadedOut)
            fadedOut();
    });
}

// Leaves m_out as it is: after a fade-out, stop() has to come first, or the end of this fade would
// run fadedOut.
void BalloonFade::fadeIn(QWidget *window)
{
    window->setWindowOpacity(0.0);
    // QPropertyAnimation refuses a new target while it runs, so it is stopped before the window is
    // set.
    m_animation.stop();
    m_animation.setTargetObject(window);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(kFadeInMs);
    m_animation.start();
}

void BalloonFade::fadeOut(QWidget *window)
{
    m_out = true;
    const qreal from = window->windowOpacity();
    m_animation.stop();
    m_animation.setTargetObject(window);
    m_animation.setStartValue(from);
    m_animation.setEndValue(0.0);
    // The time shrinks with the opacity left, so the speed stays the same: from 0.5 the fade takes
    // 100 ms. At least 1 ms keeps the animation from ending inside start(), even from 0.
    m_animation.setDuration(qMax(1, qRound(kFadeOutMs * from)));
    m_animation.start();
}

// Ends a fade without running fadedOut, lets go of the window and clears m_out. The window keeps
// the opacity it has reached.
void BalloonFade::stop()
{
    m_animation.stop();
    m_animation.setTargetObject(nullptr);
    m_out = false;
}

// ---- accessibility ---------------------------------------------------------------------------

namespace {

// Reads the texts from the window at each query, so a later setContent needs no new interface. The
// cast holds because the constructor takes only a BalloonWindow.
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
    // Pressing through accessibility runs the same handler as a click, and does nothing while none
    // is set.
    void doAction(const QString &action) override
    {
        auto *w = static_cast<CloseMark *>(widget());
        if (action == pressAction() && w->clicked)
            w->clicked();
    }
};

} // namespace

// Goes by the object's type, not the key: neither class declares Q_OBJECT, so Qt's class name for
// both is that of QWidget. Null for other objects leaves them to other factories.
QAccessibleInterface *balloonAccessibleFactory(const QString &, QObject *object)
{
    if (auto *w = dynamic_cast<BalloonWindow *>(object))
        return new AccessibleBalloon(w);
    if (auto *w = dynamic_cast<CloseMark *>(object))
        return new AccessibleCloseMark(w);
    return nullptr;
}

} // namespace corvane::balloontip
