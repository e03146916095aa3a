// The zoom bar through its public API and its children's names: the row's layout at rest and
// magnified, the toolbar window's width, the pointer's routing to the hit area, the balloon tip's
// settings, clicks, reflections (pixels, names, sharing, safety, teardown), failures of AddButton,
// the keyboard, accessibility and the hot path's scaling.

#include "testsupport/AccessibleTree.h"
#include "testsupport/Keys.h"
#include "testsupport/PipeWatchdog.h"
#include "testsupport/ZoomBarFixture.h"

#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/ThemedZoomNavBarTbr.h"
#include "controls/zoombar/ZoomBarParts_p.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "controls/zoombar/ZoomNavBar_p.h"
#include "platform/BalloonTip_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Colour.h"
#include "platform/ControlItems_p.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureCache_p.h"
#include "platform/Pointer_p.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesManager.h"

#include <QAccessible>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <numeric>
#include <sys/stat.h>

using namespace corvane;
using corvane::test::iconFile;
using corvane::test::LeaveOnHide;
using corvane::test::LogCapture;
using corvane::test::PipeWatchdog;
using corvane::test::ThemeFixture;
using corvane::test::ZoomBarFixture;

namespace {

QList<int> lefts(const ZoomNavBar *bar)
{
    QList<int> l;
    for (int k = 1; k <= bar->itemCount(); ++k)
        l.append(bar->item(k)->x());
    return l;
}

// Takes the widths as the sizes. That is enough because layout() checks separately that each item
// is as high as it is wide.
QList<int> sizes(const ZoomNavBar *bar)
{
    QList<int> s;
    for (int k = 1; k <= bar->itemCount(); ++k)
        s.append(bar->item(k)->width());
    return s;
}

// A picture whose top half is red and bottom half half-transparent blue, with a green mark in
// its top left corner.
QImage markedPicture()
{
    QImage img(10, 8, QImage::Format_ARGB32);
    // Rows 0 to 3 are opaque red and rows 4 to 7 blue with alpha 200, so a reflection that is not
    // turned over shows in colour and in alpha.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, y < 4 ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 255, 200));
    // The mark tells a vertical flip from a half turn: flipped it lies at (0, 7), turned at (9,
    // 7).
    img.setPixel(0, 0, qRgba(0, 255, 0, 255));
    return img;
}

// Delivers the move straight to the widget, before the call returns. The real cursor stays where
// it is, and the event reaches w even if a child covers that point.
void sendMove(QWidget *w, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// The widget's own painting on a transparent ground (a grab paints the window's background).
QImage paintedAlone(QWidget *w)
{
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the tests of alpha need this fill before anything is
    // painted.
    img.fill(Qt::transparent);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// False means that the window never became active or the widget did not take the focus; callers
// check it before they send keys.
bool giveFocus(QWidget *w)
{
    QWidget *window = w->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return false;
    // Setting the focus on a widget that already has it sends no event. Clearing it first makes
    // sure that the widget gets a focus-in event with the Tab reason.
    w->clearFocus();
    w->setFocus(Qt::TabFocusReason);
    return w->hasFocus();
}

} // namespace

// The class holds no data of its own. What a test needs is local to it, so the order of the slots
// carries no state through this object.
class TestZoomBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
    void toolbarWidth_data();
    void toolbarWidth();
    void separatorNamesAndPositions();
    void createdByName_data();
    void createdByName();
    void restRoutedToHitArea_data();
    void restRoutedToHitArea();
    void leaveFromHiddenStackDuringLayout_data();
    void leaveFromHiddenStackDuringLayout();
    void iconNamedNone();
    void lateLeaveOfPreviousIcon();
    void restingPointerFollowsTheRow_data();
    void restingPointerFollowsTheRow();
    void balloonTip_data();
    void balloonTip();
    void tipCancelledWithinDelay();
    void click_data();
    void click();
    void stackOpensWhereTheTipStands_data();
    void stackOpensWhereTheTipStands();
    void reflectionPixels_data();
    void reflectionPixels();
    void reflectionPerSource_data();
    void reflectionPerSource();
    void sharedReflectionGoesWithLastTwin();
    void reflectionNamedByCaller_data();
    void reflectionNamedByCaller();
    void plantedNamesAreNotWrittenThrough_data();
    void plantedNamesAreNotWrittenThrough();
    void picturesThatArePipes_data();
    void picturesThatArePipes();
    void reflectionNameSwappedBeforeItIsRead_data();
    void reflectionNameSwappedBeforeItIsRead();
    void noTemporaryFolder();
    void addButtonFailure_data();
    void addButtonFailure();
    void teardownThroughCloseBox();
    void separatorsThemed();
    void backgroundBorderInside_data();
    void backgroundBorderInside();
    void keyboard();
    void keys_data();
    void keys();
    void accessibility();
    void treeAsAReaderWalksIt();
    void hoverScalesOnce();
    void savedState_data();
    void savedState();
};

// A row is as wide as the sum of its sizes and is centred: left is (width - sum) / 2. The
// background begins 6 to the left and is 12 wider. With icon 3 active in 600, the sizes add up to
// 336, the row begins at 132 and the background is 348 wide from 126.
void TestZoomBar::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("magnify");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QList<int>>("expectedLefts");
    QTest::addColumn<QList<int>>("expectedSizes");
    QTest::addColumn<int>("backgroundLeft");
    QTest::addColumn<int>("backgroundWidth");

    const QList<int> rest{48, 48, 48, 48, 48};
    QTest::newRow("600, at rest") << 600 << "IIIII" << 0 << true << false << QList<int>{180, 228, 276, 324, 372} << rest << 174 << 252;
    QTest::newRow("600, icon 3") << 600 << "IIIII" << 3 << true << false << QList<int>{132, 180, 252, 348, 420}
                                 << QList<int>{48, 72, 96, 72, 48} << 126 << 348;
    // A separator stays at 48 beside the active icon and takes no share of the magnification, so
    // the sum is 264 and the row begins at 168.
    QTest::newRow("600, separator beside icon 2") << 600 << "IISI" << 2 << true << false << QList<int>{168, 240, 336, 384}
                                                  << QList<int>{72, 96, 48, 48} << 162 << 276;
    QTest::newRow("600, icon 1 before a separator") << 600 << "ISIIS" << 1 << true << false << QList<int>{156, 252, 300, 348, 396}
                                                    << QList<int>{96, 48, 48, 48, 48} << 150 << 300;
    // (601 - 240) / 2 is 180.5 and becomes 180, which leaves the spare pixel on the right.
    QTest::newRow("601, odd pixel to the right") << 601 << "IIIII" << 0 << true << false << QList<int>{180, 228, 276, 324, 372}
                                                 << rest << 174 << 252;
    // The row is 240 wide and would begin at -20, but it is held at 0 and runs out on the right.
    // The background keeps its margin and begins at -6.
    QTest::newRow("200, wider than the bar") << 200 << "IIIII" << 0 << true << false << QList<int>{0, 48, 96, 144, 192} << rest
                                             << -6 << 252;
    // Without neighbours the sum is just 96, so the row begins at 252 and the background is 96 +
    // 12 = 108 wide.
    QTest::newRow("single icon") << 600 << "I" << 1 << true << false << QList<int>{252} << QList<int>{96} << 246 << 108;
    QTest::newRow("last icon") << 600 << "IIII" << 4 << true << false << QList<int>{168, 216, 264, 336}
                               << QList<int>{48, 48, 72, 96} << 162 << 276;
    // Icon 3 still becomes the active one, as the test's first comparison asks; what stays away is
    // the change of sizes.
    QTest::newRow("magnification off") << 600 << "IIIII" << 3 << false << false << QList<int>{180, 228, 276, 324, 372} << rest
                                       << 174 << 252;
    // The row itself lies as in the unstretched case with icon 3. The background alone goes from
    // edge to edge.
    QTest::newRow("stretched background") << 600 << "IIIII" << 3 << true << true << QList<int>{132, 180, 252, 348, 420}
                                          << QList<int>{48, 72, 96, 72, 48} << 0 << 600;
}

