#include "ToolBox.h"
#include "ToolBox_p.h"

#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Colour.h"
#include "platform/DirectionWatch_p.h"
#include "platform/Logging_p.h"
#include "platform/PageContent_p.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"
#include "platform/RunTimeChildren_p.h"
#include "platform/SavedState_p.h"
#include "platform/StartUp_p.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemePalette_p.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QStyleOptionFocusRect>

namespace corvane {

struct ToolBox::Private {
    bool wrap = true;
    int pendingActive = 0; // an ActivePage beyond the pages, waiting for its page
    bool tearingDown = false;
    bool arrangementPending = false; // asked for; the posted event or the next query carries it out
    toolbox::Panes *panes = nullptr;
    // The title in the Tab chain: the last one that had the focus, else the open page's.
    QPointer<toolbox::Title> marked;
};

namespace {
constexpr int kSignLeft = 6;
constexpr int kCaptionLeft = 22;
constexpr SavedState::Frame kStateFrame{0x43565442, 1}; // "CVTB"

// The one event a toolbox posts to itself for the arrangements asked for in one turn.
QEvent::Type arrangeEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

QString titleName(int page) { return QStringLiteral("Title%1").arg(page); }

// The widgets of a page that take the focus with Tab, in the window's current focus order. The
// inner parts of a compound widget (a spin box's line edit) go with the widget that holds them.
QList<QWidget *> tabStopsIn(QWidget *page)
{
    QList<QWidget *> stops;
    const auto inCompound = [page](const QWidget *w) {
        for (const QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget())
            if (p->focusProxy())
                return true;
        return false;
    };
    // The window's chain runs through every title of the toolbox: the walk ends once it has met
    // every widget of the page that can be a stop.
    const QList<QWidget *> inside = page->findChildren<QWidget *>();
    QSet<const QWidget *> candidates;
    for (const QWidget *w : inside)
        if ((w->focusPolicy() & Qt::TabFocus) && !inCompound(w))
            candidates.insert(w);
    QWidget *w = page->nextInFocusChain();
    while (w && w != page && stops.size() < candidates.size()) {
        if (candidates.contains(w) && !stops.contains(w))
            stops.append(w);
        w = w->nextInFocusChain();
    }
    return stops;
}

// The titles are one Tab stop, as the other controls are: only the marked title takes Tab (the
// others take the focus from a click, an arrow or assistive technology), followed by the open
// page's controls; Shift+Tab from the page's first control comes back to the title.
void chainTitles(const QList<toolbox::Title *> &all, toolbox::Title *marked, QWidget *page)
{
    for (toolbox::Title *t : all) {
        const Qt::FocusPolicy policy = t == marked ? Qt::StrongFocus : Qt::ClickFocus;
        if (t->cmdFocus()->focusPolicy() != policy)
            t->cmdFocus()->setFocusPolicy(policy);
    }
    if (!marked || !page)
        return;
    QWidget *before = marked->cmdFocus();
    for (QWidget *w : tabStopsIn(page)) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
}
} // namespace

namespace toolbox {

// ---- Pane -----------------------------------------------------------------------------------

struct Pane::Private {
    QString caption = Pane::tr("Page1");
    QPointer<toolbox::Title> title;
};

Pane::Pane(QWidget *parent) : Container(parent), d(std::make_unique<Private>())
{
    setBorderWidth(0);
    setTransparent(false);
    setBackColor(0xFFFFFF); // cleared before the application's controls are drawn
}

Pane::~Pane() = default;

QString Pane::Caption() const { return d->caption; }

int Pane::PageOrder() const
{
    auto *frame = qobject_cast<PageFrame *>(parentWidget());
    return frame ? frame->numberOf(this) : 0;
}

ToolBox *Pane::toolBox() const
{
    return parentWidget() ? qobject_cast<ToolBox *>(parentWidget()->parentWidget()) : nullptr;
}

Title *Pane::title() const
{
    if (d->title)
        return d->title;
    // A title made before this page knew it (or renamed since) is found by its name.
    const ToolBox *box = toolBox();
    return box ? qobject_cast<Title *>(childByName(box, titleName(PageOrder()))) : nullptr;
}

void Pane::setCaption(const QString &caption)
{
    const bool changed = caption != d->caption;
    d->caption = caption;
    if (Title *t = title())
        t->setCaption(caption);
    if (changed)
        Q_EMIT captionChanged(caption);
}

bool Pane::Init()
{
    ThemePalette::followPage(this, 0xFFFFFF); // a page made after the theme was applied
    ToolBox *box = toolBox();
    const int n = PageOrder();
    if (!box || n < 1)
        return true;
    const QString caption = d->caption;
    d->title = createRunTimeChild<Title>("ToolBoxTitle", box, titleName(n),
                                        [n, caption](Title *t) { t->setInitArguments(n, caption); });
    if (!d->title)
        qCWarning(lcControls) << "the toolbox could not create the title of page" << n;
    return true;
}

void Pane::Destroy()
{
    ToolBox *box = toolBox();
    if (!box || box->tearingDown())
        return;
    // The page frame has taken the page out of its list already; it still knows its number.
    Title *t = d->title ? d->title.data() : qobject_cast<Title *>(childByName(box, titleName(PageOrder())));
    d->title = nullptr;
    if (t && t->parentWidget() == box)
        removeChildLater(t);
}

// ---- Panes ----------------------------------------------------------------------------------

struct Panes::Private {
    bool initialised = false;
};

Panes::Panes(QWidget *parent) : PageFrame(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("Panes"));
    setBorderWidth(0);
    setPageFactory([](PageFrame *frame) -> QWidget * {
        QObject *o = ClassRegistry::construct(QStringLiteral("ToolBoxPane"), frame);
        if (auto *pane = qobject_cast<Pane *>(o))
            return pane;
        delete o;
        return new Pane(frame);
    });
}

Panes::~Panes() = default;

bool Panes::Initialised() const { return d->initialised; }

bool Panes::Init()
{
    d->initialised = true;
    return true;
}

void Panes::setPageCount(int count)
{
    const int before = ActivePage();
    const QPointer<Panes> self(this);
    PageFrame::setPageCount(count);
    if (!self || !d->initialised)
        return;
    const QPointer<ToolBox> box = qobject_cast<ToolBox *>(parentWidget());
    if (!box || box->tearingDown())
        return;
    // The pages there are now: a page's creation or removal may have changed the count again.
    count = PageCount();
    const int pending = box->d->pendingActive;
    if (pending >= 1 && pending <= count) {
        setActivePage(pending);
    } else {
        if (count == 0)
            setActivePage(0);
        else if (before > count || before == 0 || ActivePage() == 0)
            setActivePage(1); // the first page, also when the first pages arrive
        if (box)
            box->d->pendingActive = pending; // its page has not arrived yet
    }
    // Adding pages one by one asks for one arrangement, not one per page.
    if (box)
        box->requestArrangement();
}

void Panes::pageActivated(QWidget *, int number)
{
    if (auto *box = qobject_cast<ToolBox *>(parentWidget()))
        box->pageOpened(number);
}

void Panes::pageRemoved(int number)
{
    PageFrame::pageRemoved(number);
    const QPointer<Panes> self(this);
    if (auto *box = qobject_cast<ToolBox *>(parentWidget()))
        box->pageLeft(number);
    // The pages after it have moved up one place.
    for (int n = number; self && n <= PageCount(); ++n)
        if (Pane *p = pane(n))
            Q_EMIT p->pageOrderChanged(n);
}

// ---- Title ----------------------------------------------------------------------------------

bool TitleBackground::coversItself() const
{
    // What the last paint drew: a title never drawn yet is not taken for opaque.
    return !m_stretched.isNull() && !m_stretched.hasAlphaChannel() && Stretch() == Fill && !isHidden()
        && qFuzzyCompare(m_ratio, qreal(qRound(m_ratio)));
}

void TitleBackground::followCover()
{
    // The row is drawn opaque when its border and this picture cover every pixel of it: what lies
    // under it (an earlier title at 1,000 pages, the toolbox) is then not drawn at all. Only rows
    // in the toolbox's view are: Qt unites the opaque children's rectangles after every move, and
    // a thousand rows out of view would make that the cost of a switch.
    auto *row = qobject_cast<Container *>(parentWidget());
    if (!row)
        return;
    const int border = row->BorderWidth();
    const QWidget *box = row->parentWidget();
    const bool covers = border > 0 && coversItself() && (!box || row->geometry().intersects(box->rect()))
        && geometry().contains(row->rect().adjusted(border, border, -border, -border));
    if (covers == row->testAttribute(Qt::WA_OpaquePaintEvent))
        return;
    row->setAttribute(Qt::WA_OpaquePaintEvent, covers);
    if (!covers)
        row->update(); // what lies under it is drawn again
}

const QPixmap &TitleBackground::stretched()
{
    const qreal ratio = devicePixelRatioF();
    // The cache's own lookup: a picture loaded again (a theme reloaded) has a new key.
    const QPixmap source = PictureCache::pixmap(Picture(), ratio);
    if (source.cacheKey() == m_source.cacheKey() && size() == m_size && ratio == m_ratio)
        return m_stretched;
    m_source = source;
    m_size = size();
    m_ratio = ratio;
    m_stretched = source.isNull() ? QPixmap() : PictureCache::stretched(Picture(), m_size, ratio);
    return m_stretched;
}

void TitleBackground::hideEvent(QHideEvent *event)
{
    PictureWidget::hideEvent(event);
    followCover();
}

void TitleBackground::showEvent(QShowEvent *event)
{
    PictureWidget::showEvent(event);
    followCover();
}

void TitleBackground::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    if (Stretch() != Fill || !qFuzzyCompare(ratio, qreal(qRound(ratio)))) {
        // At 1.25 a copy of whole device pixels would be drawn scaled again: drawn as any picture
        // widget draws it, and not opaque.
        m_source = QPixmap();
        m_stretched = QPixmap();
        followCover();
        return PictureWidget::paintEvent(event);
    }
    const QPixmap &pm = stretched();
    followCover();
    if (pm.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(QPointF(0, 0), pm);
}

TitleFocusHolder::TitleFocusHolder(Title *title) : FocusHolder(title), m_title(title) { setShowAfterClick(true); }

void TitleFocusHolder::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    if (event->text() == QLatin1String("+"))
        key = Qt::Key_Plus;
    else if (event->text() == QLatin1String("-"))
        key = Qt::Key_Minus;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        // A held key clicks once, as on a button: a held "-" would run on through the pages.
        event->accept();
        if (event->isAutoRepeat())
            return;
        if (ToolBox *box = m_title->toolBox())
            box->titleKey(m_title, key);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plain)
            break;
        event->accept(); // a held arrow moves once per repeat
        if (ToolBox *box = m_title->toolBox())
            box->titleKey(m_title, key);
        return;
    default:
        break;
    }
    FocusHolder::keyPressEvent(event);
}

