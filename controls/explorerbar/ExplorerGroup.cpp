#include "ExplorerBar.h"

#include "ExplorerBar_p.h"
#include "platform/Anchoring_p.h"
#include "platform/Colour.h"
#include "platform/Frame_p.h"
#include "platform/HitArea_p.h"
#include "platform/Initialisation.h"
#include "platform/LineWidget_p.h"
#include "platform/PictureWidget.h"
#include "platform/PictureCache_p.h"
#include "platform/Pointer_p.h"
#include "platform/StartUp_p.h"
#include "platform/UpdateBatch_p.h"
#include "theme/ThemeKeyIds_p.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>

#include <cmath>
#include <unordered_map>
#include <utility>

namespace corvane {

ExplorerGroupHost::~ExplorerGroupHost() = default;

namespace {
// Design-time layout of a group 200 pixels wide: the header is the whole 37-pixel band that the
// theme's header pictures cover, the content area lies under it, and the group's last 8 pixels
// are the gap to the next group.
constexpr int kDesignWidth = 200;
constexpr int kDesignHeight = 120;
// The header is exactly as high as a collapsed group, so collapsing leaves the header alone in
// view.
constexpr int kHeader = ExplorerGroup::CollapsedHeight;
constexpr int kGap = 8;
constexpr int kIcon = 24;
constexpr int kIconLeft = 6;
// 6 + 24 + 6 = 36: the icon with the same margin on both sides.
constexpr int kCaptionLeft = kIconLeft + kIcon + 6;
constexpr int kChevron = 36; // the round button drawn at the header pictures' right end

QFont captionFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

// The caption. It paints its text in the colour its group gives it, and takes that colour into
// its palette only when someone reads the label (ExplorerGroup::lblTitle()): a palette set on
// every caption at a theme switch costs a good part of the switch.
class CaptionLabel : public QLabel
{
public:
    using QLabel::QLabel;

    void setColour(int bgr)
    {
        if (bgr == m_colour && !m_owed && palette().color(QPalette::WindowText) == toQColor(bgr))
            return;
        m_colour = bgr;
        m_owed = true;
        update();
    }
    // Brings the palette in step with the colour painted.
    void settle()
    {
        if (std::exchange(m_owed, false))
            setTextColour(this, m_colour);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Plain text in no frame, as the group makes it: drawn here as QLabel draws it. Anything
        // else is left to QLabel with the palette brought in step.
        const bool plain = !m_owed ? false
                                   : pixmap().isNull() && !movie() && !buddy() && frameWidth() == 0
                && textFormat() != Qt::RichText && !(textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))
                && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
                && !testAttribute(Qt::WA_StyleSheet);
        if (!plain) {
            settle();
            QLabel::paintEvent(event);
            return;
        }
        QPainter p(this);
        const int m = margin();
        QRect r = contentsRect().adjusted(m, m, -m, -m);
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (const int in = indent(); in > 0) {
            if (align & Qt::AlignLeft)
                r.setLeft(r.left() + in);
            if (align & Qt::AlignRight)
                r.setRight(r.right() - in);
            if (align & Qt::AlignTop)
                r.setTop(r.top() + in);
            if (align & Qt::AlignBottom)
                r.setBottom(r.bottom() - in);
        }
        const int flags = int(align) | (wordWrap() ? int(Qt::TextWordWrap) : 0)
            | (isRightToLeft() ? int(Qt::TextForceRightToLeft) : int(Qt::TextForceLeftToRight));
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, toQColor(m_colour));
        style()->drawItemText(&p, r, flags, pal, isEnabled(), text(), foregroundRole());
    }

private:
    int m_colour = 0;
    bool m_owed = false;
};

// The header picture, handed out: its art has a direction (the round button at its end), so a
// right-to-left group shows it mirrored.
class HeaderPicture : public PictureWidget
{
public:
    using PictureWidget::PictureWidget;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!isRightToLeft() || Stretch() != Fill) {
            PictureWidget::paintEvent(event);
            return;
        }
        const QPixmap pm = PictureCache::pixmap(Picture(), devicePixelRatioF());
        if (pm.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(width(), 0);
        p.scale(-1, 1);
        p.drawPixmap(QRectF(rect()), pm, QRectF(pm.rect()));
    }
};
} // namespace

// The purely visual parts of a group, bottom to top as they stack. The group draws them itself,
// from their place and look kept here, until an accessor hands one out: then the part becomes a
// child widget, stacked where it stands, and draws itself from then on.
enum Part { Background, BottomBorder, LeftBorder, RightBorder, Title, Icon, PartCount };

