// Where the balloon tip's window stands, as a pure function: room on each side of the marked
// point, flips to the other side, slides along the screen's edge with the stem following the
// point, the stem short of the point by the offset factor, a rectangle without stem, a point off
// the screen, a screen too small for either side, and the other side of the anchor when the
// window would cover a control there is none on that side.

#include "platform/BalloonTipPlacement_p.h"
#include "platform/BalloonTip_p.h"

#include <QTest>

using namespace corvane;
using namespace corvane::balloontip;

// Each table of cases serves two tests. The plain one compares the placement with the rows'
// expected values; the right-to-left one ignores those values and compares two placements, the
// request and its mirror image. A new row is therefore covered in both directions.
class TestBalloonPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
    void avoidsControls_data();
    void avoidsControls();
    // Every case above, right to left with the world mirrored in the screen: the mirror image.
    void rightToLeft_data() { placement_data(); }
    void rightToLeft();
    void rightToLeftAvoidsControls_data() { avoidsControls_data(); }
    void rightToLeftAvoidsControls();
};

namespace {
// The last column on this screen is 999 and the last row 799, since QRect's right() and bottom()
// are one less than x + width and y + height.
const QRect kScreen(0, 0, 1000, 800);
const QRect kIcon(450, 400, 96, 96); // room on every side

// Left and right exchanged within the screen.
QRect mirroredIn(const QRect &screen, const QRect &r)
{
    // The distance to the right edge becomes the distance to the left one: kIcon, at 450 and 96
    // wide, goes to 1000 - 450 - 96 = 454.
    return QRect(2 * screen.x() + screen.width() - r.x() - r.width(), r.y(), r.width(), r.height());
}
// A point stands for a whole pixel, hence the 1 taken off: column 0 goes to 999 and 498 to 501.
QPoint mirroredIn(const QRect &screen, QPoint p) { return QPoint(2 * screen.x() + screen.width() - 1 - p.x(), p.y()); }

// The right-to-left placement of the mirrored request is the mirror image of the left-to-right one:
// the window, the marked point and the stem's tip mirrored in the screen, the body and the stem
// in the window, the same side.
void checkMirrored(const PlacementRequest &ltrRequest)
{
    // Position and alignment are copied unchanged. The rightToLeft flag alone has to make placeTip
    // exchange left and right; exchanging them here as well would undo it.
    PlacementRequest request = ltrRequest;
    request.rightToLeft = true;
    request.anchor = mirroredIn(ltrRequest.screen, ltrRequest.anchor);
    for (QRect &r : request.avoid)
        r = mirroredIn(ltrRequest.screen, r);
    const TipPlacement ltr = placeTip(ltrRequest);
    const TipPlacement rtl = placeTip(request);
    QCOMPARE(rtl.window, mirroredIn(ltrRequest.screen, ltr.window));
    QCOMPARE(rtl.marked, mirroredIn(ltrRequest.screen, ltr.marked));
    QCOMPARE(rtl.tip, mirroredIn(ltrRequest.screen, ltr.tip));
    QCOMPARE(rtl.flipped, ltr.flipped);
    // The body is relative to its window, so it is mirrored within a window at the origin: a body
    // 100 wide at x 0 in a window of 112 goes to x 12.
    QCOMPARE(rtl.body, mirroredIn(QRect(QPoint(), ltr.window.size()), ltr.body));
    QCOMPARE(rtl.stem.size(), ltr.stem.size());
    // Stem points are real coordinates, not pixels, so nothing is taken off: 50.5 in a window 100
    // wide becomes 49.5, just as pixel 50 becomes pixel 49.
    for (int i = 0; i < ltr.stem.size(); ++i)
        QCOMPARE(rtl.stem.at(i), QPointF(ltr.window.width() - ltr.stem.at(i).x(), ltr.stem.at(i).y()));
}
} // namespace

