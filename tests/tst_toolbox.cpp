// The toolbox through its public API and its children's names: the arrangement of titles and the
// open page, clicks and keys with and without Wrap, the page-count rule, notifications, the focus
// after a click, teardown, keyboard, saved state, accessibility and the registry's names.

#include "testsupport/AccessibleTree.h"
#include "testsupport/Keys.h"
#include "testsupport/NavBarFixture.h"

#include "controls/basics/ThemedForm.h"
#include "controls/basics/TitleBars.h"
#include "controls/toolbox/ThemedToolBoxTbr.h"
#include "controls/toolbox/ToolBox.h"
#include "platform/LibraryState_p.h"
#include "controls/toolbox/ToolBox_p.h"
#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Colour.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureWidget.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesManager.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QDataStream>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using corvane::test::NavBarFixture;
using TBTitle = corvane::toolbox::Title;

namespace {

// A shown form with a toolbox of the given pages at (10, 10), over six complete test themes.
class BoxFixture
{
public:
    // The form owns the toolbox once setParent() has run, so a test may hand in its own subclass
    // as box and needs no delete for it. Pages and captions are set while the form is still
    // hidden; Show() comes last because the toolbox starts up there and opens its first page.
    explicit BoxFixture(int pages, QSize size = QSize(200, 300), ToolBox *box = nullptr,
                        const std::function<void(ToolBox *)> &before = {})
    {
        form = new ThemedForm;
        form->resize(size.width() + 40, size.height() + 40);
        this->box = box ? box : new ThemedToolBox;
        this->box->setParent(form);
        this->box->setGeometry(10, 10, size.width(), size.height());
        this->box->panes()->setPageCount(pages);
        for (int n = 1; n <= pages; ++n)
            this->box->panes()->pane(n)->setCaption(QStringLiteral("Page %1").arg(n));
        // Whatever the callback adds or sets is in place before the toolbox starts up. A test that
        // wants to change a running toolbox does so after constructing the fixture instead.
        if (before)
            before(this->box);
        HostWindow::instance()->show();
        form->Show();
    }

    NavBarFixture themes; // before the form: the fixture's teardown takes the windows along
    // Plain pointers that nothing resets: a test that deletes the form or the toolbox has to watch
    // it through a QPointer of its own and must not use these afterwards.
    ThemedForm *form = nullptr;
    ToolBox *box = nullptr;
};

// The press goes to the title's click handler widget, not to the title itself. On a null title
// QVERIFY records the failure and leaves only this helper, so the calling test carries on with its
// next line.
void click(TBTitle *t)
{
    QVERIFY(t);
    QTest::mouseClick(t->shpClickHandler(), Qt::LeftButton);
}

// Lists the numbers in the order of titles(), so comparing with 1, 2, 3 checks both the numbering
// and the order of the list.
QList<int> titleIds(ToolBox *box)
{
    QList<int> ids;
    for (TBTitle *t : box->titles())
        ids.append(t->TitleID());
    return ids;
}

// The widgets of the toolbox met along the focus chain from title 1's focus holder.
QList<QWidget *> focusChain(ToolBox *box)
{
    QList<QWidget *> chain;
    QWidget *start = box->title(1)->cmdFocus();
    QWidget *w = start;
    // Qt's focus chain is a ring through the whole window, so the walk ends when it is back at the
    // start. The test stands at the end of the loop because the first widget is the start itself.
    // The limit of 100 collected widgets stops a ring that no longer leads back to it.
    do {
        // Widgets of the form outside the toolbox and widgets that Tab does not stop at are left
        // out. Visibility is not looked at, so controls on closed pages are in the result too.
        if (box->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
        w = w->nextInFocusChain();
    } while (w && w != start && chain.size() < 100);
    return chain;
}

// A component whose release deletes a sibling that comes after it, at once.
class SiblingKiller : public QObject, public Component
{
public:
    using QObject::QObject;
    // Deletes at once rather than with deleteLater(), so a plain pointer to the victim held by the
    // caller is dangling as soon as this returns.
    void Destroy() override { delete victim.data(); }
    // Turns null when the victim dies by another route, and deleting null does nothing.
    QPointer<QObject> victim;
};

// What the screen shows of a widget: its window's pixels (the backing store), not a fresh render.
QImage onScreen(QWidget *w)
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QWidget *window = w->window();
    const QPoint at = w->mapTo(window, QPoint(0, 0));
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), w->width(), w->height()).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// A picture of the size of the shipped title art with a gradient in both directions (a stretch
// that samples it otherwise shows), opaque or half transparent.
QString gradientPicture(const QString &folder, bool translucent)
{
    QImage image(16, 24, translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 16, 255 - y * 10, (x * y * 5) % 256, translucent ? 96 + x * 8 : 255));
    const QString path = folder + (translucent ? QStringLiteral("/translucent.png") : QStringLiteral("/opaque.png"));
    image.save(path);
    return path;
}

} // namespace

class TestToolBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void rightToLeftMirrors_data();
    void rightToLeftMirrors();
    void activePageSetBeforeStartUp_data();
    void activePageSetBeforeStartUp();
    void switchShowsWhatAFreshBoxShows_data();
    void switchShowsWhatAFreshBoxShows();
    void titleWithoutItsBackgroundShowsTheBox();
    void titleBackgroundDrawsAsAStretchedPicture_data();
    void titleBackgroundDrawsAsAStretchedPicture();

    void arrangement_data();
    void arrangement();
    void workedExample();
    void tooShortGivesThePageNoRoom();
    void otherChildrenAreNotTitles();

    void clicks_data();
    void clicks();
    void onePageWithoutWrapIgnoresTheClick();
    void keys_data();
    void keys();
    void upAndDownMoveBetweenTitles();
    void heldKeys_data();
    void heldKeys();
    void focusRectangleInTheThemesColour_data();
    void focusRectangleInTheThemesColour();
    void focusAfterClick();

    void pageCount_data();
    void pageCount();
    void raisingFromNoPagesOpensPageOne();
    void pagesAsWidgets_data();
    void pagesAsWidgets();
    void arrangedWhenAskedRightAfterAdding();
    void insertAndTakePages();
    void pageDeletedDirectly();
    void notifications();
    void captionAtRunTime();
    void themeChange();

    void tabOrderFollowsArrangement();
    void titleKeys_data();
    void titleKeys();
    void accessibleTree();

    void releaseWalkSurvivesASiblingDeletedByDestroy();
    void teardown_data();
    void teardown();

    void registryRefusesATakenName();
    void toolbarHost();

    void savedState();
    void stateAsWrittenSoFar();
    void badStateChangesNothing_data();
    void badStateChangesNothing();

    void accessibility();
};

