// The navigation bar right to left: the mirror image of its left-to-right layout, expanded and
// shrunk, made in a right-to-left application or turned at run time; the pictures with a
// direction (the shrink and menu buttons' chevrons) mirrored, the panes' pictures not; the
// captions at the right; clicks on the mirrored places.

#include "testsupport/NavBarFixture.h"
#include "testsupport/ZoomBarFixture.h"
#include "controls/navbar/NavBarParts_p.h"

#include "controls/basics/TitleBars.h"
#include "platform/ControlItems_p.h"
#include "platform/HitArea_p.h"
#include "platform/PictureWidget.h"
#include "platform/RotatedLabel_p.h"

#include <QLabel>
#include <QStyle>
#include <QTest>

using namespace corvane;
using corvane::test::NavBarFixture;

namespace {

constexpr int kPanes = 7;

// One visible part of the bar: its path of object names, its place in its parent and the
// parent's width.
struct Place {
    QString path;
    QRect geometry;
    int parentWidth = 0;
};

void collect(QWidget *w, const QWidget *bar, const QString &path, QList<Place> &out)
{
    const QList<QWidget *> kids = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < kids.size(); ++i) {
        QWidget *kid = kids.at(i);
        if (!kid->isVisibleTo(bar) || kid->width() <= 0)
            continue; // nothing to see (a caption with no room in the shrunk title)
        const QString p = path + QLatin1Char('/') + kid->objectName() + QLatin1Char('#') + QString::number(i);
        out.append({p, kid->geometry(), w->width()});
        collect(kid, bar, p, out);
    }
}

// Where the direction comes from: the application before the bar is made, the bar at run time,
// the application at run time (an installed Arabic catalogue).
enum class Turn { Application, RunTime, ApplicationRunTime };

struct Layout {
    QList<Place> places;
    QImage shrinkButton;  // its chevrons
    QImage panePicture;   // pane 1's large picture
    QImage smallPicture;  // pane 7's small picture
    QImage menuPicture;   // the menu button's chevrons
    QString smallButtonAt; // the path of the strip's first shown small button
    QList<int> shownSmall; // the panes whose small buttons the strip shows
};

// Opens a bar of kPanes panes with pictures, showing `showed` large buttons, shrunk or not, in
// the given direction; calls check with it.
template<typename Check>
void withBar(Qt::LayoutDirection direction, Turn turn, int showed, bool shrunk, Check check)
{
    NavBarFixture f;
    if (turn == Turn::Application)
        QApplication::setLayoutDirection(direction);
    CorvaneNavBar *bar = f.open(kPanes);
    // Chevrons of a shape: the test themes' pictures are plain.
    ShrinkButton *shrink = NavBarParts::shrinkButton(bar);
    shrink->setImgNotFocusedNotShrunk(test::iconFile("Mail"));
    shrink->setImgNotFocusedShrunk(test::iconFile("Chat"));
    NavBarParts::overflowPanel(bar)->MenuButton()->imgPicture()->setPicture(test::iconFile("Files"));
    for (int n = 1; n <= kPanes; ++n)
        bar->UpdatePane(n, QStringLiteral("Pane %1").arg(n), test::iconFile(n), test::iconFile(n));
    while (bar->ShowedButtons() > showed)
        bar->ShowLess();
    if (shrunk)
        bar->ChangeViewMode();
    shrink->ChangeBackground(false);
    if (turn == Turn::RunTime)
        bar->setLayoutDirection(direction);
    else if (turn == Turn::ApplicationRunTime)
        QApplication::setLayoutDirection(direction);
    QTest::qWait(1);
    check(bar);
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

Layout layoutOf(CorvaneNavBar *bar)
{
    Layout l;
    collect(bar, bar, QString(), l.places);
    l.shrinkButton = bar->shrinkButton()->grab().toImage();
    l.panePicture = NavBarParts::largeButton(bar, 1)->imgPicture()->grab().toImage();
    l.smallPicture = NavBarParts::smallButton(bar, kPanes)->imgPicture()->grab().toImage();
    l.menuPicture = NavBarParts::overflowPanel(bar)->MenuButton()->imgPicture()->grab().toImage();
    for (int n = 1; n <= kPanes; ++n)
        if (NavBarParts::smallButton(bar, n)->isVisibleTo(bar))
            l.shownSmall.append(n);
    return l;
}

} // namespace

class tst_NavBarRtl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mirrorImage_data();
    void mirrorImage();
    void clickOnMirroredSmallButton_data();
    void clickOnMirroredSmallButton();
    void paneMenuOpensRightAligned();
};

void tst_NavBarRtl::mirrorImage_data()
{
    QTest::addColumn<int>("turn");
    QTest::addColumn<int>("showed");
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("application, expanded") << int(Turn::Application) << 5 << false;
    QTest::newRow("application, expanded, two large buttons") << int(Turn::Application) << 2 << false;
    QTest::newRow("application, shrunk") << int(Turn::Application) << 3 << true;
    QTest::newRow("run time, expanded") << int(Turn::RunTime) << 2 << false;
    QTest::newRow("run time, no large button") << int(Turn::RunTime) << 0 << false;
    QTest::newRow("run time, shrunk") << int(Turn::RunTime) << 3 << true;
    QTest::newRow("application at run time, expanded") << int(Turn::ApplicationRunTime) << 2 << false;
    QTest::newRow("application at run time, shrunk") << int(Turn::ApplicationRunTime) << 3 << true;
}

