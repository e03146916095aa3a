#include "CorvaneNavBar.h"

#include "Mirroring_p.h"
#include "NavBarAccess_p.h"
#include "PaneButtons_p.h"
#include "ShrinkMode_p.h"
#include "SplitterHorizontal_p.h"
#include "controls/basics/TitleBars.h"
#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/Logging_p.h"
#include "platform/SavedState_p.h"
#include "platform/PageContent_p.h"
#include "platform/PictureWidget.h"
#include "platform/RunTimeChildren_p.h"
#include "platform/StartUp_p.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemePalette_p.h"

#include <QDataStream>
#include <QDockWidget>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

namespace corvane {

struct CorvaneNavBar::Private {
    int maxShowed = 5;
    int selected = 0;
    int notifiedSelected = 0; // what selectedButtonChanged last carried
    int pendingSelected = 0; // a selection beyond the panes, waiting for its pane
    int showed = 0;
    QString showMoreText = CorvaneNavBar::tr("Show more");
    QString showLessText = CorvaneNavBar::tr("Show less");
    bool displayShrink = true;
    bool tearingDown = false;
    quint64 selectionSerial = 0;
    QList<QPointer<OverflowPanelButton>> stripShown; // small buttons ReArrangeButtons showed
    int oldWindowWidth = 0; // the toolbar window's width before the bar shrank
    bool titleTurned = false; // the bar turned its dock's title vertical while shrunk
    // The width limits the application gave the bar (setFixedWidth, say), held while it is
    // shrunk; applied means the shrunk width is in force.
    bool shrinkApplied = false;
    int oldMinimumWidth = 0;
    int oldMaximumWidth = QWIDGETSIZE_MAX;
    std::unique_ptr<NavBarAccess> access;             // keyboard and accessibility; made last, gone first

    PanelVertical *panelVertical = nullptr;
    corvane::Title *title = nullptr;
    OverflowPanel *overflowPanel = nullptr;
    ShrinkButton *shrinkButton = nullptr;
    Panel *panel = nullptr;
    SplitterHorizontal *splitter = nullptr;
    corvane::Panes *panes = nullptr;
    // Pane n's buttons (n from 1), or nullptr.
    PanelButton *largeButton(int n) const { return n >= 1 ? panel->button(n) : nullptr; }
    OverflowPanelButton *smallButton(int n) const { return n >= 1 ? overflowPanel->button(n) : nullptr; }