struct ExplorerGroup::Private {
    int state = 0;
    int type = 0;
    int initialHeight = 0;
    QString collapseHighlighted, collapseNotHighlighted, expandHighlighted, expandNotHighlighted;
    int highlightColour = 0;
    int notHighlightColour = 0;
    bool highlighted = false;
    int layoutWidth = kDesignWidth; // the width the children's widths were made for
    bool mirrored = false; // the children stand right-to-left
    QMetaObject::Connection focusConnection;
    bool focusScrollPending = false; // the focus entered; the scroll waits for the next turn
    // A theme switch reached the group while it was out of view: it takes the theme when it comes
    // into view, is painted, or one of its themed values or parts is read or set.
    bool themeOwed = false;
    // Out of view, the group's updates are off (setUpdatesEnabled(false), which covers its
    // children): Qt would otherwise take every repaint asked of it (each of its widgets asks at a
    // palette change) into its list of dirty widgets, and weigh each one against all the bar's
    // children when it paints, which made a switch with hundreds of groups grow as their square.
    bool updatesHeld = false;

    // Each visual part: its widget once handed out, else its place and visibility.
    QWidget *part[PartCount] = {};
    QRect partRect[PartCount];
    bool partHidden[PartCount] = {};
    // The look of the parts the group draws. The icon has no picture until it is handed out.
    QString backgroundPicture, titlePicture;
    int borderColour = 0;
    QPixmap backgroundPixmap, titlePixmap; // fetched at a paint, at the device's pixel ratio
    QPixmap titleMirrored; // titlePixmap mirrored, for a right-to-left group
    qint64 titleMirroredOf = 0;
    qreal backgroundRatio = 0, titleRatio = 0;
    QSize backgroundSize; // the size the background was scaled to

    Container *cntUserControls = nullptr;
    FocusHolder *cmdFocus = nullptr;
    CaptionLabel *lblTitle = nullptr;
    // Created last and so on top of the header: it gets the pointer over the caption, icon and
    // focus holder alike.
    HitArea *shpMouseHandler = nullptr;

    ExplorerGroup *q;

    explicit Private(ExplorerGroup *group) : q(group) {}
    QRect geometry(Part p) const { return part[p] ? part[p]->geometry() : partRect[p]; }
    // The part's widget, made now if it has none yet.
    QWidget *handOut(Part p);
    // What the widget's setters would do; on a part the group draws, they repaint its place.
    void setPartGeometry(Part p, const QRect &r);
    void setPartVisible(Part p, bool visible);
    void setPartPicture(Part p, const QString &fileName);
    void updatePart(Part p);
    // Mirrors every child and part about the width they were made for, once the direction has
    // changed.
    void followDirection();
    // Holds the updates while the group is out of view, gives them back when it comes into view
    // (which repaints it). Updates the application turned off stay its own.
    void holdUpdates(bool hold);
};

namespace {
// Whether the group shows on its parent now.
bool inView(const ExplorerGroup *g)
{
    const QWidget *p = g->parentWidget();
    return g->isVisible() && (!p || g->geometry().intersects(p->rect()));
}

// Whether the group is shown on a parent but outside its rectangle.
bool outOfView(const ExplorerGroup *g)
{
    const QWidget *p = g->parentWidget();
    return g->isVisible() && p && !g->geometry().intersects(p->rect());
}

// Where a picture drawn stretched over target (mirrored or not) covers what lies under it: the
// target without the pixels of the picture that are not fully opaque, widened by a pixel where
// the picture is scaled (smooth scaling blends the neighbours in). Remembered per picture, size
// and side.
QRegion opaqueOf(const QPixmap &pm, const QRect &target, bool mirrored)
{
    if (pm.isNull() || target.isEmpty())
        return {};
    if (!pm.hasAlphaChannel())
        return target;
    struct Key {
        qint64 pixmap;
        QSize size;
        bool mirrored;
        bool operator==(const Key &o) const { return pixmap == o.pixmap && size == o.size && mirrored == o.mirrored; }
    };
    struct KeyHash {
        size_t operator()(const Key &k) const noexcept
        {
            return qHashMulti(0, k.pixmap, k.size.width(), k.size.height(), k.mirrored);
        }
    };
    static std::unordered_map<Key, QRegion, KeyHash> remembered;
    const Key key{pm.cacheKey(), target.size(), mirrored};
    if (auto it = remembered.find(key); it != remembered.end())
        return it->second.translated(target.topLeft());
    if (remembered.size() > 256)
        remembered.clear();
    const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    const int w = target.width(), h = target.height();
    const double sx = double(w) / image.width(), sy = double(h) / image.height();
    const bool scaled = qRound(w * pm.devicePixelRatio()) != image.width() || qRound(h * pm.devicePixelRatio()) != image.height();
    const int grow = scaled ? 1 : 0;
    QRegion seeThrough;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (qAlpha(line[x]) == 255) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < image.width() && qAlpha(line[x]) != 255)
                ++x;
            const int left = int(std::floor(from * sx)) - grow, right = int(std::ceil(x * sx)) + grow;
            const int top = int(std::floor(y * sy)) - grow, bottom = int(std::ceil((y + 1) * sy)) + grow;
            QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
            if (mirrored)
                r.moveLeft(w - r.x() - r.width());
            seeThrough += r;
        }
    }
    const QRegion opaque = QRegion(0, 0, w, h) - seeThrough;
    remembered.emplace(key, opaque);
    return opaque.translated(target.topLeft());
}
} // namespace