void TestToolBox::cleanup()
{
    // Objects given to deleteLater() would otherwise wait for an event loop and could die in the
    // middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestToolBox::arrangement_data()
{
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("a");
    // Page 0 stands for no page open, so N titles give N + 1 rows for each pair of heights: (2 + 3
    // + 4 + 6) * 3 * 2 = 90 rows in all.
    for (int N : {1, 2, 3, 5})
        for (int h : {20, 24, 31})
            for (int H : {300, 181})
                for (int a = 0; a <= N; ++a)
                    QTest::addRow("N%d h%d H%d a%d", N, h, H, a) << N << h << H << a;
}

// With titles of height h in a toolbox of height H and page a open: titles 1..a at
// (k-1)(h-1), the page under title a with height H-1-h-(N-1)(h-1), titles after a at
// H-(N-k+1)(h-1)-1. With no page open every title is stacked from the top.
void TestToolBox::arrangement()
{
    QFETCH(int, N);
    QFETCH(int, h);
    QFETCH(int, H);
    QFETCH(int, a);
    BoxFixture f(N, QSize(170, H));
    ToolBox *box = f.box;
    // The expected positions are computed from h, so the titles get that height before anything is
    // arranged.
    for (TBTitle *t : box->titles())
        t->resize(t->width(), h);
    // With no page open the page area keeps its top and only its height changes to H, so the top
    // has to be read before the switch.
    const int paneTopBefore = box->panes()->y();
    box->setActivePage(a);
    // Opening a page already places the titles, as workedExample() shows; arranging once more must
    // lead to the same positions.
    box->ReArrangeTitles();

    const QList<TBTitle *> titles = box->titles();
    QCOMPARE(titles.size(), N);
    for (int k = 1; k <= N; ++k) {
        TBTitle *t = box->title(k);
        QVERIFY(t);
        QCOMPARE(t->objectName(), QStringLiteral("Title%1").arg(k));
        // Neighbouring titles overlap by one pixel row, hence steps of h - 1. With N = 5, h = 31,
        // H = 181 and a = 2, titles 1 and 2 are at 0 and 30, and title 3 is at 181 - 3 * 30 - 1 =
        // 90. The page between them starts at 30 + 31 = 61.
        const int top = (a == 0 || k <= a) ? (k - 1) * (h - 1) : H - (N - k + 1) * (h - 1) - 1;
        QCOMPARE(t->geometry(), QRect(0, top, 170, h));
        QCOMPARE(t->isOpen(), k == a);
        QCOMPARE(t->imgPicture()->Picture(),
                 NavBarFixture::picture(k == a ? "Signs.Minus.Picture" : "Signs.Plus.Picture"));
    }
    if (a > 0) {
        QCOMPARE(box->panes()->y(), (a - 1) * (h - 1) + h);
        // The tightest rows, N = 5, h = 31 and H = 181, still leave 181 - 1 - 31 - 120 = 29
        // pixels, so the limit at 0 is not reached here; tooShortGivesThePageNoRoom() covers it.
        QCOMPARE(box->panes()->height(), qMax(0, H - 1 - h - (N - 1) * (h - 1)));
    } else {
        QCOMPARE(box->panes()->y(), paneTopBefore);
        QCOMPARE(box->panes()->height(), H);
    }
    // Two pixels narrower than the toolbox's 170, with a page open or without.
    QCOMPARE(box->panes()->width(), 168);
    // QRect::bottom() is the last row inside the rectangle. Below the last title the page ends at
    // H - 2; otherwise the row after its last one is the first row of the next title, so there is
    // neither gap nor overlap.
    if (a == N)
        QCOMPARE(box->panes()->geometry().bottom(), H - 2); // 1 pixel above the bottom edge
    else if (a > 0)
        QCOMPARE(box->panes()->geometry().bottom() + 1, box->title(a + 1)->y());
    // A title below the open page ends on the toolbox's last row, H - 1. When the last title is
    // open or no page is, it belongs to the upper stack, and only its height is checked here.
    QCOMPARE(box->title(N)->geometry().bottom(), a == N || a == 0 ? box->title(N)->y() + h - 1 : H - 1);
}

// The formulas of arrangement() with plain numbers. For h = 24 the step is 23, so with page 1 open
// title 2 is at 300 - 46 - 1 = 253, title 3 at 300 - 23 - 1 = 276, and the page gets 300 - 1 - 24
// - 46 = 229 pixels from 24 to 252.
void TestToolBox::workedExample()
{
    BoxFixture f(3, QSize(200, 300));
    ToolBox *box = f.box;
    QCOMPARE(box->title(1)->height(), 24);
    QCOMPARE(box->ActivePage(), 1);
    QCOMPARE(box->title(1)->y(), 0);
    QCOMPARE(box->title(2)->y(), 253);
    QCOMPARE(box->title(3)->y(), 276);
    QCOMPARE(box->panes()->y(), 24);
    QCOMPARE(box->panes()->height(), 229);
    box->setActivePage(3);
    QCOMPARE(box->title(1)->y(), 0);
    QCOMPARE(box->title(2)->y(), 23);
    QCOMPARE(box->title(3)->y(), 46);
    QCOMPARE(box->panes()->y(), 70);
    QCOMPARE(box->panes()->height(), 229); // the same whichever page is open
    // A resize lays the titles out again.
    f.box->resize(200, 400);
    // With page 3 open all the titles hang from the top, so the 100 extra pixels go to the page
    // alone: 229 + 100 = 329. Opening page 1 then sends title 3 to the new bottom, 400 - 23 - 1 =
    // 376.
    QCOMPARE(box->title(3)->y(), 46);
    QCOMPARE(box->panes()->height(), 329);
    box->setActivePage(1);
    QCOMPARE(box->title(3)->y(), 376);
}

void TestToolBox::tooShortGivesThePageNoRoom()
{
    // Three titles need more than the 40 pixels there are: 40 - 1 - 24 - 46 = -31. The page height
    // stops at 0 instead of going negative, whichever page is open.
    BoxFixture f(3, QSize(200, 40));
    QCOMPARE(f.box->panes()->height(), 0);
    f.box->setActivePage(2);
    QCOMPARE(f.box->panes()->height(), 0);
    QVERIFY(f.box->panes()->width() >= 0);
}

// The application's own child on the toolbox is neither counted as a title nor mistaken for one
// by the caption setter or the notification.
void TestToolBox::otherChildrenAreNotTitles()
{
    QLabel *stranger = nullptr;
    // The label is created before the toolbox starts up, so it is already among the children when
    // the titles are first laid out.
    BoxFixture f(3, QSize(200, 300), nullptr, [&stranger](ToolBox *box) {
        stranger = new QLabel(QStringLiteral("mine"), box);
        stranger->setGeometry(5, 5, 30, 10);
    });
    ToolBox *box = f.box;
    // Had the label been counted as a fourth title, title 2 would be at 300 - 3 * 23 - 1 = 230 and
    // the page would have only 206 pixels.
    QCOMPARE(box->title(2)->y(), 253);
    QCOMPARE(box->panes()->height(), 229);
    QCOMPARE(stranger->geometry(), QRect(5, 5, 30, 10));
    box->panes()->pane(2)->setCaption(QStringLiteral("Second"));
    QCOMPARE(box->title(2)->Caption(), QStringLiteral("Second"));
    QCOMPARE(stranger->text(), QStringLiteral("mine"));
    QSignalSpy spy(box, &ToolBox::titleClicked);
    box->setActivePage(2);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toString(), QStringLiteral("Title2"));
}

void TestToolBox::clicks_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QList<int>>("clickedTitles");
    QTest::addColumn<QList<int>>("openAfterEach");
    // Page 1 is open at the start. A click on a closed title opens it; a click on the open one
    // moves on to the next page. The rows part at the second click on title 3, the last: Wrap goes
    // round to 1, without it the page before opens, 2.
    QTest::newRow("wrap: 1, 3, 3") << 3 << true << QList<int>{1, 3, 3} << QList<int>{2, 3, 1};
    QTest::newRow("no wrap: 1, 3, 3") << 3 << false << QList<int>{1, 3, 3} << QList<int>{2, 3, 2};
    QTest::newRow("closed titles") << 4 << true << QList<int>{4, 2, 2, 1} << QList<int>{4, 2, 3, 1};
    // The page after the only one is that page again, so it opens anew. The page number stays 1,
    // but clicks() still expects a notification for each click.
    QTest::newRow("one page, wrap") << 1 << true << QList<int>{1, 1} << QList<int>{1, 1};
}

void TestToolBox::clicks()
{
    QFETCH(int, pages);
    QFETCH(bool, wrap);
    QFETCH(QList<int>, clickedTitles);
    QFETCH(QList<int>, openAfterEach);
    BoxFixture f(pages);
    f.box->setWrap(wrap);
    QSignalSpy spy(f.box, &ToolBox::titleClicked);
    for (int i = 0; i < clickedTitles.size(); ++i) {
        click(f.box->title(clickedTitles[i]));
        QCOMPARE(f.box->ActivePage(), openAfterEach[i]);
        QCOMPARE(spy.size(), i + 1);
        // The notification names the title that opened, which differs from the clicked one when
        // the open title was clicked: the first click of the wrap row is on title 1 and reports
        // Title2.
        QCOMPARE(spy.last()[0].toString(), QStringLiteral("Title%1").arg(openAfterEach[i]));
        for (int k = 1; k <= pages; ++k)
            QCOMPARE(f.box->title(k)->isOpen(), k == openAfterEach[i]);
        QVERIFY(f.box->panes()->page(openAfterEach[i])->isVisible());
    }
}