    bool laidOutRtl = false; // the parts stand in their right-to-left places
    void followDirection(CorvaneNavBar *bar);
};



namespace {
constexpr int kTitleHeight = 28;
constexpr int kSplitterHeight = 7;
constexpr int kBorder = 1;
constexpr int kSplitterEdges = AnchorLeft | AnchorBottom | AnchorRight;
constexpr int kShrinkButtonInset = 3; // from the bar's top and right edges, inside the border

// The saved state: magic, format version, the selected pane's number and caption, the number of
// large buttons shown, the shrink mode. Written in one stream version, so that every Qt reads it.
// "CVNB"; its version field has been 32 bits wide from the start.
constexpr SavedState::Frame kStateFrame{0x43564E42, 1, true, QDataStream::Qt_6_0};

// Brings a button to x within its container (x counted left to right, mirrored right to left)
// and anchors it to the top and the row's end there.
void placeEndAnchored(QWidget *button, int x)
{
    const bool rtl = Mirroring::rightToLeft(button);
    const int edges = AnchorTop | Mirroring::endEdge(button);
    x = Mirroring::visualX(rtl, button->parentWidget()->width(), x, button->width());
    if (button->x() == x && Anchoring::edges(button) == edges)
        return;
    Anchoring::suspend(button);
    moveNow(button, x, button->y());
    Anchoring::set(button, edges);
}

// Plain containers are entered when the pane's controls are hidden and shown; the toolkit's own
// composite widgets keep their inner parts as they are.
bool isPlainContainer(const QWidget *w)
{
    const QMetaObject *mo = w->metaObject();
    return qobject_cast<const Container *>(w) || mo == &QWidget::staticMetaObject
        || mo == &QFrame::staticMetaObject || qobject_cast<const QGroupBox *>(w);
}

// A bar that a layout places (a dock's, a form's) leaves its geometry to the layout: anchoring
// it as well would fight the layout and keep the place it had at the shrink.
bool placedByLayout(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (const auto *dock = qobject_cast<const QDockWidget *>(parent); dock && dock->widget() == w)
        return true;
    return parent && parent->layout() && parent->layout()->indexOf(w) >= 0;
}

void setVisibleDeep(QWidget *parent, bool visible)
{
    for (QWidget *w : childWidgets(parent)) {
        w->setVisible(visible);
        if (isPlainContainer(w))
            setVisibleDeep(w, visible);
    }
}
} // namespace

// ---- Pane -----------------------------------------------------------------------------------

struct Pane::Private {
    QString caption = Pane::tr("Page1");
    QString picture16;
    QString picture24;
};

Pane::Pane(QWidget *parent) : Container(parent), d(std::make_unique<Private>())
{
    setBorderWidth(0);
    setBackColor(0xFFFFFF);
}

Pane::~Pane() = default;

QString Pane::Caption() const { return d->caption; }
QString Pane::Picture16() const { return d->picture16; }
QString Pane::Picture24() const { return d->picture24; }

void Pane::setCaption(const QString &c)
{
    if (c == d->caption)
        return;
    d->caption = c;
    Q_EMIT captionChanged(c);
}

void Pane::setPicture16(const QString &p)
{
    if (p == d->picture16)
        return;
    d->picture16 = p;
    Q_EMIT picture16Changed(p);
}

void Pane::setPicture24(const QString &p)
{
    if (p == d->picture24)
        return;
    d->picture24 = p;
    Q_EMIT picture24Changed(p);
}

int Pane::number() const
{
    auto *frame = qobject_cast<PageFrame *>(parentWidget());
    return frame ? frame->numberOf(this) : 0;
}

CorvaneNavBar *Pane::bar() const
{
    return parentWidget() ? qobject_cast<CorvaneNavBar *>(parentWidget()->parentWidget()) : nullptr;
}

bool Pane::Init()
{
    ThemePalette::followPage(this, 0xFFFFFF); // a pane made after the theme was applied
    if (CorvaneNavBar *b = bar())
        b->addPaneButtons(this);
    return true;
}

void Pane::Destroy()
{
    auto *frame = qobject_cast<corvane::Panes *>(parentWidget());
    CorvaneNavBar *b = bar();
    if (!frame || !b || b->d->tearingDown)
        return;
    // A pane the frame still lists leaves when it is deleted (Panes::pageRemoved). One that
    // PageCount has taken away removes its buttons now; it first leaves the pane area, so that it
    // stays for the release under way whatever the notifications of its removal do to the bar.
    const int n = frame->numberOf(this);
    if (n == 0 || frame->pane(n) == this)
        return;
    setParent(nullptr);
    b->removePaneButtons(n);
}

// ---- Panes ----------------------------------------------------------------------------------

struct Panes::Private {
    bool initialised = false;
};

Panes::Panes(QWidget *parent) : PageFrame(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("Panes"));
    // The frame is cleared before its pages are drawn: with no page it still covers the caption strip.
    setTransparent(false);
    setBackColor(0xFFFFFF);
    setPageFactory([](PageFrame *frame) {
        auto *pane = qobject_cast<Pane *>(ClassRegistry::construct(QStringLiteral("Pane"), frame));
        return pane ? static_cast<QWidget *>(pane) : new Pane(frame);
    });
}

Panes::~Panes() = default;

bool Panes::Initialised() const { return d->initialised; }

void Panes::setPageCount(int count)
{
    const QPointer<Panes> self(this);
    PageFrame::setPageCount(count);
    if (!self || !d->initialised)
        return;
    auto *b = qobject_cast<CorvaneNavBar *>(parentWidget());
    if (!b)
        return;
    // The panes there are now: the notifications of the change may have changed the count again.
    count = PageCount();
    const int pending = b->d->pendingSelected;
    if (pending >= 1 && pending <= count) {
        b->setSelectedButton(pending);
        return;
    }
    // With no panes left the selection of 0 is refused: the bar keeps showing the last caption.
    const QPointer<CorvaneNavBar> bar(b);
    if (count == 0)
        b->setSelectedButton(0);
    else if (b->SelectedButton() > count)
        b->setSelectedButton(1);
    else
        b->setSelectedButton(b->SelectedButton());
    if (bar && pending > count)
        bar->d->pendingSelected = pending; // its pane has not arrived yet
}

void Panes::pageRemoved(int number)
{
    PageFrame::pageRemoved(number);
    if (auto *b = qobject_cast<CorvaneNavBar *>(parentWidget()))
        b->paneLeft(number);
}

bool Panes::Init()
{
    d->initialised = true;
    Q_EMIT initialisedChanged(true);
    return true;
}

void Panes::resizeEvent(QResizeEvent *event)
{
    PageFrame::resizeEvent(event);
    if (auto *b = qobject_cast<CorvaneNavBar *>(parentWidget()); b && b->panelVertical())
        resizeNow(b->panelVertical(), b->panelVertical()->width(), qMax(0, height() - 1));
}

// ---- CorvaneNavBar --------------------------------------------------------------------------