bool TitleFocusHolder::event(QEvent *event)
{
    // The title's keys reach it before application shortcuts of the same keys.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (plain) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return FocusHolder::event(event);
}

void TitleFocusHolder::focusInEvent(QFocusEvent *event)
{
    FocusHolder::focusInEvent(event);
    if (ToolBox *box = m_title->toolBox(); box && box->d->marked != m_title && !box->d->tearingDown) {
        box->d->marked = m_title;
        chainTitles(box->titleList(), m_title, box->d->panes->page(box->d->panes->ActivePage()));
    }
    update();
    notifyTitleFocus(m_title);
}

void TitleFocusHolder::focusOutEvent(QFocusEvent *event)
{
    FocusHolder::focusOutEvent(event);
    update();
}

struct Title::Private {
    int titleID = 0;
    int initPage = 0;
    QString initCaption;
    bool open = false;
    QString signPicture; // the sign shown, so an arrangement that keeps it repaints nothing
    TitleBackground *background = nullptr;
    PictureWidget *sign = nullptr;
    QLabel *caption = nullptr;
    FocusHolder *focus = nullptr;
    HitArea *click = nullptr;
    bool mirrored = false; // the parts stand right-to-left: the sign on the right

    // Mirrors the parts about the title's width once its direction has changed; an anchor to
    // one side goes to the other.
    void followDirection(QWidget *title)
    {
        if (title->isRightToLeft() == mirrored)
            return;
        mirrored = !mirrored;
        for (QWidget *part : {static_cast<QWidget *>(background), static_cast<QWidget *>(sign),
                              static_cast<QWidget *>(caption), static_cast<QWidget *>(focus), static_cast<QWidget *>(click)}) {
            int edges = Anchoring::edges(part);
            if (bool(edges & AnchorLeft) != bool(edges & AnchorRight))
                edges ^= AnchorLeft | AnchorRight;
            Anchoring::suspend(part);
            const QRect r = part->geometry();
            setGeometryNow(part, title->width() - r.x() - r.width(), r.y(), r.width(), r.height());
            Anchoring::set(part, edges);
        }
        // A label aligns by its text's direction: the caption starts at the sign's side whatever
        // its text.
        Qt::Alignment align = caption->alignment() & ~Qt::AlignAbsolute;
        if (bool(align & Qt::AlignLeft) != bool(align & Qt::AlignRight))
            align ^= Qt::AlignLeft | Qt::AlignRight;
        caption->setAlignment(mirrored ? align | Qt::AlignAbsolute : align);
    }
    // The sign's side and anchor.
    int signX(const QWidget *title, int width) const { return mirrored ? title->width() - kSignLeft - width : kSignLeft; }
    int signAnchor() const { return AnchorTop | (mirrored ? AnchorRight : AnchorLeft); }
};