// Without Wrap a single page has neither a next page nor one before it to turn to, so the click
// and the minus key are dropped whole: no page change, no notification, no new layout. With Wrap
// the same click is reported, as the last row of clicks_data() shows.
void TestToolBox::onePageWithoutWrapIgnoresTheClick()
{
    BoxFixture f(1);
    f.box->setWrap(false);
    QSignalSpy spy(f.box, &ToolBox::titleClicked);
    const QRect pane = f.box->panes()->geometry();
    click(f.box->title(1));
    QTest::keyClick(f.box->title(1)->cmdFocus(), Qt::Key_Minus);
    QCOMPARE(f.box->ActivePage(), 1);
    QCOMPARE(spy.size(), 0);
    QVERIFY(f.box->title(1)->isOpen());
    QCOMPARE(f.box->panes()->geometry(), pane);
}

// Plus, Enter and Space open a closed title and do nothing on the open one, unlike a mouse click,
// which would move on. Minus is the opposite: on the open title it moves to the next page, on a
// closed one it does nothing. Other keys are ignored.
void TestToolBox::keys_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("open"); // page 1 is open before the key
    const int none = Qt::NoModifier, pad = Qt::KeypadModifier;
    QTest::newRow("+ on a closed title") << true << 3 << int(Qt::Key_Plus) << none << 3;
    QTest::newRow("keypad + on a closed title") << true << 2 << int(Qt::Key_Plus) << pad << 2;
    QTest::newRow("+ on the open title") << true << 1 << int(Qt::Key_Plus) << none << 1;
    QTest::newRow("- on the open title") << true << 1 << int(Qt::Key_Minus) << none << 2;
    // Key events from the number pad carry KeypadModifier. The pad rows make sure that the
    // modifier does not keep a key from being recognised.
    QTest::newRow("keypad - on the open title") << true << 1 << int(Qt::Key_Minus) << pad << 2;
    QTest::newRow("- on a closed title") << true << 3 << int(Qt::Key_Minus) << none << 1;
    QTest::newRow("Enter on a closed title") << true << 2 << int(Qt::Key_Return) << none << 2;
    QTest::newRow("keypad Enter on a closed title") << true << 3 << int(Qt::Key_Enter) << pad << 3;
    QTest::newRow("Enter on the open title") << true << 1 << int(Qt::Key_Return) << none << 1;
    QTest::newRow("Space on a closed title") << true << 3 << int(Qt::Key_Space) << none << 3;
    QTest::newRow("Space on the open title") << true << 1 << int(Qt::Key_Space) << none << 1;
    QTest::newRow("a letter") << true << 2 << int(Qt::Key_A) << none << 1;
}

void TestToolBox::keys()
{
    QFETCH(bool, wrap);
    QFETCH(int, title);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, open);
    BoxFixture f(3);
    f.box->setWrap(wrap);
    QCOMPARE(f.box->ActivePage(), 1);
    QSignalSpy spy(f.box, &ToolBox::titleClicked);
    // The key is delivered straight to the title's focus holder, so this test does not depend on
    // the window being active.
    QTest::keyClick(f.box->title(title)->cmdFocus(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.box->ActivePage(), open);
    // Page 1 is open beforehand, so ending on page 1 means the key was ignored. Opening the open
    // page again would notify as well, hence zero calls also proves that nothing was reopened.
    QCOMPARE(spy.size(), open == 1 ? 0 : 1);
}

void TestToolBox::heldKeys_data()
{
    // Four pages, page 1 open, its title focused; the keys go where the focus is.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("focused"); // the title whose holder has the focus
    QTest::newRow("held - clicks the open title once") << "-*3" << 2 << 2;
    QTest::newRow("held keypad - clicks once") << "Num+-*3" << 2 << 2;
    QTest::newRow("held Return on a closed title opens it once") << "Down Return*3" << 2 << 2;
    QTest::newRow("held Down moves once per repeat") << "Down*3" << 1 << 4;
    QTest::newRow("held Up stops at the first title") << "Down Down Up*4" << 1 << 1;
}

void TestToolBox::heldKeys()
{
    QFETCH(QString, keys);
    QFETCH(int, open);
    QFETCH(int, focused);
    BoxFixture f(4);
    f.form->activateWindow();
    f.box->title(1)->cmdFocus()->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return f.box->title(1)->cmdFocus()->hasFocus(); }));
    QSignalSpy spy(f.box, &ToolBox::titleClicked);
    corvane::test::pressKeys(nullptr, keys);
    QCOMPARE(f.box->ActivePage(), open);
    QCOMPARE(spy.size(), open == 1 ? 0 : 1);
    QVERIFY(f.box->title(focused)->cmdFocus()->hasFocus());
}

void TestToolBox::focusRectangleInTheThemesColour_data()
{
    QTest::addColumn<int>("theme");
    const QStringList names{"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"};
    for (int t = 1; t <= names.size(); ++t)
        QTest::newRow(qPrintable(names.at(t - 1))) << t;
}

void TestToolBox::focusRectangleInTheThemesColour()
{
    // The focused title's rectangle is drawn in the caption colour of the theme in force, also
    // after a change of theme while the title holds the focus.
    QFETCH(int, theme);
    BoxFixture f(3);
    f.form->activateWindow();
    QWidget *holder = f.box->title(2)->cmdFocus();
    holder->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return holder->hasFocus(); }));
    ThemesManager::current()->setThemeNumber(theme);
    QCOMPARE(ThemesManager::current()->ActiveTheme(), theme);

    const QColor expected = toQColor(themeColour(kToolTitleFontColor));
    const QRect r(holder->mapTo(f.box, QPoint(0, 0)), holder->size());
    const QImage shot = f.box->grab().toImage();
    QCOMPARE(shot.pixelColor(r.left() + 1, r.center().y()), expected);
    QCOMPARE(shot.pixelColor(r.center().x(), r.top() + 1), expected);
    QCOMPARE(shot.pixelColor(r.right() - 1, r.center().y()), expected);
    QCOMPARE(shot.pixelColor(r.center().x(), r.bottom() - 1), expected);
    // The other titles show none.
    const QWidget *other = f.box->title(3)->cmdFocus();
    QVERIFY(shot.pixelColor(other->mapTo(f.box, QPoint(1, other->height() / 2))) != expected);
}

void TestToolBox::upAndDownMoveBetweenTitles()
{
    BoxFixture f(3);
    f.form->activateWindow();
    f.box->title(1)->cmdFocus()->setFocus();
    // hasFocus() is true only in the active window, and the window system may activate the form
    // some time after the request, so the test waits before sending the first key.
    QVERIFY(QTest::qWaitFor([&] { return f.box->title(1)->cmdFocus()->hasFocus(); }));
    QTest::keyClick(f.box->title(1)->cmdFocus(), Qt::Key_Down);
    QVERIFY(f.box->title(2)->cmdFocus()->hasFocus());
    QTest::keyClick(f.box->title(2)->cmdFocus(), Qt::Key_Down);
    QVERIFY(f.box->title(3)->cmdFocus()->hasFocus());
    QTest::keyClick(f.box->title(3)->cmdFocus(), Qt::Key_Down); // no further
    QVERIFY(f.box->title(3)->cmdFocus()->hasFocus());
    QTest::keyClick(f.box->title(3)->cmdFocus(), Qt::Key_Up);
    QVERIFY(f.box->title(2)->cmdFocus()->hasFocus());
    QCOMPARE(f.box->ActivePage(), 1); // moving does not open
}