CorvaneNavBar::CorvaneNavBar(QWidget *parent) : Container(parent), d(new Private)
{
    setObjectName(QStringLiteral("CorvaneNavBar"));
    markStartsUpOnShow(this);
    resize(220, 480);
    const int w = width() - 2 * kBorder;
    const int stripTop = height() - kBorder - RowHeight;

    // Creation order is the z-order: the vertical caption lies behind the pane area.
    d->panelVertical = new PanelVertical(this);
    d->title = new corvane::Title(this);
    d->overflowPanel = new OverflowPanel(this);
    d->shrinkButton = new ShrinkButton(this);
    d->panel = new Panel(this);
    d->splitter = new SplitterHorizontal(this);
    d->splitter->setObjectName(QStringLiteral("Splitter"));
    d->panes = new corvane::Panes(this);

    d->title->setGeometry(kBorder, kBorder, w, kTitleHeight);
    Anchoring::set(d->title, AnchorTop | AnchorLeft | AnchorRight);
    d->shrinkButton->setGeometry(width() - kBorder - 3 - 22, kBorder + 3, 22, 22);
    Anchoring::set(d->shrinkButton, AnchorTop | AnchorRight);
    d->overflowPanel->setGeometry(kBorder, stripTop, w, RowHeight);
    Anchoring::set(d->overflowPanel, AnchorLeft | AnchorBottom | AnchorRight);
    d->panel->setGeometry(kBorder, stripTop, w, 0);
    Anchoring::set(d->panel, AnchorLeft | AnchorBottom | AnchorRight);
    d->splitter->setGeometry(kBorder, stripTop - kSplitterHeight, w, kSplitterHeight);
    Anchoring::set(d->splitter, AnchorLeft | AnchorBottom | AnchorRight);
    const int panesTop = kBorder + kTitleHeight;
    d->panes->setGeometry(kBorder, panesTop, w, stripTop - kSplitterHeight - panesTop);
    Anchoring::set(d->panes, AnchorTop | AnchorLeft | AnchorRight);
    d->panelVertical->setGeometry(kBorder, panesTop, ShrunkWidth - 2 * kBorder, d->panes->height() - 1);
    Anchoring::set(d->panelVertical, AnchorTop | AnchorLeft);

    d->splitter->setObjectAbove(QStringLiteral("Panes"));
    d->splitter->setObjectBelow(QStringLiteral("Panel"));
    connect(d->splitter, &SplitterHorizontal::splitterMoved, this, &CorvaneNavBar::onSplitterMoved);
    connect(d->shrinkButton, &ShrinkButton::buttonClicked, this, &CorvaneNavBar::onShrinkButtonClicked);
    retranslate();
    d->followDirection(this); // a bar made inside a right-to-left window
    d->access = std::make_unique<NavBarAccess>(this);
}

void CorvaneNavBar::Private::followDirection(CorvaneNavBar *bar)
{
    // Everything is placed left to right first; a change of direction brings each part to its
    // mirror place once, and the parts placed again later (the strip's buttons, the shrink and
    // menu buttons, the large buttons' pictures and captions) work out their places themselves.
    const bool rtl = Mirroring::rightToLeft(bar);
    if (rtl != laidOutRtl) {
        laidOutRtl = rtl;
        for (QWidget *part : {static_cast<QWidget *>(panelVertical), static_cast<QWidget *>(title),
                              static_cast<QWidget *>(overflowPanel), static_cast<QWidget *>(panel),
                              static_cast<QWidget *>(splitter), static_cast<QWidget *>(panes)})
            Mirroring::mirrorPlace(part);
        for (QWidget *w : childWidgets(title))
            Mirroring::mirrorPlace(w);
        title->lblCaption()->setAlignment(Mirroring::captionAlignment(rtl));
    }
    bar->placeShrunkButtons(bar->isShrunk());
    bar->ReArrangeButtons();
}

CorvaneNavBar::~CorvaneNavBar()
{
    d->tearingDown = true;
    d->access.reset(); // it reads the children
    // The children go while the bar's data is still there: a pane's teardown asks the bar.
    const QObjectList kids = children();
    const QList<QPointer<QObject>> guarded(kids.cbegin(), kids.cend());
    for (const QPointer<QObject> &child : guarded)
        delete child.data();
}