// Sets the switches before the icon is entered, since the entering is what lays out the magnified
// row. An active number of 0 stands for a row at rest, and nothing is entered then.
void TestZoomBar::layout()
{
    QFETCH(int, width);
    QFETCH(QString, kinds);
    QFETCH(int, active);
    QFETCH(bool, magnify);
    QFETCH(bool, stretch);
    QFETCH(QList<int>, expectedLefts);
    QFETCH(QList<int>, expectedSizes);
    QFETCH(int, backgroundLeft);
    QFETCH(int, backgroundWidth);

    ZoomBarFixture f(width);
    QVERIFY(f.fill(kinds));
    f.bar->setMagnify(magnify);
    f.bar->setStretch(stretch);
    if (active)
        Pointer::enter(f.icon(active));
    QCOMPARE(f.bar->ActiveButtonNumber(), active);
    QCOMPARE(lefts(f.bar), expectedLefts);
    QCOMPARE(sizes(f.bar), expectedSizes);
    for (int k = 1; k <= f.bar->itemCount(); ++k) {
        QWidget *item = f.bar->item(k);
        QWidget *twin = f.bar->twin(k);
        QCOMPARE(item->height(), item->width());
        QCOMPARE(item->y(), ZoomNavBar::RowHeight - item->height()); // on the base line
        // The twin hangs from the top of its own row while the icon stands on the bottom of the
        // other, so the two meet at the same edge at every size.
        QCOMPARE(twin->geometry(), QRect(item->x(), 0, item->width(), item->height()));
        QCOMPARE(twin->objectName(), item->objectName());
    }
    QCOMPARE(f.bar->imgBackground()->x(), backgroundLeft);
    QCOMPARE(f.bar->imgBackground()->width(), backgroundWidth);
    // Total width: 48 n + Z, whatever the bar's width.
    QCOMPARE(f.bar->item(f.bar->itemCount())->geometry().right() + 1 - expectedLefts.first(),
             std::accumulate(expectedSizes.cbegin(), expectedSizes.cend(), 0));
}

// The width is 48 for each item, plus 96 for the largest growth (48 for the active icon, 24 for
// each of two neighbours), plus 12 for the background's margins. Six items give 288 + 96 + 12 =
// 396. A single icon is given the neighbours' share too: 48 + 96 + 12 = 156.
void TestZoomBar::toolbarWidth_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("expected");
    QTest::newRow("one icon") << "I" << 156;
    QTest::newRow("six items") << "IISIII" << 396;
    QTest::newRow("twelve icons") << "IIIIIIIIIIII" << 684;
}

void TestZoomBar::toolbarWidth()
{
    QFETCH(QString, kinds);
    QFETCH(int, expected);
    ThemeFixture themes(ThemeFixture::WithCompleteThemes);
    auto *host = new ThemedZoomNavBarTbr;
    host->Show(Qt::TopDockWidgetArea);
    ZoomNavBar *bar = host->control();
    QCOMPARE(bar->objectName(), QStringLiteral("ThemedZoomNavBar"));
    QCOMPARE(host->windowTitle(), QStringLiteral("Toolbar1"));
    int k = 0;
    for (const QChar c : kinds) {
        ++k;
        QVERIFY(c == QLatin1Char('S') ? bar->AddButton("Separator", {}, {})
                                     : bar->AddButton(QStringLiteral("Icon%1").arg(k), {}, iconFile(k)));
    }
    QCOMPARE(bar->width(), expected);
    // Room for any magnified icon with its neighbours and the background's margins.
    for (int i = 1; i <= bar->itemCount(); ++i) {
        // Separators do not magnify, so entering one would say nothing about the room needed.
        if (!qobject_cast<ZoomImage *>(bar->item(i)))
            continue;
        Pointer::enter(bar->item(i));
        QVERIFY(bar->imgBackground()->x() >= 0);
        // QRect::right() is the last column inside the rectangle, hence less than the width and
        // not less or equal.
        QVERIFY(bar->imgBackground()->geometry().right() < bar->width());
    }
}

// The name "Separator" in any mix of cases makes a separator, and its position is added to the
// name as it was written: "SEPARATOR" in second place becomes "SEPARATOR2". A name that merely
// begins so, like "Separator1", makes an ordinary icon.
void TestZoomBar::separatorNamesAndPositions()
{
    ZoomBarFixture f;
    QVERIFY(f.bar->AddButton("Mail", "Mail", iconFile(1)));
    // The third argument is no existing picture. For an icon that would fail the call, but a
    // separator does not look at it.
    QVERIFY(f.bar->AddButton("SEPARATOR", "ignored", "ignored"));
    QVERIFY(f.bar->AddButton("separator", {}, {}));
    QVERIFY(f.bar->AddButton("Separator1", "an icon", iconFile(2)));
    QCOMPARE(f.bar->item(2)->objectName(), QStringLiteral("SEPARATOR2"));
    QCOMPARE(f.bar->item(3)->objectName(), QStringLiteral("separator3"));
    QVERIFY(qobject_cast<SeparatorImage *>(f.bar->twin(2)));
    QCOMPARE(f.bar->twin(3)->objectName(), QStringLiteral("separator3"));
    QCOMPARE(f.icon(4)->objectName(), QStringLiteral("Separator1"));
    // The number is the position among all items, so the two separators before this icon count and
    // it is 4, not 2.
    QCOMPARE(f.icon(4)->ImageID(), 4);
    QCOMPARE(f.icon(1)->ImageID(), 1);
    QCOMPARE(f.bar->item(2)->property("ImageID").toInt(), 0);
    // The rows hold the same items in the same order.
    QCOMPARE(childWidgets(f.bar->cntZoom()).size(), 4);
    QCOMPARE(childWidgets(f.bar->cntReflected()).size(), 4);
}

