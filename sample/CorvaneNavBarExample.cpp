#include "CorvaneNavBarExample.h"

#include "ExampleMain.h"
#include "FormTitleStyle.h"
#include "HandPlacement.h"
#include "SampleSettings.h"
#include "controls/basics/ThemedButton.h"
#include "controls/basics/TitleBars.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/Mirroring_p.h"
#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Colour.h"
#include "platform/HostWindow.h"
#include "platform/Logging_p.h"
#include "platform/PictureCache_p.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesManager.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::sample {

void RegisterSampleClasses()
{
    static const bool registered =
        (ClassRegistry::registerClass<CorvaneNavBarExample>("CorvaneNavBarExample"), true);
    Q_UNUSED(registered);
}


namespace {
constexpr int kMargin = 8;
constexpr int kBarWidth = 220;
constexpr int kBarHeight = 480;
constexpr int kSideWidth = 200;
constexpr int kButtonHeight = 28;

struct PaneSpec {
    const char *caption;
    const char *picture16;
    const char *picture24;
};
constexpr PaneSpec kPanes[] = {
    {QT_TRANSLATE_NOOP("corvane::sample::CorvaneNavBarExample", "Data Entry"), "Tasks16.PNG", "Tasks24.PNG"},
    {QT_TRANSLATE_NOOP("corvane::sample::CorvaneNavBarExample", "System"), "Shield16.png", "Shield24.png"},
    {QT_TRANSLATE_NOOP("corvane::sample::CorvaneNavBarExample", "Help"), "Help16.png", "Help24.png"},
};
} // namespace

void DeclareSamplePanes(CorvaneNavBar *bar)
{
    corvane::Panes *panes = bar->panes();
    panes->setPageCount(int(std::size(kPanes)));
    for (int n = 1; n <= panes->PageCount(); ++n) {
        const PaneSpec &entry = kPanes[n - 1];
        Pane *pane = panes->pane(n);
        pane->setCaption(CorvaneNavBarExample::tr(entry.caption));
        pane->setPicture16(QString::fromLatin1(entry.picture16));
        pane->setPicture24(QString::fromLatin1(entry.picture24));
    }
}