void TestToolBox::focusAfterClick()
{
    BoxFixture f(3);
    f.form->activateWindow();
    click(f.box->title(1)); // opens page 2: on a form the focus goes to its title
    QCOMPARE(f.box->ActivePage(), 2);
    QVERIFY(f.box->title(2)->cmdFocus()->hasFocus());
    // The first click was on the open title, so the clicked and the opened title differed and the
    // focus had to follow the opened one. Here both are title 3.
    click(f.box->title(3));
    QVERIFY(f.box->title(3)->cmdFocus()->hasFocus());
}

void TestToolBox::pageCount_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("openAfter");
    QTest::addColumn<int>("notified"); // TitleClicked calls the change makes
    // The open page is among those removed, so page 1 opens and is reported. In the next rows the
    // open page survives the change, stays open and nothing is reported. Going down to 0 leaves no
    // page to open and is silent too.
    QTest::newRow("5 to 2, page 4 open") << 5 << 4 << 2 << 1 << 1;
    QTest::newRow("5 to 3, page 2 open") << 5 << 2 << 3 << 2 << 0;
    QTest::newRow("5 to 3, page 3 open") << 5 << 3 << 3 << 3 << 0;
    QTest::newRow("5 to 0") << 5 << 2 << 0 << 0 << 0;
    QTest::newRow("3 to 6, page 2 open") << 3 << 2 << 6 << 2 << 0;
}

void TestToolBox::pageCount()
{
    QFETCH(int, from);
    QFETCH(int, open);
    QFETCH(int, to);
    QFETCH(int, openAfter);
    QFETCH(int, notified);
    BoxFixture f(from);
    f.box->setActivePage(open);
    // Created only now, so the opening at start-up and the assignment above are not counted.
    QSignalSpy spy(f.box, &ToolBox::titleClicked);
    f.box->panes()->setPageCount(to);
    QCOMPARE(f.box->ActivePage(), openAfter);
    QCOMPARE(spy.size(), notified);
    QList<int> expected;
    for (int k = 1; k <= to; ++k)
        expected.append(k);
    QCOMPARE(titleIds(f.box), expected);
    for (int k = 1; k <= to; ++k) {
        QCOMPARE(f.box->title(k)->objectName(), QStringLiteral("Title%1").arg(k));
        QCOMPARE(f.box->title(k)->isOpen(), k == openAfter);
        QVERIFY(f.box->title(k)->isVisible());
    }
    // With no pages left there is no last title to measure.
    if (to > 0) {
        // New titles join the stack at the bottom; the last ends flush with the bottom edge.
        QCOMPARE(f.box->title(to)->geometry().bottom(), openAfter == to ? f.box->title(to)->y() + 23 : 299);
        // 24 is the title height and 23 the step between titles. Two pages leave 300 - 1 - 24 - 23
        // = 252 pixels, six leave 300 - 1 - 24 - 115 = 160.
        QCOMPARE(f.box->panes()->height(), 300 - 1 - 24 - (to - 1) * 23);
    }
}

// Coming from no pages, there is no open page to keep, so page 1 opens and is reported once.
// Raising the count with a page already open reports nothing, as the row from 3 to 6 in
// pageCount_data() shows.
void TestToolBox::raisingFromNoPagesOpensPageOne()
{
    BoxFixture f(0);
    QCOMPARE(f.box->ActivePage(), 0);
    QVERIFY(f.box->titles().isEmpty());
    QSignalSpy spy(f.box, &ToolBox::titleClicked);
    f.box->panes()->setPageCount(2);
    QCOMPARE(f.box->ActivePage(), 1);
    QCOMPARE(titleIds(f.box), (QList<int>{1, 2}));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toString(), QStringLiteral("Title1"));
    QVERIFY(f.box->title(1)->isOpen());
    QCOMPARE(f.box->title(2)->geometry().bottom(), 299);
}

// Goes by the number of pages, not of titles: a page without a title shows up as a question mark
// and makes the comparison fail instead of crashing.
static QStringList captions(ToolBox *box)
{
    QStringList result;
    for (int n = 1; n <= box->panes()->PageCount(); ++n)
        result << (box->title(n) ? box->title(n)->Caption() : QStringLiteral("?"));
    return result;
}

// The widget has no parent yet; addPage() and insertPage() put it into a page. Its window title is
// where the caption of the page's title comes from.
static QWidget *titled(const QString &title)
{
    auto *w = new QWidget;
    w->setWindowTitle(title);
    return w;
}

// Pages handed over as widgets (what a .ui file does): each becomes the content of a page, and an
// ActivePage set before its page exists opens it when the page arrives.
void TestToolBox::pagesAsWidgets_data()
{
    QTest::addColumn<bool>("initialisedFirst");
    QTest::newRow("pages before initialisation") << false;
    QTest::newRow("pages after initialisation") << true;
}

void TestToolBox::pagesAsWidgets()
{
    QFETCH(bool, initialisedFirst);
    QWidget *alpha = titled(QStringLiteral("Alpha"));
    QWidget *beta = titled(QStringLiteral("Beta"));
    // The same steps serve both rows: given to the fixture they run before the form is shown,
    // called afterwards they meet a running toolbox. Page 2 is asked for while there are no pages
    // at all, so the wish has to be remembered until the second addPage().
    const auto declare = [&](ToolBox *box) {
        box->setActivePage(2);
        box->addPage(alpha);
        if (initialisedFirst)
            QCOMPARE(box->ActivePage(), 1); // the first page opens; page 2 is still awaited
        box->addPage(beta);
    };
    BoxFixture f(0, QSize(200, 300), nullptr, initialisedFirst ? std::function<void(ToolBox *)>() : declare);
    if (initialisedFirst)
        declare(f.box);
    QCOMPARE(f.box->ActivePage(), 2);
    QCOMPARE(captions(f.box), QStringList({"Alpha", "Beta"}));
    // pageWidget(), insertPage() and takePage() count from 0, whereas pane(), title() and
    // ActivePage count from 1: pageWidget(1) is the content of pane(2).
    QCOMPARE(f.box->pageWidget(1), beta);
    QCOMPARE(beta->parentWidget(), f.box->panes()->pane(2));
    QCOMPARE(beta->geometry(), f.box->panes()->pane(2)->rect());
    QVERIFY(beta->isVisibleTo(f.box));
    QVERIFY(!alpha->isVisibleTo(f.box));
    // The caption follows the content's window title after the page was added, also while that
    // page is closed.
    alpha->setWindowTitle(QStringLiteral("Gamma"));
    QCOMPARE(captions(f.box), QStringList({"Gamma", "Beta"}));

    // A content handed over again moves: the page it leaves has none any more.
    f.box->addPage(alpha);
    QCOMPARE(f.box->pageWidget(2), alpha);
    // Page 1 has lost its content to page 3, so pageWidget() answers with the page itself. Its
    // caption stays Gamma, because the next title change must reach only the page that now holds
    // the widget.
    QCOMPARE(f.box->pageWidget(0), f.box->panes()->pane(1));
    alpha->setWindowTitle(QStringLiteral("Delta"));
    QCOMPARE(captions(f.box), QStringList({"Gamma", "Beta", "Delta"}));
}

// Adding pages only asks for an arrangement; what is read right after the adds, with no event
// loop in between, is arranged all the same, and so is what the event loop paints.
void TestToolBox::arrangedWhenAskedRightAfterAdding()
{
    BoxFixture f(1);
    QTest::qWait(0);
    f.box->addPage(titled(QStringLiteral("Two")));
    f.box->addPage(titled(QStringLiteral("Three")));
    QCOMPARE(f.box->title(3)->geometry(), QRect(0, 276, 200, 24));
    QCOMPARE(f.box->title(2)->geometry(), QRect(0, 253, 200, 24));
    QCOMPARE(f.box->panes()->geometry(), QRect(1, 24, 198, 229));
    f.box->addPage(titled(QStringLiteral("Four")));
    TBTitle *four = nullptr;
    for (QObject *c : f.box->children()) // found without asking the toolbox
        if (c->objectName() == QLatin1String("Title4"))
            four = qobject_cast<TBTitle *>(c);
    QVERIFY(four);
    QTest::qWait(0);
    QCOMPARE(four->geometry(), QRect(0, 276, 200, 24));
}