Title::Title(QWidget *parent) : Container(parent), d(std::make_unique<Private>())
{
    d->background = new TitleBackground(this);
    d->sign = new PictureWidget(this, PictureWidget::Clip);
    d->caption = new QLabel(this);
    d->focus = new TitleFocusHolder(this);
    d->click = new HitArea(this);
    setObjectName(QStringLiteral("Title"));
    setBorderWidth(1);
    setTransparent(true);
    const int w = 200, h = DefaultHeight;
    resize(w, h);
    d->background->setObjectName(QStringLiteral("imgBackground"));
    d->sign->setObjectName(QStringLiteral("imgPicture"));
    d->caption->setObjectName(QStringLiteral("lblCaption"));
    d->focus->setObjectName(QStringLiteral("cmdFocus"));
    d->click->setObjectName(QStringLiteral("shpClickHandler"));

    d->background->setGeometry(1, 1, w - 2, h - 2);
    Anchoring::set(d->background, AnchorAll);
    d->sign->setGeometry(kSignLeft, (h - 9) / 2, 9, 9);
    Anchoring::set(d->sign, AnchorTop | AnchorLeft);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    d->caption->setFont(font);
    d->caption->setGeometry(kCaptionLeft, 1, w - kCaptionLeft - 4, h - 2);
    Anchoring::set(d->caption, AnchorAll);
    d->focus->setGeometry(2, 2, w - 4, h - 4);
    Anchoring::set(d->focus, AnchorAll);
    d->click->setGeometry(0, 0, w, h);
    Anchoring::set(d->click, AnchorAll);
    d->click->setCursor(Qt::PointingHandCursor);
    d->followDirection(this);
    new DirectionWatch(this, [this] { d->followDirection(this); });

    connect(d->click, &HitArea::clicked, this, [this] {
        if (ToolBox *box = toolBox())
            box->clickTitle(this);
    });
}

