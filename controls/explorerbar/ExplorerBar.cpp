#include "ExplorerBar.h"

#include "ExplorerBar_p.h"
#include "platform/DirectionWatch_p.h"
#include "platform/HitArea_p.h"
#include "platform/Logging_p.h"
#include "platform/SavedState_p.h"
#include "platform/PageContent_p.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"
#include "platform/StartUp_p.h"
#include "platform/UpdateBatch_p.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemePalette_p.h"

#include <QApplication>
#include <QDataStream>
#include <QGraphicsEffect>
#include <QLabel>
#include <QIODevice>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace corvane {

namespace {
// A wheel line moves about a third of a collapsed header.
constexpr int kWheelLine = 12;

// saveState(): magic, format version, the kind of each stacked control, the scroll position.
constexpr SavedState::Frame kStateFrame{0x43584252, 1, false, QDataStream::Qt_6_0}; // "CXBR"
enum StateKind : quint8 { Expanded = 0, Collapsed = 1, OtherControl = 2 };
} // namespace

// ---- ExplorerScrollBar ----------------------------------------------------------------------

ExplorerScrollBar::ExplorerScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("ScrollBar"));
    setRange(0, 0);
    setSingleStep(1);
}

void ExplorerScrollBar::setMaximumAndLargeChange(int maximum, int largeChange)
{
    m_maximum = maximum;
    setPageStep(largeChange);
    // May clamp the value, which the bar hears at once.
    setRange(0, qMax(0, maximum - largeChange + 1));
}

// ---- ExplorerBar ----------------------------------------------------------------------------

struct ExplorerBar::Private {
    // The background is drawn by the bar until imgBackground() hands it out as a widget: a
    // child widget would move with the column at every scroll step and have to be put back,
    // which repaints all of it.
    QPointer<PictureWidget> imgBackground;
    QString backgroundPicture;
    QPixmap backgroundPixmap; // stretched to the bar's size, at the device's pixel ratio
    QSize backgroundSize;
    qreal backgroundRatio = 0;
    bool backgroundOpaque = false;
    ExplorerScrollBar *scrollBar = nullptr;
    int column = 0;
    bool settingBar = false; // the scroll bar's value changes are the bar's own doing
    bool tearingDown = false;
    HeaderRing *ring = nullptr;

    // The scroll bar stands at the trailing edge: the right, or the left right-to-left.
    void placeScrollBar(const QWidget *bar, int extent)
    {
        scrollBar->setGeometry(bar->isRightToLeft() ? 0 : bar->width() - extent, 0, extent, bar->height());
    }

    // The background the bar draws, stretched once per size by the picture cache, as the
    // background widget draws it.
    const QPixmap &background(const QWidget *bar)
    {
        const qreal ratio = bar->devicePixelRatioF();
        if (backgroundRatio != ratio || backgroundSize != bar->size()) {
            backgroundPixmap = PictureCache::scaled(backgroundPicture, bar->size(), ratio);
            backgroundRatio = ratio;
            backgroundSize = bar->size();
            backgroundOpaque = !backgroundPixmap.isNull() && opaque(PictureCache::pixmap(backgroundPicture, ratio));
        }
        return backgroundPixmap;
    }

    static bool opaque(const QPixmap &pm)
    {
        if (pm.isNull())
            return false;
        if (!pm.hasAlphaChannel())
            return true;
        const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) != 255)
                    return false;
        }
        return true;
    }

    // Whether the pixels of the bar may be moved with its column: its own background covers it,
    // opaque, and whole device pixels make a pixel of the bar.
    bool pixelsScroll(const QWidget *bar)
    {
        const qreal ratio = bar->devicePixelRatioF();
        if (imgBackground || ratio != std::floor(ratio) || bar->graphicsEffect())
            return false;
        background(bar);
        return backgroundOpaque;
    }

    // The bar tells Qt it covers itself exactly while its background does; otherwise Qt paints
    // what lies under it first.
    bool syncOpaque(QWidget *bar)
    {
        const bool covered = pixelsScroll(bar);
        if (bar->testAttribute(Qt::WA_OpaquePaintEvent) != covered)
            bar->setAttribute(Qt::WA_OpaquePaintEvent, covered);
        return covered;
    }
};

// ---- HeaderRing -----------------------------------------------------------------------------

QWidget *headerOf(const ExplorerGroup *group)
{
    return group ? group->findChild<QWidget *>(QStringLiteral("cmdFocus"), Qt::FindDirectChildrenOnly) : nullptr;
}

