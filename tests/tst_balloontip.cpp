// The balloon tip against its settings: the show delay (a pending show is Visible, turning it off
// within the delay cancels it), the hide delay counted from the moment the window appeared, fading
// out (no longer Visible at once, no window at the end), text shown as plain text and wrapped at
// MaxWidth, the stem's tip on the marked point, the control under the pointer taken when the tip
// appears, an anchor or owner that goes at any moment, refused settings and accessibility.

#include "testsupport/DefaultsTable.h"
#include "testsupport/ThemeFixture.h"

#include "platform/BalloonTipProbe_p.h"
#include "platform/BalloonTipWindow_p.h"
#include "platform/BalloonTip_p.h"
#include "platform/LibraryState_p.h"
#include "platform/Pointer_p.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <cmath>
#include <limits>
#include <memory>

using namespace corvane;
using corvane::test::checkDefault;
using corvane::test::DefaultsTable;
using corvane::test::LogCapture;

namespace {

// A shown top-level control for the tip to point at.
std::unique_ptr<QWidget> shownControl(QPoint at, QSize size = QSize(96, 96))
{
    auto w = std::make_unique<QWidget>();
    w->setGeometry(QRect(at, size));
    w->show();
    // A window that is not exposed in time gives null, and the control is destroyed here with its
    // unique_ptr. The callers check the result with QVERIFY before they use it.
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

// Mapping the widget's own origin works for a top-level control and for a child alike. The
// geometry() of a child would be relative to its parent and could not be compared with the tip's
// frame.
QRect globalRect(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The alpha of the tip window's pixel at a global point.
int alphaAt(QWidget *window, QPoint global)
{
    const QPixmap shot = window->grab();
    // The grabbed pixmap is in device pixels, so the logical offset is scaled: at a ratio of 2, a
    // point 10 right of the window's corner is read at pixel 20.
    const QPoint local = (global - window->geometry().topLeft()) * shot.devicePixelRatio();
    const QImage image = shot.toImage();
    // A point outside the picture gives -1, which satisfies neither check made by
    // stemTipOnTheMarkedPoint (above 200, or equal to 0), so a wrong position cannot pass as a
    // transparent pixel.
    return image.rect().contains(local) ? image.pixelColor(local).alpha() : -1;
}

// The point of a rectangle that a placement names. QRect's right and bottom are the last pixels
// inside it: for a 96 by 96 control at (300, 250), TopCentre is (348, 250), BottomRight is (395,
// 345) and RightCentre, which is left to the default case, is (395, 298).
QPoint centreOf(const QRect &r, int placement)
{
    const int cx = r.x() + r.width() / 2, cy = r.y() + r.height() / 2;
    switch (placement) {
    case BalloonTip::TopLeft: return r.topLeft();
    case BalloonTip::TopRight: return r.topRight();
    case BalloonTip::BottomRight: return r.bottomRight();
    case BalloonTip::BottomLeft: return r.bottomLeft();
    case BalloonTip::BottomCentre: return QPoint(cx, r.bottom());
    case BalloonTip::TopCentre: return QPoint(cx, r.top());
    case BalloonTip::LeftCentre: return QPoint(r.left(), cy);
    default: return QPoint(r.right(), cy);
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row, with cleanup() after each
// run.
class TestBalloonTip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void defaults_data();
    void defaults();
    void refusesBadSettings_data();
    void refusesBadSettings();

    void pendingShowIsVisible();
    void turningOffWithinTheDelayCancels();
    void hideDelayCountsFromAppearance();
    void hideDelayZeroKeepsTheTipUp_data();
    void hideDelayZeroKeepsTheTipUp();
    void fadeOutEndsWithNoWindow();

    void plainText_data();
    void plainText();
    void wrapsAtMaxWidth_data();
    void wrapsAtMaxWidth();

    void stemTipOnTheMarkedPoint_data();
    void stemTipOnTheMarkedPoint();
    void controlUnderPointerIsTakenWhenTheTipAppears();
    void leavesTheControlsAroundItsOwnerUncovered_data();
    void leavesTheControlsAroundItsOwnerUncovered();
    void anchorUnderThePointerIsKept_data();
    void anchorUnderThePointerIsKept();
    void translucencyIsAskedOncePerScreen();

    void unreadableIconIsReportedOnce();
    void closeButtonTakesTheTipDown_data();
    void closeButtonTakesTheTipDown();
    void headAndTextMirrorRightToLeft_data();
    void headAndTextMirrorRightToLeft();

    void anchorGone_data();
    void anchorGone();
    void ownerGone_data();
    void ownerGone();
};

namespace {
// The offscreen platform says at every show and fade that it has no window stacking or opacity.
QtMessageHandler g_previousHandler = nullptr;
// Only messages with this exact beginning are dropped. Everything else goes on to the handler that
// was installed before, so warnings from the code under test still reach the log.
void quietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        g_previousHandler(type, context, message);
}
} // namespace

// Runs once before the first test. The handler returned here has to be kept, because quietPlatform
// passes the other messages on to it.
void TestBalloonTip::initTestCase() { g_previousHandler = qInstallMessageHandler(quietPlatform); }

void TestBalloonTip::cleanup()
{
    libraryState().reset();
    // The probe set by translucencyIsAskedOncePerScreen counts in a local variable of that test.
    // It has to be taken out before a later test shows a tip, or it would write to a variable that
    // no longer exists.
    balloontip::setTranslucencyProbe(nullptr);
    // Objects given to deleteLater() normally wait for a return to the event loop. Sending the
    // deferred deletes here keeps widgets of one row from living on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestBalloonTip::defaults_data()
{
    // Each row holds a property name and the value a new tip must report. Enumerations are given
    // as int, the form in which refusesBadSettings sets them too.
    DefaultsTable(BalloonTip::staticMetaObject)
        .row("Visible", false)
        .row("FadeIn", false)
        .row("FadeOut", false)
        .row("VerticalOffsetFactor", 0.75)
        .row("Alignment", int(BalloonTip::BottomRight))
        .row("Position", int(BalloonTip::BottomRight))
        .row("PositionStyle", int(BalloonTip::AtPointer))
        .row("ShowDelay", 200)
        .row("HideDelay", 5000)
        .row("CapsLockStyle", 0)
        .row("Text", QString())
        .row("Title", QString())
        .row("Icon", QString())
        .row("CloseButton", false)
        .row("Style", int(BalloonTip::Balloon))
        .row("MaxWidth", 255);
}

void TestBalloonTip::defaults()
{
    QObject owner;
    BalloonTip tip(&owner);
    QCOMPARE(tip.objectName(), QStringLiteral("BalloonTip"));
    // Nothing has been set on the tip by this point, so the value read is the one the constructor
    // left.
    checkDefault(&tip);
}

void TestBalloonTip::refusesBadSettings_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("bad");
    // The rows go just past what is accepted. A show delay of -1 is refused while 0 is used by
    // many tests here, whereas a MaxWidth of 0 is itself refused.
    QTest::newRow("alignment 0") << QByteArray("Alignment") << QVariant(0);
    QTest::newRow("alignment 9") << QByteArray("Alignment") << QVariant(9);
    QTest::newRow("position -1") << QByteArray("Position") << QVariant(-1);
    QTest::newRow("position style 5") << QByteArray("PositionStyle") << QVariant(5);
    QTest::newRow("show delay -1") << QByteArray("ShowDelay") << QVariant(-1);
    QTest::newRow("hide delay -5") << QByteArray("HideDelay") << QVariant(-5);
    QTest::newRow("width 0") << QByteArray("MaxWidth") << QVariant(0);
    QTest::newRow("shape 2") << QByteArray("Style") << QVariant(2);
    // NaN compares false with every number, so a check such as "less than the minimum or more than
    // the maximum" lets it through. That is why it has a row apart from infinity.
    QTest::newRow("offset NaN") << QByteArray("VerticalOffsetFactor")
                                << QVariant(std::numeric_limits<double>::quiet_NaN());
    QTest::newRow("offset infinite") << QByteArray("VerticalOffsetFactor")
                                     << QVariant(std::numeric_limits<double>::infinity());
}

void TestBalloonTip::refusesBadSettings()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, bad);
    QObject owner;
    BalloonTip tip(&owner);
    // Read from the tip itself rather than written into the table, so these rows stay valid if a
    // default changes.
    const QVariant before = tip.property(property.constData());
    // The capture has to exist before the bad value is set, since the report is expected during
    // setProperty.
    LogCapture log;
    tip.setProperty(property.constData(), bad);
    QCOMPARE(tip.property(property.constData()), before);
    // A refusal is reported exactly once, in the library's category and with the property's name
    // in the message. None at all, or one per internal step, fails.
    QCOMPARE(log.messages(QStringLiteral("corvane.controls"), QString::fromLatin1(property)).size(), 1);
}

void TestBalloonTip::pendingShowIsVisible()
{
    QObject owner;
    auto *tip = new BalloonTip(&owner);
    QSignalSpy shown(tip, &BalloonTip::shown);
    tip->setText(QStringLiteral("Open the mail"));
    tip->setVisible(true);
    QVERIFY(tip->Visible());
    // One round of events is far shorter than the default show delay of 200 ms. It lets posted
    // work run while the tip is still pending, so Visible is checked both before and after that
    // work.
    QCoreApplication::processEvents();
    QVERIFY(tip->Visible());
    QVERIFY(!tip->tipWindow());

    // QTRY_VERIFY keeps the event loop running while it polls, which is what lets the show delay's
    // timer fire.
    QTRY_VERIFY(tip->tipWindow());
    QCOMPARE(shown.size(), 1);
    QVERIFY(tip->Visible());
    // Its own top-level tip window, not drawn inside anything of the owner's.
    QWidget *window = tip->tipWindow();
    QVERIFY(window->isWindow());
    QVERIFY(!window->parentWidget());
    QCOMPARE(window->windowType(), Qt::ToolTip);
    QVERIFY(window->isVisible());
    // The pointer goes through it to the control below, which keeps its hover.
    QVERIFY(window->windowFlags() & Qt::WindowTransparentForInput);
}

void TestBalloonTip::turningOffWithinTheDelayCancels()
{
    QObject owner;
    BalloonTip tip(&owner);
    QSignalSpy shown(&tip, &BalloonTip::shown);
    tip.setText(QStringLiteral("Calendar"));
    tip.setVisible(true);
    // Lets the pending show settle first, so that the next line cancels a delay already running.
    QCoreApplication::processEvents();
    tip.setVisible(false);
    QVERIFY(!tip.Visible());
    // With the default delay this waits 400 ms, long enough for a timer left running after the
    // cancel to fire and be caught by the two checks below.
    QTest::qWait(2 * tip.ShowDelay());
    QVERIFY(!tip.tipWindow());
    QCOMPARE(shown.size(), 0);

    // Turned on again, it waits the whole delay afresh and shows.
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    QCOMPARE(shown.size(), 1);
}

void TestBalloonTip::hideDelayCountsFromAppearance()
{
    QObject owner;
    BalloonTip tip(&owner);
    tip.setText(QStringLiteral("Notes"));
    // The delays are chosen so that a wrong starting point shows. Counted from setVisible, the 300
    // ms would end only 150 ms after the window appeared at 150 ms, and the final comparison would
    // fail.
    tip.setShowDelay(150);
    tip.setHideDelay(300);
    QElapsedTimer clock;
    qint64 shownAt = -1, hiddenAt = -1;
    connect(&tip, &BalloonTip::shown, this, [&] { shownAt = clock.elapsed(); });
    connect(&tip, &BalloonTip::hidden, this, [&] { hiddenAt = clock.elapsed(); });
    clock.start();
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    QTRY_VERIFY_WITH_TIMEOUT(!tip.tipWindow(), 5000);
    QVERIFY(!tip.Visible());
    // Both times start at -1, so a missing signal has to be caught first: with shownAt still -1
    // and hiddenAt at 400, the difference would be 401 and would pass the comparison below.
    QVERIFY(shownAt >= 0 && hiddenAt >= 0);
    // Timers never fire early, so this holds however slow the machine is.
    QVERIFY2(hiddenAt - shownAt >= tip.HideDelay(),
             qPrintable(QStringLiteral("shown at %1 ms, hidden at %2 ms").arg(shownAt).arg(hiddenAt)));
}

void TestBalloonTip::hideDelayZeroKeepsTheTipUp_data()
{
    QTest::addColumn<int>("delayWhenShown"); // the hide delay the tip appears with
    QTest::addColumn<int>("delayAfter");     // then set, and the tip turned on again (-1: neither)
    QTest::addColumn<bool>("staysUp");
    QTest::newRow("0 from the start") << 0 << -1 << true;
    // The tip appears with a 150 ms timer running, and turning it on again with a delay of 0 must
    // stop that timer. The 150 ms leaves time to make the change before the tip goes.
    QTest::newRow("0 set while it shows, turned on again") << 150 << 0 << true;
    QTest::newRow("1 ms hides it at once") << 1 << -1 << false;
    // The reverse case: the tip appears with no hide timer at all, and turning it on again must
    // start one.
    QTest::newRow("a delay set while it shows counts afresh") << 0 << 1 << false;
}

void TestBalloonTip::hideDelayZeroKeepsTheTipUp()
{
    // A hide delay of 0 means no hide delay: the tip stays until it is turned off, closed or its
    // control goes, however long that takes (here: well past every other delay of the test).
    QFETCH(int, delayWhenShown);
    QFETCH(int, delayAfter);
    QFETCH(bool, staysUp);
    QObject owner;
    BalloonTip tip(&owner);
    QSignalSpy hidden(&tip, &BalloonTip::hidden);
    tip.setText(QStringLiteral("Tasks"));
    tip.setShowDelay(0);
    tip.setHideDelay(delayWhenShown);
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    // The new delay is tried together with a second setVisible(true) on a tip that is already
    // showing. A delayAfter of -1 skips both, so the tip keeps the delay it appeared with.
    if (delayAfter >= 0) {
        tip.setHideDelay(delayAfter);
        tip.setVisible(true);
    }
    // Longer than the 150 ms and 1 ms of the rows, so a hide timer that is wrongly running has
    // fired by now.
    QTest::qWait(500);
    QCOMPARE(bool(tip.tipWindow()), staysUp);
    QCOMPARE(tip.Visible(), staysUp);
    // Exactly one hidden signal when the delay ran out, and none while the tip stays up. A tip
    // that hid and came back would pass the two checks above but not this one.
    QCOMPARE(hidden.size(), staysUp ? 0 : 1);
    if (staysUp) {
        tip.setVisible(false); // the owner still takes it down
        QVERIFY(!tip.tipWindow());
        QCOMPARE(hidden.size(), 1);
    }
}

void TestBalloonTip::fadeOutEndsWithNoWindow()
{
    QObject owner;
    BalloonTip tip(&owner);
    QSignalSpy hidden(&tip, &BalloonTip::hidden);
    tip.setText(QStringLiteral("Tasks"));
    tip.setFadeIn(true);
    tip.setFadeOut(true);
    tip.setShowDelay(0);
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    // A QPointer turns null when the window is deleted, which is how the end of the fade is
    // recognised further down.
    QPointer<QWidget> window = tip.tipWindow();
    // Checked as soon as the window is found. A fade in that started at full opacity would fail
    // here.
    QVERIFY(window->windowOpacity() < 1.0);
    QTRY_COMPARE(window->windowOpacity(), 1.0);

    tip.setVisible(false);
    // The setting and the window part ways here: Visible is false as soon as the tip is turned
    // off, while the same window stays until the fade is over.
    QVERIFY(!tip.Visible());
    QCOMPARE(tip.tipWindow(), window.data()); // still fading
    // The condition is evaluated anew at each poll, so the pointer is tested first in case the
    // window is deleted between two polls.
    QTRY_VERIFY(window && window->windowOpacity() < 1.0);
    QTRY_VERIFY(!window);
    QVERIFY(!tip.tipWindow());
    // Turning the tip off and the end of its fade together give one hidden signal, not one each.
    QCOMPARE(hidden.size(), 1);

    // Turned on during a fade, the fading window goes at once and the show waits its delay.
    tip.setShowDelay(100);
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    tip.setVisible(false);
    // Fading is still on, so the window outlives setVisible(false). This makes sure there is a
    // fading window for the next call to remove.
    QVERIFY(tip.tipWindow());
    tip.setVisible(true);
    // No events run between the call and this check, so the old window must go inside
    // setVisible(true) itself. The 100 ms show delay keeps a new one from already being there.
    QVERIFY(!tip.tipWindow());
    QVERIFY(tip.Visible());
    QTRY_VERIFY(tip.tipWindow());
}

void TestBalloonTip::plainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // The markup, entity and image rows hold text that a widget guessing at rich text could
    // interpret. Each has to come out character for character: "&amp;" stays five characters and
    // does not become "&".
    QTest::newRow("markup") << QStringLiteral("<b>Bold</b> <i>move</i>") << QStringList{"<b>Bold</b> <i>move</i>"};
    QTest::newRow("entity") << QStringLiteral("Tom &amp; Jerry") << QStringList{"Tom &amp; Jerry"};
    QTest::newRow("image") << QStringLiteral("<img src=\"x.png\">") << QStringList{"<img src=\"x.png\">"};
    // Both "\n" and "\r\n" end a line, and no "\r" may be left at the end of "two".
    QTest::newRow("line ends") << QStringLiteral("one\ntwo\r\nthree") << QStringList{"one", "two", "three"};
}