void TestToolBox::insertAndTakePages()
{
    BoxFixture f(0);
    QWidget *a = titled(QStringLiteral("A"));
    QWidget *d = titled(QStringLiteral("D"));
    for (QWidget *w : {a, titled(QStringLiteral("B")), titled(QStringLiteral("C"))})
        f.box->addPage(w);
    // Index 0 puts the new content in front and moves the others one page back, while the titles
    // keep counting 1 to 4.
    f.box->insertPage(0, d);
    QCOMPARE(captions(f.box), QStringList({"D", "A", "B", "C"}));
    QCOMPARE(f.box->pageWidget(0), d);
    QCOMPARE(titleIds(f.box), (QList<int>{1, 2, 3, 4}));

    // Taking a page hands its content back without a parent, so the caller owns it from here on
    // and the unique_ptr deletes it. An index outside the pages gives null.
    std::unique_ptr<QWidget> taken(f.box->takePage(1));
    QCOMPARE(taken.get(), a);
    QVERIFY(!a->parentWidget());
    QCOMPARE(captions(f.box), QStringList({"D", "B", "C"}));
    QCOMPARE(titleIds(f.box), (QList<int>{1, 2, 3}));
    QVERIFY(!f.box->takePage(-1));

    BoxFixture g(2);
    // These pages were made through the page count and hold no content widget. Inserting shifts
    // contents, so with nothing to shift a warning is given and the new page stays at the end,
    // even though index 1 was asked for.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("toolbox page 2 has no content to move"));
    g.box->insertPage(1, titled(QStringLiteral("Late")));
    QCOMPARE(captions(g.box), QStringList({"Page 1", "Page 2", "Late"}));
}

// A page deleted by the application takes its title along; the titles of the pages after it
// follow their pages.
void TestToolBox::pageDeletedDirectly()
{
    BoxFixture f(4);
    f.box->setActivePage(3);
    f.box->panes()->pane(3)->setCaption(QStringLiteral("Third"));
    f.box->panes()->pane(4)->setCaption(QStringLiteral("Fourth"));
    delete f.box->panes()->pane(2);
    QCOMPARE(f.box->panes()->PageCount(), 3);
    QCOMPARE(titleIds(f.box), (QList<int>{1, 2, 3}));
    QCOMPARE(f.box->title(2)->Caption(), QStringLiteral("Third"));
    QCOMPARE(f.box->title(3)->Caption(), QStringLiteral("Fourth"));
    QCOMPARE(f.box->title(3)->objectName(), QStringLiteral("Title3"));
    // The page that was open is still open; it only became number 2 when the page before it went.
    QCOMPARE(f.box->ActivePage(), 2);
    QVERIFY(f.box->title(2)->isOpen());
    delete f.box->panes()->pane(2); // the open one: page 1 opens
    QCOMPARE(f.box->ActivePage(), 1);
    QCOMPARE(titleIds(f.box), (QList<int>{1, 2}));
    QCOMPARE(f.box->title(2)->Caption(), QStringLiteral("Fourth"));
}

void TestToolBox::notifications()
{
    // An override is in place from construction, so it also sees the call made while the fixture
    // starts the toolbox. Calling the base keeps the class's own handling working, which the
    // signal test further down needs.
    struct Recording : ThemedToolBox {
        QStringList names;
        void TitleClicked(const QString &name) override
        {
            names.append(name);
            ThemedToolBox::TitleClicked(name);
        }
    };
    auto *recording = new Recording;
    BoxFixture f(3, QSize(200, 300), recording);
    QCOMPARE(recording->names, QStringList{QStringLiteral("Title1")}); // the start-up opens page 1
    recording->names.clear();
    click(f.box->title(3));
    QTest::keyClick(f.box->title(2)->cmdFocus(), Qt::Key_Plus);
    f.box->setActivePage(1);
    f.box->panes()->setActivePage(3);
    f.box->setActivePage(3); // again: every assignment opens again
    f.box->panes()->setPageCount(2);
    // In order: the click on title 3, plus on title 2, the two ways of setting the active page,
    // the repeated assignment of 3, and the cut to two pages, which removes open page 3 and so
    // opens page 1.
    QCOMPARE(recording->names, (QStringList{QStringLiteral("Title3"), QStringLiteral("Title2"), QStringLiteral("Title1"),
                                            QStringLiteral("Title3"), QStringLiteral("Title3"), QStringLiteral("Title1")}));
    // A receiver that deletes the toolbox ends the work.
    QPointer<ToolBox> guard(f.box);
    QObject::connect(f.box, &ToolBox::titleClicked, f.box, [&f] { delete f.box; });
    // The toolbox is deleted from inside its own notification, while the click is still being
    // handled. Nothing after that may touch it or its titles; the fixture's box pointer is
    // dangling now, so only the guard is read.
    click(f.box->title(2));
    QVERIFY(!guard);
}

void TestToolBox::captionAtRunTime()
{
    BoxFixture f(3);
    QCOMPARE(f.box->title(2)->Caption(), QStringLiteral("Page 2"));
    f.box->panes()->pane(2)->setCaption(QStringLiteral("Contacts"));
    QCOMPARE(f.box->title(2)->Caption(), QStringLiteral("Contacts"));
    QCOMPARE(f.box->panes()->pane(2)->Caption(), QStringLiteral("Contacts"));
    f.box->panes()->setPageCount(4);
    // The default is not numbered: the fourth page also gets Page1, while the fixture's own
    // captions have a space and the page's number.
    QCOMPARE(f.box->title(4)->Caption(), QStringLiteral("Page1")); // the default caption
    delete f.box->title(4);
    f.box->panes()->pane(4)->setCaption(QStringLiteral("no title")); // missing title: ignored
    QCOMPARE(f.box->panes()->pane(4)->Caption(), QStringLiteral("no title"));
}

void TestToolBox::themeChange()
{
    BoxFixture f(3);
    auto *manager = ThemesManager::ensure();
    for (int theme : {2, 6}) {
        manager->setThemeNumber(theme);
        QCOMPARE(f.box->BorderColor(), themeColour(kContainerBorderColor));
        for (TBTitle *t : f.box->titles()) {
            QCOMPARE(t->BorderColor(), themeColour(kTitleBorderColor));
            QCOMPARE(t->imgBackground()->Picture(), themePicture(kToolTitleBackgroundPicture));
            QCOMPARE(t->lblCaption()->palette().color(QPalette::WindowText), toQColor(themeColour(kToolTitleFontColor)));
            QCOMPARE(t->imgPicture()->Picture(), themePicture(t->isOpen() ? kSignsMinusPicture : kSignsPlusPicture));
        }
    }
}

void TestToolBox::tabOrderFollowsArrangement()
{
    BoxFixture f(3, QSize(200, 300), nullptr, [](ToolBox *box) {
        for (int n = 1; n <= 3; ++n) {
            auto *edit = new QLineEdit(box->panes()->pane(n));
            edit->setObjectName(QStringLiteral("edit%1").arg(n));
            edit->setGeometry(5, 5, 100, 20);
            auto *check = new QCheckBox(QStringLiteral("check"), box->panes()->pane(n));
            check->setObjectName(QStringLiteral("check%1").arg(n));
            check->setGeometry(5, 30, 100, 20);
        }
    });
    const auto names = [&f] {
        QStringList result;
        for (QWidget *w : focusChain(f.box))
            result.append(w->objectName() == QLatin1String("cmdFocus") ? w->parentWidget()->objectName() : w->objectName());
        return result;
    };
    // The titles are one Tab stop: the open page's title, then the page's controls.
    const auto expected = [](int open) {
        return QStringList{QStringLiteral("Title%1").arg(open), QStringLiteral("edit%1").arg(open),
                           QStringLiteral("check%1").arg(open)};
    };
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    for (int open : {1, 2, 3, 2}) {
        f.box->setActivePage(open);
        const QStringList chain = names();
        // Controls of closed pages are hidden: Tab skips them, so only their order matters less.
        QStringList reachable;
        for (const QString &n : chain)
            if (!n.endsWith(QString::number(open)) && (n.startsWith(QLatin1String("edit")) || n.startsWith(QLatin1String("check"))))
                continue;
            else
                reachable.append(n);
        QCOMPARE(reachable, expected(open));
    }
    // A title with the focus keeps the stop, before the open page's controls.
    f.box->title(3)->cmdFocus()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.box->title(3)->cmdFocus()->hasFocus());
    f.box->ReArrangeTitles();
    QStringList shown = names();
    shown.removeIf([](const QString &n) { return !n.startsWith(QLatin1String("Title")) && !n.endsWith(QLatin1Char('2')); });
    QCOMPARE(shown, (QStringList{QStringLiteral("Title3"), QStringLiteral("edit2"), QStringLiteral("check2")}));
}