int CorvaneNavBar::MaxShowedButtons() const { return d->maxShowed; }
void CorvaneNavBar::setMaxShowedButtons(int n)
{
    if (n == d->maxShowed)
        return;
    d->maxShowed = n;
    Q_EMIT maxShowedButtonsChanged(n);
}
int CorvaneNavBar::SelectedButton() const { return d->selected; }
int CorvaneNavBar::ShowedButtons() const { return d->showed; }
void CorvaneNavBar::setShowedButtons(int n)
{
    if (n == d->showed)
        return;
    d->showed = n;
    Q_EMIT showedButtonsChanged(n);
}
QString CorvaneNavBar::mnuShowMoreText() const { return d->showMoreText; }
void CorvaneNavBar::setMnuShowMoreText(const QString &t)
{
    if (t == d->showMoreText)
        return;
    d->showMoreText = t;
    Q_EMIT mnuShowMoreTextChanged(t);
}
QString CorvaneNavBar::mnuShowLessText() const { return d->showLessText; }
void CorvaneNavBar::setMnuShowLessText(const QString &t)
{
    if (t == d->showLessText)
        return;
    d->showLessText = t;
    Q_EMIT mnuShowLessTextChanged(t);
}
bool CorvaneNavBar::DisplayShrinkButton() const { return d->displayShrink; }
void CorvaneNavBar::setDisplayShrinkButton(bool on)
{
    if (on == d->displayShrink)
        return;
    d->displayShrink = on;
    Q_EMIT displayShrinkButtonChanged(on);
}
Container *CorvaneNavBar::panelVertical() const { return d->panelVertical; }
corvane::Title *CorvaneNavBar::title() const { return d->title; }
Container *CorvaneNavBar::overflowPanel() const { return d->overflowPanel; }
Container *CorvaneNavBar::shrinkButton() const { return d->shrinkButton; }
Container *CorvaneNavBar::panel() const { return d->panel; }
Container *CorvaneNavBar::splitter() const { return d->splitter; }
corvane::Panes *CorvaneNavBar::panes() const { return d->panes; }

QSize CorvaneNavBar::sizeHint() const
{
    // The size it was given: windows that lay the bar out (a dock) keep it, and follow a shrink.
    return isShrunk() ? QSize(ShrunkWidth, height()) : size();
}

int CorvaneNavBar::paneCount() const { return d->panes ? d->panes->PageCount() : 0; }

bool CorvaneNavBar::isShrunk() const { return d->shrinkButton && d->shrinkButton->Shrunk(); }

QWidget *CorvaneNavBar::holdingWindow() const { return corvane::holdingWindow(this); }

bool CorvaneNavBar::inToolbarWindow() const { return corvane::inToolbarWindow(this); }

void CorvaneNavBar::growForPane()
{
    if (d->showed < d->maxShowed)
        ShowMore();
    else
        ReArrangeButtons();
}



void CorvaneNavBar::addPaneButtons(Pane *pane)
{
    d->panel->AddButton(pane->Caption(), pane->Picture24());
    d->overflowPanel->AddButton(pane->Caption(), pane->Picture16());
    if (!inToolbarWindow() || d->panes->Initialised()) {
        const QPointer<CorvaneNavBar> self(this);
        growForPane();
        if (!self)
            return;
        keepSplitterAnchored();
    }
}

void CorvaneNavBar::keepSplitterAnchored()
{
    // The splitter leaves the pane's creation or removal anchored to the left, bottom and right
    // edges at its new place. Nothing resizes the bar meanwhile, and a move of the splitter
    // takes its new place as the reference, so only anchoring that has changed is set again.
    if (Anchoring::edges(d->splitter) != kSplitterEdges)
        Anchoring::set(d->splitter, kSplitterEdges);
}

void CorvaneNavBar::removePaneButtons(int n)
{
    if (!d->splitter || !d->panel || !d->overflowPanel || n < 1)
        return;
    // Pane n's buttons are the n-th large and the (n + 1)-th small one, named "Button" + n.
    const QString name = QStringLiteral("Button%1").arg(n);
    const auto named = [&name](QWidget *atPlace, QWidget *container) {
        if (atPlace && atPlace->objectName() == name)
            return atPlace;
        return qobject_cast<QWidget *>(childByName(container, name));
    };
    removeChildLater(named(d->largeButton(n), d->panel));
    removeChildLater(named(d->smallButton(n), d->overflowPanel));
    closeButtonGap(n);
}

// Pane n's buttons have gone: one large button fewer when it was in view, else the strip is laid
// out again. False when a notification of that deleted the bar.
bool CorvaneNavBar::closeButtonGap(int n)
{
    const QPointer<CorvaneNavBar> self(this);
    if (n <= d->showed)
        ShowLess();
    else
        ReArrangeButtons();
    if (!self)
        return false;
    keepSplitterAnchored();
    return true;
}