void TestBalloonPlacement::placement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("balloon");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("tip");
    QTest::addColumn<bool>("flipped");
    // The body is 100 x 40 in every row; the stem is 12 long.
    using B = BalloonTip;
    // The marked point is the middle of the top edge, 450 + 48 = 498. The window is 40 + 12 = 52
    // high and its last row is the point's own: 400 - 52 + 1 = 349. Its left is 498 - 50 = 448.
    QTest::newRow("room above") << kIcon << int(B::TopCentre) << int(B::TopCentre) << 1.0 << true << kScreen
                                << QRect(448, 349, 100, 52) << QPoint(498, 400) << false;
    QTest::newRow("room below") << kIcon << int(B::BottomCentre) << int(B::BottomCentre) << 1.0 << true << kScreen
                                << QRect(448, 495, 100, 52) << QPoint(498, 495) << false;
    // Beside the anchor the stem adds to the width instead: 100 + 12 = 112 columns, the last of
    // them 339 + 111 = 450.
    QTest::newRow("room on the left") << kIcon << int(B::LeftCentre) << int(B::LeftCentre) << 1.0 << true << kScreen
                                      << QRect(339, 428, 112, 40) << QPoint(450, 448) << false;
    QTest::newRow("room on the right") << kIcon << int(B::RightCentre) << int(B::RightCentre) << 1.0 << true
                                       << kScreen << QRect(545, 428, 112, 40) << QPoint(545, 448) << false;
    // With a corner alignment the stem stands near one end of the body: here 14 columns from the
    // window's last one (512 - 498), in the next row 14 from its first (545 - 531).
    QTest::newRow("before the point") << kIcon << int(B::TopCentre) << int(B::TopLeft) << 1.0 << true << kScreen
                                      << QRect(413, 349, 100, 52) << QPoint(498, 400) << false;
    QTest::newRow("after the point") << kIcon << int(B::BottomRight) << int(B::BottomRight) << 1.0 << true << kScreen
                                     << QRect(531, 495, 100, 52) << QPoint(545, 495) << false;
    // Above, the window would start at 20 - 51 = -31. It flips about the same marked point, so the
    // tip stays at row 20 and the window covers the anchor.
    QTest::newRow("no room above: flips below")
        << QRect(450, 20, 96, 96) << int(B::TopCentre) << int(B::TopCentre) << 1.0 << true << kScreen
        << QRect(448, 20, 100, 52) << QPoint(498, 20) << true;
    QTest::newRow("no room below: flips above")
        << QRect(450, 700, 96, 96) << int(B::BottomCentre) << int(B::BottomCentre) << 1.0 << true << kScreen
        << QRect(448, 744, 100, 52) << QPoint(498, 795) << true;
    QTest::newRow("no room on the left: flips right")
        << QRect(10, 400, 96, 96) << int(B::LeftCentre) << int(B::LeftCentre) << 1.0 << true << kScreen
        << QRect(10, 428, 112, 40) << QPoint(10, 448) << true;
    QTest::newRow("no room on the right: flips left")
        << QRect(900, 400, 96, 96) << int(B::RightCentre) << int(B::RightCentre) << 1.0 << true << kScreen
        << QRect(884, 428, 112, 40) << QPoint(995, 448) << true;
    // Centred on column 20 the window would start at -30. It moves 30 to the right while the tip
    // stays on the point.
    QTest::newRow("slides along the left edge, the stem follows")
        << QRect(0, 400, 40, 40) << int(B::TopCentre) << int(B::TopCentre) << 1.0 << true << kScreen
        << QRect(0, 349, 100, 52) << QPoint(20, 400) << false;
    QTest::newRow("slides along the right edge, the stem follows")
        << QRect(960, 400, 40, 40) << int(B::TopCentre) << int(B::TopCentre) << 1.0 << true << kScreen
        << QRect(900, 349, 100, 52) << QPoint(980, 400) << false;
    // Centred on column 999 the window would start at 949; it slides back to 900, which puts the
    // tip in its very last column.
    QTest::newRow("the stem on the screen's last column")
        << QRect(995, 400, 5, 5) << int(B::TopRight) << int(B::TopCentre) << 1.0 << true << kScreen
        << QRect(900, 349, 100, 52) << QPoint(999, 400) << false;
    // A quarter of the stem's 12 is 3, so window and tip both move up by 3: 349 to 346 and 400 to
    // 397. The window keeps its full height.
    QTest::newRow("offset factor 0.75: the stem a quarter short")
        << kIcon << int(B::TopCentre) << int(B::TopCentre) << 0.75 << true << kScreen
        << QRect(448, 346, 100, 52) << QPoint(498, 397) << false;
    QTest::newRow("offset factor beyond 1 counts as 1")
        << kIcon << int(B::TopCentre) << int(B::TopCentre) << 3.0 << true << kScreen
        << QRect(448, 349, 100, 52) << QPoint(498, 400) << false;
    // Without a stem the window is only the body, 40 high, and its last row lies on the point: 361
    // + 39 = 400.
    QTest::newRow("rectangle: no stem, its edge on the point")
        << kIcon << int(B::TopCentre) << int(B::TopCentre) << 1.0 << false << kScreen
        << QRect(448, 361, 100, 40) << QPoint(498, 400) << false;
    // The middle of this anchor is at column -50 + 15 = -35; the tip is held at column 0, the
    // nearest one on the screen.
    QTest::newRow("a point off the screen is marked from its edge")
        << QRect(-50, 400, 30, 30) << int(B::TopCentre) << int(B::TopCentre) << 1.0 << true << kScreen
        << QRect(0, 349, 100, 52) << QPoint(0, 400) << false;
    // Position and alignment differ here: the point is the anchor's top left, yet the window goes
    // below it and to the right, so the side follows the alignment. Its left is 300 - 14 = 286.
    QTest::newRow("a point for an anchor") << QRect(300, 300, 1, 1) << int(B::TopLeft) << int(B::BottomRight) << 1.0
                                           << true << kScreen << QRect(286, 300, 100, 52) << QPoint(300, 300) << false;
    // On a screen 80 high the window would start at -21 above the point or end at row 81 below it.
    // It is kept at the top, not flipped, with the tip at row 51 instead of the point's 30.
    QTest::newRow("no room on either side: stays on the screen")
        << QRect(450, 30, 96, 20) << int(B::TopCentre) << int(B::TopCentre) << 1.0 << true << QRect(0, 0, 1000, 80)
        << QRect(448, 0, 100, 52) << QPoint(498, 51) << false;
}