void TestZoomBar::createdByName_data()
{
    QTest::addColumn<QString>("className");
    for (const char *name : {"ZoomNavBar", "ThemedZoomNavBar", "ThemedZoomNavBarTbr", "ZoomImage", "SeparatorImage",
                             "ReflectedImage"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Asks for the class by its lower-case name and compares the class of the object that comes back,
// so both the registration and the lookup without regard to case are covered.
void TestZoomBar::createdByName()
{
    QFETCH(QString, className);
    // The object gets no parent, so the unique_ptr is its owner.
    std::unique_ptr<QObject> o(ClassRegistry::construct(className.toLower(), nullptr, QStringLiteral("x")));
    QVERIFY(o);
    // The name in the meta-object includes the namespace, which the name used for the lookup does
    // not have.
    QCOMPARE(QString::fromLatin1(o->metaObject()->className()), QStringLiteral("corvane::") + className);
}

void TestZoomBar::restRoutedToHitArea_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("hit area entered") << "hit area";
    QTest::newRow("icon row entered") << "cntZoom";
    QTest::newRow("reflected row entered") << "cntReflected";
    QTest::newRow("pointer moved into the icon row's empty space") << "move";
}

// Begins each row with icon 3 active and no leave sent, so the return to rest has to come from the
// place that is entered and not from the icon.
void TestZoomBar::restRoutedToHitArea()
{
    QFETCH(QString, where);
    ZoomBarFixture f;
    QVERIFY(f.fill("IIIII"));
    Pointer::enter(f.icon(3)); // an icon stays active when its leave never comes (an open stack)
    QCOMPARE(f.bar->ActiveButtonNumber(), 3);
    if (where == "hit area")
        Pointer::enter(f.bar->shpMouseHandler());
    else if (where == "cntZoom")
        Pointer::enter(f.bar->cntZoom());
    else if (where == "cntReflected")
        Pointer::enter(f.bar->cntReflected());
    else
        sendMove(f.bar->cntZoom(), QPoint(5, 5));
    QCOMPARE(f.bar->ActiveButtonNumber(), 0);
    QCOMPARE(f.bar->ActiveButtonName(), QStringLiteral("None"));
    QCOMPARE(lefts(f.bar), (QList<int>{180, 228, 276, 324, 372}));
    // A move over an icon is not the row's empty space.
    Pointer::enter(f.icon(2));
    // Sent to the row although icon 2 lies at that point. The row has to notice the icon there and
    // leave the active one alone.
    sendMove(f.bar->cntZoom(), f.icon(2)->geometry().center());
    QCOMPARE(f.bar->ActiveButtonNumber(), 2);
}

// With icon 4 active the sizes are 48, 48, 72, 96 and 72, again 336 in all, so the row begins at
// 132 as it does for icon 3 and differs in the steps after it.
void TestZoomBar::leaveFromHiddenStackDuringLayout_data()
{
    QTest::addColumn<int>("entered");
    QTest::addColumn<QList<int>>("expectedLefts");
    QTest::newRow("back onto the stack's icon") << 3 << QList<int>{132, 180, 252, 348, 420};
    QTest::newRow("onto its neighbour") << 4 << QList<int>{132, 180, 228, 300, 396};
}

void TestZoomBar::leaveFromHiddenStackDuringLayout()
{
    QFETCH(int, entered);
    QFETCH(QList<int>, expectedLefts);
    ZoomBarFixture f;
    QVERIFY(f.fill("IIIII"));
    // Icon 3 with an open stack under the pointer: hiding it delivers its leave at once, which
    // runs icon 3's leave handling from inside the layout.
    auto *stack = new StackContainer(f.form);
    f.icon(3)->setStack(stack);
    // Ties the stack's leave to the icon's leave handling. Together with LeaveOnHide below, this
    // makes hiding the stack call back into the bar while it is still laying out.
    connect(ZoomBarParts::shpMouseHandler(stack), &HitArea::left, f.icon(3), &ZoomImage::leaveHandling);
    LeaveOnHide leaveOnHide(stack, stack->shpMouseHandler());
    Pointer::enter(f.icon(3));
    stack->show();
    Pointer::leave(f.icon(3)); // into the stack: the icon stays active
    QCOMPARE(f.bar->ActiveButtonNumber(), 3);

    // Entering an icon hides the open stack, and the hiding brings in icon 3's leave halfway
    // through. Handled like a plain leave, it would put the row back to rest and take the tip
    // down.
    Pointer::enter(f.icon(entered));
    QVERIFY(stack->isHidden());
    // The icon entered last wins over the nested leave, even when it is icon 3 itself that the
    // leave belongs to.
    QCOMPARE(f.bar->ActiveButtonNumber(), entered);
    QCOMPARE(f.bar->ActiveButtonName(), QStringLiteral("Icon%1").arg(entered));
    QCOMPARE(lefts(f.bar), expectedLefts);
    QVERIFY(ZoomBarParts::balloonTip(f.bar)->Visible());
}

// A row at rest reports the name "None" too, so the name cannot tell whether an icon is active.
// The number does: 2 while this icon is magnified, 0 at rest.
void TestZoomBar::iconNamedNone()
{
    ZoomBarFixture f;
    QVERIFY(f.bar->AddButton("Mail", {}, iconFile(1)));
    QVERIFY(f.bar->AddButton("None", "an icon like any other", iconFile(2)));
    QVERIFY(f.bar->AddButton("Notes", {}, iconFile(3)));
    Pointer::enter(f.icon(2));
    QCOMPARE(f.bar->ActiveButtonName(), QStringLiteral("None"));
    QCOMPARE(f.bar->ActiveButtonNumber(), 2);
    QCOMPARE(sizes(f.bar), (QList<int>{72, 96, 72}));
    Pointer::enter(f.bar->shpMouseHandler());
    QCOMPARE(f.bar->ActiveButtonNumber(), 0);
    QCOMPARE(sizes(f.bar), (QList<int>{48, 48, 48}));
}

void TestZoomBar::lateLeaveOfPreviousIcon()
{
    ZoomBarFixture f;
    QVERIFY(f.fill("IIIII"));
    // The offscreen platform, among others, may deliver the next icon's enter first.
    Pointer::enter(f.icon(2));
    Pointer::enter(f.icon(3));
    // Icon 2 is no longer the active one, so its leave has to change nothing: neither the row nor
    // the tip of icon 3.
    Pointer::leave(f.icon(2));
    QCOMPARE(f.bar->ActiveButtonNumber(), 3);
    QCOMPARE(sizes(f.bar), (QList<int>{48, 72, 96, 72, 48}));
    QVERIFY(ZoomBarParts::balloonTip(f.bar)->Visible());
}

void TestZoomBar::restingPointerFollowsTheRow_data()
{
    // "IIISIII" at width 600: the separator rests at 276..324, between icon 3 (228..276) and
    // icon 5 (324..372); with icon 5 active it stands at 240..288, with icon 3 active at 312..360.
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    // At x 251 the pointer is on the separator (240 to 288) while icon 5 is active. Once the row
    // rests, icon 3 is there (228 to 276), and magnified to 216 to 312 it still covers the point,
    // so the row settles.
    QTest::newRow("from icon 5 onto the separator where icon 3 comes to rest") << 5 << 251 << 3;
    QTest::newRow("from icon 3 onto the separator where icon 5 comes to rest") << 3 << 340 << 5;
    // The point lies on the separator in both layouts, 240 to 288 and 276 to 324, so no icon comes
    // under it and the row stays at rest.
    QTest::newRow("onto the separator where it stays") << 5 << 282 << 0;
}

void TestZoomBar::restingPointerFollowsTheRow()
{
    QFETCH(int, active);
    QFETCH(int, x);
    QFETCH(int, expected);
    ZoomBarFixture f;
    QVERIFY(f.fill("IIISIII"));
    // The platform's own pointer (the offscreen platform moves it with QCursor::setPos), since
    // what is at stake is Qt's record of the widget under it: onto the icon, then straight on to
    // the separator, where the icon's leave brings the row to rest under the pointer, which
    // moves no more.
    const auto moveTo = [&](QPoint inRow) {
        // Moving the cursor just queues the platform's events; the enter and leave reach the
        // widgets when the events are processed.
        QCursor::setPos(f.bar->cntZoom()->mapToGlobal(inRow));
        QCoreApplication::processEvents();
    };
    // Starts from outside the bar, so that the move onto the icon is a true enter wherever the
    // cursor stood before.
    moveTo(QPoint(5, f.bar->height() + 40)); // into the window, below the bar
    QCOMPARE(f.bar->ActiveButtonNumber(), 0);
    moveTo(f.icon(active)->geometry().center());
    QCOMPARE(f.bar->ActiveButtonNumber(), active);
    // 24 above the base line is within an item of 48 as well as one of 96, so the height plays no
    // part in which item is hit.
    const QPoint at(x, ZoomNavBar::RowHeight - 24);
    // Checks the row's premise: if the point were not on the separator now, the final comparison
    // would prove nothing.
    QCOMPARE(f.bar->cntZoom()->childAt(at), f.bar->item(4)); // on the separator while magnified
    moveTo(at);
    // Gives another turn to events that were queued while the last move was being handled.
    QCoreApplication::processEvents();
    QCOMPARE(f.bar->ActiveButtonNumber(), expected);
    if (expected)
        QVERIFY(f.icon(expected)->underMouse()); // Qt's record follows too: no second enter
}

void TestZoomBar::balloonTip_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("visible") << QByteArray("Visible") << QVariant(true);
    QTest::newRow("fade in") << QByteArray("FadeIn") << QVariant(true);
    QTest::newRow("fade out") << QByteArray("FadeOut") << QVariant(true);
    QTest::newRow("vertical offset factor") << QByteArray("VerticalOffsetFactor") << QVariant(1.0);
    QTest::newRow("alignment: top centre") << QByteArray("Alignment") << QVariant(6);
    QTest::newRow("position: top centre") << QByteArray("Position") << QVariant(6);
    QTest::newRow("position style: control under pointer") << QByteArray("PositionStyle") << QVariant(4);
    QTest::newRow("hide delay") << QByteArray("HideDelay") << QVariant(10000);
    QTest::newRow("caps-lock style off") << QByteArray("CapsLockStyle") << QVariant(0);
    QTest::newRow("text") << QByteArray("Text") << QVariant(QStringLiteral("Tip 2"));
    QTest::newRow("show delay stays at its default") << QByteArray("ShowDelay") << QVariant(200);
    QTest::newRow("balloon shape") << QByteArray("Style") << QVariant(0);
    QTest::newRow("lines wrapped at 255") << QByteArray("MaxWidth") << QVariant(255);
    QTest::newRow("no title") << QByteArray("Title") << QVariant(QString());
    QTest::newRow("no icon") << QByteArray("Icon") << QVariant(QString());
    QTest::newRow("no close button") << QByteArray("CloseButton") << QVariant(false);
}

// Reads the settings as properties by name. A misspelt name gives an invalid value, which equals
// none of the expected ones.
void TestZoomBar::balloonTip()
{
    QFETCH(QByteArray, setting);
    QFETCH(QVariant, expected);
    ZoomBarFixture f;
    QVERIFY(f.fill("IIIII"));
    BalloonTip *tip = ZoomBarParts::balloonTip(f.bar);
    QCOMPARE(tip->objectName(), QStringLiteral("BalloonTip"));
    QCOMPARE(tip->parent(), f.bar);
    // The settings are compared after an icon has been entered, because that is when the bar gives
    // the tip its text and shows it.
    Pointer::enter(f.icon(2));
    QCOMPARE(tip->property(setting.constData()), expected);
}

// Visible() tells what was asked for, tipWindow() whether a window is there. During the delay the
// first is true and the second still null, and a leave has to call off the pending show.
void TestZoomBar::tipCancelledWithinDelay()
{
    ZoomBarFixture f;
    QVERIFY(f.fill("IIIII"));
    BalloonTip *tip = ZoomBarParts::balloonTip(f.bar);
    Pointer::enter(f.icon(1));
    QVERIFY(tip->Visible()); // asked for: the show is pending
    Pointer::leave(f.icon(1));
    QVERIFY(!tip->Visible());
    // Waits past the moment when the tip would have come: with the default delay of 200 that is
    // 300 ms.
    QTest::qWait(tip->ShowDelay() + 100);
    QVERIFY(!tip->Visible());
    QVERIFY(!tip->tipWindow());
    // Straight on to the next icon: down, then up again with the next one's text.
    Pointer::enter(f.icon(2));
    Pointer::leave(f.icon(2));
    Pointer::enter(f.icon(3));
    QVERIFY(tip->Visible());
    QCOMPARE(tip->Text(), QStringLiteral("Tip 3"));
}

void TestZoomBar::click_data()
{
    QTest::addColumn<int>("hovered");
    QTest::addColumn<int>("clicked");
    QTest::newRow("the icon under the pointer") << 2 << 2;
    QTest::newRow("another icon than the active one") << 2 << 4;
    QTest::newRow("no icon active") << 0 << 3;
}

// A hovered value of 0 enters no icon first. The click must report the icon it fell on, whichever
// one is active.
void TestZoomBar::click()
{
    QFETCH(int, hovered);
    QFETCH(int, clicked);
    ZoomBarFixture f;
    QVERIFY(f.fill("IIIII"));
    QSignalSpy spy(f.bar, &ZoomNavBar::buttonClicked);
    if (hovered)
        Pointer::enter(f.icon(hovered));
    // Sends press and release to the icon without an enter, so the active icon can be another than
    // the clicked one.
    QTest::mouseClick(f.icon(clicked), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Icon%1").arg(clicked));
    QCOMPARE(f.bar->ActiveButtonNumber(), hovered); // the row stays as it was
}

// The click must deal with two states: a tip whose show is still pending, which has to be called
// off, and a tip on the screen, which has to go.
void TestZoomBar::stackOpensWhereTheTipStands_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("the tip still to come") << false;
    QTest::newRow("the tip up") << true;
}

void TestZoomBar::stackOpensWhereTheTipStands()
{
    QFETCH(bool, shown);
    ZoomBarFixture f;
    QVERIFY(f.fill("IIIII"));
    auto *stack = new StackContainer(f.form);
    f.icon(3)->setStack(stack);
    Pointer::enter(f.icon(3));
    BalloonTip *tip = ZoomBarParts::balloonTip(f.bar);
    // With this wait the tip's window exists before the click; without it the click falls within
    // the show delay.
    if (shown)
        QTRY_VERIFY(tip->tipWindow());
    QTest::mouseClick(f.icon(3), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(stack->isVisible());
    QVERIFY(!tip->Visible());
    QTRY_VERIFY(!tip->tipWindow()); // faded out, and no show to come
    // The open stack keeps its icon active and magnified, though the tip is gone.
    QCOMPARE(f.bar->ActiveButtonNumber(), 3);
}

void TestZoomBar::reflectionPixels_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("reflectionName");
    QTest::newRow("png") << "Mark.png" << QByteArray("png") << "Mark_Reflected.png";
    // The reflection keeps the extension of its source but holds PNG data, so its name says
    // nothing reliable about its format.
    QTest::newRow("bmp: png data under the bmp name") << "Mark.bmp" << QByteArray("bmp") << "Mark_Reflected.bmp";
    // "_Reflected" goes in before the extension and the dot is written even when there is none,
    // which explains the name "Mark_Reflected." with its closing dot.
    QTest::newRow("no extension") << "Mark" << QByteArray("png") << "Mark_Reflected.";
    // The last dot counts: "Mark.old" is the base and "png" the extension.
    QTest::newRow("two dots") << "Mark.old.png" << QByteArray("png") << "Mark.old_Reflected.png";
}

void TestZoomBar::reflectionPixels()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, format);
    QFETCH(QString, reflectionName);
    ZoomBarFixture f;
    const QImage source = markedPicture();
    QVERIFY(source.save(f.themes.path(fileName), format.constData()));
    // The expected pixels are read back from the saved file, because a format such as BMP need not
    // keep the alpha of the picture in memory.
    const QImage saved(f.themes.path(fileName), format.constData());
    QVERIFY(f.bar->AddButton("Mark", {}, fileName)); // relative: against the current folder

    const QString expectedPath = QDir(f.temp()).filePath(reflectionName);
    auto *twin = qobject_cast<ReflectedImage *>(f.bar->twin(1));
    QCOMPARE(twin->Picture(), expectedPath);
    // True says that the bar wrote this file itself and that it is to be removed with the twin.
    QVERIFY(twin->DeleteReflectedImage());
    QCOMPARE(f.icon(1)->Picture(), QDir::cleanPath(f.themes.path(fileName)));
    QImageReader reader(expectedPath);
    // Makes the reader go by the bytes and not by the suffix, which the .bmp row needs.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage reflection = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(reflection.size(), source.size());
    const QImage original = saved.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < reflection.height(); ++y)
        for (int x = 0; x < reflection.width(); ++x) {
            // Row y shows the source's row counted from the bottom: with a height of 8, row 0 is
            // compared with row 7.
            const QRgb want = original.pixel(x, reflection.height() - 1 - y);
            const QRgb got = reflection.pixel(x, y);
            // The reflection keeps three tenths of the alpha: 255 gives 76.5 and 200 gives 60. The
            // tolerance of 1 allows for rounding.
            QVERIFY2(qAbs(qAlpha(got) - qAlpha(want) * 0.3) <= 1.0, qPrintable(QStringLiteral("alpha at %1,%2").arg(x).arg(y)));
            // qRgb() makes both sides opaque, so this compares the colours alone, the alpha having
            // been checked just before.
            QCOMPARE(qRgb(qRed(got), qGreen(got), qBlue(got)), qRgb(qRed(want), qGreen(want), qBlue(want)));
        }
    // The mark of the top left corner is in the bottom left corner.
    QCOMPARE(qGreen(reflection.pixel(0, reflection.height() - 1)), 255);
}