void TestToolBox::titleKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("expected"); // the title with the focus after
    QTest::newRow("Down") << 1 << int(Qt::Key_Down) << 0 << false << 2;
    QTest::newRow("Down, keypad") << 1 << int(Qt::Key_Down) << int(Qt::KeypadModifier) << false << 2;
    QTest::newRow("Down, held") << 2 << int(Qt::Key_Down) << 0 << true << 3;
    QTest::newRow("Down on the last") << 4 << int(Qt::Key_Down) << 0 << false << 4;
    QTest::newRow("Up") << 3 << int(Qt::Key_Up) << 0 << false << 2;
    QTest::newRow("Up on the first") << 1 << int(Qt::Key_Up) << 0 << false << 1;
    QTest::newRow("End") << 1 << int(Qt::Key_End) << 0 << false << 4;
    QTest::newRow("End, keypad") << 2 << int(Qt::Key_End) << int(Qt::KeypadModifier) << false << 4;
    QTest::newRow("Home") << 4 << int(Qt::Key_Home) << 0 << false << 1;
    QTest::newRow("Home, keypad, held") << 3 << int(Qt::Key_Home) << int(Qt::KeypadModifier) << true << 1;
    QTest::newRow("Ctrl+Down is not the title's") << 1 << int(Qt::Key_Down) << int(Qt::ControlModifier) << false << 1;
}

void TestToolBox::titleKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, repeat);
    QFETCH(int, expected);
    BoxFixture f(4);
    f.box->title(start)->cmdFocus()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.box->title(start)->cmdFocus()->hasFocus());
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), repeat);
    QApplication::sendEvent(f.box->title(start)->cmdFocus(), &press);
    QVERIFY(f.box->title(expected)->cmdFocus()->hasFocus());
    QCOMPARE(f.box->ActivePage(), 1); // moving opens nothing
    // Only the title with the focus is a Tab stop.
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(bool(f.box->title(k)->cmdFocus()->focusPolicy() & Qt::TabFocus), k == expected);
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(f.box->title(expected)->cmdFocus(), &override);
    QCOMPARE(override.isAccepted(), modifiers != int(Qt::ControlModifier));
}

void TestToolBox::accessibleTree()
{
    BoxFixture f(3);
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(f.box);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Toolbox"));
    QVERIFY2(accessibleTreeFaults(box).isEmpty(), qPrintable(accessibleTreeFaults(box).join(QLatin1Char('\n'))));
    // The focus holder, which Qt's focus events name, is the title's node, in its place.
    QAccessibleInterface *holder = QAccessible::queryAccessibleInterface(f.box->title(2)->cmdFocus());
    QCOMPARE(holder->role(), QAccessible::Button);
    QCOMPARE(holder->text(QAccessible::Name), f.box->title(2)->Caption());
    QVERIFY(holder->parent());
    QCOMPARE(holder->parent()->object(), f.box);
    const int index = holder->parent()->indexOfChild(holder);
    QVERIFY(index >= 0);
    QCOMPARE(holder->parent()->child(index), holder);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.box->title(2))->parent()->indexOfChild(
                 QAccessible::queryAccessibleInterface(f.box->title(2))),
             index);
    // SetFocus brings the focus to the title, on the next turn.
    QVERIFY(holder->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    holder->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(f.box->title(2)->cmdFocus()->hasFocus());
    QVERIFY(holder->state().focused);
    QCOMPARE(f.box->ActivePage(), 1);
}

// Destroy() callbacks of a release may delete a sibling that the walk has not reached yet.
void TestToolBox::releaseWalkSurvivesASiblingDeletedByDestroy()
{
    auto *root = new QObject;
    // Created before the victim and so ahead of it among the root's children: when its Destroy()
    // runs, the victim is still to come.
    auto *killer = new SiblingKiller(root);
    auto *victim = new QObject(root);
    // Gives the victim a subtree, which a walk holding on to the deleted object would try to
    // enter.
    auto *grandChild = new QObject(victim);
    Q_UNUSED(grandChild);
    killer->victim = victim;
    QPointer<QObject> guard(victim);
    release(root);
    QVERIFY(!guard);
}

void TestToolBox::teardown_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("release the toolbox") << 0;
    QTest::newRow("delete the toolbox") << 1;
    QTest::newRow("release the form") << 2;
    QTest::newRow("delete the form") << 3;
    QTest::newRow("page count to 0, then delete") << 4;
}

void TestToolBox::teardown()
{
    QFETCH(int, how);
    BoxFixture f(4);
    // The plain pointers dangle after the switch below; these turn null when their object dies,
    // whoever deletes it.
    QPointer<ToolBox> box(f.box);
    QPointer<ThemedForm> form(f.form);
    QPointer<TBTitle> last(f.box->title(4));
    switch (how) {
    case 0: release(f.box); break;
    case 1: delete f.box; break;
    case 2: release(f.form); break;
    case 3: delete f.form; break;
    case 4:
        f.box->panes()->setPageCount(0);
        // The titles must be gone as soon as the count is 0, before the toolbox itself is deleted.
        QVERIFY(f.box->titles().isEmpty());
        delete f.box;
        break;
    }
    // A release may leave objects to deleteLater(). They have to be gone before the guards are
    // read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!box);
    QVERIFY(!last);
}

void TestToolBox::registryRefusesATakenName()
{
    QWidget parent;
    // Has to come before the call that warns. It also makes the warning compulsory: the test fails
    // if no matching message arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("taken")));
    // Names are compared without regard to case, so TITLE collides with the registered Title. The
    // earlier registration stays, as the construct() calls below confirm.
    QVERIFY(!ClassRegistry::add(QStringLiteral("TITLE"), [](QWidget *p) -> QObject * { return new TBTitle(p); }));
    // The navigation bar's classes keep their names; the toolbox's have their own.
    QVERIFY(qobject_cast<corvane::Title *>(ClassRegistry::construct(QStringLiteral("Title"), &parent)));
    QVERIFY(qobject_cast<corvane::Pane *>(ClassRegistry::construct(QStringLiteral("Pane"), &parent)));
    QVERIFY(qobject_cast<corvane::Panes *>(ClassRegistry::construct(QStringLiteral("Panes"), &parent)));
    QVERIFY(qobject_cast<toolbox::Title *>(ClassRegistry::construct(QStringLiteral("ToolBoxTitle"), &parent)));
    QVERIFY(qobject_cast<toolbox::Pane *>(ClassRegistry::construct(QStringLiteral("toolboxpane"), &parent)));
    QVERIFY(qobject_cast<toolbox::Panes *>(ClassRegistry::construct(QStringLiteral("ToolBoxPanes"), &parent)));
    QVERIFY(qobject_cast<ThemedToolBox *>(ClassRegistry::construct(QStringLiteral("ThemedToolBox"), &parent)));
    QVERIFY(ClassRegistry::add(QStringLiteral("ToolBoxTestOnly"), [](QWidget *p) -> QObject * { return new QWidget(p); }));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("taken")));
    QVERIFY(!ClassRegistry::registerClass<ThemedToolBox>("toolboxtestonly"));
    // The refused registration must not have replaced the first: the name still yields a plain
    // QWidget, for which the cast gives null.
    QVERIFY(!qobject_cast<ToolBox *>(ClassRegistry::construct(QStringLiteral("ToolBoxTestOnly"), &parent)));
}