CorvaneNavBarExample::CorvaneNavBarExample(QWidget *parent)
    : QWidget(parent),
      m_scroll(new QScrollArea(this)),
      m_content(new QWidget),
      m_bar(new ThemedCorvaneNavBar(m_content)),
      m_title(new corvane::Title(m_content)),
      m_changeTheme(new ThemedButton(tr("Change Theme"), m_content)),
      m_close(new ThemedButton(tr("Close"), m_content)),
      m_placement(new HandPlacement(m_content))
{
    setObjectName(QStringLiteral("CorvaneNavBarExample"));
    setWindowTitle(tr("Test Entry Form"));
    const int sideLeft = kMargin + kBarWidth + kMargin;
    m_designSize = QSize(sideLeft + kSideWidth + kMargin, kMargin + kBarHeight + kMargin);

    // The controls follow the form down to its design size; below it the area scrolls.
    m_scroll->setObjectName(QStringLiteral("scrForm"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_content->setObjectName(QStringLiteral("cntForm"));
    m_content->setMinimumSize(m_designSize);
    m_content->resize(m_designSize);
    m_scroll->setWidget(m_content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    resize(m_designSize);

    // Placed as designed left to right, at the mirror image right to left (HandPlacement). The bar
    // keeps its width and follows the form's height; the title follows its width.
    m_bar->setObjectName(QStringLiteral("ctrThemedCorvaneNavBar"));
    m_placement->place(m_bar, QRect(kMargin, kMargin, kBarWidth, kBarHeight), AnchorTop | AnchorLeft | AnchorBottom);
    DeclareSamplePanes(m_bar);
    // The bar changes its width itself as it shrinks and expands, keeping its left edge: right to
    // left it is brought back to its right one.
    connect(m_bar, &CorvaneNavBar::shrunkChanged, m_placement, [this] { m_placement->placeAgain(m_bar); });

    m_title->setObjectName(QStringLiteral("ctlTitle"));
    m_placement->place(m_title, QRect(sideLeft, kMargin, kSideWidth, 28), AnchorTop | AnchorLeft | AnchorRight);
    // The title's caption stands in it as its constructor put it, and ends at the right right to
    // left; its background's inset comes from the theme (Title::ChangeTheme places it for the
    // direction).
    auto *titlePlacement = new HandPlacement(m_title);
    titlePlacement->place(m_title->lblCaption(), AnchorAll);
    titlePlacement->setAfterPlacing([this] {
        m_title->lblCaption()->setAlignment(Mirroring::captionAlignment(Mirroring::rightToLeft(m_title)));
        if (isInitialised(m_title))
            m_title->ChangeTheme();
    });
    titlePlacement->placeAgain();

    m_changeTheme->setObjectName(QStringLiteral("cmdChangeTheme"));
    m_placement->place(m_changeTheme, QRect(sideLeft, kMargin + 28 + 12, kSideWidth, kButtonHeight),
                       AnchorTop | AnchorLeft);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_placement->place(m_close, QRect(sideLeft, m_changeTheme->geometry().bottom() + 1 + 6, kSideWidth, kButtonHeight),
                       AnchorTop | AnchorLeft);

    connect(m_changeTheme, &QPushButton::clicked, this, &CorvaneNavBarExample::onChangeTheme);
    connect(m_close, &QPushButton::clicked, this, &CorvaneNavBarExample::onClose);
}

CorvaneNavBarExample::~CorvaneNavBarExample()
{
    // The children are still there: they go after this.
    if (m_shown)
        rememberState(m_bar);
}

FormTitleStyle *CorvaneNavBarExample::titleStyle() const
{
    const QWidget *window = parentWidget();
    return window ? qobject_cast<FormTitleStyle *>(window->style()) : nullptr;
}

void CorvaneNavBarExample::ChangeTheme()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub)
        return;
    FormTitleStyle *style = titleStyle();
    if (!style) {
        style = new FormTitleStyle(sub->style()->name());
        style->setParent(sub); // goes with the window it draws
        sub->setStyle(style);
    }
    const qreal ratio = sub->devicePixelRatioF();
    style->setLook(PictureCache::pixmap(themePicture(kTitleBackgroundPicture), ratio),
                   toQColor(themeColour(kTitleFontColor)));
    sub->update();
}

bool CorvaneNavBarExample::Init()
{
    m_title->setCaption(tr("Sample Form"));
    // One step up and back lays the buttons out again, so the large buttons show at once.
    m_bar->ShowMore();
    m_bar->ShowLess();
    return true;
}

QMdiSubWindow *CorvaneNavBarExample::Show()
{
    initialise(this);
    HostWindow *host = HostWindow::instance();
    if (!host->isVisible())
        host->show(); // lays the main window out, so the form can be centred in it
    QMdiSubWindow *sub = host->openForm(this);
    if (!sub)
        return nullptr;
    // A main window smaller than the form scrolls to it rather than cutting it off.
    host->mdiArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    host->mdiArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ChangeTheme(); // the window's title bar, now that there is one
    const QRect area = host->mdiArea()->viewport()->rect();
    QRect frame = sub->frameGeometry();
    frame.moveCenter(area.center());
    // Right to left at the mirror image of that place: kept at the right edge when it is wider.
    const int left = HandPlacement::visualX(host->mdiArea()->isRightToLeft(), area.width(), qMax(0, frame.left()),
                                            frame.width());
    sub->move(left, qMax(0, frame.top()));
    // Now that the form is open, a theme change reaches it too.
    if (!m_shown) {
        m_shown = true;
        restoreRememberedState(m_bar);
    }
    return sub;
}

void CorvaneNavBarExample::onChangeTheme()
{
    ThemesManager *manager = ThemesManager::current();
    if (!manager) {
        qCWarning(lcTheme, "no theme manager: the theme chooser cannot open");
        return;
    }
    manager->ShowPanel();
    // A new chooser next time: it lists the themes afresh and remembers the theme of that moment.
    HostWindow::instance()->emptySlot(QStringLiteral("ThemesPanel"));
    rememberState(m_bar);
}

void CorvaneNavBarExample::onClose()
{
    EndEventLoop();
    // The form is still on the stack of this click: its deletion waits.
    QWidget *window = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    release(window, true);
}

} // namespace corvane::sample