void TestBalloonPlacement::placement()
{
    QFETCH(QRect, anchor);
    QFETCH(int, position);
    QFETCH(int, alignment);
    QFETCH(double, factor);
    QFETCH(bool, balloon);
    QFETCH(QRect, screen);
    QFETCH(QRect, window);
    QFETCH(QPoint, tip);
    QFETCH(bool, flipped);

    const TipPlacement g = placeTip({anchor, position, alignment, factor, balloon, QSize(100, 40), screen});
    QCOMPARE(g.window, window);
    QCOMPARE(g.tip, tip);
    QCOMPARE(g.flipped, flipped);
    // The marked point is the anchor's own, even where the tip stops short of it or is held on the
    // screen.
    QCOMPARE(g.marked, pointOf(anchor, position));
    QVERIFY(screen.contains(g.window));
    QCOMPARE(g.body.size(), QSize(100, 40));
    QVERIFY(QRect(QPoint(), g.window.size()).contains(g.body));
    if (!balloon) {
        QVERIFY(g.stem.isEmpty());
        return;
    }
    // The stem's tip is the tip; its base leaves the body within the straight part of its edge.
    QCOMPARE(g.stem.size(), 3);
    // The tip is a pixel and the stem is drawn in real coordinates, so the half leads to the
    // pixel's centre: (50, 51) in the window becomes (50.5, 51.5).
    QCOMPARE(g.stem.at(1), QPointF(g.tip - g.window.topLeft()) + QPointF(0.5, 0.5));
    // The stem leaves a horizontal edge of the body, and its base is measured in x, unless the
    // window stands beside the anchor; then y counts.
    const bool across = alignment != BalloonTip::LeftCentre && alignment != BalloonTip::RightCentre;
    const qreal from = across ? g.stem.at(0).x() : g.stem.at(0).y();
    const qreal to = across ? g.stem.at(2).x() : g.stem.at(2).y();
    const int start = across ? g.body.left() : g.body.top();
    const int end = across ? g.body.right() : g.body.bottom();
    // Only the base is held between the rounded corners; the tip may lie beyond them and the stem
    // then slants. The 1 is added because end is the last pixel, not the edge after it.
    QVERIFY2(from >= start + kRadius && to <= end - kRadius + 1, qPrintable(QStringLiteral("%1..%2").arg(from).arg(to)));
}