void CorvaneNavBar::paneLeft(int n)
{
    // Only a pane whose buttons exist has anything to take along (the bar may still be in
    // creation, its panes without buttons).
    if (d->tearingDown || !d->splitter || !d->panel || !d->overflowPanel || n < 1
        || d->panel->buttonCount() != paneCount() + 1)
        return;
    removeChildLater(d->largeButton(n));
    removeChildLater(d->smallButton(n));
    // The panes after it have moved up one place, and their buttons follow.
    const int count = paneCount();
    for (int k = n; k <= count; ++k) {
        if (PanelButton *b = d->largeButton(k))
            b->renumber(k);
        if (OverflowPanelButton *b = d->smallButton(k))
            b->renumber(k);
    }
    if (!closeButtonGap(n))
        return;
    // The selection follows its pane, as after a change of PageCount: pane 1 when the selected
    // pane has gone, the same pane under its new number otherwise.
    int selected = d->selected;
    if (selected == n)
        selected = 1;
    else if (selected > n)
        --selected;
    if (selected > count)
        selected = 1;
    setSelectedButton(selected);
}

void CorvaneNavBar::setSelectedButton(int v)
{
    if (v < 1 || v > paneCount()) {
        if (v > paneCount() && !d->tearingDown)
            d->pendingSelected = v;
        return;
    }
    d->pendingSelected = 0;
    const int old = d->selected;
    // The buttons painted as selected so far learn that they are not, whatever the notification
    // does to the panes and their numbers.
    const QPointer<PanelButton> oldLarge = d->largeButton(old);
    const QPointer<OverflowPanelButton> oldSmall = d->smallButton(old);
    const QPointer<Pane> pane = d->panes->pane(v);
    d->selected = v;
    const quint64 serial = ++d->selectionSerial;
    const QPointer<CorvaneNavBar> self(this);
    BeforeChangeSelectedButton(old, v);
    if (!self)
        return;
    if (oldLarge)
        oldLarge->ChangeBackground();
    if (oldSmall)
        oldSmall->ChangeBackground();
    // A selection made inside the notification has run to its end: it stands. A pane that has
    // left meanwhile (PageCount lowered, the pane deleted) leaves nothing to show.
    if (serial != d->selectionSerial || !pane || d->panes->pane(v) != pane) {
        notifySelected();
        return;
    }

    QString caption, picture;
    if (PanelButton *b = d->largeButton(v)) {
        b->ChangeBackground();
        caption = b->captionText();
        picture = b->imgPicture()->Picture();
    }
    if (OverflowPanelButton *b = d->smallButton(v))
        b->ChangeBackground();
    d->title->setCaption(caption);
    d->panelVertical->setCaption(caption);
    d->panes->setActivePage(v);
    if (d->access)
        d->access->selected(v);
    notifySelected();
    if (!self || serial != d->selectionSerial)
        return; // a receiver deleted the bar or selected again
    ButtonClicked(v, caption, picture);
}

void CorvaneNavBar::notifySelected()
{
    if (d->selected == d->notifiedSelected)
        return;
    d->notifiedSelected = d->selected;
    Q_EMIT selectedButtonChanged(d->selected);
}

void CorvaneNavBar::UpdatePane(int n, const QString &caption, const QString &picture16, const QString &picture24)
{
    Pane *pane = d->panes->pane(n);
    if (!pane)
        return;
    pane->setCaption(caption);
    pane->setPicture16(picture16);
    pane->setPicture24(picture24);
    if (PanelButton *b = d->largeButton(n)) {
        b->setCaptionText(caption);
        b->imgPicture()->setPicture(picture24);
    }
    if (OverflowPanelButton *b = d->smallButton(n)) {
        b->setToolTip(caption);
        b->imgPicture()->setToolTip(caption);
        b->shpTransparent()->setToolTip(caption);
        b->imgPicture()->setPicture(picture16);
    }
    if (d->access)
        d->access->paneRenamed(n);
    if (n == d->selected)
        setSelectedButton(n);
}

void CorvaneNavBar::ShowMore() { d->splitter->setTop(d->splitter->Top() - d->splitter->Steps()); }

void CorvaneNavBar::ShowLess() { d->splitter->setTop(d->splitter->Top() + d->splitter->Steps()); }

