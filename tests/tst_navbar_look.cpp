// What the navigation bar looks like beyond its four-state pictures: the shrunk strip's layout
// and the toolbar window around it, the tooltips, and the pressed look of the pane buttons.

#include "testsupport/NavBarFixture.h"
#include "controls/navbar/NavBarParts_p.h"

#include "controls/basics/ThemedForm.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/PaneButtons_p.h"
#include "controls/navbar/ShrinkMode_p.h"
#include "controls/navbar/SplitterHorizontal_p.h"
#include "controls/navbar/ThemedCorvaneNavBarTbr.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureWidget.h"
#include "platform/Pointer_p.h"
#include "platform/Colour.h"
#include "theme/ThemedControl.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesManager.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace corvane;
using corvane::test::NavBarFixture;

namespace {

PanelButton *large(CorvaneNavBar *bar, int n) { return NavBarParts::panel(bar)->button(n); }
OverflowPanelButton *small(CorvaneNavBar *bar, int n) { return NavBarParts::overflowPanel(bar)->button(n); }

// The horizontal centre of a child in the bar's coordinates, doubled (whole numbers).
int doubledCentre(CorvaneNavBar *bar, QWidget *w)
{
    const QRect r(w->mapTo(bar, QPoint(0, 0)), w->size());
    return r.left() + r.right() + 1;
}

// The tooltip a widget would show for the pointer at its centre (the help event travels up to
// the first parent that has one).
QString toolTipAt(QWidget *w)
{
    const QPoint at = w->rect().center();
    QHelpEvent e(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    // Not taken up on the way: no tooltip, whatever one is still fading out.
    const QString text = e.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

// The mean lightness of a widget's rendering.
double meanLightness(QWidget *w)
{
    const QImage image = w->grab().toImage();
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += QColor(image.pixel(x, y)).lightnessF();
    return sum / (image.width() * image.height());
}

} // namespace

class tst_NavBarLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shrunkStripIsCentred();
    void shrinkGivesBackTheApplicationsWidth_data();
    void shrinkGivesBackTheApplicationsWidth();
    void floatingToolbarGetsItsWidthBack();
    void toolTips();
    void pressedLook_data();
    void pressedLook();
    void menuButtonLooksOpenWhileItsMenuIs_data();
    void menuButtonLooksOpenWhileItsMenuIs();
    void paneMenuWearsTheTheme_data();
    void paneMenuWearsTheTheme();
};

void tst_NavBarLook::shrunkStripIsCentred()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    const QRect fullPicture = large(bar, 1)->imgPicture()->geometry();
    const QPoint fullShrink = bar->shrinkButton()->pos();
    const QPoint fullMenu = NavBarParts::overflowPanel(bar)->MenuButton()->pos();

    bar->ChangeViewMode();
    QCOMPARE(bar->width(), CorvaneNavBar::ShrunkWidth);
    // The pictures of the large buttons, the shrink button and the menu button stand in the
    // middle of the 33-pixel strip (within the half pixel an odd difference leaves).
    const int middle = CorvaneNavBar::ShrunkWidth; // doubled
    for (int n = 1; n <= 3; ++n)
        QVERIFY2(qAbs(doubledCentre(bar, large(bar, n)->imgPicture()) - middle) <= 1, qPrintable(QString::number(n)));
    QVERIFY(qAbs(doubledCentre(bar, bar->shrinkButton()) - middle) <= 1);
    QVERIFY(qAbs(doubledCentre(bar, NavBarParts::overflowPanel(bar)->MenuButton()) - middle) <= 1);

    // Back at full width everything is where it was, also after a second round.
    for (int round = 0; round < 2; ++round) {
        if (round)
            bar->ChangeViewMode();
        if (bar->isShrunk())
            bar->ChangeViewMode();
        QCOMPARE(large(bar, 1)->imgPicture()->geometry(), fullPicture);
        QCOMPARE(bar->shrinkButton()->pos(), fullShrink);
        QCOMPARE(NavBarParts::overflowPanel(bar)->MenuButton()->pos(), fullMenu);
    }
    // Widening the expanded bar keeps the two buttons at the right edge.
    const QPoint menuFromRight = QPoint(bar->overflowPanel()->width(), 0) - fullMenu;
    bar->resize(bar->width() + 40, bar->height());
    QCOMPARE(QPoint(NavBarParts::overflowPanel(bar)->width(), 0) - NavBarParts::overflowPanel(bar)->MenuButton()->pos(), menuFromRight);
    QCOMPARE(bar->shrinkButton()->x(), fullShrink.x() + 40);
}