void TestZoomBar::reflectionPerSource_data()
{
    QTest::addColumn<QString>("leftover"); // in TempFolder before the icons come: "", "noted", "unnoted"
    QTest::addColumn<bool>("firstGetsDefault");
    QTest::newRow("nothing there") << "" << true;
    QTest::newRow("an earlier run's file of the other picture") << "noted" << false;
    QTest::newRow("a file that says nothing of its source is used as it is") << "unnoted" << true;
}

// Two different pictures share the file name Mail.png and so want the same reflection name. Each
// must still get its own reflection, and a third button with the first picture must share the
// first one's.
void TestZoomBar::reflectionPerSource()
{
    QFETCH(QString, leftover);
    QFETCH(bool, firstGetsDefault);
    ZoomBarFixture f;
    const QString red = f.themes.path("a/Mail.png");
    const QString blue = f.themes.path("b/Mail.png");
    QDir().mkpath(QFileInfo(red).path());
    QDir().mkpath(QFileInfo(blue).path());
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(red));
    img.fill(Qt::blue);
    QVERIFY(img.save(blue));
    const QString defaultPath = QDir(f.temp()).filePath("Mail_Reflected.png");
    if (leftover == "noted") {
        // Writes the blue picture's reflection, with a note of its source, under the default name.
        // The red button finds that note, sees that it is not its own picture and has to take
        // another name.
        QVERIFY(f.bar->CreateReflectedImage(blue, defaultPath));
    } else if (leftover == "unnoted") {
        // This file bears no note of a source, so it is taken as it is. Both pictures may then
        // show yellow, which is why the colours are not compared for this row.
        img.fill(Qt::yellow);
        QVERIFY(img.save(defaultPath));
    }

    QVERIFY(f.bar->AddButton("Red", {}, red));
    QVERIFY(f.bar->AddButton("Blue", {}, blue));
    QVERIFY(f.bar->AddButton("Red again", {}, red));
    const auto twin = [&](int k) { return qobject_cast<ReflectedImage *>(f.bar->twin(k)); };
    QCOMPARE(twin(1)->Picture() == defaultPath, firstGetsDefault);
    if (leftover != "unnoted") {
        QVERIFY(twin(1)->Picture() != twin(2)->Picture());
        QCOMPARE(QImage(twin(1)->Picture()).pixelColor(4, 4).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(QImage(twin(2)->Picture()).pixelColor(4, 4).rgb(), QColor(Qt::blue).rgb());
    }
    QCOMPARE(twin(3)->Picture(), twin(1)->Picture()); // the same picture shares its reflection
    const QString first = twin(1)->Picture();
    delete f.form->parentWidget(); // the sub-window, with the form and the bar
    // Teardown removes the files the bar wrote for its twins. The unnoted file was there before
    // and stays.
    QCOMPARE(QFileInfo::exists(first), leftover == "unnoted"); // one that was there stays
    // In the noted case too the default file outlives the bar, since the test made it by a direct
    // call before any button was added.
    QCOMPARE(QFileInfo::exists(defaultPath), leftover != "");
}