void CorvaneNavBar::ReArrangeButtons()
{
    const QWidget *menu = d->overflowPanel->button(0);
    if (!menu)
        return;
    // Worked out left to right (the menu button at the right end) and mirrored right to left.
    const bool rtl = Mirroring::rightToLeft(d->overflowPanel);
    const int stripWidth = d->overflowPanel->width();
    const int edges = AnchorTop | Mirroring::endEdge(d->overflowPanel);
    int x = Mirroring::visualX(rtl, stripWidth, menu->x(), menu->width());
    const int fit = menu->width() > 0 ? x / menu->width() : 0;
    // The strip shows the small buttons of panes ShowedButtons + 1 up to ShowedButtons + fit, the
    // last touching the menu button, and hides every other one. Only those it showed before can
    // be visible, so the work is the strip's width, not the number of panes.
    const int last = qMin(d->overflowPanel->buttonCount() - 1, d->showed + fit);
    QList<QPointer<OverflowPanelButton>> shown;
    for (int k = last; k > d->showed && k >= 1; --k) {
        OverflowPanelButton *button = d->smallButton(k);
        if (!button || button->Order() <= d->showed)
            continue;
        x -= button->width();
        const int visual = Mirroring::visualX(rtl, stripWidth, x, button->width());
        // A button already in place keeps its anchoring (and its reference) as it is.
        if (button->x() != visual || Anchoring::edges(button) != edges) {
            Anchoring::suspend(button);
            moveNow(button, visual, button->y());
            Anchoring::set(button, edges);
        }
        button->setVisible(true);
        shown.append(button);
    }
    for (const QPointer<OverflowPanelButton> &button : std::as_const(d->stripShown))
        if (button && button->parentWidget() == d->overflowPanel && !shown.contains(button))
            button->setVisible(false);
    d->stripShown = shown;
    if (d->access)
        d->access->layoutChanged();
}

void CorvaneNavBar::onSplitterMoved()
{
    const QPointer<CorvaneNavBar> self(this);
    setShowedButtons(d->panel->height() / RowHeight);
    if (!self)
        return;
    ReArrangeButtons();
    const int m = qMin(d->maxShowed, paneCount());
    d->splitter->setObjectAboveMinSize(d->overflowPanel->y() - m * RowHeight - (d->splitter->height() - 1) - d->panes->y());
}

void CorvaneNavBar::ChangeViewMode() { d->shrinkButton->ChangeViewMode(); }

void CorvaneNavBar::onShrinkButtonClicked(bool shrunk)
{
    if (shrunk) {
        // A second shrink keeps what the first one remembered of the full width.
        if (!d->shrinkApplied) {
            d->shrinkButton->setOldWidth(width());
            d->shrinkButton->setOldAnchor(Anchoring::edges(this));
            d->oldMinimumWidth = minimumWidth();
            d->oldMaximumWidth = maximumWidth();
            rememberWindowWidth();
            d->shrinkApplied = true;
        }
        const bool anchored = !placedByLayout(this);
        if (anchored)
            Anchoring::suspend(this);
        // The application's limits (a fixed width) give way to the strip's width, and a dock's
        // or a layout's must not widen the strip again.
        setMinimumWidth(qMin(d->oldMinimumWidth, int(ShrunkWidth)));
        setMaximumWidth(ShrunkWidth);
        resizeNow(this, ShrunkWidth, height());
        if (anchored)
            Anchoring::set(this, AnchorTop | AnchorLeft | AnchorBottom);
        for (QWidget *page : d->panes->pages())
            setVisibleDeep(page, false);
        d->panes->hide();
    } else {
        // The limits the application set come back with the full width; a bar that was not
        // shrunk keeps its width as it is.
        if (d->shrinkApplied) {
            const bool anchored = !placedByLayout(this);
            if (anchored)
                Anchoring::suspend(this);
            setMaximumWidth(d->oldMaximumWidth);
            setMinimumWidth(d->oldMinimumWidth);
            resizeNow(this, d->shrinkButton->OldWidth(), height());
            if (anchored)
                Anchoring::set(this, d->shrinkButton->OldAnchor());
            d->shrinkApplied = false;
        }
        for (QWidget *page : d->panes->pages())
            setVisibleDeep(page, true);
        d->panes->show();
    }
    placeShrunkButtons(shrunk);
    updateGeometry();
    if (!shrunk)
        restoreWindowWidth();
    ReArrangeButtons();
    if (d->access)
        d->access->shrinkChanged();
    const QPointer<CorvaneNavBar> self(this);
    Q_EMIT shrunkChanged(shrunk);
    if (self)
        ViewModeChanged(shrunk);
}

void CorvaneNavBar::ChangeTheme()
{
    setBorderColor(themeColour(kCorvaneNavBarBorderColor));
    // The pane area lies under the application's controls, which wear the theme's palette.
    ThemePalette::followPage(d->panes, 0xFFFFFF);
    for (QWidget *pane : d->panes->pages())
        ThemePalette::followPage(qobject_cast<Container *>(pane), 0xFFFFFF);
    if (d->access)
        d->access->layoutChanged(); // the focus rectangle's colour
}