// Every visible part stands at x' = W - x - w of its left-to-right place, and back again when the
// direction returns; the shrink button's chevrons are mirrored, the panes' pictures are not.
void tst_NavBarRtl::mirrorImage()
{
    QFETCH(int, turn);
    QFETCH(int, showed);
    QFETCH(bool, shrunk);
    Layout ltr, rtl, back;
    withBar(Qt::LeftToRight, Turn(turn), showed, shrunk, [&](CorvaneNavBar *bar) { ltr = layoutOf(bar); });
    withBar(Qt::RightToLeft, Turn(turn), showed, shrunk, [&](CorvaneNavBar *bar) {
        rtl = layoutOf(bar);
        QCOMPARE(NavBarParts::panelVertical(bar)->lblCaption()->Rotation(), 90);
        // Latin captions too: a label aligns by its text's direction.
        for (QLabel *caption : {bar->title()->lblCaption(), NavBarParts::largeButton(bar, 1)->lblCaption()})
            QVERIFY(QStyle::visualAlignment(Qt::LeftToRight, caption->alignment()) & Qt::AlignRight);
        bar->setLayoutDirection(Qt::LeftToRight);
        back = layoutOf(bar);
    });
    QVERIFY(ltr.places.size() > 20);
    QCOMPARE(rtl.places.size(), ltr.places.size());
    QCOMPARE(back.places.size(), ltr.places.size());
    QCOMPARE(rtl.shownSmall, ltr.shownSmall);
    for (int i = 0; i < ltr.places.size(); ++i) {
        const Place &a = ltr.places.at(i);
        const Place &b = rtl.places.at(i);
        QCOMPARE(b.path, a.path);
        const QRect mirrored(a.parentWidth - a.geometry.x() - a.geometry.width(), a.geometry.y(), a.geometry.width(),
                             a.geometry.height());
        const auto where = [&](const QRect &r) {
            return qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6, left to right %7,%8 %9x%10")
                                  .arg(a.path).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(a.parentWidth)
                                  .arg(a.geometry.x()).arg(a.geometry.y()).arg(a.geometry.width()).arg(a.geometry.height()));
        };
        QVERIFY2(b.geometry == mirrored, where(b.geometry));
        QVERIFY2(back.places.at(i).geometry == a.geometry, where(back.places.at(i).geometry));
    }
    QVERIFY(!ltr.shrinkButton.isNull() && ltr.shrinkButton != ltr.shrinkButton.mirrored(true, false));
    QCOMPARE(rtl.shrinkButton, ltr.shrinkButton.mirrored(true, false));
    QCOMPARE(back.shrinkButton, ltr.shrinkButton);
    QVERIFY(ltr.menuPicture != ltr.menuPicture.mirrored(true, false));
    QCOMPARE(rtl.menuPicture, ltr.menuPicture.mirrored(true, false));
    QVERIFY(ltr.panePicture != ltr.panePicture.mirrored(true, false));
    QCOMPARE(rtl.panePicture, ltr.panePicture);
    QCOMPARE(rtl.smallPicture, ltr.smallPicture);
}

void tst_NavBarRtl::clickOnMirroredSmallButton_data()
{
    QTest::addColumn<int>("pane");
    for (int k = 3; k <= kPanes; ++k)
        QTest::addRow("pane %d", k) << k;
}

// Two large buttons shown: the strip holds the small buttons of panes 3 to 7. A click on the
// mirror of small button k's place selects pane k.
void tst_NavBarRtl::clickOnMirroredSmallButton()
{
    QFETCH(int, pane);
    QPoint ltrCentre;
    withBar(Qt::LeftToRight, Turn::Application, 2, false, [&](CorvaneNavBar *bar) {
        ltrCentre = NavBarParts::smallButton(bar, pane)->geometry().center();
    });
    withBar(Qt::RightToLeft, Turn::Application, 2, false, [&](CorvaneNavBar *bar) {
        QWidget *strip = bar->overflowPanel();
        const QPoint at(strip->width() - 1 - ltrCentre.x(), ltrCentre.y());
        QWidget *hit = strip->childAt(at);
        QVERIFY(qobject_cast<HitArea *>(hit));
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(strip, at));
        QCOMPARE(bar->SelectedButton(), pane);
    });
}

// Right to left the pane menu's right edge lines up with the menu button's.
void tst_NavBarRtl::paneMenuOpensRightAligned()
{
    withBar(Qt::RightToLeft, Turn::Application, 2, false, [&](CorvaneNavBar *bar) {
        QWidget *menu = NavBarParts::overflowPanel(bar)->MenuButton();
        const QSize size(150, 40);
        const QPoint at = popupPosition(menu, size);
        QCOMPARE(at.x() + size.width(), menu->mapToGlobal(QPoint(menu->width(), 0)).x());
        menu->setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(popupPosition(menu, size).x(), menu->mapToGlobal(QPoint(0, 0)).x());
    });
}

QTEST_MAIN(tst_NavBarRtl)
#include "tst_navbar_rtl.moc"