void ExplorerGroup::Private::holdUpdates(bool hold)
{
    if (hold == updatesHeld)
        return;
    if (hold) {
        if (!q->updatesEnabled())
            return; // turned off by the application
        updatesHeld = true;
        q->setUpdatesEnabled(false);
    } else {
        updatesHeld = false;
        if (!q->updatesEnabled())
            q->setUpdatesEnabled(true);
    }
}

QRegion ExplorerGroup::opaqueArea() const
{
    // The parts the group draws itself, as they were last painted; a part not painted yet, or
    // handed out as a widget, counts as see-through.
    QRegion r;
    if (d->themeOwed || !isVisible())
        return r;
    const qreal ratio = devicePixelRatioF();
    if (!d->part[Title] && !d->partHidden[Title] && d->titleRatio == ratio)
        r += opaqueOf(d->titlePixmap, d->partRect[Title], d->mirrored);
    if (!d->part[Background] && !d->partHidden[Background] && d->backgroundRatio == ratio
        && d->backgroundSize == d->partRect[Background].size())
        r += opaqueOf(d->backgroundPixmap, d->partRect[Background], false);
    if (!d->part[BottomBorder] && !d->partHidden[BottomBorder])
        r += d->partRect[BottomBorder];
    return r;
}

ExplorerGroup::ExplorerGroup(QWidget *parent) : Container(parent), d(new Private(this))
{
    installExplorerBarAccessibility();
    setBorderWidth(0);
    setObjectName(QStringLiteral("ExplorerGroup"));
    resize(kDesignWidth, kDesignHeight);

    // Creation order is the stacking order, bottom to top (the visual parts, drawn by the group
    // until handed out, stand below cntUserControls and the icon below shpMouseHandler).
    d->cntUserControls = new Container(this);
    d->cmdFocus = new FocusHolder(this);
    d->lblTitle = new CaptionLabel(tr("Label1"), this);
    d->shpMouseHandler = new HitArea(this);

    d->cntUserControls->setObjectName(QStringLiteral("cntUserControls"));
    d->cmdFocus->setObjectName(QStringLiteral("cmdFocus"));
    d->cmdFocus->setAccessibleName(tr("Command1"));
    d->lblTitle->setObjectName(QStringLiteral("lblTitle"));
    d->shpMouseHandler->setObjectName(QStringLiteral("shpMouseHandler"));
    markStartsUpOnShow(this);

    const int w = kDesignWidth;
    d->partRect[Title] = QRect(0, 0, w, kHeader);
    d->cmdFocus->setGeometry(2, 2, w - 4, kHeader - 4);
    d->partRect[Icon] = QRect(kIconLeft, (kHeader - kIcon) / 2, kIcon, kIcon);
    d->lblTitle->setGeometry(kCaptionLeft, 0, w - kCaptionLeft - kChevron, kHeader);
    d->lblTitle->setFont(captionFont());
    d->lblTitle->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    d->shpMouseHandler->setGeometry(0, 0, w, kHeader);
    d->shpMouseHandler->setCursor(Qt::PointingHandCursor);
    d->partRect[Background] = QRect(0, kHeader, w, 0);
    d->cntUserControls->setGeometry(1, kHeader, w - 2, 0);
    d->partRect[LeftBorder] = QRect(0, kHeader, 1, 0);
    d->partRect[RightBorder] = QRect(w - 1, kHeader, 1, 0);
    d->partRect[BottomBorder] = QRect(0, kHeader, w, 1);
    layoutContent();
    d->followDirection();
    installEventFilter(this); // hears its own change of direction

    connect(d->shpMouseHandler, &HitArea::entered, this, [this] { HighlightHeader(true); });
    connect(d->shpMouseHandler, &HitArea::left, this, [this] { HighlightHeader(false); });
    connect(d->shpMouseHandler, &HitArea::clicked, this, &ExplorerGroup::Clicked);
    d->cmdFocus->installEventFilter(this);
    // Qt tells no widget that the focus entered it from outside: the application's focus change
    // tells, with the widget that had it before.
    d->focusConnection = connect(qApp, &QApplication::focusChanged, this, &ExplorerGroup::onFocusChanged);
}