void TestBalloonTip::plainText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QObject owner;
    BalloonTip tip(&owner);
    tip.setShowDelay(0);
    tip.setText(text);
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    QCOMPARE(tip.shownLines(), lines);
    // Assistive technology hears a tooltip with the text as given.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tip.tipWindow());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ToolTip);
    // The accessible name is the text before it is split into lines, so in the "line ends" row it
    // still contains the "\r\n" that shownLines() no longer has.
    QCOMPARE(iface->text(QAccessible::Name), text);
}

void TestBalloonTip::wrapsAtMaxWidth_data()
{
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<QString>("text");
    const QString sentence = QStringLiteral(
        "Opens the calendar of the whole team, with every meeting of this week and the next, "
        "the holidays of each member and the rooms that are still free on Friday afternoon.");
    QTest::newRow("default 255") << 255 << sentence;
    QTest::newRow("narrow 120") << 120 << sentence;
    // With no space to break at, 80 letters wider than 255 pixels have to be broken inside the
    // word.
    QTest::newRow("one long word") << 255 << QString(80, QLatin1Char('W'));
}

void TestBalloonTip::wrapsAtMaxWidth()
{
    QFETCH(int, maxWidth);
    QFETCH(QString, text);
    QObject owner;
    BalloonTip tip(&owner);
    // The default row leaves MaxWidth alone, so it tests the width a new tip has and not one that
    // was set to the same number.
    if (maxWidth != tip.MaxWidth())
        tip.setMaxWidth(maxWidth);
    tip.setShowDelay(0);
    tip.setText(text);
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());

    // The expected widths are measured with the tooltip font. The tip must lay out its text in
    // that same font for the comparisons below to hold.
    const QFontMetrics fm(QToolTip::font());
    const QStringList lines = tip.shownLines();
    QVERIFY(lines.size() > 1);
    // A space at a break may be dropped, so both sides are compared without spaces: no other
    // character may be lost, repeated or moved. The text is copied first because remove() changes
    // the string it is called on, and the loop still needs the original.
    QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY2(fm.horizontalAdvance(lines[i]) <= maxWidth, qPrintable(lines[i]));
        // Not wrapped early: the next line's first word would not have fitted.
        if (i + 1 < lines.size() && text.contains(QLatin1Char(' '))) {
            // Rebuilds the line as it would be with one more word: "Opens the calendar" followed
            // by "of the whole" gives "Opens the calendar of", which has to be wider than the
            // limit. Text without spaces is left out, since its lines break inside the word.
            const QString longer = lines[i] + QLatin1Char(' ') + lines[i + 1].section(QLatin1Char(' '), 0, 0);
            QVERIFY2(fm.horizontalAdvance(longer) > maxWidth, qPrintable(longer));
        }
    }
    // The 60 pixels allow for what surrounds the text. A window sized to the unwrapped text would
    // be far wider.
    QVERIFY(tip.tipWindow()->width() < maxWidth + 60);
}