// In the toolbar host the toolbox lives in a dockable toolbar window: the focus stays on the
// clicked title.
void TestToolBox::toolbarHost()
{
    // BoxFixture would put the toolbox on a form. Here the host brings its own, so only the themes
    // are set up, and declared first so that they outlive the host.
    NavBarFixture themes;
    HostWindow::instance()->show();
    auto *host = new ThemedToolBoxTbr;
    QCOMPARE(host->windowTitle(), QStringLiteral("Toolbar1"));
    ThemedToolBox *box = host->control();
    QCOMPARE(box->objectName(), QStringLiteral("ThemedToolBox"));
    box->resize(200, 300);
    box->panes()->setPageCount(3);
    host->Show();
    QVERIFY(isInitialised(box));
    QCOMPARE(titleIds(box), (QList<int>{1, 2, 3}));
    HostWindow::instance()->activateWindow();
    click(box->title(1));
    QCOMPARE(box->ActivePage(), 2);
    // Page 2 opened, yet the focus is on title 1. The same click on a form moves it to title 2,
    // see focusAfterClick().
    QVERIFY(box->title(1)->cmdFocus()->hasFocus());
    delete host;
}

void TestToolBox::savedState()
{
    BoxFixture f(4);
    f.box->setActivePage(3);
    const QByteArray state = f.box->saveState();
    // Leaves page 3 first, so that restoring it is a visible change. The spy comes after this and
    // sees only the notification of the restore.
    f.box->setActivePage(1);
    QSignalSpy spy(f.box, &ToolBox::titleClicked);
    QVERIFY(f.box->restoreState(state));
    QCOMPARE(f.box->ActivePage(), 3);
    QVERIFY(f.box->title(3)->isOpen());
    QCOMPARE(spy.size(), 1);
}

// A state in the bytes the toolbox has always written: page 3 open.
void TestToolBox::stateAsWrittenSoFar()
{
    const QByteArray state = QByteArray::fromHex("43565442000100000003");
    BoxFixture f(4);
    QVERIFY(f.box->restoreState(state));
    QCOMPARE(f.box->ActivePage(), 3);
    QCOMPARE(f.box->saveState(), state);
}

void TestToolBox::badStateChangesNothing_data()
{
    QTest::addColumn<QByteArray>("blob");
    const auto blob = [](quint32 magic, quint16 version, qint32 page, bool extra = false) {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        // Pins the stream format, so the bytes do not depend on the Qt version the test is built
        // with.
        out.setVersion(QDataStream::Qt_6_4);
        out << magic << version << page;
        if (extra)
            out << qint32(0);
        return b;
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("not a toolbox state");
    // A whole state is 4 + 2 + 4 = 10 bytes; seven end one byte into the page number, after a
    // header that reads correctly.
    QTest::newRow("cut short") << blob(0x43565442, 1, 2).left(7);
    QTest::newRow("other magic") << blob(0x12345678, 1, 2);
    QTest::newRow("future version") << blob(0x43565442, 2, 2);
    // The toolbox in the test has four pages, so 9 is too high; 0 and -1 lie below the first page.
    QTest::newRow("page beyond the count") << blob(0x43565442, 1, 9);
    QTest::newRow("page 0") << blob(0x43565442, 1, 0);
    QTest::newRow("negative page") << blob(0x43565442, 1, -1);
    QTest::newRow("trailing bytes") << blob(0x43565442, 1, 2, true);
}

void TestToolBox::badStateChangesNothing()
{
    QFETCH(QByteArray, blob);
    BoxFixture f(4);
    // Several of the blobs name page 2, a page that exists. With page 3 open, taking such a blob
    // over in spite of its defect would show.
    f.box->setActivePage(3);
    const QRect pane = f.box->panes()->geometry();
    QSignalSpy spy(f.box, &ToolBox::titleClicked);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not restored")));
    QVERIFY(!f.box->restoreState(blob));
    QCOMPARE(f.box->ActivePage(), 3);
    QCOMPARE(f.box->panes()->geometry(), pane);
    QCOMPARE(spy.size(), 0);
}

void TestToolBox::accessibility()
{
    BoxFixture f(3);
    f.box->panes()->pane(2)->setCaption(QStringLiteral("Contacts"));
    for (int k = 1; k <= 3; ++k) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f.box->title(k));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), f.box->title(k)->Caption());
        QVERIFY(iface->state().expandable);
        QCOMPARE(bool(iface->state().expanded), k == 1);
        QCOMPARE(bool(iface->state().collapsed), k != 1);
        QCOMPARE(iface->childCount(), 0);
    }
    QAccessibleInterface *second = QAccessible::queryAccessibleInterface(f.box->title(2));
    QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Contacts"));
    QAccessibleActionInterface *action = second->actionInterface();
    QVERIFY(action);
    // Opening and closing are told, each with the state the title then reads.
    QStringList spoken;
    libraryState().accessibleEventHook = [&](QAccessibleEvent *event) {
        if (event->type() == QAccessible::StateChanged && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().expanded)
            spoken << event->accessibleInterface()->text(QAccessible::Name)
                    + (event->accessibleInterface()->state().expanded ? QStringLiteral(" expanded") : QStringLiteral(" collapsed"));
    };
    action->doAction(QAccessibleActionInterface::pressAction());
    // The action answers at once and acts on the next turn of the event loop.
    QCOMPARE(f.box->ActivePage(), 1);
    QTRY_COMPARE(f.box->ActivePage(), 2);
    libraryState().accessibleEventHook = nullptr;
    QVERIFY2(spoken.contains(QStringLiteral("Contacts expanded")), qPrintable(spoken.join(QLatin1Char('|'))));
    QVERIFY2(spoken.contains(QStringLiteral("%1 collapsed").arg(f.box->title(1)->Caption())), qPrintable(spoken.join(QLatin1Char('|'))));
    QVERIFY(second->state().expanded);
    QVERIFY(!QAccessible::queryAccessibleInterface(f.box->title(1))->state().expanded);
}

namespace {
// Every shown widget under root by its path of object names, with its geometry and its parent's width.
QMap<QString, QPair<QRect, int>> placesUnder(QWidget *root, const QString &path = {})
{
    QMap<QString, QPair<QRect, int>> result;
    for (QWidget *w : root->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isHidden())
            continue;
        const QString name = path + QLatin1Char('/') + w->objectName();
        result.insert(name, {w->geometry(), root->width()});
        result.insert(placesUnder(w, name));
    }
    return result;
}
} // namespace

void TestToolBox::rightToLeftMirrors_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("from the application") << "application";
    QTest::newRow("set on the toolbox before it starts") << "box";
    QTest::newRow("changed at run time") << "run time";
    QTest::newRow("changed at run time, then resized") << "resized";
}