Title::~Title() = default;

int Title::TitleID() const { return d->titleID; }
bool Title::isOpen() const { return d->open; }
PictureWidget *Title::imgBackground() const { return d->background; }
PictureWidget *Title::imgPicture() const { return d->sign; }
QLabel *Title::lblCaption() const { return d->caption; }
QWidget *Title::cmdFocus() const { return d->focus; }
QWidget *Title::shpClickHandler() const { return d->click; }

QString Title::Caption() const { return d->caption->text(); }

void Title::setCaption(const QString &caption)
{
    const bool changed = caption != d->caption->text();
    d->caption->setText(caption);
    notifyTitleName(this);
    if (changed)
        Q_EMIT captionChanged(caption);
}

void Title::setTitleID(int id)
{
    if (id == d->titleID)
        return;
    d->titleID = id;
    Q_EMIT titleIDChanged(id);
}

void Title::setInitArguments(int pageNumber, const QString &caption)
{
    d->initPage = pageNumber;
    d->initCaption = caption;
}

ToolBox *Title::toolBox() const { return qobject_cast<ToolBox *>(parentWidget()); }

bool Title::Init()
{
    setTitleID(d->initPage);
    const bool captionSet = d->initCaption != d->caption->text();
    d->caption->setText(d->initCaption);
    if (captionSet)
        Q_EMIT captionChanged(d->initCaption);
    InitThemedControl();
    show();
    return true;
}