void TestBalloonTip::stemTipOnTheMarkedPoint_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QPoint>("controlAt"); // relative to the screen's available area; negative: from its far edge
    QTest::addColumn<QPoint>("side");      // where the balloon ends up against the point: -1, 0 or +1 per axis
    // Far enough from the edges of the available area for the balloon to stand on whichever side
    // is asked for. The rows that test the edges give their own positions.
    const QPoint middle(300, 250);
    using B = BalloonTip;
    QTest::newRow("zoom bar: top centre over top centre") << int(B::TopCentre) << int(B::TopCentre) << 1.0
                                                          << int(B::Balloon) << middle << QPoint(0, -1);
    QTest::newRow("default placement, full reach") << int(B::BottomRight) << int(B::BottomRight) << 1.0
                                                   << int(B::Balloon) << middle << QPoint(1, 1);
    QTest::newRow("top left") << int(B::TopLeft) << int(B::TopLeft) << 1.0 << int(B::Balloon) << middle << QPoint(-1, -1);
    QTest::newRow("top right") << int(B::TopRight) << int(B::TopRight) << 1.0 << int(B::Balloon) << middle
                               << QPoint(1, -1);
    QTest::newRow("bottom left") << int(B::BottomLeft) << int(B::BottomLeft) << 1.0 << int(B::Balloon) << middle
                                 << QPoint(-1, 1);
    QTest::newRow("bottom centre") << int(B::BottomCentre) << int(B::BottomCentre) << 1.0 << int(B::Balloon)
                                   << middle << QPoint(0, 1);
    QTest::newRow("left centre") << int(B::LeftCentre) << int(B::LeftCentre) << 1.0 << int(B::Balloon) << middle
                                 << QPoint(-1, 0);
    QTest::newRow("right centre") << int(B::RightCentre) << int(B::RightCentre) << 1.0 << int(B::Balloon)
                                  << middle << QPoint(1, 0);
    // The only row with a factor below 1, so the only one to take the branch that expects the stem
    // to end before the marked point.
    QTest::newRow("default reach stops short") << int(B::TopCentre) << int(B::TopCentre) << 0.75 << int(B::Balloon)
                                               << middle << QPoint(0, -1);
    QTest::newRow("no room above: flips below") << int(B::TopCentre) << int(B::TopCentre) << 1.0 << int(B::Balloon)
                                                << QPoint(300, 10) << QPoint(0, 1);
    // The control's top is 106 above the last row of the area. Being 96 high, it ends 11 pixels
    // above that row, too little for a balloon below. The stem must still end on the bottom
    // centre, with the balloon above it.
    QTest::newRow("no room below: flips above") << int(B::BottomCentre) << int(B::BottomCentre) << 1.0
                                                << int(B::Balloon) << QPoint(300, -106) << QPoint(0, -1);
    // The control's right edge is 5 pixels from the area's right edge (-100 + 95), so a balloon to
    // the right has no room. It slides until its middle is left of the point, while the stem's tip
    // stays on the point.
    QTest::newRow("right edge: slides left") << int(B::TopRight) << int(B::TopRight) << 1.0 << int(B::Balloon)
                                             << QPoint(-100, 250) << QPoint(-1, -1);
    QTest::newRow("rectangle") << int(B::TopCentre) << int(B::TopCentre) << 1.0 << int(B::Rectangle) << middle
                               << QPoint(0, -1);
}