void TestToolBox::rightToLeftMirrors()
{
    QFETCH(QString, how);
    // Near the left end of title 3: left-to-right it opens page 3.
    const auto near = [](ToolBox *box) { return box->title(3)->geometry().topLeft() + QPoint(5, 5); };
    const auto clickAt = [](ToolBox *box, QPoint at) {
        QWidget *target = box->childAt(at);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(box, at));
    };
    const auto resized = [](ToolBox *box) { box->resize(260, box->height()); };
    QMap<QString, QPair<QRect, int>> ltr;
    {
        BoxFixture f(3);
        if (how == "resized")
            resized(f.box);
        ltr = placesUnder(f.box);
        clickAt(f.box, near(f.box));
        QCOMPARE(f.box->ActivePage(), 3);
    }
    if (how == "application")
        QApplication::setLayoutDirection(Qt::RightToLeft);
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    auto *custom = new ThemedToolBox;
    if (how == "box")
        custom->setLayoutDirection(Qt::RightToLeft);
    BoxFixture f(3, QSize(200, 300), custom);
    if (how == "run time" || how == "resized") {
        QVERIFY(!f.box->isRightToLeft());
        f.box->setLayoutDirection(Qt::RightToLeft);
    }
    if (how == "resized")
        resized(f.box);
    QVERIFY(f.box->isRightToLeft());
    const QMap<QString, QPair<QRect, int>> rtl = placesUnder(f.box);
    QCOMPARE(rtl.keys(), ltr.keys());
    for (auto it = ltr.cbegin(); it != ltr.cend(); ++it) {
        const QRect l = it->first;
        const QRect mirrored(it->second - l.x() - l.width(), l.y(), l.width(), l.height());
        QVERIFY2(rtl.value(it.key()).first == mirrored, qPrintable(it.key()));
    }
    // The caption starts at the right, next to the sign.
    const QLabel *caption = f.box->title(1)->lblCaption();
    QVERIFY(QStyle::visualAlignment(caption->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, caption->alignment())
            & Qt::AlignRight);
    const QPoint at = near(f.box);
    clickAt(f.box, QPoint(f.box->width() - 1 - at.x(), at.y()));
    QCOMPARE(f.box->ActivePage(), 3);
}

QTEST_MAIN(TestToolBox)
void TestToolBox::activePageSetBeforeStartUp_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("opened");
    QTest::newRow("a middle page") << 3 << 2 << 2;
    QTest::newRow("the last page") << 3 << 3 << 3;
    QTest::newRow("the first page") << 3 << 1 << 1;
    QTest::newRow("none: the first") << 3 << 0 << 1;
}

void TestToolBox::activePageSetBeforeStartUp()
{
    // An ActivePage assigned while the pages are there but the toolbox has not started up is the
    // page it starts at, as one beyond the pages is once it arrives.
    QFETCH(int, pages);
    QFETCH(int, active);
    QFETCH(int, opened);
    BoxFixture f(pages, QSize(200, 300), nullptr, [active](ToolBox *box) { box->setActivePage(active); });
    QCOMPARE(f.box->ActivePage(), opened);
    QVERIFY(f.box->title(opened)->isOpen());
    QVERIFY(f.box->panes()->page(opened)->isVisible());
}

void TestToolBox::switchShowsWhatAFreshBoxShows_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("translucent"); // title art through which the toolbox shows
    QTest::newRow("room, next") << 5 << 2 << 3 << false << false;
    QTest::newRow("room, last to first") << 5 << 5 << 1 << false << false;
    // Sixty titles do not fit: the rows after the open one lie over the rows before it.
    QTest::newRow("rows overlap, next") << 60 << 30 << 31 << false << false;
    QTest::newRow("rows overlap, first to last") << 60 << 1 << 60 << false << false;
    QTest::newRow("rows overlap, last to first") << 60 << 60 << 1 << false << false;
    QTest::newRow("rows overlap, previous") << 60 << 31 << 30 << false << false;
    QTest::newRow("right to left, next") << 5 << 2 << 3 << true << false;
    QTest::newRow("right to left, rows overlap") << 60 << 30 << 31 << true << false;
    QTest::newRow("translucent art, next") << 5 << 2 << 3 << false << true;
    QTest::newRow("translucent art, rows overlap") << 60 << 30 << 31 << false << true;
}

void TestToolBox::switchShowsWhatAFreshBoxShows()
{
    // After a switch the screen shows, pixel for pixel, what a toolbox laid out at once at the new
    // page shows: rows copied as they move, rows drawn over others and the edge rows leave nothing
    // stale behind, in either direction, with art that covers the row and art that does not.
    QFETCH(int, pages);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, translucent);
    QTemporaryDir dir;
    const QString art = gradientPicture(dir.path(), translucent);
    const auto prepare = [&](ToolBox *box) {
        if (rightToLeft)
            box->setLayoutDirection(Qt::RightToLeft);
        for (TBTitle *t : box->titles())
            t->imgBackground()->setPicture(art);
    };
    const QSize size(200, 300);
    BoxFixture f(pages, size);
    prepare(f.box);
    f.box->setActivePage(from);
    QCOMPARE(f.box->ActivePage(), from);
    f.form->resize(2 * size.width() + 60, size.height() + 40);
    auto *fresh = new ThemedToolBox(f.form);
    fresh->setGeometry(size.width() + 30, 10, size.width(), size.height());
    fresh->panes()->setPageCount(pages);
    for (int n = 1; n <= pages; ++n)
        fresh->panes()->pane(n)->setCaption(QStringLiteral("Page %1").arg(n));
    fresh->show();
    fresh->setActivePage(to);
    prepare(fresh);
    QCOMPARE(fresh->ActivePage(), to);
    onScreen(f.box); // the window settles (and its first title may take the focus)
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus(); // no focus rectangle on either box
    onScreen(f.box); // painted at the page it starts from

    f.box->setActivePage(to);
    const QImage laidOut = onScreen(fresh);
    QCOMPARE(onScreen(f.box), laidOut);
    // And drawn again in place (a caption, a sign or the theme changes): art through which the
    // toolbox shows is drawn over the toolbox again, not over the row's own last picture.
    for (TBTitle *t : f.box->titles())
        t->update();
    const QImage again = onScreen(f.box);
    QCOMPARE(again.size(), size);
    QCOMPARE(again, laidOut);
}

void TestToolBox::titleWithoutItsBackgroundShowsTheBox()
{
    // A title whose background an application hides shows what lies under it, as one hidden
    // before the toolbox was first drawn does; shown again, it shows the picture again.
    BoxFixture f(3);
    auto *before = new ThemedToolBox(f.form);
    f.form->resize(460, 340);
    before->setGeometry(230, 10, 200, 300);
    before->panes()->setPageCount(3);
    for (int n = 1; n <= 3; ++n)
        before->panes()->pane(n)->setCaption(QStringLiteral("Page %1").arg(n));
    before->show();
    before->title(2)->imgBackground()->hide(); // before its first paint
    onScreen(f.box);
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    const QImage drawn = onScreen(f.box);
    const QImage without = onScreen(before);
    QVERIFY(without != drawn);
    f.box->title(2)->imgBackground()->hide();
    QCOMPARE(onScreen(f.box), without);
    f.box->title(2)->imgBackground()->show();
    QCOMPARE(onScreen(f.box), drawn);
}

void TestToolBox::titleBackgroundDrawsAsAStretchedPicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("translucent");
    QTest::newRow("a title's row") << QSize(198, 22) << false;
    QTest::newRow("one pixel wide") << QSize(1, 22) << false;
    QTest::newRow("odd, taller than the art") << QSize(37, 41) << false;
    QTest::newRow("translucent") << QSize(198, 22) << true;
}

void TestToolBox::titleBackgroundDrawsAsAStretchedPicture()
{
    // A title's background is drawn once and copied: the copy has the pixels of the picture
    // stretched over the widget as any picture widget stretches it.
    QFETCH(QSize, size);
    QFETCH(bool, translucent);
    QTemporaryDir dir;
    const QString art = gradientPicture(dir.path(), translucent);
    BoxFixture f(2);
    PictureWidget *background = f.box->title(1)->imgBackground();
    background->setPicture(art);
    Anchoring::suspend(background);
    background->resize(size);
    QWidget holder; // not a window: a window is grabbed over its window colour
    auto *plain = new PictureWidget(&holder, PictureWidget::Fill);
    plain->setPicture(art);
    plain->resize(size);
    QCOMPARE(background->grab().toImage(), plain->grab().toImage());
    // Drawn again from the copy, and again after a change of size.
    QCOMPARE(background->grab().toImage(), plain->grab().toImage());
    background->resize(size + QSize(3, 1));
    plain->resize(size + QSize(3, 1));
    QCOMPARE(background->grab().toImage(), plain->grab().toImage());
}

#include "tst_toolbox.moc"