void Title::ChangeTheme()
{
    setBorderColor(themeColour(kTitleBorderColor));
    const int left = themePixels(kTitleBackgroundLeft);
    Anchoring::suspend(d->background);
    setGeometryNow(d->background, d->mirrored ? 1 : left, d->background->y(), width() - left - 1, d->background->height());
    d->background->setPicture(themePicture(kToolTitleBackgroundPicture));
    Anchoring::set(d->background, AnchorAll);
    d->background->followCover();
    setTextColour(d->caption, themeColour(kToolTitleFontColor));
    d->focus->setFocusColour(themeColour(kToolTitleFontColor));
}

void Title::setOpen(bool open, const QString &signPicture, bool force)
{
    const bool changed = open != d->open;
    // An arrangement passes every title: one whose sign stays as it is is left alone, or every
    // title would be repainted at every switch.
    if (!force && !changed && signPicture == d->signPicture)
        return;
    d->open = open;
    d->signPicture = signPicture;
    d->sign->setPicture(signPicture);
    // The sign keeps its leading edge and is centred on the row at its natural size.
    QSize size = d->sign->pictureSize();
    if (size.isEmpty())
        size = QSize(9, 9);
    Anchoring::suspend(d->sign);
    setGeometryNow(d->sign, d->signX(this, size.width()), (height() - size.height()) / 2, size.width(), size.height());
    Anchoring::set(d->sign, d->signAnchor());
    if (changed)
        notifyTitleExpanded(this);
}

} // namespace toolbox

// ---- ToolBox --------------------------------------------------------------------------------

ToolBox::ToolBox(QWidget *parent) : Container(parent), d(new Private)
{
    toolbox::installToolBoxAccessibility();
    setObjectName(QStringLiteral("ToolBox"));
    markStartsUpOnShow(this);
    setBorderWidth(1);
    resize(200, 300);
    d->panes = new toolbox::Panes(this);
    connect(d->panes, &PageFrame::activePageChanged, this, &ToolBox::activePageChanged);
    d->panes->setGeometry(1, 1, width() - 2, height() - 2);
}