bool CorvaneNavBar::Init()
{
    const QPointer<QWidget> window = holdingWindow();
    const QPointer<CorvaneNavBar> self(this);
    const bool toolbar = inToolbarWindow();
    const bool updates = window->updatesEnabled();
    // The window's updates come back however the start-up ends, even when a notification of
    // the start-up deletes the bar.
    const auto resumeUpdates = [&] {
        if (window)
            window->setUpdatesEnabled(updates);
        return true;
    };
    window->setUpdatesEnabled(false);
    window->setAttribute(Qt::WA_AlwaysShowToolTips);
    if (!toolbar) {
        if (window != this)
            window->setMinimumSize(width() + 4, height() + 4);
        for (int n = 1; n <= paneCount(); ++n) {
            const Pane *p = d->panes->pane(n);
            UpdatePane(n, p->Caption(), p->Picture16(), p->Picture24());
        }
    } else {
        for (int n = 1; n <= paneCount(); ++n) {
            growForPane();
            if (!self)
                return resumeUpdates();
        }
        Anchoring::suspend(d->splitter);
        Anchoring::set(d->splitter, kSplitterEdges);
    }
    InitThemedControl();
    d->shrinkButton->setVisible(d->displayShrink);
    d->splitter->raise();
    // A selection set before the panes arrived wins over pane 1; one whose pane is still missing
    // waits on. An empty bar selects nothing: panes added later do not select by themselves.
    const int pending = d->pendingSelected;
    if (pending >= 1 && pending <= paneCount())
        setSelectedButton(pending);
    else if (paneCount() >= 1)
        setSelectedButton(1);
    if (self && pending > paneCount())
        d->pendingSelected = pending;
    return resumeUpdates();
}

// ---- Pages handed over as widgets ------------------------------------------------------------

namespace {
// A pane takes its caption and pictures from its content: through UpdatePane once its buttons
// exist, directly before.
void describePane(const QPointer<Pane> &pane, QWidget *content)
{
    if (!pane)
        return;
    const auto text = [content](const char *name, const QString &fallback) {
        const QVariant v = content->property(name);
        return v.isValid() ? v.toString() : fallback;
    };
    const QString given = PageContent::captionOf(content);
    const QString caption = given.isEmpty() ? pane->Caption() : given;
    const QString picture16 = text("Picture16", pane->Picture16());
    const QString picture24 = text("Picture24", pane->Picture24());
    CorvaneNavBar *bar = pane->bar();
    if (bar && isInitialised(pane) && pane->number() >= 1) {
        bar->UpdatePane(pane->number(), caption, picture16, picture24);
    } else {
        pane->setCaption(caption);
        pane->setPicture16(picture16);
        pane->setPicture24(picture24);
    }
}

void putContent(Pane *pane, QWidget *content)
{
    const QPointer<Pane> guard(pane);
    PageContent::set(pane, pane, content, [guard](QWidget *c) { describePane(guard, c); });
}
} // namespace

void CorvaneNavBar::addPage(QWidget *page)
{
    if (!page || page == this || page->isAncestorOf(this)) {
        qCWarning(lcControls) << "the navigation bar cannot take" << page << "as a page";
        return;
    }
    d->panes->appendPage([page](QWidget *p) {
        if (auto *pane = qobject_cast<Pane *>(p))
            putContent(pane, page);
    });
}

void CorvaneNavBar::insertPage(int index, QWidget *page)
{
    const QPointer<CorvaneNavBar> self(this);
    const int count = paneCount();
    addPage(page);
    if (!self || paneCount() != count + 1 || PageContent::of(d->panes->page(count + 1)) != page)
        return;
    const auto put = [](QWidget *p, QWidget *content) { putContent(qobject_cast<Pane *>(p), content); };
    PageContent::moveLastTo(d->panes, index, put, this, "pane");
}

QWidget *CorvaneNavBar::takePage(int index) { return PageContent::takeFrom(d->panes, index); }

QWidget *CorvaneNavBar::pageWidget(int index) const { return PageContent::widgetOf(d->panes, index); }

// ---- Shrink mode details --------------------------------------------------------------------

void CorvaneNavBar::placeShrunkButtons(bool shrunk)
{
    // At full width the shrink button and the menu button keep to the right edge; in the narrow
    // strip they are centred, like the large buttons' pictures.
    OverflowPanelButton *menu = d->overflowPanel->MenuButton();
    const int shrinkWidth = d->shrinkButton->width();
    placeEndAnchored(d->shrinkButton, shrunk ? centredLeft(width(), shrinkWidth)
                                             : width() - kBorder - kShrinkButtonInset - shrinkWidth);
    if (menu) {
        const int stripWidth = d->overflowPanel->width();
        placeEndAnchored(menu, shrunk ? centredLeft(stripWidth, menu->width()) : stripWidth - menu->width());
    }
}