void TestBalloonTip::stemTipOnTheMarkedPoint()
{
    QFETCH(int, alignment);
    QFETCH(int, position);
    QFETCH(double, factor);
    QFETCH(int, shape);
    QFETCH(QPoint, controlAt);
    QFETCH(QPoint, side);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Each axis is resolved separately: (300, -106) means 300 from the left edge and 106 up from
    // the bottom one. This keeps the edge rows independent of the screen's size.
    const QPoint at(controlAt.x() < 0 ? area.right() + controlAt.x() : area.left() + controlAt.x(),
                    controlAt.y() < 0 ? area.bottom() + controlAt.y() : area.top() + controlAt.y());
    auto control = shownControl(at);
    QVERIFY(control);
    QObject owner;
    BalloonTip tip(&owner);
    tip.setShowDelay(0);
    tip.setText(QStringLiteral("Open the mail box of the whole team"));
    tip.setAnchor(control.get());
    tip.setPositionStyle(BalloonTip::AtAnchor);
    tip.setAlignment(alignment);
    tip.setPosition(position);
    tip.setVerticalOffsetFactor(factor);
    tip.setStyle(shape);
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    QWidget *window = tip.tipWindow();
    const QRect frame = window->geometry();
    const QPoint marked = centreOf(globalRect(control.get()), position);
    const QPoint stem = tip.stemTip();

    QVERIFY(area.contains(frame));
    QVERIFY(frame.contains(stem));
    // The unit step from the marked point into the balloon along the stem. It is vertical whenever
    // the balloon is above or below, so the corner (1, 1) gives (0, 1), and horizontal only for
    // the left and right centres, such as (1, 0).
    const QPoint towards(side.x() != 0 && side.y() == 0 ? side.x() : 0, side.y()); // the stem's axis
    if (factor >= 1.0) {
        QCOMPARE(stem, marked);
    } else {
        // Short of the point, on the balloon's side, by less than a stem's length.
        const QPoint off = stem - marked;
        // One of the products is positive when the stem ends on the balloon's side of the point.
        // For a balloon above, towards is (0, -1), so the offset must have a negative y.
        QVERIFY2(off.x() * towards.x() > 0 || off.y() * towards.y() > 0, qPrintable(QString::number(off.y())));
        QVERIFY(off.manhattanLength() < 20);
        // The stem may fall short only along its own axis, so the offset across it has to be
        // exactly 0.
        QCOMPARE(towards.x() == 0 ? off.x() : off.y(), 0);
    }
    // The balloon stands where it was asked to (or where the screen left it room).
    const QPoint c = frame.center();
    // Axis 0 is x and axis 1 is y. A side of 0 asks for the balloon to be centred on the point,
    // within one pixel because halves round differently: a 96 wide rectangle at 300 has its centre
    // at 347 by QRect and at 348 by centreOf. Otherwise the distance must have the same sign as
    // the side.
    for (int axis = 0; axis < 2; ++axis) {
        const int s = axis ? side.y() : side.x();
        const int d = axis ? c.y() - marked.y() : c.x() - marked.x();
        if (s == 0)
            QVERIFY2(std::abs(d) <= 1, qPrintable(QStringLiteral("axis %1 off by %2").arg(axis).arg(d)));
        else
            QVERIFY2(d * s > 0, qPrintable(QStringLiteral("axis %1 on the wrong side (%2)").arg(axis).arg(d)));
    }
    // Drawn: the stem's tip is painted; a balloon's corner of the window is left out (transparent,
    // or outside the mask where the platform has no translucent windows).
    const QPoint inStem = stem + 2 * towards;
    if (window->testAttribute(Qt::WA_TranslucentBackground)) {
        QVERIFY(alphaAt(window, inStem) > 200);
        if (shape == BalloonTip::Balloon)
            QCOMPARE(alphaAt(window, frame.topLeft()), 0);
    } else if (shape == BalloonTip::Balloon) {
        // A mask is in the window's own coordinates while the stem is in global ones, hence the
        // subtraction.
        QVERIFY(window->mask().contains(inStem - frame.topLeft()));
        QVERIFY(!window->mask().contains(QPoint(0, 0)));
    }
}