// Two icons with one picture share one reflection file. It has to last as long as either twin
// does, and then go from the disk and from the cache together.
void TestZoomBar::sharedReflectionGoesWithLastTwin()
{
    ZoomBarFixture f;
    QVERIFY(f.bar->AddButton("One", {}, iconFile(1)));
    QVERIFY(f.bar->AddButton("Two", {}, iconFile(1)));
    QVERIFY(f.bar->AddButton("Other", {}, iconFile(2)));
    const QString shared = f.bar->twin(1)->property("Picture").toString();
    QCOMPARE(f.bar->twin(2)->property("Picture").toString(), shared);
    f.bar->twin(1)->grab(); // the cache holds it now
    f.bar->twin(3)->grab();
    // Without this the later check that the cache has dropped the file would also pass if it had
    // never been cached.
    QVERIFY(PictureCache::fileNames().contains(shared));

    delete f.bar->twin(1);
    QVERIFY(QFileInfo::exists(shared)); // twin 2 still shows it
    // Deleting the first twin does not move the others up: position 2 still means the second one,
    // and it still paints its picture.
    QVERIFY(paintedAlone(f.bar->twin(2)).pixelColor(24, 24).alpha() > 0);
    delete f.bar->twin(2);
    QVERIFY(!QFileInfo::exists(shared));
    QVERIFY(!PictureCache::fileNames().contains(shared));
    // The cache dropped that one file only.
    QVERIFY(PictureCache::fileNames().contains(f.bar->twin(3)->property("Picture").toString()));
}

void TestZoomBar::reflectionNamedByCaller_data()
{
    QTest::addColumn<QString>("where"); // relative to the fixture's folder; "<temp>" for TempFolder
    QTest::addColumn<bool>("exists");
    QTest::newRow("existing, in the temporary folder") << "<temp>/Mine.png" << true;
    QTest::newRow("existing, elsewhere") << "mine/Mine.png" << true;
    QTest::newRow("not there yet") << "mine/New.png" << false;
}

void TestZoomBar::reflectionNamedByCaller()
{
    QFETCH(QString, where);
    QFETCH(bool, exists);
    ZoomBarFixture f;
    // mid(7) cuts off "<temp>/", so "<temp>/Mine.png" becomes Mine.png in the bar's temporary
    // folder.
    const QString path = where.startsWith("<temp>") ? QDir(f.temp()).filePath(where.mid(7)) : f.themes.path(where);
    QDir().mkpath(QFileInfo(path).path());
    if (exists) {
        QImage yellow(8, 8, QImage::Format_ARGB32);
        yellow.fill(Qt::yellow);
        QVERIFY(yellow.save(path));
    }
    QVERIFY(f.bar->AddButton("Mail", {}, iconFile(1), path));
    auto *twin = qobject_cast<ReflectedImage *>(f.bar->twin(1));
    QCOMPARE(twin->Picture(), QDir::cleanPath(path));
    // A file that was there belongs to the caller, and the twin must not delete it, not even in
    // the temporary folder. One the bar had to write is its own to remove.
    QCOMPARE(twin->DeleteReflectedImage(), !exists);
    QCOMPARE(QImage(path).pixelColor(4, 4) == QColor(Qt::yellow), exists); // an existing one is shown as it is
    // A name given by the caller replaces the default one, so nothing may appear under the
    // default.
    QVERIFY(!QFileInfo::exists(QDir(f.temp()).filePath("Mail_Reflected.png")));
    delete f.form->parentWidget();
    QCOMPARE(QFileInfo::exists(path), exists);
}

void TestZoomBar::plantedNamesAreNotWrittenThrough_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("a link to an existing file") << "link";
    QTest::newRow("a link to nowhere yet") << "dangling";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link at the @2x name") << "large link";
    QTest::newRow("our file replaced after it was written") << "replaced";
}

// Puts something in the way at the name the bar would use and checks three things: the bar moves
// to another name in the same folder, nothing is written through a link, and the teardown removes
// just what the bar wrote.
void TestZoomBar::plantedNamesAreNotWrittenThrough()
{
    QFETCH(QString, planted);
    ZoomBarFixture f;
    const QString defaultPath = QDir(f.temp()).filePath("Mail_Reflected.png");
    const QString victim = f.themes.path("victim.txt");
    if (planted == "link") {
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("precious");
        v.close();
        QVERIFY(QFile::link(victim, defaultPath));
    } else if (planted == "dangling") {
        // The victim file is not created in this case, so the link points to nothing. Opening it
        // for writing would create the file.
        QVERIFY(QFile::link(victim, defaultPath));
    } else if (planted == "folder") {
        QVERIFY(QDir().mkpath(defaultPath));
    } else if (planted == "large link") {
        // The reflection and its @2x sibling go by one name, so an obstacle at the large one makes
        // the bar give up the plain name as well.
        QVERIFY(QFile::link(victim, QDir(f.temp()).filePath("Mail_Reflected@2x.png")));
    }
    QVERIFY(f.bar->AddButton("Mail", {}, iconFile(1)));
    const QString used = f.bar->twin(1)->property("Picture").toString();
    if (planted == "replaced") {
        QCOMPARE(used, defaultPath);
        // The file is removed and made anew, so the name is the same but the file is no longer the
        // one the bar wrote.
        QVERIFY(QFile::remove(used));
        QFile other(used);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("someone else's");
        other.close();
    } else {
        QVERIFY(used != defaultPath);
        // isFile() follows links and would be true for a link to a file, so the link itself is
        // asked about too.
        QVERIFY(QFileInfo(used).isFile() && !QFileInfo(used).isSymLink());
        QCOMPARE(QFileInfo(used).path(), QFileInfo(defaultPath).path());
    }
    delete f.form->parentWidget();
    if (planted == "link") {
        QFile v(victim);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("precious"));
    }
    // exists() looks at a link's target. It turning true would mean that the bar had written
    // through the link; for the link itself the last check uses isSymLink().
    if (planted == "dangling")
        QVERIFY(!QFileInfo::exists(victim));
    if (planted == "replaced")
        QVERIFY(QFileInfo::exists(used)); // not the file we wrote: it stays
    else
        QVERIFY(!QFileInfo::exists(used));
    if (planted == "large link")
        QVERIFY(!QFileInfo::exists(defaultPath) && !QFileInfo::exists(victim));
    else if (planted != "replaced")
        QVERIFY(QFileInfo(defaultPath).isSymLink() || QFileInfo(defaultPath).isDir());
}