ToolBox::~ToolBox()
{
    d->tearingDown = true;
    // The children go while the toolbox's data is still there: a page's teardown asks for it.
    const QObjectList kids = children();
    const QList<QPointer<QObject>> guarded(kids.cbegin(), kids.cend());
    for (const QPointer<QObject> &child : guarded)
        delete child.data();
}

bool ToolBox::Wrap() const { return d->wrap; }
void ToolBox::setWrap(bool wrap)
{
    if (wrap == d->wrap)
        return;
    d->wrap = wrap;
    Q_EMIT wrapChanged(wrap);
}
int ToolBox::ActivePage() const { return d->panes ? d->panes->ActivePage() : 0; }
void ToolBox::setActivePage(int page)
{
    if (!d->panes)
        return;
    if (page > d->panes->PageCount()) {
        d->pendingActive = page;
        return;
    }
    d->panes->setActivePage(page);
}
toolbox::Panes *ToolBox::panes() const
{
    arrangeIfPending(); // what is read of the page frame is its arranged geometry
    return d->panes;
}
bool ToolBox::tearingDown() const { return d->tearingDown; }

QList<toolbox::Title *> ToolBox::titles() const
{
    arrangeIfPending();
    return titleList();
}

QList<toolbox::Title *> ToolBox::titleList() const
{
    QList<toolbox::Title *> result;
    for (QObject *c : children())
        if (auto *t = qobject_cast<toolbox::Title *>(c))
            result.append(t);
    return result;
}

toolbox::Title *ToolBox::title(int n) const
{
    if (n < 1)
        return nullptr;
    arrangeIfPending();
    for (toolbox::Title *t : titleList())
        if (t->TitleID() == n)
            return t;
    return nullptr;
}

void ToolBox::requestArrangement()
{
    if (d->arrangementPending || d->tearingDown)
        return;
    d->arrangementPending = true;
    QCoreApplication::postEvent(this, new QEvent(arrangeEventType()));
}

void ToolBox::arrangeIfPending() const
{
    if (d->arrangementPending)
        const_cast<ToolBox *>(this)->ReArrangeTitles();
}

bool ToolBox::event(QEvent *event)
{
    if (event->type() == arrangeEventType()) {
        arrangeIfPending();
        return true;
    }
    if (event->type() == QEvent::Show)
        arrangeIfPending();
    return Container::event(event);
}

void ToolBox::ReArrangeTitles()
{
    d->arrangementPending = false;
    if (!d->panes || d->tearingDown)
        return;
    const int W = width();
    const int H = height();
    const int a = d->panes->ActivePage();
    const QList<toolbox::Title *> all = titleList();
    const QString minus = themePicture(kSignsMinusPicture);
    const QString plus = themePicture(kSignsPlusPicture);

    // Only titles count: any other child the application put on the toolbox is left alone.
    int y = 0;
    int remaining = int(all.size());
    int paneTop = d->panes->y();
    int paneHeight = H;
    bool below = false;
    for (toolbox::Title *t : all) {
        const int h = t->height();
        // Only the titles that move are placed: a switch moves those between the two pages.
        if (t->geometry() != QRect(0, y, W, h))
            setGeometryNow(t, 0, y, W, h);
        t->d->background->followCover(); // opaque while in view
        if (t->TitleID() == a) {
            t->setOpen(true, minus, false);
            below = true;
            paneTop = y + h;
        } else {
            t->setOpen(false, plus, false);
        }
        --remaining;
        if (!below) {
            y += h - 1;
        } else {
            y = H - remaining * (h - 1) - 1;
            paneHeight = qMin(paneHeight, y - paneTop);
        }
    }
    // Too short for its titles: the page gets no room rather than a negative height.
    setGeometryNow(d->panes, 1, paneTop, qMax(0, W - 2), qMax(0, paneHeight));

    // The title with the focus keeps the mark; else it goes to the open page's title, where Tab
    // into the toolbox comes, as a tab bar's current tab.
    toolbox::Title *focused = nullptr;
    toolbox::Title *open = nullptr;
    for (toolbox::Title *t : all) {
        if (t->cmdFocus()->hasFocus())
            focused = t;
        if (t->TitleID() == a)
            open = t;
    }
    d->marked = focused ? focused : open ? open : all.contains(d->marked.data()) ? d->marked.data() : all.value(0);
    chainTitles(all, d->marked, d->panes->page(a));
}