ExplorerGroup::~ExplorerGroup()
{
    // Deleting the children can move the focus, and the focus change must not reach a half
    // destroyed group.
    disconnect(d->focusConnection);
    d->cmdFocus->removeEventFilter(this);
    // The children go while the group's data still exists. Direct children are enough, since each
    // deletes its own descendants.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

int ExplorerGroup::State() const { return d->state; }
void ExplorerGroup::setState(int state)
{
    if (state == d->state)
        return;
    const bool wasExpanded = isExpanded();
    d->state = state;
    const QPointer<ExplorerGroup> self(this);
    Q_EMIT stateChanged(state);
    if (self && isExpanded() != wasExpanded)
        Q_EMIT expandedChanged(isExpanded());
}
bool ExplorerGroup::isExpanded() const { return d->state == 0; }
void ExplorerGroup::setExpanded(bool expanded)
{
    if (!isInitialised(this)) {
        setState(expanded ? 0 : 1);
        return;
    }
    if (expanded)
        Expand();
    else
        Collapse();
}
int ExplorerGroup::Type() const { return d->type; }
void ExplorerGroup::setType(int type)
{
    settleTheme(); // what the last switch owed is of the type it met
    if (type == d->type)
        return;
    d->type = type;
    Q_EMIT typeChanged(type);
}
int ExplorerGroup::InitialHeight() const { return d->initialHeight; }
void ExplorerGroup::setInitialHeight(int height)
{
    if (height == d->initialHeight)
        return;
    d->initialHeight = height;
    Q_EMIT initialHeightChanged(height);
}
QString ExplorerGroup::ImgCollapseHighlighted() const
{
    settleTheme();
    return d->collapseHighlighted;
}
void ExplorerGroup::setImgCollapseHighlighted(const QString &f)
{
    settleTheme();
    if (f == d->collapseHighlighted)
        return;
    d->collapseHighlighted = f;
    Q_EMIT imgCollapseHighlightedChanged(f);
}
QString ExplorerGroup::ImgCollapseNotHighlighted() const
{
    settleTheme();
    return d->collapseNotHighlighted;
}
void ExplorerGroup::setImgCollapseNotHighlighted(const QString &f)
{
    settleTheme();
    if (f == d->collapseNotHighlighted)
        return;
    d->collapseNotHighlighted = f;
    Q_EMIT imgCollapseNotHighlightedChanged(f);
}
QString ExplorerGroup::ImgExpandHighlighted() const
{
    settleTheme();
    return d->expandHighlighted;
}
void ExplorerGroup::setImgExpandHighlighted(const QString &f)
{
    settleTheme();
    if (f == d->expandHighlighted)
        return;
    d->expandHighlighted = f;
    Q_EMIT imgExpandHighlightedChanged(f);
}
QString ExplorerGroup::ImgExpandNotHighlighted() const
{
    settleTheme();
    return d->expandNotHighlighted;
}
void ExplorerGroup::setImgExpandNotHighlighted(const QString &f)
{
    settleTheme();
    if (f == d->expandNotHighlighted)
        return;
    d->expandNotHighlighted = f;
    Q_EMIT imgExpandNotHighlightedChanged(f);
}
int ExplorerGroup::lblHighlight() const
{
    settleTheme();
    return d->highlightColour;
}
void ExplorerGroup::setLblHighlight(int colour)
{
    settleTheme();
    if (colour == d->highlightColour)
        return;
    d->highlightColour = colour;
    Q_EMIT lblHighlightChanged(colour);
    Q_EMIT lblHighlightQColorChanged(toQColor(colour));
}
int ExplorerGroup::lblNotHighlight() const
{
    settleTheme();
    return d->notHighlightColour;
}
void ExplorerGroup::setLblNotHighlight(int colour)
{
    settleTheme();
    if (colour == d->notHighlightColour)
        return;
    d->notHighlightColour = colour;
    Q_EMIT lblNotHighlightChanged(colour);
    Q_EMIT lblNotHighlightQColorChanged(toQColor(colour));
}
QColor ExplorerGroup::lblHighlightQColor() const { return toQColor(lblHighlight()); }
void ExplorerGroup::setLblHighlightQColor(const QColor &colour)
{
    if (colour.isValid())
        setLblHighlight(fromQColor(colour));
}
QColor ExplorerGroup::lblNotHighlightQColor() const { return toQColor(lblNotHighlight()); }
void ExplorerGroup::setLblNotHighlightQColor(const QColor &colour)
{
    if (colour.isValid())
        setLblNotHighlight(fromQColor(colour));
}
bool ExplorerGroup::isHighlighted() const
{
    settleTheme();
    return d->highlighted;
}

// The parts that wear the theme are handed out in the current theme.
PictureWidget *ExplorerGroup::imgBackground() const
{
    settleTheme();
    return static_cast<PictureWidget *>(d->handOut(Background));
}
QWidget *ExplorerGroup::linBottomBorder() const
{
    settleTheme();
    return d->handOut(BottomBorder);
}
QWidget *ExplorerGroup::linLeftBorder() const
{
    settleTheme();
    return d->handOut(LeftBorder);
}
QWidget *ExplorerGroup::linRightBorder() const
{
    settleTheme();
    return d->handOut(RightBorder);
}
Container *ExplorerGroup::cntUserControls() const { return d->cntUserControls; }
PictureWidget *ExplorerGroup::imgTitle() const
{
    settleTheme();
    return static_cast<PictureWidget *>(d->handOut(Title));
}
QWidget *ExplorerGroup::cmdFocus() const
{
    settleTheme();
    return d->cmdFocus;
}
QLabel *ExplorerGroup::lblTitle() const
{
    settleTheme();
    d->lblTitle->settle();
    return d->lblTitle;
}
PictureWidget *ExplorerGroup::imgPicture() const { return static_cast<PictureWidget *>(d->handOut(Icon)); }
QWidget *ExplorerGroup::shpMouseHandler() const { return d->shpMouseHandler; }

// ---- the visual parts ----

QWidget *ExplorerGroup::Private::handOut(Part p)
{
    if (part[p])
        return part[p];
    // The lines lie on the background's edges: they become widgets with it, to stay above it.
    if (p == Background)
        for (Part line : {BottomBorder, LeftBorder, RightBorder})
            handOut(line);
    QWidget *w = nullptr;
    QWidget *under = nullptr; // what the part stands under
    switch (p) {
    case Background:
    case Title:
    case Icon: {
        auto *picture = p == Title ? new HeaderPicture(q, PictureWidget::Fill) : new PictureWidget(q, PictureWidget::Fill);
        if (p == Background)
            picture->setPicture(backgroundPicture);
        else if (p == Title)
            picture->setPicture(titlePicture);
        w = picture;
        under = p == Background ? part[BottomBorder] : p == Title ? static_cast<QWidget *>(cmdFocus)
                                                                     : static_cast<QWidget *>(shpMouseHandler);
        break;
    }
    default: {
        auto *line = new LineWidget(q);
        line->setBorderColor(borderColour);
        w = line;
        for (int above = p + 1; above <= RightBorder && !under; ++above)
            under = part[above];
        if (!under)
            under = cntUserControls;
        break;
    }
    }
    static const char *const names[] = {"imgBackground", "linBottomBorder", "linLeftBorder", "linRightBorder", "imgTitle", "imgPicture"};
    w->setObjectName(QLatin1String(names[p]));
    w->setGeometry(partRect[p]);
    w->stackUnder(under);
    w->setVisible(!partHidden[p]);
    part[p] = w;
    // The group no longer draws the part (the widget draws the same) and lets go of its picture.
    if (p == Background)
        backgroundPixmap = QPixmap();
    else if (p == Title)
        titlePixmap = titleMirrored = QPixmap();
    return w;
}

void ExplorerGroup::Private::updatePart(Part p)
{
    const QRect r = geometry(p);
    if (UpdateBatch::isOpen())
        UpdateBatch::update(q);
    else if (!r.isEmpty())
        q->update(r);
}

void ExplorerGroup::Private::setPartGeometry(Part p, const QRect &r)
{
    if (part[p]) {
        part[p]->setGeometry(r);
        return;
    }
    if (r == partRect[p])
        return;
    if (!partHidden[p]) {
        updatePart(p); // where it was
        partRect[p] = r;
        updatePart(p);
    } else {
        partRect[p] = r;
    }
}

void ExplorerGroup::Private::setPartVisible(Part p, bool visible)
{
    if (part[p]) {
        part[p]->setVisible(visible);
        return;
    }
    if (partHidden[p] == !visible)
        return;
    partHidden[p] = !visible;
    updatePart(p);
}

void ExplorerGroup::Private::setPartPicture(Part p, const QString &fileName)
{
    if (part[p]) {
        static_cast<PictureWidget *>(part[p])->setPicture(fileName);
        return;
    }
    // As a picture widget does: a new name lets go of the old picture, and the picture is
    // fetched again at the next paint.
    QString &name = p == Background ? backgroundPicture : titlePicture;
    if (name != fileName) {
        (p == Background ? backgroundPixmap : titlePixmap) = QPixmap();
        if (p == Title)
            titleMirrored = QPixmap();
    }
    name = fileName;
    (p == Background ? backgroundRatio : titleRatio) = 0;
    if (!partHidden[p])
        updatePart(p);
}

void ExplorerGroup::Private::followDirection()
{
    if (q->isRightToLeft() == mirrored)
        return;
    mirrored = !mirrored;
    const int w = layoutWidth;
    const auto flip = [w](const QRect &r) { return QRect(w - r.x() - r.width(), r.y(), r.width(), r.height()); };
    for (QWidget *child : {static_cast<QWidget *>(cntUserControls), static_cast<QWidget *>(cmdFocus),
                           static_cast<QWidget *>(lblTitle), static_cast<QWidget *>(shpMouseHandler)})
        child->setGeometry(flip(child->geometry()));
    for (int p = 0; p < PartCount; ++p)
        setPartGeometry(Part(p), flip(geometry(Part(p))));
    // The header picture is drawn the other way round also where it did not move.
    updatePart(Title);
}

// Null when the parent does not implement the host interface. The group then still toggles, and
// callers skip repositioning and scrolling.
ExplorerGroupHost *ExplorerGroup::host() const { return dynamic_cast<ExplorerGroupHost *>(parentWidget()); }

bool ExplorerGroup::Init()
{
    setInitialHeight(height());
    if (!d->part[Icon] || static_cast<PictureWidget *>(d->part[Icon])->Picture().isEmpty()) {
        const int w = d->geometry(Icon).width();
        d->setPartVisible(Icon, false);
        // The caption takes the icon's place, at its leading side.
        const QRect r = d->lblTitle->geometry();
        d->lblTitle->setGeometry(d->mirrored ? r.x() : r.x() - w, r.y(), r.width() + w, r.height());
    }
    d->lblTitle->setAttribute(Qt::WA_TranslucentBackground);
    d->lblTitle->setAutoFillBackground(false);
    d->cntUserControls->setBorderWidth(0);
    d->cntUserControls->setTransparent(true);
    // The designed size may not have reached the children yet (a hidden group's resize waits).
    layoutContent();
    if (d->state == 1)
        Collapse();
    InitThemedControl();
    return true;
}

void ExplorerGroup::Expand()
{
    const bool changed = d->state != 0;
    d->state = 0;
    resizeNow(this, width(), d->initialHeight);
    const QPointer<ExplorerGroup> self(this);
    if (ExplorerGroupHost *h = host())
        h->Reposition(true);
    if (!self)
        return;
    d->cntUserControls->show();
    redrawHeader();
    notifyExplorerGroupToggled(d->cmdFocus);
    if (changed && d->state == 0) {
        Q_EMIT stateChanged(0);
        if (self && d->state == 0)
            Q_EMIT expandedChanged(true);
    }
}

void ExplorerGroup::Collapse()
{
    const bool changed = d->state != 1;
    d->state = 1;
    resizeNow(this, width(), CollapsedHeight);
    const QPointer<ExplorerGroup> self(this);
    if (ExplorerGroupHost *h = host())
        h->Reposition(true);
    if (!self)
        return;
    d->cntUserControls->hide();
    redrawHeader();
    notifyExplorerGroupToggled(d->cmdFocus);
    if (changed && d->state == 1) {
        Q_EMIT stateChanged(1);
        if (self && d->state == 1)
            Q_EMIT expandedChanged(false);
    }
}

void ExplorerGroup::Clicked()
{
    const QPointer<ExplorerGroup> self(this);
    if (d->state == 0)
        Collapse();
    else
        Expand();
    if (!self)
        return;
    d->cmdFocus->setFocus(Qt::OtherFocusReason);
    if (!self)
        return;
    // This scroll also serves a focus that the click brought in from outside.
    d->focusScrollPending = false;
    if (ExplorerGroupHost *h = host())
        h->Scroll(y(), height());
    if (!self)
        return;
    // The scroll may have moved the header away from the pointer.
    redrawHeader();
}

void ExplorerGroup::showEvent(QShowEvent *event)
{
    Container::showEvent(event);
    startUpOnShow(this);
    settleThemeIfInView();
}

void ExplorerGroup::moveEvent(QMoveEvent *event)
{
    Container::moveEvent(event);
    settleThemeIfInView(); // scrolled into view
}

void ExplorerGroup::paintEvent(QPaintEvent *event)
{
    // Whatever brought the group into view (its parent grew, say), it is painted in the theme,
    // and its repaints count again.
    settleTheme();
    if (d->updatesHeld && !outOfView(this))
        d->holdUpdates(false);
    Container::paintEvent(event);
    // The visual parts not handed out, bottom to top, as their widgets would draw them.
    const QRect dirty = event->rect();
    const auto shows = [&](Part p) {
        return !d->part[p] && !d->partHidden[p] && !d->partRect[p].isEmpty() && d->partRect[p].intersects(dirty);
    };
    const auto picture = [this](QPixmap &pm, qreal &ratio, const QString &name) -> const QPixmap & {
        const qreal now = devicePixelRatioF();
        if (ratio != now) {
            pm = PictureCache::pixmap(name, now);
            ratio = now;
        }
        return pm;
    };
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (shows(Background)) {
        // Stretched to the group's height: scaled once per size by the picture cache, so that a
        // paint only copies it (scaling at every paint cost a quarter of a scroll step).
        const qreal now = devicePixelRatioF();
        const QSize size = d->partRect[Background].size();
        if (d->backgroundRatio != now || d->backgroundSize != size) {
            d->backgroundPixmap = PictureCache::scaled(d->backgroundPicture, size, now);
            d->backgroundRatio = now;
            d->backgroundSize = size;
        }
        const QPixmap &pm = d->backgroundPixmap;
        if (!pm.isNull())
            p.drawPixmap(QRectF(d->partRect[Background]), pm, QRectF(pm.rect()));
    }
    for (Part line : {BottomBorder, LeftBorder, RightBorder}) {
        if (!shows(line))
            continue;
        const QRect &r = d->partRect[line];
        paintLine(p, r.width() >= r.height() ? QRect(r.topLeft(), QSize(r.width(), 1)) : QRect(r.topLeft(), QSize(1, r.height())),
                  toQColor(d->borderColour));
    }
    if (shows(Title)) {
        const QPixmap &pm = picture(d->titlePixmap, d->titleRatio, d->titlePicture);
        if (!pm.isNull()) {
            const QRectF r(d->partRect[Title]);
            if (d->mirrored) {
                // The art's round button goes to the left edge: drawn from a mirrored copy, which
                // gives the same pixels whatever part of the header is painted (a mirroring
                // transform rounds the blended edges by the clip it meets).
                if (d->titleMirroredOf != pm.cacheKey()) {
                    d->titleMirrored = QPixmap::fromImage(pm.toImage().mirrored(true, false));
                    d->titleMirrored.setDevicePixelRatio(pm.devicePixelRatio());
                    d->titleMirroredOf = pm.cacheKey();
                }
                p.drawPixmap(r, d->titleMirrored, QRectF(d->titleMirrored.rect()));
            } else {
                p.drawPixmap(r, pm, QRectF(pm.rect()));
            }
        }
    }
}

// Asks where the pointer really is. The entered and left signals alone are not enough, because the
// header can move under a pointer that stays still.
bool ExplorerGroup::pointerOverHeader() const
{
    return Pointer::widgetAt(QCursor::pos()) == d->shpMouseHandler;
}

void ExplorerGroup::redrawHeader() { HighlightHeader(pointerOverHeader()); }

void ExplorerGroup::HighlightHeader(bool highlight)
{
    settleTheme();
    const bool changed = highlight != d->highlighted;
    d->highlighted = highlight;
    d->lblTitle->setColour(highlight ? d->highlightColour : d->notHighlightColour);
    if (d->state == 0)
        d->setPartPicture(Title, highlight ? d->collapseHighlighted : d->collapseNotHighlighted);
    else
        d->setPartPicture(Title, highlight ? d->expandHighlighted : d->expandNotHighlighted);
    d->cmdFocus->refresh();
    if (changed)
        Q_EMIT highlightedChanged(highlight);
}

void ExplorerGroup::ChangeTheme()
{
    // Out of view the group only notes the switch: with hundreds of groups the switch would
    // otherwise cost many times the repaint.
    d->themeOwed = !inView(this);
    d->holdUpdates(outOfView(this));
    if (!d->themeOwed)
        applyTheme();
}

void ExplorerGroup::settleTheme() const
{
    if (d->themeOwed)
        const_cast<ExplorerGroup *>(this)->applyTheme();
}

void ExplorerGroup::settleThemeIfInView()
{
    d->holdUpdates(outOfView(this));
    if (d->themeOwed && inView(this))
        applyTheme();
}

void ExplorerGroup::applyTheme()
{
    d->themeOwed = false;
    const bool special = d->type != 0;
    const int border = themeColour(kExplorerBarBordercolor);
    d->borderColour = border;
    for (Part line : {LeftBorder, RightBorder, BottomBorder}) {
        if (d->part[line])
            static_cast<LineWidget *>(d->part[line])->setBorderColor(border);
        else if (!d->partHidden[line])
            d->updatePart(line);
    }
    if (special) {
        setImgCollapseHighlighted(themePicture(kExplorerBarSpecialGroupCollapseHighlightPicture));
        setImgCollapseNotHighlighted(themePicture(kExplorerBarSpecialGroupCollapseNotHighlightPicture));
        setImgExpandHighlighted(themePicture(kExplorerBarSpecialGroupExpandHighlightPicture));
        setImgExpandNotHighlighted(themePicture(kExplorerBarSpecialGroupExpandNotHighlightPicture));
        setLblHighlight(themeColour(kExplorerBarSpecialGroupHighlightForecolor));
        setLblNotHighlight(themeColour(kExplorerBarSpecialGroupNotHighlightForecolor));
        d->setPartPicture(Background, themePicture(kExplorerBarSpecialGroupBackgroundPicture));
    } else {
        setImgCollapseHighlighted(themePicture(kExplorerBarNormalGroupCollapseHighlightPicture));
        setImgCollapseNotHighlighted(themePicture(kExplorerBarNormalGroupCollapseNotHighlightPicture));
        setImgExpandHighlighted(themePicture(kExplorerBarNormalGroupExpandHighlightPicture));
        setImgExpandNotHighlighted(themePicture(kExplorerBarNormalGroupExpandNotHighlightPicture));
        setLblHighlight(themeColour(kExplorerBarNormalGroupHighlightForecolor));
        setLblNotHighlight(themeColour(kExplorerBarNormalGroupNotHighlightForecolor));
        d->setPartPicture(Background, themePicture(kExplorerBarNormalGroupBackgroundPicture));
    }
    // The focus rectangle in the caption's colour, as the navigation bar draws its own.
    d->cmdFocus->setFocusColour(d->notHighlightColour);
    HighlightHeader(false);
}

void ExplorerGroup::layoutContent()
{
    // The children that span the group follow its width; their places stay as designed.
    const int dx = width() - d->layoutWidth;
    if (dx != 0) {
        for (QWidget *w : {static_cast<QWidget *>(d->cmdFocus), static_cast<QWidget *>(d->lblTitle),
                           static_cast<QWidget *>(d->shpMouseHandler), static_cast<QWidget *>(d->cntUserControls)})
            w->resize(qMax(0, w->width() + dx), w->height());
        for (Part p : {Title, Background, BottomBorder}) {
            const QRect r = d->geometry(p);
            d->setPartGeometry(p, QRect(r.topLeft(), QSize(qMax(0, r.width() + dx), r.height())));
        }
        // The parts at the trailing edge move with it: on the right, or mirrored on the left,
        // where the ones on the leading edge (mirrored, on the right) move instead.
        if (!d->mirrored) {
            d->setPartGeometry(RightBorder, d->geometry(RightBorder).translated(dx, 0));
        } else {
            for (Part p : {LeftBorder, Icon})
                d->setPartGeometry(p, d->geometry(p).translated(dx, 0));
        }
        d->layoutWidth = width();
    }
    const int h = qMax(0, height() - d->shpMouseHandler->height() - kGap);
    for (Part p : {LeftBorder, RightBorder, Background}) {
        const QRect r = d->geometry(p);
        d->setPartGeometry(p, QRect(r.topLeft(), QSize(r.width(), h)));
    }
    d->cntUserControls->resize(d->cntUserControls->width(), h);
    const QRect bottom = d->geometry(BottomBorder);
    d->setPartGeometry(BottomBorder, QRect(QPoint(bottom.x(), d->geometry(Background).y() + h), bottom.size()));
    d->setPartVisible(BottomBorder, d->state == 0);
}

void ExplorerGroup::resizeEvent(QResizeEvent *event)
{
    Container::resizeEvent(event);
    layoutContent();
    settleThemeIfInView();
    // Right-to-left, a group keeps its right edge on the bar: a new width moves it.
    if (isRightToLeft() && event->oldSize().width() != width() && parentWidget() && isInitialised(parentWidget()))
        if (ExplorerGroupHost *h = host())
            h->Reposition(true);
}

bool ExplorerGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::LayoutDirectionChange)
        d->followDirection();
    if (watched == d->cmdFocus && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        const bool toggle = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
        // The arrows, Home and End move among the headers of the bar, as in the other controls;
        // the keypad's keys count as the main ones.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool move = plain && (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Home || k == Qt::Key_End)
            && qobject_cast<ExplorerBar *>(parentWidget());
        if (event->type() == QEvent::ShortcutOverride) {
            // The header's keys reach it before application shortcuts of the same keys.
            if ((toggle && plain) || move) {
                event->accept();
                return true;
            }
            return Container::eventFilter(watched, event);
        }
        if (toggle) {
            // Holding the key down toggles once.
            if (!key->isAutoRepeat())
                Clicked();
            return true;
        }
        if (move) {
            // A held arrow moves once per repeat.
            if (ExplorerGroup *target = headerFrom(static_cast<ExplorerBar *>(parentWidget()), this, k))
                target->cmdFocus()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return Container::eventFilter(watched, event);
}

void ExplorerGroup::onFocusChanged(QWidget *old, QWidget *now)
{
    const auto inside = [this](const QWidget *w) { return w && (w == this || isAncestorOf(w)); };
    if (!inside(now) || inside(old))
        return;
    // Qt is still inside setFocus, and the host's Scroll, or whoever hears its scroll bar, may
    // delete this group or what holds it: the scroll waits until Qt has done with the focus.
    // A group deleted before then drops the call. One call serves any number of entries.
    if (std::exchange(d->focusScrollPending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!std::exchange(d->focusScrollPending, false))
                return; // a click scrolled already
            if (ExplorerGroupHost *h = host())
                h->Scroll(y(), height());
        },
        Qt::QueuedConnection);
}

} // namespace corvane