void tst_NavBarLook::shrinkGivesBackTheApplicationsWidth_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("inLayout");
    QTest::newRow("fixed width") << 280 << 280 << false;
    QTest::newRow("fixed width in a layout") << 280 << 280 << true;
    QTest::newRow("minimum width in a layout") << 250 << QWIDGETSIZE_MAX << true;
    QTest::newRow("maximum width above the strip's") << 0 << 300 << true;
}

// Limits the application put on the bar's width give way to the strip while shrunk and come
// back with the full width, also when a layout places the bar.
void tst_NavBarLook::shrinkGivesBackTheApplicationsWidth()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, inLayout);
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3, nullptr, QSize(500, 600));
    bar->setMinimumWidth(minimum);
    bar->setMaximumWidth(maximum);
    if (inLayout) {
        auto *layout = new QHBoxLayout(f.form());
        layout->addWidget(bar);
        layout->addStretch();
    } else {
        bar->resize(280, bar->height());
    }
    QTRY_VERIFY(bar->width() >= minimum && bar->width() <= maximum);
    const int fullWidth = bar->width();
    const QPoint fullShrink = bar->shrinkButton()->pos();
    const QPoint fullMenu = NavBarParts::overflowPanel(bar)->MenuButton()->pos();

    for (int round = 0; round < 2; ++round) {
        bar->ChangeViewMode();
        QApplication::processEvents(); // a layout has its say
        QCOMPARE(bar->width(), CorvaneNavBar::ShrunkWidth);
        QCOMPARE(bar->overflowPanel()->width(), CorvaneNavBar::ShrunkWidth - 2);
        const int middle = CorvaneNavBar::ShrunkWidth; // doubled
        QVERIFY(qAbs(doubledCentre(bar, bar->shrinkButton()) - middle) <= 1);
        QVERIFY(qAbs(doubledCentre(bar, NavBarParts::overflowPanel(bar)->MenuButton()) - middle) <= 1);

        bar->ChangeViewMode();
        QApplication::processEvents();
        QCOMPARE(bar->minimumWidth(), minimum);
        QCOMPARE(bar->maximumWidth(), maximum);
        QCOMPARE(bar->width(), fullWidth);
        QCOMPARE(bar->shrinkButton()->pos(), fullShrink);
        QCOMPARE(NavBarParts::overflowPanel(bar)->MenuButton()->pos(), fullMenu);
    }
    // A shrink assigned twice still remembers the full width and its limits.
    NavBarParts::shrinkButton(bar)->setShrunk(true);
    NavBarParts::shrinkButton(bar)->setShrunk(true);
    NavBarParts::shrinkButton(bar)->setShrunk(false);
    QApplication::processEvents();
    QCOMPARE(bar->minimumWidth(), minimum);
    QCOMPARE(bar->maximumWidth(), maximum);
    QCOMPARE(bar->width(), fullWidth);
    // Expanding a bar that is not shrunk leaves its width alone.
    NavBarParts::shrinkButton(bar)->setShrunk(false);
    QApplication::processEvents();
    QCOMPARE(bar->width(), fullWidth);
}

void tst_NavBarLook::floatingToolbarGetsItsWidthBack()
{
    // Docked, see tst_sample (the launcher's toolbar); floating, the window itself is resized.
    NavBarFixture f;
    HostWindow *host = HostWindow::instance();
    host->show();
    auto *toolbar = new ThemedCorvaneNavBarTbr(host);
    CorvaneNavBar *bar = toolbar->control();
    bar->panes()->setPageCount(3);
    toolbar->Show(Qt::LeftDockWidgetArea);
    toolbar->setFloating(true);
    toolbar->resize(240, 500);
    QVERIFY(QTest::qWaitForWindowExposed(toolbar));
    QTRY_COMPARE(toolbar->width(), 240);
    const int barWidth = bar->width();

    bar->ChangeViewMode();
    QTRY_VERIFY(toolbar->width() < 100);
    QCOMPARE(bar->width(), CorvaneNavBar::ShrunkWidth);

    bar->ChangeViewMode();
    QTRY_COMPARE(toolbar->width(), 240);
    QTRY_COMPARE(bar->width(), barWidth);
    QVERIFY(toolbar->isFloating());
    delete toolbar;
}