void TestBalloonTip::leavesTheControlsAroundItsOwnerUncovered_data()
{
    QTest::addColumn<bool>("controlBelow");
    QTest::addColumn<bool>("stemAbove"); // the balloon above its icon, as asked
    QTest::newRow("a control above: below the icon") << false << false;
    QTest::newRow("controls above and below: above, as asked") << true << true;
}

// A window as the gallery lays it out: a background picture under everything, a control above a
// zoom bar whose icon the tip marks from its top; the bar's own parts lie under and beside the icon.
void TestBalloonTip::leavesTheControlsAroundItsOwnerUncovered()
{
    QFETCH(bool, controlBelow);
    QFETCH(bool, stemAbove);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(QRect(area.topLeft() + QPoint(100, 100), QSize(400, 420)));
    auto *background = new QWidget(&window);
    // The picture covers the whole window and lies under everything else, so it must not count as
    // a control to keep clear. If it did, neither side of the icon would be free and the first row
    // would not go below.
    background->setGeometry(0, 0, 400, 420);
    auto *above = new QWidget(&window);
    // This control ends at y 194, just above the icon's top at y 200, so a balloon placed above
    // the icon as asked would cover it.
    above->setGeometry(20, 20, 360, 175);
    auto *bar = new QWidget(&window);
    bar->setGeometry(20, 200, 360, 110);
    auto *shelf = new QWidget(bar); // the bar's own part, under the icon
    shelf->setGeometry(0, 60, 360, 40);
    auto *icon = new QWidget(bar);
    // In the window the icon spans y 200 to 295. Without the control below, a balloon under it
    // meets only the bar's own shelf and the background. With that control, which starts at y 315,
    // both sides are taken and the placement asked for is kept.
    icon->setGeometry(150, 0, 96, 96);
    auto *below = new QWidget(&window);
    below->setGeometry(20, 315, 360, 60);
    // Hidden explicitly before the window is shown, a child stays hidden when its parent appears.
    // Otherwise it appears with the window.
    below->setVisible(controlBelow);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The owner is the bar and the anchor is the icon inside it, which makes the shelf part of the
    // owner. The tip is declared after the window so that it is destroyed first: an owner deletes
    // its tip, and this one is on the stack.
    BalloonTip tip(bar);
    tip.setShowDelay(0);
    tip.setText(QStringLiteral("Customers"));
    tip.setVerticalOffsetFactor(1.0);
    tip.setAnchor(icon);
    tip.setPositionStyle(BalloonTip::AtAnchor);
    tip.setAlignment(BalloonTip::TopCentre);
    tip.setPosition(BalloonTip::TopCentre);
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    const QRect frame = tip.tipWindow()->geometry();
    const QRect marked = globalRect(icon);
    const int middle = marked.x() + marked.width() / 2;
    if (stemAbove) {
        QCOMPARE(tip.stemTip(), QPoint(middle, marked.top()));
        QVERIFY(frame.bottom() <= marked.top());
    } else {
        // Going below moves the marked point too, from the icon's top edge to its bottom edge, so
        // the stem does not cross the icon.
        QCOMPARE(tip.stemTip(), QPoint(middle, marked.bottom()));
        QVERIFY(frame.top() >= marked.bottom());
        QVERIFY(!frame.intersects(globalRect(above)));
    }
    tip.setVisible(false);
}