void TestZoomBar::picturesThatArePipes_data()
{
    QTest::addColumn<bool>("large"); // the pipe stands at the icon's @2x name, or at the icon's
    QTest::newRow("the icon") << false;
    QTest::newRow("its @2x drawing") << true;
}

// A pipe at a picture's name is refused, never waited on: a pipe at the icon fails AddButton, one
// at its @2x drawing leaves the reflection without its @2x file. Each with one warning.
void TestZoomBar::picturesThatArePipes()
{
    QFETCH(bool, large);
    ZoomBarFixture f;
    const QString icon = f.themes.path("Pipe.png");
    const QString pipe = large ? f.themes.path("Pipe@2x.png") : icon;
    if (large)
        QVERIFY(QFile::copy(iconFile(1), icon));
    // Opening a pipe for reading blocks until somebody writes to it, and nobody does here.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    LogCapture log;
    bool added = false;
    {
        // Watches during the AddButton call alone, and fired() has to be asked while the watchdog
        // still exists.
        const PipeWatchdog watchdog({pipe});
        added = f.bar->AddButton("Pipe", {}, icon);
        QVERIFY2(!watchdog.fired(), "the bar waited for a pipe");
    }
    // The drawing at @2x is optional and the icon is not: the button is added when the pipe stands
    // at the former and refused when it stands at the latter.
    QCOMPARE(added, large);
    QCOMPARE(log.messages("corvane.controls", pipe).size(), 1);
    if (large) {
        const QString reflection = f.bar->twin(1)->property("Picture").toString();
        QVERIFY(QFileInfo(reflection).isFile());
        QVERIFY(!QFileInfo::exists(QDir(f.temp()).filePath("Pipe_Reflected@2x.png")));
    } else {
        QCOMPARE(f.bar->itemCount(), 0);
    }
}

void TestZoomBar::reflectionNameSwappedBeforeItIsRead_data()
{
    QTest::addColumn<QString>("swappedFor"); // what replaces the file at the reflection's name
    QTest::newRow("a link to a pipe") << "pipe";
    QTest::newRow("a link to a picture elsewhere") << "picture";
}

// A file left at the reflection's name is replaced by a link after it was looked at and before it
// is read: the link is not followed, and the name is passed over.
void TestZoomBar::reflectionNameSwappedBeforeItIsRead()
{
    QFETCH(QString, swappedFor);
    ZoomBarFixture f;
    const QString defaultPath = QDir(f.temp()).filePath("Mail_Reflected.png");
    QImage yellow(8, 8, QImage::Format_ARGB32);
    yellow.fill(Qt::yellow);
    QVERIFY(yellow.save(defaultPath)); // notes no source: it would be shown as it is
    const QString target = f.themes.path(swappedFor == "pipe" ? "elsewhere.fifo" : "elsewhere.png");
    if (swappedFor == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    else
        QVERIFY(yellow.save(target));
    // The hook runs before each read, so it acts on the default name and lets the other files
    // through.
    reflections::testing::setBeforeRead([&](const QString &path) {
        if (path != defaultPath)
            return;
        // QFile::link() does not replace an existing file, so the link is made beside it and then
        // renamed over it. The rename swaps the name in one step, with no moment at which it is
        // missing.
        const QString link = defaultPath + ".swap";
        QVERIFY(QFile::link(target, link));
        QCOMPARE(::rename(QFile::encodeName(link).constData(), QFile::encodeName(defaultPath).constData()), 0);
    });
    bool added = false;
    {
        const PipeWatchdog watchdog({target});
        added = f.bar->AddButton("Mail", {}, iconFile(1));
        QVERIFY2(!watchdog.fired(), "the bar waited for a pipe");
    }
    // The hook refers to locals of this function, so it has to be taken out before they go.
    reflections::testing::setBeforeRead({});
    QVERIFY(added);
    const QString used = f.bar->twin(1)->property("Picture").toString();
    // The swapped name is given up and another one in the same folder is used, so the button is
    // still added.
    QVERIFY(used != defaultPath);
    QVERIFY(QFileInfo(used).isFile() && !QFileInfo(used).isSymLink());
    QCOMPARE(QFileInfo(used).path(), QFileInfo(defaultPath).path());
    QVERIFY(QFileInfo(defaultPath).isSymLink()); // left alone
}

// Without a private temporary folder (both "Temp" and the cache's folder refused) no reflection
// is written anywhere, the shared system folder least of all: it is made in memory, with one
// warning for the bar.
void TestZoomBar::noTemporaryFolder()
{
    const auto reflectionsInSystemTemp = [] {
        // The System filter brings in broken links and special files as well, which a plain
        // listing leaves out.
        return QDir(QDir::tempPath()).entryList({QStringLiteral("*_Reflected*")}, QDir::AllEntries | QDir::System);
    };
    // Other programs may have such files there too, so the lists before and after are compared
    // instead of expecting none.
    const QStringList before = reflectionsInSystemTemp();
    ThemeFixture fixture;
    // An ordinary file at the folder's name keeps the folder from being made. Both obstacles have
    // to be in place before the manager is asked for its folder.
    QVERIFY(QFile(fixture.path("Temp")).open(QIODevice::WriteOnly)); // a file where the folder would be
    const QString privateFolder = ThemeFixture::privateTempFolder();
    // The parent folder has to exist, or the blocking file itself could not be created.
    QVERIFY(QDir().mkpath(QFileInfo(privateFolder).path()));
    QVERIFY(QFile(privateFolder).open(QIODevice::WriteOnly));
    fixture.writeThemes(ThemeFixture::completeThemes());
    LogCapture log;
    QCOMPARE(fixture.manager()->TempFolder(), QString());

    auto *form = new ThemedForm;
    form->resize(640, 300);
    auto *bar = new ThemedZoomNavBar(form);
    bar->setGeometry(10, 10, 600, bar->height());
    HostWindow::instance()->show();
    form->Show();
    QVERIFY(bar->AddButton("Mail", {}, iconFile(1)));
    QVERIFY(bar->AddButton("Calendar", {}, iconFile(2)));
    QCOMPARE(reflectionsInSystemTemp(), before);
    // Two buttons are added but one warning is expected, so it belongs to the bar and not to each
    // reflection.
    QCOMPARE(log.messages("corvane.controls").size(), 1);
    for (int k = 1; k <= 2; ++k) {
        auto *twin = qobject_cast<ReflectedImage *>(bar->twin(k));
        // A reflection held in memory has no file name, and therefore nothing for the twin to
        // delete.
        QCOMPARE(twin->Picture(), QString());
        QVERIFY(!twin->DeleteReflectedImage());
    }
    // The reflection is shown all the same: the icon's bottom, faded, at the twin's top.
    const QImage painted = paintedAlone(bar->twin(1));
    // An opaque icon faded to three tenths has an alpha of about 76 here: painted, but clearly
    // under 128.
    const QColor top = painted.pixelColor(24, 2);
    QVERIFY2(top.alpha() > 0 && top.alpha() < 128, qPrintable(top.name(QColor::HexArgb)));
}

void TestZoomBar::addButtonFailure_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("reflected");
    QTest::newRow("no such picture") << "Nothing.png" << "";
    QTest::newRow("not a picture") << "broken.png" << "";
    QTest::newRow("reflection cannot be written") << "icon" << "/nonexistent-folder/Mail_Reflected.png";
}