void tst_NavBarLook::toolTips()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    bar->panes()->pane(2)->setCaption(QStringLiteral("A caption far too long for the strip"));
    bar->UpdatePane(2, bar->panes()->pane(2)->Caption(), QString(), QString());
    bar->setSelectedButton(2);
    ShrinkButton *shrink = NavBarParts::shrinkButton(bar);
    QWidget *menu = NavBarParts::overflowPanel(bar)->MenuButton();

    // At full width the captions show; the parts that have no text say what they do.
    QCOMPARE(toolTipAt(shrink), QStringLiteral("Shrink the navigation bar"));
    QVERIFY(!toolTipAt(menu->findChild<HitArea *>()).isEmpty());
    QVERIFY(!toolTipAt(NavBarParts::splitter(bar)->imgGripper()).isEmpty());
    QCOMPARE(toolTipAt(large(bar, 1)->shpTransparent()), QString());

    bar->ChangeViewMode();
    QCOMPARE(toolTipAt(shrink), QStringLiteral("Expand the navigation bar"));
    QCOMPARE(toolTipAt(bar->panelVertical()), QStringLiteral("A caption far too long for the strip"));
    QVERIFY(!toolTipAt(menu->findChild<HitArea *>()).isEmpty());
    QVERIFY(!toolTipAt(bar->splitter()).isEmpty());
    // The large buttons, reduced to their pictures, name their panes.
    QCOMPARE(toolTipAt(large(bar, 1)->shpTransparent()), QStringLiteral("Pane 1"));
    QCOMPARE(toolTipAt(large(bar, 2)->shpTransparent()), QStringLiteral("A caption far too long for the strip"));
    // The strip follows the selection.
    bar->setSelectedButton(3);
    QCOMPARE(toolTipAt(bar->panelVertical()), QStringLiteral("Pane 3"));

    bar->ChangeViewMode();
    QCOMPARE(toolTipAt(shrink), QStringLiteral("Shrink the navigation bar"));
    // The menu reads each pane's caption from its small button, not the menu button's tooltip.
    std::unique_ptr<QMenu> paneMenu(NavBarParts::overflowPanel(bar)->MenuButton()->createMenu());
    QVERIFY(paneMenu);
    QCOMPARE(paneMenu->actions().at(4)->text(), QStringLiteral("A caption far too long for the strip"));
}

void tst_NavBarLook::pressedLook_data()
{
    QTest::addColumn<bool>("largeButton");
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("large") << true << false;
    QTest::newRow("large, shrunk") << true << true;
    QTest::newRow("small") << false << false;
}

