#include "CorvaneNavBar.h"

#include "PaneButtons.h"
#include "ShrinkMode.h"
#include "SplitterHorizontal.h"
#include "controls/basics/TitleBars.h"
#include "platform/Anchoring.h"
#include "platform/ClassRegistry.h"
#include "platform/HitArea.h"
#include "platform/HostWindow.h"
#include "platform/PictureWidget.h"

#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>

namespace corvane {


namespace {
constexpr int kTitleHeight = 28;
constexpr int kSplitterHeight = 7;
constexpr int kBorder = 1;

// Plain containers are entered when the pane's controls are hidden and shown; the toolkit's own
// composite widgets keep their inner parts as they are.
bool isPlainContainer(const QWidget *w)
{
    const QMetaObject *mo = w->metaObject();
    return qobject_cast<const Container *>(w) || mo == &QWidget::staticMetaObject
        || mo == &QFrame::staticMetaObject || qobject_cast<const QGroupBox *>(w);
}

void setVisibleDeep(QWidget *parent, bool visible)
{
    for (QWidget *w : childWidgets(parent)) {
        w->setVisible(visible);
        if (isPlainContainer(w))
            setVisibleDeep(w, visible);
    }
}

// Removes a run-time child at once from its parent's children; deletion waits, since the child
// may be on the call stack (a click that removes panes).
void removeChildLater(QWidget *child)
{
    if (!child)
        return;
    child->hide();
    child->setParent(nullptr);
    child->deleteLater();
}
} // namespace

// ---- Pane -----------------------------------------------------------------------------------

Pane::Pane(QWidget *parent) : Container(parent)
{
    setBorderWidth(0);
    setBackColor(0xFFFFFF);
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
    if (CorvaneNavBar *b = bar())
        b->addPaneButtons(this);
    return true;
}

void Pane::Destroy()
{
    CorvaneNavBar *b = bar();
    if (b && !b->m_tearingDown)
        b->removePaneButtons(number());
}

// ---- Panes ----------------------------------------------------------------------------------

Panes::Panes(QWidget *parent) : PageFrame(parent)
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

void Panes::setPageCount(int count)
{
    PageFrame::setPageCount(count);
    if (!m_initialised)
        return;
    auto *b = qobject_cast<CorvaneNavBar *>(parentWidget());
    if (!b)
        return;
    // With no panes left the selection of 0 is refused: the bar keeps showing the last caption.
    if (count == 0)
        b->setSelectedButton(0);
    else if (b->SelectedButton() > count)
        b->setSelectedButton(1);
    else
        b->setSelectedButton(b->SelectedButton());
}

bool Panes::Init()
{
    m_initialised = true;
    return true;
}

void Panes::resizeEvent(QResizeEvent *event)
{
    PageFrame::resizeEvent(event);
    if (auto *b = qobject_cast<CorvaneNavBar *>(parentWidget()); b && b->panelVertical())
        resizeNow(b->panelVertical(), b->panelVertical()->width(), qMax(0, height() - 1));
}

// ---- CorvaneNavBar --------------------------------------------------------------------------

CorvaneNavBar::CorvaneNavBar(QWidget *parent) : Container(parent)
{
    setObjectName(QStringLiteral("CorvaneNavBar"));
    resize(220, 480);
    const int w = width() - 2 * kBorder;
    const int stripTop = height() - kBorder - RowHeight;

    // Creation order is the z-order: the vertical caption lies behind the pane area.
    m_panelVertical = new PanelVertical(this);
    m_title = new corvane::Title(this);
    m_overflowPanel = new OverflowPanel(this);
    m_shrinkButton = new ShrinkButton(this);
    m_panel = new Panel(this);
    m_splitter = new SplitterHorizontal(this);
    m_splitter->setObjectName(QStringLiteral("Splitter"));
    m_panes = new corvane::Panes(this);

    m_title->setGeometry(kBorder, kBorder, w, kTitleHeight);
    Anchoring::set(m_title, AnchorTop | AnchorLeft | AnchorRight);
    m_shrinkButton->setGeometry(width() - kBorder - 3 - 22, kBorder + 3, 22, 22);
    Anchoring::set(m_shrinkButton, AnchorTop | AnchorRight);
    m_overflowPanel->setGeometry(kBorder, stripTop, w, RowHeight);
    Anchoring::set(m_overflowPanel, AnchorLeft | AnchorBottom | AnchorRight);
    m_panel->setGeometry(kBorder, stripTop, w, 0);
    Anchoring::set(m_panel, AnchorLeft | AnchorBottom | AnchorRight);
    m_splitter->setGeometry(kBorder, stripTop - kSplitterHeight, w, kSplitterHeight);
    Anchoring::set(m_splitter, AnchorLeft | AnchorBottom | AnchorRight);
    const int panesTop = kBorder + kTitleHeight;
    m_panes->setGeometry(kBorder, panesTop, w, stripTop - kSplitterHeight - panesTop);
    Anchoring::set(m_panes, AnchorTop | AnchorLeft | AnchorRight);
    m_panelVertical->setGeometry(kBorder, panesTop, ShrunkWidth - 2 * kBorder, m_panes->height() - 1);
    Anchoring::set(m_panelVertical, AnchorTop | AnchorLeft);

    m_splitter->setObjectAbove(QStringLiteral("Panes"));
    m_splitter->setObjectBelow(QStringLiteral("Panel"));
    connect(m_splitter, &SplitterHorizontal::splitterMoved, this, &CorvaneNavBar::onSplitterMoved);
    connect(m_shrinkButton, &ShrinkButton::buttonClicked, this, &CorvaneNavBar::onShrinkButtonClicked);
}

CorvaneNavBar::~CorvaneNavBar() { m_tearingDown = true; }

QSize CorvaneNavBar::sizeHint() const
{
    // The size it was given: windows that lay the bar out (a dock) keep it, and follow a shrink.
    return isShrunk() ? QSize(ShrunkWidth, height()) : size();
}

int CorvaneNavBar::paneCount() const { return m_panes ? m_panes->PageCount() : 0; }

bool CorvaneNavBar::isShrunk() const { return m_shrinkButton && m_shrinkButton->Shrunk(); }

QWidget *CorvaneNavBar::holdingWindow() const
{
    QWidget *w = const_cast<CorvaneNavBar *>(this);
    while (QWidget *p = w->parentWidget()) {
        if (qobject_cast<QDockWidget *>(p))
            return p;
        if (qobject_cast<QMdiSubWindow *>(p))
            return w;
        w = p;
    }
    return w;
}

bool CorvaneNavBar::inToolbarWindow() const { return qobject_cast<QDockWidget *>(holdingWindow()) != nullptr; }

void CorvaneNavBar::growForPane()
{
    if (m_showed < m_maxShowed)
        ShowMore();
    else
        ReArrangeButtons();
}

void CorvaneNavBar::addPaneButtons(Pane *pane)
{
    m_panel->AddButton(pane->Caption(), pane->Picture24());
    m_overflowPanel->AddButton(pane->Caption(), pane->Picture16());
    if (!inToolbarWindow() || m_panes->Initialised()) {
        Anchoring::suspend(m_splitter);
        growForPane();
        Anchoring::set(m_splitter, AnchorLeft | AnchorBottom | AnchorRight);
    }
}

void CorvaneNavBar::removePaneButtons(int n)
{
    if (!m_splitter || !m_panel || !m_overflowPanel || n < 1)
        return;
    Anchoring::suspend(m_splitter);
    const QString name = QStringLiteral("Button%1").arg(n);
    removeChildLater(qobject_cast<QWidget *>(childByName(m_panel, name)));
    removeChildLater(qobject_cast<QWidget *>(childByName(m_overflowPanel, name)));
    if (n <= m_showed)
        ShowLess();
    else
        ReArrangeButtons();
    Anchoring::set(m_splitter, AnchorLeft | AnchorBottom | AnchorRight);
}

void CorvaneNavBar::setSelectedButton(int v)
{
    if (v < 1 || v > paneCount())
        return;
    const int old = m_selected;
    m_selected = v;
    const quint64 serial = ++m_selectionSerial;
    BeforeChangeSelectedButton(old, v);
    const QList<QWidget *> large = childWidgets(m_panel);
    const QList<QWidget *> small = childWidgets(m_overflowPanel);
    if (serial != m_selectionSerial) {
        // The notification selected another pane and that selection has run to its end: it
        // stands. Only the buttons of the pane selected before need to learn that they are not.
        if (old > 0 && old <= large.size())
            if (auto *b = qobject_cast<PanelButton *>(large[old - 1]))
                b->ChangeBackground();
        if (old > 0 && old + 1 <= small.size())
            if (auto *b = qobject_cast<OverflowPanelButton *>(small[old]))
                b->ChangeBackground();
        return;
    }

    if (old > 0 && old <= large.size())
        if (auto *b = qobject_cast<PanelButton *>(large[old - 1]))
            b->ChangeBackground();
    QString caption, picture;
    if (v <= large.size())
        if (auto *b = qobject_cast<PanelButton *>(large[v - 1])) {
            b->ChangeBackground();
            caption = b->lblCaption()->text();
            picture = b->imgPicture()->Picture();
        }

    if (old > 0 && old + 1 <= small.size())
        if (auto *b = qobject_cast<OverflowPanelButton *>(small[old]))
            b->ChangeBackground();
    if (v + 1 <= small.size())
        if (auto *b = qobject_cast<OverflowPanelButton *>(small[v]))
            b->ChangeBackground();

    m_title->setCaption(caption);
    m_panelVertical->setCaption(caption);
    m_panes->setActivePage(v);
    ButtonClicked(v, caption, picture);
}

void CorvaneNavBar::UpdatePane(int n, const QString &caption, const QString &picture16, const QString &picture24)
{
    Pane *pane = m_panes->pane(n);
    if (!pane)
        return;
    pane->setCaption(caption);
    pane->setPicture16(picture16);
    pane->setPicture24(picture24);
    const QList<QWidget *> large = childWidgets(m_panel);
    if (n <= large.size())
        if (auto *b = qobject_cast<PanelButton *>(large[n - 1])) {
            b->lblCaption()->setText(caption);
            b->imgPicture()->setPicture(picture24);
        }
    const QList<QWidget *> small = childWidgets(m_overflowPanel);
    if (n + 1 <= small.size())
        if (auto *b = qobject_cast<OverflowPanelButton *>(small[n])) {
            b->setToolTip(caption);
            b->imgPicture()->setToolTip(caption);
            b->shpTransparent()->setToolTip(caption);
            b->imgPicture()->setPicture(picture16);
        }
    if (n == m_selected)
        setSelectedButton(n);
}

void CorvaneNavBar::ShowMore() { m_splitter->setTop(m_splitter->Top() - m_splitter->Steps()); }

void CorvaneNavBar::ShowLess() { m_splitter->setTop(m_splitter->Top() + m_splitter->Steps()); }

void CorvaneNavBar::ReArrangeButtons()
{
    const QList<QWidget *> children = childWidgets(m_overflowPanel);
    if (children.isEmpty())
        return;
    const QWidget *menu = children.first();
    int x = menu->x();
    const int fit = menu->width() > 0 ? menu->x() / menu->width() : 0;
    for (int k = int(children.size()); k >= 2; --k) {
        auto *button = qobject_cast<OverflowPanelButton *>(children[k - 1]);
        if (!button)
            continue;
        bool visible = false;
        if (button->Order() > m_showed && k <= m_showed + fit + 1) {
            x -= button->width();
            Anchoring::suspend(button);
            moveNow(button, x, button->y());
            Anchoring::set(button, AnchorTop | AnchorRight);
            visible = true;
        }
        button->setVisible(visible);
    }
}

void CorvaneNavBar::onSplitterMoved()
{
    m_showed = m_panel->height() / RowHeight;
    ReArrangeButtons();
    const int m = qMin(m_maxShowed, paneCount());
    m_splitter->setObjectAboveMinSize(m_overflowPanel->y() - m * RowHeight - (m_splitter->height() - 1) - m_panes->y());
}

void CorvaneNavBar::ChangeViewMode() { m_shrinkButton->ChangeViewMode(); }

void CorvaneNavBar::onShrinkButtonClicked(bool shrunk)
{
    if (shrunk) {
        m_shrinkButton->setOldWidth(width());
        m_shrinkButton->setOldAnchor(Anchoring::edges(this));
        Anchoring::suspend(this);
        setMaximumWidth(ShrunkWidth); // a dock's layout must not widen the strip again
        resizeNow(this, ShrunkWidth, height());
        Anchoring::set(this, AnchorTop | AnchorLeft | AnchorBottom);
        for (QWidget *page : m_panes->pages())
            setVisibleDeep(page, false);
        m_panes->hide();
    } else {
        Anchoring::suspend(this);
        setMaximumWidth(QWIDGETSIZE_MAX);
        resizeNow(this, m_shrinkButton->OldWidth(), height());
        Anchoring::set(this, m_shrinkButton->OldAnchor());
        for (QWidget *page : m_panes->pages())
            setVisibleDeep(page, true);
        m_panes->show();
    }
    updateGeometry();
    ReArrangeButtons();
    ViewModeChanged(shrunk);
}

void CorvaneNavBar::ChangeTheme() { setBorderColor(themeColour("CorvaneNavBar.BorderColor")); }

bool CorvaneNavBar::Init()
{
    QWidget *window = holdingWindow();
    const bool toolbar = inToolbarWindow();
    const bool updates = window->updatesEnabled();
    window->setUpdatesEnabled(false);
    window->setAttribute(Qt::WA_AlwaysShowToolTips);
    if (!toolbar) {
        if (window != this)
            window->setMinimumSize(width() + 4, height() + 4);
        for (int n = 1; n <= paneCount(); ++n) {
            const Pane *p = m_panes->pane(n);
            UpdatePane(n, p->Caption(), p->Picture16(), p->Picture24());
        }
    } else {
        for (int n = 1; n <= paneCount(); ++n)
            growForPane();
        Anchoring::suspend(m_splitter);
        Anchoring::set(m_splitter, AnchorLeft | AnchorBottom | AnchorRight);
    }
    InitThemedControl();
    m_shrinkButton->setVisible(m_displayShrink);
    m_splitter->raise();
    setSelectedButton(1);
    window->setUpdatesEnabled(updates);
    return true;
}

} // namespace corvane