// A refused button must leave no trace: no item, no half-made icon or twin among the children, no
// file, and one warning with its name.
void TestZoomBar::addButtonFailure()
{
    QFETCH(QString, picture);
    QFETCH(QString, reflected);
    ZoomBarFixture f;
    QVERIFY(f.fill("I"));
    QFile broken(f.themes.path("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture at all");
    broken.close();
    // Taken after the first icon was added, so the files of that icon's reflection are in both
    // lists.
    const QStringList tempBefore = QDir(f.temp()).entryList(QDir::Files);
    LogCapture log;
    QVERIFY(!f.bar->AddButton("Bad", "never added", picture == "icon" ? iconFile(2) : picture, reflected));
    QCOMPARE(f.bar->itemCount(), 1);
    QCOMPARE(f.bar->cntZoom()->findChildren<ZoomImage *>().size(), 1);
    QCOMPARE(f.bar->cntReflected()->findChildren<ReflectedImage *>().size(), 1);
    QVERIFY(!f.bar->icon("Bad"));
    QCOMPARE(log.messages("corvane.controls", "Bad").size(), 1);
    QCOMPARE(QDir(f.temp()).entryList(QDir::Files), tempBefore);
    // The bar goes on as before.
    QVERIFY(f.bar->AddButton("Good", {}, iconFile(3)));
    // The refused button used up no number: the next icon is 2, not 3.
    QCOMPARE(f.icon(2)->ImageID(), 2);
}

void TestZoomBar::teardownThroughCloseBox()
{
    ZoomBarFixture f;
    QVERIFY(f.fill("IISI"));
    QStringList files;
    // Position 3 is the separator, whose twin shows a picture of the theme and has no file of its
    // own to remove.
    for (int k : {1, 2, 4}) {
        const QString file = f.bar->twin(k)->property("Picture").toString();
        // The icons' @2x drawings give their reflections an @2x sibling, for the magnified sizes.
        const QString large = QString(file).replace(QLatin1String(".png"), QLatin1String("@2x.png"));
        QCOMPARE(QImage(large).size(), QSize(96, 96));
        files << file << large;
    }
    for (const QString &file : files)
        QVERIFY(QFileInfo::exists(file));
    auto *sub = qobject_cast<QMdiSubWindow *>(f.form->parentWidget());
    QVERIFY(sub);
    // Becomes null when the bar is destroyed, which makes the deletion visible without touching
    // the freed object.
    const QPointer<ZoomNavBar> bar(f.bar);
    QVERIFY(sub->close()); // the window's close box: the form is deleted, no release walk
    // Closing leaves the deletion to the event loop, which does not run here, so the pending
    // deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!bar);
    for (const QString &file : files)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
}

void TestZoomBar::separatorsThemed()
{
    ZoomBarFixture f;
    QVERIFY(f.fill("ISI"));
    QCOMPARE(f.bar->item(2)->property("Picture").toString(), ThemeFixture::picture("ZoomNavBar.Separator.Picture"));
    QCOMPARE(f.bar->twin(2)->property("Picture").toString(),
             ThemeFixture::picture("ZoomNavBar.ReflectedSeparator.Picture"));
    QCOMPARE(f.bar->imgBackground()->Picture(), ThemeFixture::picture("ZoomNavBar.Bar.Picture"));
    // The expected pictures are looked up again after the change of theme, not kept from before
    // it.
    ThemesManager::current()->setThemeNumber(2);
    QCOMPARE(f.bar->item(2)->property("Picture").toString(), ThemeFixture::picture("ZoomNavBar.Separator.Picture"));
    QCOMPARE(f.bar->twin(2)->property("Picture").toString(),
             ThemeFixture::picture("ZoomNavBar.ReflectedSeparator.Picture"));
    QCOMPARE(f.bar->imgBackground()->Picture(), ThemeFixture::picture("ZoomNavBar.Bar.Picture"));
    // The separator's art keeps its proportions: drawn at its own size, not smeared over 48 x 48.
    const QImage shot = paintedAlone(f.bar->item(2));
    // The picture is narrower than the item: the bottom left corner stays transparent while the
    // middle of the bottom row is painted. Stretched art would cover the corner.
    QCOMPARE(shot.pixelColor(0, 47).alpha(), 0);
    QVERIFY(shot.pixelColor(24, 47).alpha() > 0);
}

void TestZoomBar::backgroundBorderInside_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("fitted, scale 1") << false << 1.0;
    QTest::newRow("fitted, scale 2") << false << 2.0;
    QTest::newRow("stretched to the bar's edges, scale 1") << true << 1.0;
    QTest::newRow("stretched to the bar's edges, scale 2") << true << 2.0;
}