void ToolBox::updateSigns()
{
    const int a = ActivePage();
    const QString minus = themePicture(kSignsMinusPicture);
    const QString plus = themePicture(kSignsPlusPicture);
    for (toolbox::Title *t : titleList())
        t->setOpen(t->TitleID() == a, t->TitleID() == a ? minus : plus);
}

void ToolBox::ChangeTheme()
{
    setBorderColor(themeColour(kContainerBorderColor));
    // The pages lie under the application's controls, which wear the theme's palette.
    for (QWidget *page : d->panes->pages())
        ThemePalette::followPage(qobject_cast<Container *>(page), 0xFFFFFF);
    // The signs follow the theme at once, not only at the next arrangement.
    updateSigns();
}

bool ToolBox::Init()
{
    const QPointer<ToolBox> self(this);
    // Refused when there is no page: the toolbox starts empty.
    // The page asked for: one awaited beyond the pages that has arrived, else the one assigned
    // while the pages were there, else the first.
    const int pending = d->pendingActive;
    const int count = d->panes->PageCount();
    const int assigned = d->panes->ActivePage();
    d->panes->setActivePage(pending >= 1 && pending <= count ? pending : assigned >= 1 && assigned <= count ? assigned : 1);
    if (!self)
        return false;
    if (pending > d->panes->PageCount())
        d->pendingActive = pending;
    InitThemedControl();
    ReArrangeTitles();
    return true;
}

void ToolBox::showEvent(QShowEvent *event)
{
    Container::showEvent(event);
    startUpOnShow(this);
}

void ToolBox::resizeEvent(QResizeEvent *event)
{
    Container::resizeEvent(event);
    if (!titleList().isEmpty())
        ReArrangeTitles();
}

void ToolBox::pageOpened(int number)
{
    if (d->tearingDown)
        return;
    d->pendingActive = 0;
    const QPointer<ToolBox> self(this);
    if (isInitialised(this))
        ReArrangeTitles();
    // The name of the page's own title; nothing is sent for a page whose title is missing.
    const toolbox::Pane *pane = d->panes->pane(number);
    const toolbox::Title *t = pane ? pane->title() : nullptr;
    if (!t || t->parentWidget() != this)
        return;
    TitleClicked(t->objectName());
}

void ToolBox::pageLeft(int number)
{
    if (d->tearingDown)
        return;
    // A page deleted (or taken away) directly: its title goes, and the titles of the pages after
    // it follow their pages one place up, so that title k stays the title of page k.
    const QList<toolbox::Title *> all = titleList();
    for (toolbox::Title *t : all)
        if (t->TitleID() == number) {
            removeChildLater(t);
            break;
        }
    for (toolbox::Title *t : all) {
        if (t->TitleID() > number) {
            t->setTitleID(t->TitleID() - 1);
            t->setObjectName(titleName(t->TitleID()));
        }
    }
    const QPointer<ToolBox> self(this);
    if (d->panes->PageCount() > 0 && d->panes->ActivePage() == 0)
        d->panes->setActivePage(1);
    if (self && isInitialised(this))
        requestArrangement();
}

// ---- Pages handed over as widgets ------------------------------------------------------------

namespace {
void putContent(toolbox::Pane *pane, QWidget *content)
{
    const QPointer<toolbox::Pane> guard(pane);
    PageContent::set(pane, pane, content, [guard](QWidget *c) {
        if (guard && !PageContent::captionOf(c).isEmpty())
            guard->setCaption(PageContent::captionOf(c));
    });
}
} // namespace