void TestBalloonTip::controlUnderPointerIsTakenWhenTheTipAppears()
{
    auto first = shownControl(QPoint(100, 300));
    auto second = shownControl(QPoint(400, 300));
    QVERIFY(first && second);
    // Captured by reference below, so assigning to it later changes what the lookup finds, just as
    // a moving pointer would.
    QPointer<QWidget> under = first.get();
    Pointer::setWidgetAtOverride([&under](const QPoint &) { return under.data(); });

    QObject owner;
    BalloonTip tip(&owner);
    // At full reach the stem ends exactly on the marked point, so stemTip() can be compared with
    // it directly.
    tip.setVerticalOffsetFactor(1);
    tip.setAlignment(BalloonTip::TopCentre);
    tip.setPosition(BalloonTip::TopCentre);
    tip.setPositionStyle(BalloonTip::ControlUnderPointer);
    tip.setText(QStringLiteral("Contacts"));
    tip.setVisible(true);
    under = second.get(); // the pointer moved on during the delay
    QTRY_VERIFY(tip.tipWindow());
    // No anchor was set, so this one came from the lookup. The second control proves that the
    // lookup happened after the delay and not in setVisible, when the first was still under the
    // pointer.
    QCOMPARE(tip.anchor(), second.get());
    QCOMPARE(tip.stemTip(), centreOf(globalRect(second.get()), BalloonTip::TopCentre));
}

void TestBalloonTip::anchorUnderThePointerIsKept_data()
{
    QTest::addColumn<bool>("onAnchor"); // else on the other control
    QTest::newRow("pointer on the anchor: no lookup") << true;
    QTest::newRow("pointer elsewhere: the control found there") << false;
}

void TestBalloonTip::anchorUnderThePointerIsKept()
{
    QFETCH(bool, onAnchor);
    auto anchor = shownControl(QPoint(100, 300));
    auto other = shownControl(QPoint(400, 300));
    QVERIFY(anchor && other);
    int lookups = 0;
    // Answers with the other control whatever the position, and counts the calls. If the anchor
    // row made a lookup, it would end up with the wrong anchor as well as a wrong count.
    Pointer::setWidgetAtOverride([&](const QPoint &) {
        ++lookups;
        return other.get();
    });
    QCursor::setPos(globalRect(onAnchor ? anchor.get() : other.get()).center());
    // A platform that ignores setPos would make both rows meaningless, so the position is
    // confirmed before the tip is used.
    QCOMPARE(QCursor::pos(), globalRect(onAnchor ? anchor.get() : other.get()).center());

    QObject owner;
    BalloonTip tip(&owner);
    tip.setShowDelay(0);
    tip.setPositionStyle(BalloonTip::ControlUnderPointer);
    tip.setPosition(BalloonTip::TopCentre);
    tip.setAnchor(anchor.get());
    tip.setText(QStringLiteral("Inbox"));
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    QWidget *marked = onAnchor ? anchor.get() : other.get();
    QCOMPARE(tip.anchor(), marked);
    // Only x is compared: the reach is still the default 0.75, so the stem stops short of the
    // point vertically.
    QCOMPARE(tip.stemTip().x(), centreOf(globalRect(marked), BalloonTip::TopCentre).x());
    // On the anchor no lookup is made. Elsewhere there is exactly one for the whole show.
    QCOMPARE(lookups, onAnchor ? 0 : 1);
}

void TestBalloonTip::translucencyIsAskedOncePerScreen()
{
    int asked = 0;
    balloontip::setTranslucencyProbe([&asked](QScreen *) {
        ++asked;
        return false; // as under X11 without a compositing manager
    });
    QObject owner;
    BalloonTip tip(&owner);
    tip.setShowDelay(0);
    // Three shows make three windows, and the width is set while each is up. A probe run for each
    // window would raise the count to 3, where the test allows 1.
    for (const QString &text : {QStringLiteral("Calendar"), QStringLiteral("Tasks"), QStringLiteral("Notes")}) {
        tip.setText(text);
        tip.setVisible(true);
        QTRY_VERIFY(tip.tipWindow());
        // The kept answer shapes every window: a mask, no translucency.
        QVERIFY(!tip.tipWindow()->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!tip.tipWindow()->mask().isEmpty());
        tip.setMaxWidth(100 + int(text.size())); // laid out again while shown
        tip.setVisible(false);
        // Fading out is off by default, so the window is gone when setVisible(false) returns and
        // no polling is needed.
        QVERIFY(!tip.tipWindow());
    }
    QCOMPARE(asked, 1);
}

void TestBalloonTip::unreadableIconIsReportedOnce()
{
    QObject owner;
    BalloonTip tip(&owner);
    tip.setShowDelay(0);
    tip.setTitle(QStringLiteral("Mail"));
    tip.setText(QStringLiteral("No icon to be had"));
    // Installed before the icon is set, so a report counts whether it is made when the name is set
    // or when the tip is laid out.
    LogCapture log;
    tip.setIcon(QStringLiteral("/nonexistent/info.png"));
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    tip.setText(QStringLiteral("Still none")); // laid out again while shown
    // shownLines() covers the text only: the title "Mail" is set but is not among the lines.
    QCOMPARE(tip.shownLines(), QStringList{QStringLiteral("Still none")});
    // Setting a new text while the tip shows repeats the layout, and a second attempt at the same
    // icon must not be reported again.
    QCOMPARE(log.messages(QStringLiteral("corvane.controls"), QStringLiteral("info.png")).size(), 1);
}

void TestBalloonTip::closeButtonTakesTheTipDown_data()
{
    QTest::addColumn<bool>("accessible");
    QTest::newRow("click") << false;
    QTest::newRow("press action") << true;
}

void TestBalloonTip::closeButtonTakesTheTipDown()
{
    QFETCH(bool, accessible);
    QObject owner;
    BalloonTip tip(&owner);
    QSignalSpy hidden(&tip, &BalloonTip::hidden);
    tip.setShowDelay(0);
    tip.setHideDelay(0); // up until closed
    tip.setTitle(QStringLiteral("New mail"));
    tip.setText(QStringLiteral("Three new messages"));
    tip.setCloseButton(true);
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    QWidget *close = tip.tipWindow()->findChild<QWidget *>(QStringLiteral("cmdClose"));
    // findChild gives null when there is no button of that name, so the pointer is tested before
    // it is used.
    QVERIFY(close && close->isVisible());
    QVERIFY(tip.tipWindow()->rect().contains(close->geometry()));
    if (accessible) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(close);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Close"));
        // Takes the route of assistive technology: the button's accessible action is called
        // directly and no mouse event is sent. Both rows must then end in the same state.
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    }
    // The window may go on a later turn of the event loop rather than within the button's own
    // event, so its end is polled for.
    QTRY_VERIFY(!tip.tipWindow());
    QVERIFY(!tip.Visible());
    QCOMPARE(hidden.size(), 1);
}