void CorvaneNavBar::rememberWindowWidth()
{
    auto *dock = qobject_cast<QDockWidget *>(holdingWindow());
    d->oldWindowWidth = dock ? dock->width() : 0;
    // A horizontal title needs room for its buttons, wider than the strip: it stands at the
    // strip's side while shrunk, so that the dock is no wider than the two.
    if (dock && !dock->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar)) {
        dock->setFeatures(dock->features() | QDockWidget::DockWidgetVerticalTitleBar);
        d->titleTurned = true;
    }
}

void CorvaneNavBar::restoreWindowWidth()
{
    // A dock does not grow back with its content: it keeps the width the shrunk strip left it,
    // too narrow for its own title. It gets back the width it had before.
    auto *dock = qobject_cast<QDockWidget *>(holdingWindow());
    const int w = d->oldWindowWidth;
    d->oldWindowWidth = 0;
    if (dock && d->titleTurned)
        dock->setFeatures(dock->features() & ~QDockWidget::DockWidgetVerticalTitleBar);
    d->titleTurned = false;
    if (!dock || w <= 0)
        return;
    if (dock->isFloating()) {
        // Its layout first lets go of the shrunk strip's maximum width.
        if (QLayout *layout = dock->layout())
            layout->activate();
        dock->resize(w, dock->height());
        return;
    }
    if (auto *main = qobject_cast<QMainWindow *>(dock->parentWidget()))
        main->resizeDocks({dock}, {w}, Qt::Horizontal);
}

void CorvaneNavBar::retranslate()
{
    d->splitter->setToolTip(tr("Drag to show more or fewer buttons"));
    if (OverflowPanelButton *menu = d->overflowPanel->MenuButton())
        menu->setToolTip(tr("Choose a pane; show more or fewer buttons"));
    d->shrinkButton->updateToolTip();
}

void CorvaneNavBar::showEvent(QShowEvent *event)
{
    Container::showEvent(event);
    startUpOnShow(this);
}

void CorvaneNavBar::changeEvent(QEvent *event)
{
    Container::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::LayoutDirectionChange)
        d->followDirection(this);
}

// ---- Saved state ----------------------------------------------------------------------------

QByteArray CorvaneNavBar::saveState() const
{
    // With no panes left the bar still holds the number of the last selected one: not saved.
    const Pane *pane = d->panes->pane(d->selected);
    return SavedState::write(kStateFrame, [&](QDataStream &out) {
        out << qint32(pane ? d->selected : 0) << (pane ? pane->Caption() : QString()) << qint32(d->showed)
            << quint8(isShrunk() ? 1 : 0);
    });
}

bool CorvaneNavBar::restoreState(const QByteArray &state)
{
    const auto refuse = [](const char *why) {
        qCWarning(lcControls, "navigation bar: the saved state is not used: %s", why);
        return false;
    };
    if (!d->panes->Initialised())
        return refuse("the bar is not initialised yet");
    SavedState::Reader in(state, kStateFrame);
    if (in.framing() == SavedState::Reader::Framing::NotOurs)
        return refuse("it is not a navigation bar state");
    if (in.framing() == SavedState::Reader::Framing::OtherVersion)
        return refuse("it has another format version");
    qint32 number = 0, showed = 0;
    QString caption;
    quint8 shrunk = 0;
    in.stream() >> number >> caption >> showed >> shrunk;
    if (!in.ok() || shrunk > 1)
        return refuse("it is cut short or damaged");
    if (!in.atEnd())
        return refuse("it carries more than a state");

    // Everything is checked before anything changes.
    const int count = paneCount();
    int target = 0;
    if (number < 0 || (number == 0 && !caption.isEmpty()))
        return refuse("its pane number is not one");
    if (number > 0) {
        // The pane of that caption, even when panes have been added or removed since; the saved
        // number decides between panes of the same caption.
        const Pane *atNumber = d->panes->pane(number);
        if (atNumber && atNumber->Caption() == caption)
            target = number;
        for (int n = 1; n <= count && target == 0; ++n)
            if (d->panes->pane(n)->Caption() == caption)
                target = n;
        if (target == 0 && number <= count)
            target = number;
        if (target == 0)
            return refuse("its pane is not among the bar's panes");
    }
    if (showed < 0 || showed > qMin(d->maxShowed, count))
        return refuse("its number of shown buttons does not fit the bar");
    const int steps = showed - d->showed;
    if (steps > 0 && qint64(steps) * d->splitter->Steps() > d->panes->height())
        return refuse("the bar has no room for its shown buttons");

    const QPointer<CorvaneNavBar> self(this);
    for (int i = 0; i < qAbs(steps) && self; ++i) {
        if (steps > 0)
            ShowMore();
        else
            ShowLess();
    }
    if (self && bool(shrunk) != isShrunk())
        ChangeViewMode();
    if (self && target > 0)
        setSelectedButton(target);
    return true;
}

} // namespace corvane