QList<ExplorerGroup *> headerGroups(const ExplorerBar *bar)
{
    QList<ExplorerGroup *> result;
    for (QWidget *w : bar->groups())
        if (auto *g = qobject_cast<ExplorerGroup *>(w); g && !g->isHidden())
            result.append(g);
    return result;
}

ExplorerGroup *headerFrom(const ExplorerBar *bar, const ExplorerGroup *from, int key)
{
    const QList<ExplorerGroup *> all = headerGroups(bar);
    if (all.isEmpty())
        return nullptr;
    int i = int(all.indexOf(const_cast<ExplorerGroup *>(from)));
    switch (key) {
    case Qt::Key_Home:
        i = 0;
        break;
    case Qt::Key_End:
        i = int(all.size()) - 1;
        break;
    case Qt::Key_Up:
        --i;
        break;
    case Qt::Key_Down:
        ++i;
        break;
    default:
        return nullptr;
    }
    return i >= 0 && i < all.size() && all[i] != from ? all[i] : nullptr;
}

HeaderRing::HeaderRing(ExplorerBar *bar) : QObject(bar), m_bar(bar)
{
    bar->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

void HeaderRing::mark(ExplorerGroup *group)
{
    if (group == m_marked)
        return;
    QWidget *before = headerOf(m_marked);
    m_marked = group;
    if (before)
        before->setFocusPolicy(Qt::ClickFocus);
    if (QWidget *now = headerOf(group))
        now->setFocusPolicy(Qt::StrongFocus);
}

void HeaderRing::refresh()
{
    m_queued = false;
    const QList<ExplorerGroup *> shown = headerGroups(m_bar);
    if (!m_marked || !shown.contains(m_marked.data()))
        m_marked = shown.value(0);
    for (QWidget *w : m_bar->groups()) {
        auto *g = qobject_cast<ExplorerGroup *>(w);
        QWidget *header = headerOf(g);
        const Qt::FocusPolicy policy = g == m_marked ? Qt::StrongFocus : Qt::ClickFocus;
        if (header && header->focusPolicy() != policy)
            header->setFocusPolicy(policy);
    }
}

bool HeaderRing::eventFilter(QObject *watched, QEvent *event)
{
    // Groups come, go and are shown: the ring is brought in step once, on the next turn (a group
    // that has just been added is still being made).
    if (watched == m_bar && !m_queued
        && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved
            || event->type() == QEvent::ChildPolished || event->type() == QEvent::Show)) {
        m_queued = true;
        QMetaObject::invokeMethod(this, &HeaderRing::refresh, Qt::QueuedConnection);
    }
    return false;
}

void HeaderRing::onFocusChanged(QWidget *now)
{
    for (QWidget *w = now; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->parentWidget() == m_bar) {
            if (auto *g = qobject_cast<ExplorerGroup *>(w)) {
                if (m_queued)
                    refresh();
                mark(g);
            }
            return;
        }
    }
}

ExplorerBar::ExplorerBar(QWidget *parent) : Container(parent), d(new Private)
{
    installExplorerBarAccessibility();
    setObjectName(QStringLiteral("ExplorerBar"));
    markStartsUpOnShow(this);
    setBorderWidth(0);
    d->scrollBar = new ExplorerScrollBar(this);
    // Shown by the first Reposition that needs it.
    d->scrollBar->hide();
    resize(220, 400);
    const int extent = d->scrollBar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, d->scrollBar);
    d->placeScrollBar(this, extent);
    connect(d->scrollBar, &QScrollBar::valueChanged, this, &ExplorerBar::onValueChanged);
    d->ring = new HeaderRing(this);
    // Right-to-left the column is the mirror image: the groups keep their right edges at
    // GroupLeft from the bar's right edge, and the scroll bar goes to the left.
    new DirectionWatch(this, [this] {
        d->placeScrollBar(this, d->scrollBar->width());
        if (isInitialised(this))
            Reposition(true);
    });
}