namespace {
// Reflects a rectangle in a window of the given width: in a width of 200, a 16 wide icon at x 10
// lands at 174. A null rectangle stays null, so a part that is absent compares equal in both
// directions.
QRect mirroredIn(int width, const QRect &r) { return r.isNull() ? r : QRect(width - r.x() - r.width(), r.y(), r.width(), r.height()); }

// A copy of the measurements of one layout. Values are needed because the first window is either
// destroyed or laid out again before the comparison.
struct HeadParts {
    QSize window;
    QRect icon, close;
    QList<QRectF> title, body;
};

HeadParts headParts(const BalloonTip &tip)
{
    // The cast is unchecked and the face is a reference into the window, so a window must be up
    // when this is called. The test waits for one each time.
    const auto *w = static_cast<const balloontip::BalloonWindow *>(tip.tipWindow());
    const balloontip::Face &f = w->face();
    return {w->size(), f.iconRect, f.closeRect,
            balloontip::BalloonWindow::lineBoxes(f.title.get(), f.titleAt.y(), f.titleX),
            balloontip::BalloonWindow::lineBoxes(f.body.get(), f.bodyAt.y(), f.bodyX)};
}

void compareMirrored(const QList<QRectF> &rtl, const QList<QRectF> &ltr, int width)
{
    // A failed QCOMPARE returns from this helper only. That is enough to keep the loop from
    // indexing past a shorter list, and the failure is recorded for the test that called it.
    QCOMPARE(rtl.size(), ltr.size());
    for (int i = 0; i < ltr.size(); ++i) {
        QCOMPARE(rtl[i].y(), ltr[i].y());
        QCOMPARE(rtl[i].width(), ltr[i].width());
        QCOMPARE(rtl[i].x(), width - ltr[i].x() - ltr[i].width());
    }
}
} // namespace

// Right to left the head row and the text are the mirror image of left to right in the window:
// the icon at the right end, the close button at the left, each line of the title and the text
// ending where the left-to-right line starts (an Arabic text as a Latin one), whether the control
// (or, for a tip that marks a point for no control, the application) was right to left when the
// tip appeared or turned while it shows; a click on the mirrored close button closes the tip.
void TestBalloonTip::headAndTextMirrorRightToLeft_data()
{
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byApplication"); // a tip that marks a point, owned by no control
    const QString latin = QStringLiteral("Three new messages from the office, one of them marked urgent");
    const QString arabic = QString::fromUtf8("ثلاث رسائل جديدة من المكتب، إحداها عاجلة جداً");
    // Gives eight rows, all with Latin text and a control as owner. The names are put together
    // from the flags, such as "no icon, close, turned", and stay distinct.
    for (bool turned : {false, true})
        for (bool icon : {false, true})
            for (bool close : {false, true})
                QTest::addRow("%s%s%s", icon ? "icon" : "no icon", close ? ", close" : "", turned ? ", turned" : "")
                    << icon << close << turned << latin << false;
    QTest::newRow("arabic, icon, close") << true << true << false << arabic << false;
    QTest::newRow("arabic, turned") << false << false << true << arabic << false;
    QTest::newRow("application, icon, close") << true << true << false << latin << true;
    QTest::newRow("application, icon, close, turned") << true << true << true << latin << true;
}

void TestBalloonTip::headAndTextMirrorRightToLeft()
{
    QFETCH(bool, icon);
    QFETCH(bool, closeButton);
    QFETCH(bool, turned);
    QFETCH(QString, text);
    QFETCH(bool, byApplication);
    // The direction belongs to the whole application, and a failed check leaves the function
    // early. The guard restores it on every way out, so later rows do not start right to left.
    const auto leftToRight = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    QTemporaryDir folder;
    // A real file is written so that the icon can be loaded. The temporary folder removes it when
    // the test ends.
    const QString iconFile = folder.filePath(QStringLiteral("info.png"));
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(iconFile));

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Half of the control's 96 by 96 size is taken off, which centres it on the screen and leaves
    // room for the tip above it in both directions.
    auto control = shownControl(screen.center() - QPoint(48, 48));
    QVERIFY(control);
    QObject plainOwner;
    // The owner decides which kind of direction is tested: the control's own, or the application's
    // for a plain QObject that has none. The cast gives both branches of the conditional the same
    // pointer type.
    BalloonTip tip(byApplication ? &plainOwner : static_cast<QObject *>(control.get()));
    tip.setShowDelay(0);
    tip.setHideDelay(0);
    if (byApplication) {
        tip.setPositionStyle(BalloonTip::AtPoint);
        tip.setPoint(screen.center());
    } else {
        tip.setPositionStyle(BalloonTip::AtAnchor);
        tip.setAnchor(control.get());
    }
    tip.setAlignment(BalloonTip::TopCentre);
    tip.setPosition(BalloonTip::TopCentre);
    tip.setMaxWidth(200);
    tip.setTitle(QStringLiteral("New mail"));
    tip.setText(text);
    tip.setIcon(icon ? iconFile : QString());
    tip.setCloseButton(closeButton);
    tip.setVisible(true);
    QTRY_VERIFY(tip.tipWindow());
    const HeadParts ltr = headParts(tip);
    QVERIFY(ltr.body.size() > 1); // wrapped: lines of their own widths
    // An absent icon or button must have a null rectangle, which is the case that mirroredIn
    // passes through unchanged.
    QCOMPARE(ltr.icon.isNull(), !icon);
    QCOMPARE(ltr.close.isNull(), !closeButton);

    // Without "turned" the tip is taken down, so the right-to-left layout is made for a new
    // window. With it, the window stays up and has to lay itself out again when the direction
    // changes.
    if (!turned) {
        tip.setVisible(false);
        QTRY_VERIFY(!tip.tipWindow());
    }
    if (byApplication)
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    else
        control->setLayoutDirection(Qt::RightToLeft);
    if (!turned) {
        tip.setVisible(true);
        QTRY_VERIFY(tip.tipWindow());
    }
    // Read without waiting in the turned rows, so the new layout has to be in place when
    // setLayoutDirection returns.
    const HeadParts rtl = headParts(tip);
    const int width = ltr.window.width();
    QCOMPARE(rtl.window, ltr.window);
    QCOMPARE(rtl.icon, mirroredIn(width, ltr.icon));
    QCOMPARE(rtl.close, mirroredIn(width, ltr.close));
    compareMirrored(rtl.title, ltr.title, width);
    compareMirrored(rtl.body, ltr.body, width);
    if (!closeButton)
        return;
    QWidget *window = tip.tipWindow();
    // A one pixel rectangle mirrors a single pixel: in a width of 220, a button centre at x 200
    // becomes 19.
    const QPoint at = mirroredIn(width, QRect(ltr.close.center(), QSize(1, 1))).topLeft();
    // Looks the button up by position, which shows that the widget itself moved and not only the
    // rectangle kept in the face.
    QWidget *close = window->childAt(at);
    QVERIFY(close);
    QCOMPARE(close->objectName(), QStringLiteral("cmdClose"));
    QTest::mouseClick(close, Qt::LeftButton, {}, close->mapFrom(window, at));
    QTRY_VERIFY(!tip.tipWindow());
    QVERIFY(!tip.Visible());
}