void TestBalloonPlacement::avoidsControls_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<int>("alignment"); // the point marked: the same placement
    QTest::addColumn<QList<QRect>>("avoid");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("tip");
    QTest::addColumn<bool>("flipped");
    // The body is 100 x 40; above kIcon the window is (448, 349, 100, 52).
    using B = BalloonTip;
    // These cover rows 330 to 369 and 530 to 569, so they cut into the window above kIcon (349 to
    // 400) and the one below it (495 to 546).
    const QRect above(300, 330, 400, 40), below(300, 530, 400, 40);
    QTest::newRow("no control: as asked") << kIcon << int(B::TopCentre) << QList<QRect>{} << QRect(448, 349, 100, 52)
                                          << QPoint(498, 400) << false;
    // The first control ends at row 348, right before the window's first; touching is not
    // covering. The second begins at column 560, past the window's last, 547.
    QTest::newRow("a control clear of it: as asked")
        << kIcon << int(B::TopCentre) << QList<QRect>{QRect(300, 300, 400, 49), QRect(560, 340, 40, 60)}
        << QRect(448, 349, 100, 52) << QPoint(498, 400) << false;
    // Unlike a flip for want of room, this one also moves the marked point to the opposite edge,
    // from row 400 to 495, so the anchor stays uncovered.
    QTest::newRow("a control above: below the anchor, from its bottom edge")
        << kIcon << int(B::TopCentre) << QList<QRect>{above} << QRect(448, 495, 100, 52) << QPoint(498, 495) << true;
    QTest::newRow("a control below: above the anchor, from its top edge")
        << kIcon << int(B::BottomCentre) << QList<QRect>{below} << QRect(448, 349, 100, 52) << QPoint(498, 400)
        << true;
    QTest::newRow("controls on both sides: as asked")
        << kIcon << int(B::TopCentre) << QList<QRect>{above, below} << QRect(448, 349, 100, 52) << QPoint(498, 400)
        << false;
    // From the anchor's last row, 779, the window would reach row 830, off the screen, so it stays
    // above although it covers the control.
    QTest::newRow("a control above, no room below: as asked")
        << QRect(450, 700, 96, 80) << int(B::TopCentre) << QList<QRect>{QRect(300, 640, 400, 20)}
        << QRect(448, 649, 100, 52) << QPoint(498, 700) << false;
    QTest::newRow("a control on the left: right of the anchor")
        << kIcon << int(B::LeftCentre) << QList<QRect>{QRect(300, 420, 100, 60)} << QRect(545, 428, 112, 40)
        << QPoint(545, 448) << true;
    // The screen's flip has priority: the window takes rows 20 to 71 and covers the control at 40
    // to 59, though from the anchor's bottom row, 115, it would be clear of it.
    QTest::newRow("no room above, a control below: below as the screen asks")
        << QRect(450, 20, 96, 96) << int(B::TopCentre) << QList<QRect>{QRect(300, 40, 400, 20)}
        << QRect(448, 20, 100, 52) << QPoint(498, 20) << true;
}

void TestBalloonPlacement::avoidsControls()
{
    QFETCH(QRect, anchor);
    QFETCH(int, alignment);
    QFETCH(QList<QRect>, avoid);
    QFETCH(QRect, window);
    QFETCH(QPoint, tip);
    QFETCH(bool, flipped);

    // The alignment is passed as the position too, so the stem starts from the edge the window
    // stands on.
    PlacementRequest request{anchor, alignment, alignment, 1.0, true, QSize(100, 40), kScreen};
    request.avoid = avoid;
    const TipPlacement g = placeTip(request);
    QCOMPARE(g.window, window);
    QCOMPARE(g.tip, tip);
    QCOMPARE(g.flipped, flipped);
    QCOMPARE(g.stem.at(1), QPointF(g.tip - g.window.topLeft()) + QPointF(0.5, 0.5));
    // The marked point lies on the anchor's edge that the stem comes from.
    QVERIFY(anchor.contains(g.marked));
    // Holds because the offset factor is 1; a smaller one would stop the tip short of the marked
    // point.
    QCOMPARE(g.marked, tip);
}

void TestBalloonPlacement::rightToLeft()
{
    QFETCH(QRect, anchor);
    QFETCH(int, position);
    QFETCH(int, alignment);
    QFETCH(double, factor);
    QFETCH(bool, balloon);
    QFETCH(QRect, screen);
    // Window, tip and flipped are not fetched, as checkMirrored works out its own reference. The
    // empty braces at the end are the list of controls to avoid.
    checkMirrored({anchor, position, alignment, factor, balloon, QSize(100, 40), screen, {}});
}

void TestBalloonPlacement::rightToLeftAvoidsControls()
{
    QFETCH(QRect, anchor);
    QFETCH(int, alignment);
    QFETCH(QList<QRect>, avoid);
    checkMirrored({anchor, alignment, alignment, 1.0, true, QSize(100, 40), kScreen, avoid});
}

// No application object is made: the screen comes in as a rectangle of the request, so no display
// is needed.
QTEST_APPLESS_MAIN(TestBalloonPlacement)
#include "tst_balloonplacement.moc"