void TestZoomBar::backgroundBorderInside()
{
    // The border is drawn on the background's own outermost pixels, on all four sides: on the
    // last column and row too, at every scale, so none of it falls outside and is cut off.
    QFETCH(bool, stretch);
    QFETCH(qreal, scale);
    ZoomBarFixture f;
    f.bar->setStretch(stretch);
    QVERIFY(f.fill("IIIII"));
    f.bar->resize(f.bar->width(), f.bar->height()); // a stretched background takes the width at a resize
    const QRect r = f.bar->imgBackground()->geometry();
    // If the background reached beyond the bar, the bar would clip its border and the pixel checks
    // below would look outside the image.
    QVERIFY(f.bar->rect().contains(r));
    if (stretch)
        QCOMPARE(r, QRect(0, r.y(), f.bar->width(), r.height()));
    const QColor border = toQColor(themeColour(kContainerBorderColor));

    // The image has scale times as many pixels each way, and its ratio lets the bar go on painting
    // in its own units.
    QImage shot(f.bar->size() * scale, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(scale);
    shot.fill(Qt::transparent);
    f.bar->render(&shot);
    const int s = int(scale);
    const int left = r.left() * s, top = r.top() * s;
    // right() is the last unit inside, so its last device pixel is (right + 1) * s - 1. A
    // background at 174 that is 252 wide has right() 425, which at scale 2 gives column 851.
    const int right = (r.right() + 1) * s - 1, bottom = (r.bottom() + 1) * s - 1; // last device pixels
    const int cx = r.center().x() * s, cy = r.center().y() * s;
    QCOMPARE(shot.pixelColor(left, cy), border);
    QCOMPARE(shot.pixelColor(cx, top), border);
    QCOMPARE(shot.pixelColor(right, cy), border);
    QCOMPARE(shot.pixelColor(cx, bottom), border);
    QCOMPARE(shot.pixelColor(right, bottom), border);
    // The line is one pixel wide: inside it the bar's picture shows.
    QVERIFY(shot.pixelColor(right - s, cy) != border);
    QVERIFY(shot.pixelColor(cx, bottom - s) != border);
}

// With the focus the keyboard takes the pointer's part: the arrows move the active icon, the tip
// goes with it, and losing the focus brings the row to rest.
void TestZoomBar::keyboard()
{
    ZoomBarFixture f;
    QVERIFY(f.fill("IISII"));
    QSignalSpy clicked(f.bar, &ZoomNavBar::buttonClicked);
    QVERIFY(giveFocus(f.bar));
    QCOMPARE(f.bar->ActiveButtonNumber(), 1);
    QTest::keyClick(f.bar, Qt::Key_Right);
    QCOMPARE(f.bar->ActiveButtonNumber(), 2);
    QTest::keyClick(f.bar, Qt::Key_Right); // over the separator
    QCOMPARE(f.bar->ActiveButtonNumber(), 4);
    // Icon 4 stands beside the separator, which does not grow, and icon 2 behind it is no
    // neighbour. So 72 appears on the right side alone.
    QCOMPARE(sizes(f.bar), (QList<int>{48, 48, 48, 96, 72}));
    QTest::keyClick(f.bar, Qt::Key_Left);
    QCOMPARE(f.bar->ActiveButtonNumber(), 2);
    QTest::keyClick(f.bar, Qt::Key_Return);
    QTest::keyClick(f.bar, Qt::Key_Space);
    QCOMPARE(clicked.size(), 2);
    // The second click is the one made by Space, so both keys are shown to click the same icon.
    QCOMPARE(clicked.at(1).at(0).toString(), QStringLiteral("Icon2"));
    QCOMPARE(ZoomBarParts::balloonTip(f.bar)->Text(), QStringLiteral("Tip 2"));
    QCOMPARE(ZoomBarParts::balloonTip(f.bar)->anchor(), f.icon(2));
    f.bar->clearFocus();
    QCOMPARE(f.bar->ActiveButtonNumber(), 0);
}

void TestZoomBar::keys_data()
{
    // On "IISII", the focus brought by Tab magnifies icon 1.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("clicks"); // of the active icon

    // The keypad's keys do what the main keys do (the keypad modifier comes with NumLock off,
    // with Shift and NumLock on under Windows, and with every arrow on macOS).
    QTest::newRow("keypad Right") << "Num+Right" << 2 << 0;
    QTest::newRow("keypad Right over the separator") << "Num+Right Num+Right" << 4 << 0;
    QTest::newRow("keypad Left") << "End Num+Left" << 4 << 0;
    QTest::newRow("keypad End") << "Num+End" << 5 << 0;
    QTest::newRow("keypad Home") << "End Num+Home" << 1 << 0;
    QTest::newRow("keypad Enter clicks") << "Num+Right Num+Enter" << 2 << 1;
    QTest::newRow("keypad digits (NumLock on) are no arrows") << "Num+6 Num+4 Num+3" << 1 << 0;
    // Held: an arrow moves once per repeat; Enter and Space click once.
    QTest::newRow("held Right moves once per repeat") << "Right*3" << 5 << 0;
    // End goes to 5, and the steps left reach 4, 2 and 1. The three that remain do not wrap round
    // to the other end.
    QTest::newRow("held Left stops at the first icon") << "End Left*6" << 1 << 0;
    QTest::newRow("held keypad Right") << "Num+Right*2" << 4 << 0;
    // Right makes icon 2 active; of the four Return events the first clicks and the repeats do
    // nothing.
    QTest::newRow("held Return clicks once") << "Right Return*4" << 2 << 1;
    QTest::newRow("held Space clicks once") << "Space*4" << 1 << 1;
    QTest::newRow("held keypad Enter clicks once") << "Num+Enter*4" << 1 << 1;
}

void TestZoomBar::keys()
{
    QFETCH(QString, keys);
    QFETCH(int, active);
    QFETCH(int, clicks);
    ZoomBarFixture f;
    QVERIFY(f.fill("IISII"));
    QSignalSpy clicked(f.bar, &ZoomNavBar::buttonClicked);
    QVERIFY(giveFocus(f.bar));
    // The rows of keys_data() count from icon 1, so this has to hold before the keys are sent.
    QCOMPARE(f.bar->ActiveButtonNumber(), 1);

    corvane::test::pressKeys(f.bar, keys);

    QCOMPARE(f.bar->ActiveButtonNumber(), active);
    QCOMPARE(clicked.size(), clicks);
    for (const QList<QVariant> &c : clicked)
        QCOMPARE(c.at(0).toString(), QStringLiteral("Icon%1").arg(active));
}

// Every node of the bar is named or a container, and knows its parent.
void TestZoomBar::treeAsAReaderWalksIt()
{
    ZoomBarFixture f;
    QVERIFY(f.fill("IISI"));
    // Each fault found in the tree is one line of the list, so a failure prints them all together.
    const QStringList faults = accessibleTreeFaults(QAccessible::queryAccessibleInterface(f.bar));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestZoomBar::accessibility()
{
    ZoomBarFixture f;
    QVERIFY(f.fill("ISI"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f.bar);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ToolBar);
    // Three items give three children: the twins and the background are pictures of the same
    // things and are not offered to a reader.
    QCOMPARE(iface->childCount(), 3);
    QAccessibleInterface *first = iface->child(0);
    QCOMPARE(first->role(), QAccessible::Button);
    // The accessible name is the tip's text, not the name under which the button was added.
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Tip 1"));
    QCOMPARE(first->object(), f.icon(1));
    QCOMPARE(iface->child(1)->role(), QAccessible::Separator);
    QCOMPARE(iface->child(2)->text(QAccessible::Name), QStringLiteral("Tip 3"));
    QSignalSpy clicked(f.bar, &ZoomNavBar::buttonClicked);
    QAccessibleActionInterface *action = iface->child(2)->actionInterface();
    QVERIFY(action);
    action->doAction(QAccessibleActionInterface::pressAction());
    // The action answers at once and acts on the next turn of the event loop.
    QCOMPARE(clicked.size(), 0);
    // Waits with the event loop running, which the queued click needs in order to happen.
    QTRY_COMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("Icon3"));
}

void TestZoomBar::hoverScalesOnce()
{
    // Thirteen items need at most 624 + 96 + 12 = 732, so the magnified row fits into 800 at each
    // icon.
    ZoomBarFixture f(800);
    QVERIFY(f.fill("IIIIIISIIIIII"));
    const auto pass = [&] {
        for (int k = 1; k <= f.bar->itemCount(); ++k)
            if (auto *icon = f.icon(k)) {
                Pointer::enter(icon);
                // Painted while the icon is still magnified, since the scaling is done for
                // painting and the leave brings the sizes back.
                f.bar->grab();
                Pointer::leave(icon);
            }
    };
    pass();
    // The count covers the whole process, so it is the difference that matters: two more passes
    // over the same icons must find each size in the cache.
    const quint64 afterFirst = PictureCache::scaleCount();
    pass();
    pass();
    QCOMPARE(PictureCache::scaleCount(), afterFirst);
}

void TestZoomBar::savedState_data()
{
    QTest::addColumn<QByteArray>("blob"); // empty: the bar's own state
    QTest::addColumn<bool>("restored");
    // Writes the layout the bar expects: four bytes of magic, two of version and one for each
    // switch, eight in all. The rows vary one thing at a time, so a refusal has a single cause.
    const auto blob = [](quint32 magic, quint16 version, quint8 magnify, quint8 stretch, const QByteArray &tail = {}) {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << magic << version << magnify << stretch;
        return b + tail;
    };
    QTest::newRow("its own") << QByteArray() << true;
    // The same eight bytes written out: version 1, magnify 0, stretch 1. They are fixed, so a
    // change of format that no longer reads stored states shows up here.
    QTest::newRow("as written so far") << QByteArray::fromHex("43565a4200010001") << true;
    QTest::newRow("another magic") << blob(0x43565442, 1, 0, 1) << false;
    QTest::newRow("unknown version") << blob(0x43565A42, 2, 0, 1) << false;
    // Seven bytes: the last switch is missing.
    QTest::newRow("short") << blob(0x43565A42, 1, 0, 1).chopped(1) << false;
    QTest::newRow("trailing bytes") << blob(0x43565A42, 1, 0, 1, "x") << false;
    // A switch has to be 0 or 1, so a 7 refuses the whole state.
    QTest::newRow("not a flag") << blob(0x43565A42, 1, 7, 1) << false;
}

// A refused state must change nothing and log one warning. An accepted one turns magnifying off
// and stretching on, the opposite of how the bar stands before, so both outcomes can be told
// apart.
void TestZoomBar::savedState()
{
    QFETCH(QByteArray, blob);
    QFETCH(bool, restored);
    ZoomBarFixture f;
    QVERIFY(f.fill("IIIII"));
    if (blob.isEmpty()) {
        f.bar->setMagnify(false);
        f.bar->setStretch(true);
        blob = f.bar->saveState();
        // Puts the bar back after saving. Without this restoring would have nothing to change and
        // would pass even if it did nothing.
        f.bar->setMagnify(true);
        f.bar->setStretch(false);
    }
    LogCapture log;
    QCOMPARE(f.bar->restoreState(blob), restored);
    if (restored)
        QCOMPARE(f.bar->saveState(), blob); // the bytes it writes stay those it has written
    QCOMPARE(f.bar->Magnify(), !restored);
    QCOMPARE(f.bar->Stretch(), restored);
    QCOMPARE(log.messages("corvane.controls").size(), restored ? 0 : 1);
    Pointer::enter(f.icon(3));
    // Shows that the restored switch takes effect and is not just reported: entering icon 3 leaves
    // it at 48 when magnifying is off and brings it to 96 when the state was refused.
    QCOMPARE(sizes(f.bar).at(2), restored ? 48 : 96);
}

QTEST_MAIN(TestZoomBar)
#include "tst_zoombar.moc"