void TestBalloonTip::anchorGone_data()
{
    QTest::addColumn<int>("anchoring");
    QTest::addColumn<bool>("whileShown");
    QTest::addColumn<bool>("deleted"); // else hidden
    QTest::addColumn<bool>("windowAfter");
    QTest::newRow("anchor deleted while pending") << int(BalloonTip::AtAnchor) << false << true << false;
    QTest::newRow("anchor deleted while shown") << int(BalloonTip::AtAnchor) << true << true << false;
    QTest::newRow("anchor hidden while shown") << int(BalloonTip::AtAnchor) << true << false << false;
    // Nothing under the pointer any more: the tip stands at the pointer.
    QTest::newRow("control under pointer deleted while pending")
        << int(BalloonTip::ControlUnderPointer) << false << true << true;
    QTest::newRow("control under pointer deleted while shown")
        << int(BalloonTip::ControlUnderPointer) << true << true << false;
    QTest::newRow("control under pointer hidden while shown")
        << int(BalloonTip::ControlUnderPointer) << true << false << false;
}

void TestBalloonTip::anchorGone()
{
    QFETCH(int, anchoring);
    QFETCH(bool, whileShown);
    QFETCH(bool, deleted);
    QFETCH(bool, windowAfter);
    auto owned = shownControl(QPoint(300, 250));
    QVERIFY(owned);
    // Ownership leaves the unique_ptr because the test deletes the control itself. The QPointer
    // turns null at that moment, so the lookup below then finds nothing.
    QPointer<QWidget> control = owned.release();
    Pointer::setWidgetAtOverride([&control](const QPoint &) { return control.data(); });

    QObject owner;
    BalloonTip tip(&owner);
    tip.setFadeOut(true);
    tip.setHideDelay(0); // nothing but the anchor takes it down
    tip.setText(QStringLiteral("Journal"));
    // Set for both kinds of anchoring. With ControlUnderPointer the lookup returns this same
    // control until it is deleted.
    tip.setAnchor(control);
    tip.setPositionStyle(anchoring);
    tip.setVisible(true);
    if (whileShown)
        QTRY_VERIFY(tip.tipWindow());
    if (deleted)
        delete control.data();
    else
        control->hide();
    // Gives a pending show twice its delay, 400 ms by default, to appear or not before the result
    // is judged.
    QTest::qWait(2 * tip.ShowDelay());
    if (windowAfter) {
        QVERIFY(tip.tipWindow());
        QVERIFY(tip.Visible());
    } else {
        // Fading out is on, so a shown window may take a while to go, and its end is polled for.
        QTRY_VERIFY(!tip.tipWindow());
        QVERIFY(!tip.Visible());
    }
    // After deletion anchor() has to be null and not a pointer to the destroyed control.
    if (deleted)
        QVERIFY(!tip.anchor());
    // Removes the control in the rows that only hid it. Where it is already deleted the pointer is
    // null, and deleting null does nothing.
    delete control.data();
}

void TestBalloonTip::ownerGone_data()
{
    QTest::addColumn<int>("stage"); // 0 pending, 1 shown, 2 fading in, 3 fading out
    QTest::newRow("pending") << 0;
    QTest::newRow("shown") << 1;
    QTest::newRow("fading in") << 2;
    QTest::newRow("fading out") << 3;
}

void TestBalloonTip::ownerGone()
{
    QFETCH(int, stage);
    auto owner = std::make_unique<QWidget>();
    // Made with new because the owner is to delete it. A tip on the stack would be destroyed a
    // second time at the end of the test.
    auto *tip = new BalloonTip(owner.get());
    tip->setText(QStringLiteral("Folders"));
    // The flags bring the tip to the wanted stage: fading in only for stage 2, and a 50 ms delay
    // only for stage 0, so the owner can go while the show is pending. In the other stages the
    // window is due at once.
    tip->setFadeIn(stage == 2);
    tip->setFadeOut(true);
    tip->setShowDelay(stage == 0 ? 50 : 0);
    tip->setVisible(true);
    QPointer<QWidget> window;
    if (stage > 0) {
        QTRY_VERIFY(tip->tipWindow());
        window = tip->tipWindow();
    }
    // Confirms that the fade is still under way. At full opacity the row would only repeat
    // "shown".
    if (stage == 2)
        QVERIFY(window->windowOpacity() < 1.0);
    if (stage == 3)
        tip->setVisible(false);
    owner.reset();
    // No events run after the reset, so the window must be destroyed together with the tip and not
    // left to deleteLater or the end of a fade. In the pending row there was no window, and the
    // check below does the work.
    QVERIFY(!window); // the window went with its tip
    QTest::qWait(300); // no timer or fade of the tip's is left to fire
    // Looks for the window by its object name among all top-level widgets, since the tip can no
    // longer be asked. This would also find one created after the owner was gone, for instance by
    // a leftover 50 ms timer.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows)
        QVERIFY(w->objectName() != QLatin1String("BalloonTipWindow"));
}

// Creates the application object that widgets need and runs the slots. The moc file has to be
// included because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestBalloonTip)
#include "tst_balloontip.moc"