ExplorerBar::~ExplorerBar()
{
    d->tearingDown = true;
    delete std::exchange(d->ring, nullptr);
    // The groups go while the bar's data is still there: a group losing the focus may ask the
    // bar to scroll.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

PictureWidget *ExplorerBar::imgBackground() const
{
    if (d->imgBackground)
        return d->imgBackground;
    // Handed out: a widget under every other child, drawing what the bar drew.
    auto *self = const_cast<ExplorerBar *>(this);
    auto *w = new PictureWidget(self, PictureWidget::Fill);
    w->setObjectName(QStringLiteral("imgBackground"));
    w->setPicture(d->backgroundPicture);
    w->setGeometry(rect());
    w->lower();
    w->show();
    d->imgBackground = w;
    d->backgroundPixmap = QPixmap();
    d->backgroundRatio = 0;
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        self->setAttribute(Qt::WA_OpaquePaintEvent, false);
    return w;
}
QScrollBar *ExplorerBar::scrollBar() const { return d->scrollBar; }
int ExplorerBar::columnHeight() const { return d->column; }

QList<QWidget *> ExplorerBar::groups() const
{
    QList<QWidget *> result = childWidgets(this);
    if (d->imgBackground)
        result.removeOne(d->imgBackground);
    result.removeOne(d->scrollBar);
    return result;
}

int ExplorerBar::layoutColumn(bool move)
{
    const int top = d->scrollBar->minimum() - d->scrollBar->value();
    const bool rtl = isRightToLeft();
    // Where the column stands against where it belongs: when every stacked control is off by the
    // same distance up or down (a scroll step), the column moves at once.
    int column = 0;
    int y = top;
    int shift = 0;
    bool first = true, uniform = true;
    for (QObject *o : children()) {
        if (!o->isWidgetType() || o == d->imgBackground || o == d->scrollBar)
            continue;
        auto *w = static_cast<QWidget *>(o);
        column += w->height();
        if (!move || !uniform)
            continue;
        const int x = rtl ? width() - GroupLeft - w->width() : GroupLeft;
        if (first)
            shift = y - w->y();
        first = false;
        uniform = w->x() == x && y - w->y() == shift && !w->isWindow();
        y += w->height();
    }
    if (!move || (uniform && (shift == 0 || scrollColumn(shift))))
        return column;
    y = top;
    column = 0;
    for (QObject *o : children()) {
        if (!o->isWidgetType() || o == d->imgBackground || o == d->scrollBar)
            continue;
        auto *w = static_cast<QWidget *>(o);
        const QPoint at(rtl ? width() - GroupLeft - w->width() : GroupLeft, y);
        if (move && w->pos() != at)
            w->move(at);
        y = w->y() + w->height();
        column += w->height();
    }
    return column;
}

bool ExplorerBar::scrollColumn(int dy)
{
    // QWidget::scroll moves every child by dy, each with a move event and no repaint of its own,
    // and scrolls the pixels of an opaque bar; the scroll bar (and a background handed out) is
    // put back. A bar that is not shown has nothing to scroll.
    if (!isVisible())
        return false;
    const bool pixels = d->syncOpaque(this);
    const QRect scrollBarAt = d->scrollBar->geometry();
    const QRect backgroundAt = d->imgBackground ? d->imgBackground->geometry() : QRect();
    const QPointer<ExplorerBar> self(this);
    scroll(0, dy);
    if (!self)
        return true;
    d->scrollBar->setGeometry(scrollBarAt);
    if (d->imgBackground)
        d->imgBackground->setGeometry(backgroundAt);
    if (!pixels)
        return true; // Qt repaints the whole bar
    // The pixels moved with the column, also where the fixed background shows through: between
    // and beside the groups, under the corners of their headers, below the column. Those are
    // painted again; what the groups cover moved with them.
    QRegion seeThrough(rect());
    if (!d->scrollBar->isHidden())
        seeThrough -= scrollBarAt;
    for (QObject *o : children()) {
        if (!o->isWidgetType() || o == d->scrollBar)
            continue;
        auto *g = qobject_cast<ExplorerGroup *>(o);
        if (g && !g->isHidden() && g->geometry().intersects(rect()))
            seeThrough -= g->opaqueArea().translated(g->pos());
    }
    if (!seeThrough.isEmpty())
        update(seeThrough);
    return true;
}

void ExplorerBar::Reposition(bool move)
{
    if (d->tearingDown || d->settingBar)
        return;
    ExplorerScrollBar *bar = d->scrollBar;
    const int laidOutAt = bar->value();
    d->column = layoutColumn(move);
    const bool needed = d->column > height();
    // The scroll bar reports a clamped or reset value at once, from inside these calls; the
    // column is laid out for the final value below, once. Whoever else hears that report may
    // delete the bar.
    const QPointer<ExplorerBar> self(this);
    d->settingBar = true;
    if (needed)
        bar->setMaximumAndLargeChange(d->column, height());
    else if (bar->value() != bar->minimum())
        bar->setValue(bar->minimum());
    if (!self)
        return;
    bar->setVisible(needed);
    // It lies over the groups' trailing edges, also over groups added after it.
    if (needed && children().constLast() != bar)
        bar->raise();
    d->settingBar = false;
    if (bar->value() != laidOutAt)
        layoutColumn(true);
}

void ExplorerBar::Scroll(int top, int height)
{
    if (d->tearingDown || d->scrollBar->isHidden())
        return;
    // The group ends one pixel above the bottom edge; the scroll bar keeps the value within
    // its positions, so groups near the top of the column stay at the top.
    d->scrollBar->setValue(top + height + 1 + d->scrollBar->value() - this->height());
}

void ExplorerBar::onValueChanged()
{
    if (!d->settingBar)
        Reposition(true);
}

void ExplorerBar::addPage(QWidget *page) { insertPage(int(groups().size()), page); }

void ExplorerBar::insertPage(int index, QWidget *page)
{
    if (!page || page == this || page->isAncestorOf(this) || page == d->imgBackground || page == d->scrollBar) {
        qCWarning(lcControls) << "the explorer bar cannot take" << page << "as a group";
        return;
    }
    // A page made as the bar's child (uic does so) is not yet one of the stacked controls.
    QList<QWidget *> before = groups();
    before.removeOne(page);
    index = qBound(0, index, int(before.size()));
    QWidget *stacked = page;
    if (!qobject_cast<ExplorerGroup *>(page)) {
        auto *group = new ThemedExplorerGroup(this);
        // The designed height is taken at initialisation: the content area gets the page's
        // minimum height, below the header and above the group's bottom edge.
        if (page->minimumHeight() > 0) {
            const int chrome = group->height() - group->cntUserControls()->height();
            group->resize(group->width(), chrome + page->minimumHeight());
        }
        const QPointer<ExplorerGroup> guard(group);
        PageContent::set(group, group->cntUserControls(), page, [guard](QWidget *c) {
            if (guard && !PageContent::captionOf(c).isEmpty())
                guard->lblTitle()->setText(PageContent::captionOf(c));
        });
        stacked = group;
    } else if (page->parentWidget() != this) {
        page->setParent(this);
    }
    stacked->show();
    if (index < before.size() && before[index] != stacked)
        stacked->stackUnder(before[index]); // child order is stacking order
    if (!isInitialised(this))
        return;
    const QPointer<ExplorerBar> self(this);
    initialise(stacked);
    if (self)
        Reposition(true);
}

QWidget *ExplorerBar::takePage(int index)
{
    QWidget *stacked = groups().value(index);
    if (!stacked)
        return nullptr;
    QWidget *page = PageContent::take(stacked);
    if (page)
        delete stacked;
    else
        (page = stacked)->setParent(nullptr);
    if (isInitialised(this))
        Reposition(true);
    return page;
}

QWidget *ExplorerBar::pageWidget(int index) const
{
    QWidget *stacked = groups().value(index);
    QWidget *content = PageContent::of(stacked);
    return content ? content : stacked;
}

void ExplorerBar::ChangeTheme()
{
    const QString picture = themePicture(kExplorerBarBackgroundPicture);
    d->backgroundPicture = picture;
    if (d->imgBackground) {
        d->imgBackground->setPicture(picture);
    } else {
        d->backgroundPixmap = QPixmap(); // fetched again; the cache may drop the old one
        d->backgroundRatio = 0;
        UpdateBatch::update(this);
        // A picture with see-through pixels (or none) lets the form show under the bar.
        if (isVisible())
            d->syncOpaque(this);
        else if (testAttribute(Qt::WA_OpaquePaintEvent))
            setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    // The style draws the scroll bar from its palette: the theme's, whether or not the
    // application's palette follows the theme.
    if (const std::optional<QPalette> p = ThemePalette::activePalette())
        d->scrollBar->setPalette(*p);
}

bool ExplorerBar::Init()
{
    InitThemedControl();
    Reposition(true);
    d->ring->refresh();
    return true;
}

void ExplorerBar::resizeEvent(QResizeEvent *event)
{
    Container::resizeEvent(event);
    if (d->tearingDown)
        return;
    if (d->imgBackground)
        d->imgBackground->setGeometry(0, 0, width(), height());
    d->placeScrollBar(this, d->scrollBar->width());
    // Right-to-left the groups follow the right edge.
    const QPointer<ExplorerBar> self(this);
    Reposition(isRightToLeft() && event->oldSize().width() != width());
    if (!self)
        return;
    // Groups that come into view without moving (the bar grew) take back their updates.
    for (QObject *o : children())
        if (auto *g = qobject_cast<ExplorerGroup *>(o))
            g->settleThemeIfInView();
    // A header holding the focus stays in view. Only the header of one of this bar's own groups
    // counts: a control named the same deeper inside a group is not one.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->objectName().compare(QLatin1String("cmdFocus"), Qt::CaseInsensitive) != 0)
        return;
    auto *group = qobject_cast<ExplorerGroup *>(focused->parentWidget());
    if (!group || group->parentWidget() != this)
        return;
    Scroll(group->y(), group->height());
    if (auto *holder = qobject_cast<FocusHolder *>(focused))
        holder->refresh();
}

void ExplorerBar::wheelEvent(QWheelEvent *event)
{
    if (d->scrollBar->isHidden()) {
        event->ignore();
        return;
    }
    const int delta = !event->pixelDelta().isNull()
        ? event->pixelDelta().y()
        : event->angleDelta().y() * QApplication::wheelScrollLines() * kWheelLine / 120;
    if (delta == 0) {
        event->ignore();
        return;
    }
    d->scrollBar->setValue(d->scrollBar->value() - delta);
    event->accept();
}

QByteArray ExplorerBar::saveState() const
{
    return SavedState::write(kStateFrame, [this](QDataStream &out) {
        const QList<QWidget *> items = groups();
        out << quint32(items.size());
        for (QWidget *w : items) {
            const auto *group = qobject_cast<const ExplorerGroup *>(w);
            out << quint8(!group ? OtherControl : group->State() == 0 ? Expanded : Collapsed);
        }
        out << qint32(d->scrollBar->value());
    });
}

void ExplorerBar::showEvent(QShowEvent *event)
{
    Container::showEvent(event);
    startUpOnShow(this);
}

void ExplorerBar::paintEvent(QPaintEvent *event)
{
    Container::paintEvent(event);
    if (d->imgBackground)
        return;
    const QPixmap &pm = d->background(this);
    if (pm.isNull())
        return;
    // The picture is the bar's size: each dirty rectangle is a copy of its pixels.
    QPainter p(this);
    const qreal ratio = pm.devicePixelRatio();
    for (const QRect &r : event->region())
        p.drawPixmap(QRectF(r), pm, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}

bool ExplorerBar::restoreState(const QByteArray &state)
{
    SavedState::Reader reader(state, kStateFrame);
    QDataStream &in = reader.stream();
    quint32 count = 0;
    if (reader.framing() != SavedState::Reader::Framing::Ours) {
        qCWarning(lcControls) << "ExplorerBar::restoreState: not a saved explorer bar state (or of another version)";
        return false;
    }
    const QList<QWidget *> items = groups();
    in >> count;
    if (in.status() != QDataStream::Ok || count != quint32(items.size())) {
        qCWarning(lcControls) << "ExplorerBar::restoreState: the state is of a bar with" << count
                              << "controls, this one has" << items.size();
        return false;
    }
    QList<quint8> kinds;
    kinds.reserve(items.size());
    for (QWidget *w : items) {
        quint8 kind = 0xFF;
        in >> kind;
        const bool isGroup = qobject_cast<ExplorerGroup *>(w) != nullptr;
        if (in.status() != QDataStream::Ok || (isGroup ? kind > Collapsed : kind != OtherControl)) {
            qCWarning(lcControls) << "ExplorerBar::restoreState: the state does not fit this bar's groups";
            return false;
        }
        kinds.append(kind);
    }
    qint32 value = -1;
    in >> value;
    if (in.status() != QDataStream::Ok || value < 0 || !in.atEnd()) {
        qCWarning(lcControls) << "ExplorerBar::restoreState: damaged state";
        return false;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *group = qobject_cast<ExplorerGroup *>(items[i]);
        if (!group)
            continue;
        if (kinds[i] == Collapsed && group->State() == 0)
            group->Collapse();
        else if (kinds[i] == Expanded && group->State() != 0)
            group->Expand();
    }
    if (!d->scrollBar->isHidden())
        d->scrollBar->setValue(value);
    return true;
}

} // namespace corvane