void tst_NavBarLook::pressedLook()
{
    QFETCH(bool, largeButton);
    QFETCH(bool, shrunk);
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(6);
    while (bar->ShowedButtons() > 2)
        bar->ShowLess();
    if (shrunk)
        bar->ChangeViewMode();
    PaneButtonBase *button = largeButton ? static_cast<PaneButtonBase *>(large(bar, 2)) : small(bar, 3);
    QVERIFY(button->isVisible());
    auto *hit = button->findChild<HitArea *>(QStringLiteral("shpTransparent"));
    auto *picture = button->findChild<PictureWidget *>(QStringLiteral("imgPicture"));
    QSignalSpy clicks(bar, &CorvaneNavBar::buttonClicked);

    Pointer::enter(hit);
    const double hoverLightness = meanLightness(button);
    const QPoint restingPicture = picture->pos();
    const QPoint inside = hit->rect().center();

    // Down: darker, the picture one pixel down and to the right; no click yet.
    QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, inside);
    QVERIFY(button->isPressed());
    QCOMPARE(picture->pos(), restingPicture + QPoint(1, 1));
    QVERIFY(meanLightness(button) < hoverLightness - 0.02);
    QCOMPARE(clicks.size(), 0);
    // Up: the hover look again, and one click.
    QTest::mouseRelease(hit, Qt::LeftButton, Qt::NoModifier, inside);
    QVERIFY(!button->isPressed());
    QCOMPARE(picture->pos(), restingPicture);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(bar->SelectedButton(), largeButton ? 2 : 3);

    // Dragged off, the button stops looking pressed, and the release away from it is no click.
    QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, inside);
    QMouseEvent away(QEvent::MouseMove, QPointF(-5, -5), hit->mapToGlobal(QPointF(-5, -5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hit, &away);
    QVERIFY(!button->isPressed());
    QMouseEvent back(QEvent::MouseMove, QPointF(inside), hit->mapToGlobal(QPointF(inside)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hit, &back);
    QVERIFY(button->isPressed());
    QApplication::sendEvent(hit, &away);
    QTest::mouseRelease(hit, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    QVERIFY(!button->isPressed());
    QCOMPARE(clicks.size(), 1);

    // The right button presses nothing; a button hidden while pressed comes back unpressed.
    QTest::mousePress(hit, Qt::RightButton, Qt::NoModifier, inside);
    QVERIFY(!button->isPressed());
    QTest::mouseRelease(hit, Qt::RightButton, Qt::NoModifier, inside);
    QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, inside);
    button->hide();
    button->show();
    QVERIFY(!button->isPressed());
    QCOMPARE(picture->pos(), restingPicture);
    Pointer::leave(hit);
}

QTEST_MAIN(tst_NavBarLook)
#include "tst_navbar_look.moc"

void tst_NavBarLook::menuButtonLooksOpenWhileItsMenuIs_data()
{
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("full width") << false;
    QTest::newRow("shrunk") << true;
}

// The pointer leaves the menu button for the menu it opened: the button still looks hovered and
// pressed until the menu closes, and idle after.
void tst_NavBarLook::menuButtonLooksOpenWhileItsMenuIs()
{
    QFETCH(bool, shrunk);
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(6);
    if (shrunk)
        bar->ChangeViewMode();
    OverflowPanelButton *menuButton = NavBarParts::overflowPanel(bar)->MenuButton();
    HitArea *hit = menuButton->shpTransparent();
    constexpr int hovered = 72, idle = 80; // never selected
    const double idleLightness = meanLightness(menuButton);
    Pointer::enter(hit);
    QCOMPARE(menuButton->State(), hovered);

    bool open = false, pressed = false;
    int state = 0;
    double lightness = 0;
    QTimer::singleShot(0, [&] {
        QWidget *popup = QApplication::activePopupWidget();
        Pointer::leave(hit); // the pointer goes over to the menu
        open = menuButton->isMenuOpen() && qobject_cast<QMenu *>(popup);
        pressed = menuButton->isPressed();
        state = menuButton->State();
        lightness = meanLightness(menuButton);
        if (popup)
            popup->close();
    });
    const QPoint inside = hit->rect().center();
    QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseRelease(hit, Qt::LeftButton, Qt::NoModifier, inside); // opens the menu and returns when it closes
    QVERIFY(open);
    QVERIFY(pressed);
    QCOMPARE(state, hovered);
    QVERIFY(lightness < idleLightness - 0.02);

    QVERIFY(!menuButton->isMenuOpen());
    QVERIFY(!menuButton->isPressed());
    QCOMPARE(menuButton->State(), idle);
}

void tst_NavBarLook::paneMenuWearsTheTheme_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("the theme at the start") << 5;
    QTest::newRow("after a switch to theme 2") << 2;
    QTest::newRow("after a switch to theme 6") << 6;
}

// The pane menu shows the bar's colours of the theme in force when it opens, not the platform's.
void tst_NavBarLook::paneMenuWearsTheTheme()
{
    QFETCH(int, theme);
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(6);
    ThemesManager::current()->setThemeNumber(theme);
    const QColor back = toQColor(themeColour(kPanelVerticalNotFocusedBackColor));
    const QColor hover = toQColor(themeColour(kPanelVerticalFocusedBackColor));
    const QColor border = toQColor(themeColour(kCorvaneNavBarBorderColor));
    QVERIFY(back != hover && back != border);

    std::unique_ptr<QMenu> menu(NavBarParts::overflowPanel(bar)->MenuButton()->createMenu());
    QVERIFY(menu);
    menu->resize(menu->sizeHint());
    QImage image = menu->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), border);
    QCOMPARE(image.pixelColor(image.width() / 2, 1), back); // between the border and the first entry
    QAction *entry = menu->actions().at(4);
    const QRect r = menu->actionGeometry(entry);
    QCOMPARE(image.pixelColor(r.right() - 2, r.center().y()), back);
    QCOMPARE(menu->palette().color(QPalette::WindowText), toQColor(themeColour(kPanelVerticalFontColor)));

    menu->setActiveAction(entry);
    image = menu->grab().toImage();
    QCOMPARE(image.pixelColor(r.right() - 2, r.center().y()), hover);
}