void ToolBox::addPage(QWidget *page)
{
    if (!page || page == this || page->isAncestorOf(this)) {
        qCWarning(lcControls) << "the toolbox cannot take" << page << "as a page";
        return;
    }
    d->panes->appendPage([page](QWidget *p) {
        if (auto *pane = qobject_cast<toolbox::Pane *>(p))
            putContent(pane, page);
    });
}

void ToolBox::insertPage(int index, QWidget *page)
{
    const QPointer<ToolBox> self(this);
    const int count = d->panes->PageCount();
    addPage(page);
    if (!self || d->panes->PageCount() != count + 1 || PageContent::of(d->panes->page(count + 1)) != page)
        return;
    const auto put = [](QWidget *p, QWidget *content) { putContent(qobject_cast<toolbox::Pane *>(p), content); };
    if (PageContent::moveLastTo(d->panes, index, put, this, "toolbox page"))
        ReArrangeTitles(); // the open page's controls in the tab order
}

QWidget *ToolBox::takePage(int index) { return PageContent::takeFrom(d->panes, index); }

QWidget *ToolBox::pageWidget(int index) const { return PageContent::widgetOf(d->panes, index); }

void ToolBox::clickTitle(toolbox::Title *clicked)
{
    if (!clicked || clicked->toolBox() != this || d->tearingDown)
        return;
    const int t = clicked->TitleID();
    const int count = d->panes->PageCount();
    const int a = d->panes->ActivePage();
    int next = t;
    if (a == t)
        next = t == count ? (d->wrap ? 1 : t - 1) : t + 1;
    // One page without Wrap has no other page to open: page 1 stays open and the click does
    // nothing. A title whose page has gone does nothing either.
    if (next < 1 || next > count)
        return;
    const QPointer<ToolBox> self(this);
    const QPointer<toolbox::Title> guard(clicked);
    d->panes->setActivePage(next); // arranges, then notifies
    if (!self)
        return;
    // In a toolbar window the focus stays on the clicked title; on a form it goes to the title
    // of the page that has opened.
    toolbox::Title *target = inToolbarWindow(this) ? guard.data() : title(d->panes->ActivePage());
    if (!target || !target->cmdFocus())
        return;
    target->d->focus->refresh();
    target->cmdFocus()->setFocus(Qt::OtherFocusReason);
}

void ToolBox::titleKey(toolbox::Title *t, int key)
{
    const bool open = t->TitleID() == ActivePage();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Plus:
        if (!open)
            clickTitle(t);
        break;
    case Qt::Key_Minus:
        if (open)
            clickTitle(t);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End: {
        const QList<toolbox::Title *> all = titles();
        const int i = key == Qt::Key_Home ? 0
            : key == Qt::Key_End          ? int(all.size()) - 1
                                          : int(all.indexOf(t)) + (key == Qt::Key_Up ? -1 : 1);
        if (i >= 0 && i < all.size())
            all[i]->cmdFocus()->setFocus(Qt::TabFocusReason);
        break;
    }
    default:
        break;
    }
}

QByteArray ToolBox::saveState() const
{
    return SavedState::write(kStateFrame, [this](QDataStream &out) { out << qint32(ActivePage()); });
}

bool ToolBox::restoreState(const QByteArray &state)
{
    qint32 page = -1;
    if (!SavedState::read(state, kStateFrame, "toolbox", [&](QDataStream &in) { in >> page; }))
        return false;
    const int count = d->panes->PageCount();
    if (page < 1 || page > count) {
        // No page (a state saved while the toolbox was empty) or one that does not exist now.
        if (page == 0 && count == 0)
            return true;
        qCWarning(lcControls) << "toolbox state not restored: page" << page << "of" << count;
        return false;
    }
    d->panes->setActivePage(page);
    return true;
}

} // namespace corvane
