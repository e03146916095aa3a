// The navigation bar through its public API and its children's names: selection and its
// notifications, pane numbering through PageCount, the splitter's drag and limits, the overflow
// strip and its menu, four-state pictures, shrink mode and the layout on a form.

#include "testsupport/NavBarFixture.h"
#include "controls/navbar/NavBarParts_p.h"

#include "controls/basics/ThemedForm.h"
#include "controls/basics/TitleBars.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/ThemedCorvaneNavBarTbr.h"
#include "controls/navbar/PaneButtons_p.h"
#include "controls/navbar/ShrinkMode_p.h"
#include "controls/navbar/SplitterHorizontal_p.h"
#include "platform/Anchoring_p.h"
#include "platform/HitArea_p.h"
#include "platform/MessageBox_p.h"
#include "platform/PictureWidget.h"
#include "platform/RotatedLabel_p.h"
#include "theme/ThemesManager.h"
#include "platform/Colour.h"
#include "platform/HostWindow_p.h"
#include "theme/ThemeKeyIds_p.h"
#include <QDockWidget>
#include <QMdiArea>

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;
using corvane::test::NavBarFixture;

namespace {

// Finds the large button by its object name under the panel, so n is the pane's present number:
// after a pane is removed or inserted the same n can name another button. The cast gives null when
// the child is of another type.
PanelButton *large(CorvaneNavBar *bar, int n)
{
    return qobject_cast<PanelButton *>(childByName(bar->panel(), QStringLiteral("Button%1").arg(n)));
}

// The strip's buttons carry the same names as the panel's, Button1 upwards, so only the parent
// searched tells a small button from a large one.
OverflowPanelButton *small(CorvaneNavBar *bar, int n)
{
    return qobject_cast<OverflowPanelButton *>(childByName(bar->overflowPanel(), QStringLiteral("Button%1").arg(n)));
}

// Panes whose small buttons the strip shows, left to right.
QList<int> visibleSmallButtons(CorvaneNavBar *bar)
{
    // Each entry is x and then Order, because a pair sorts by its first member: the result follows
    // the positions on screen, not the order in which the children were made.
    QList<QPair<int, int>> shown;
    for (QWidget *w : childWidgets(bar->overflowPanel())) {
        // The menu button is an OverflowPanelButton too and has to be left out by hand. Visibility
        // is asked relative to the strip, so a hidden window above it does not empty the list.
        auto *b = qobject_cast<OverflowPanelButton *>(w);
        if (b && !b->isMenuButton() && b->isVisibleTo(bar->overflowPanel()))
            shown.append({b->x(), b->Order()});
    }
    std::sort(shown.begin(), shown.end());
    QList<int> orders;
    for (const auto &p : shown)
        orders.append(p.second);
    return orders;
}

// Goes one row at a time through the public calls, so the splitter moves and SplitterMoved is sent
// for each step. From 5 to 3 the first loop runs twice and the second not at all. ShowMore has no
// upper limit, so n may exceed the number of panes.
void setShowed(CorvaneNavBar *bar, int n)
{
    while (bar->ShowedButtons() > n)
        bar->ShowLess();
    while (bar->ShowedButtons() < n)
        bar->ShowMore();
}

// Pane n: page n, large button n (n-th child of Panel), small button n ((n+1)-th child, Order n).
void verifyAlignment(CorvaneNavBar *bar)
{
    // A failed check in this helper returns from the helper only. The failure is recorded, but the
    // calling test runs on with its next line.
    const int count = bar->panes()->PageCount();
    const QList<QWidget *> largeButtons = childWidgets(bar->panel());
    const QList<QWidget *> smallButtons = childWidgets(bar->overflowPanel());
    QCOMPARE(largeButtons.size(), count);
    // The menu button is the strip's first child, which is why there is one child more and why
    // small button n stands at index n while large button n stands at n - 1. The two size checks
    // also keep the indexes in the loop within range.
    QCOMPARE(smallButtons.size(), count + 1);
    QCOMPARE(smallButtons.first()->objectName(), QStringLiteral("MenuButton"));
    for (int n = 1; n <= count; ++n) {
        QCOMPARE(largeButtons[n - 1]->objectName(), QStringLiteral("Button%1").arg(n));
        QCOMPARE(smallButtons[n]->objectName(), QStringLiteral("Button%1").arg(n));
        QCOMPARE(qobject_cast<OverflowPanelButton *>(smallButtons[n])->Order(), n);
        // Rows are stacked from the panel's top by number, whether or not the panel is high enough
        // to show them: button 3 is two row heights down even when a single row is in view.
        QCOMPARE(large(bar, n)->y(), (n - 1) * CorvaneNavBar::RowHeight);
    }
}

// Selection agrees with what the bar shows: title, vertical caption, page and buttons.
void verifySelectionShown(CorvaneNavBar *bar)
{
    // With no panes left the selection keeps its last number, so there may be no pane v to compare
    // with. That is why the function leaves before the range check.
    const int v = bar->SelectedButton();
    if (bar->panes()->PageCount() == 0)
        return;
    QVERIFY(v >= 1 && v <= bar->panes()->PageCount());
    QCOMPARE(bar->title()->Caption(), bar->panes()->pane(v)->Caption());
    QCOMPARE(NavBarParts::panelVertical(bar)->Caption(), bar->panes()->pane(v)->Caption());
    QCOMPARE(bar->panes()->ActivePage(), v);
    for (int n = 1; n <= bar->panes()->PageCount(); ++n) {
        // 48 is selected and not hovered, so this demands exactly one selected button in each
        // place. It also needs the pointer to be off the selected button, which would read 40 when
        // hovered.
        QCOMPARE(large(bar, n)->State() == 48, n == v);
        QCOMPARE(small(bar, n)->State() == 48, n == v);
        QCOMPARE(large(bar, n)->lblCaption()->text(), bar->panes()->pane(n)->Caption());
        // A small button has no caption of its own to show; the pane's name reaches the user as
        // the tip of its picture.
        QCOMPARE(small(bar, n)->imgPicture()->toolTip(), bar->panes()->pane(n)->Caption());
    }
}

// Delivers the move straight to the widget and returns when it has been handled, so no real
// pointer is needed and the caller can check the result on the next line.
void sendMove(QWidget *target, QPoint pos, Qt::MouseButtons buttons)
{
    // A move is caused by no button, hence NoButton; the buttons held down during it go in the
    // next argument, which is what a drag has to look at.
    QMouseEvent e(QEvent::MouseMove, pos, target->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

// Records the notifications of a bar with what was on screen when each arrived.
class RecordingBar : public ThemedCorvaneNavBar
{
public:
    // One notification together with the bar's state read while it was being delivered, so a test
    // can tell what had already changed at that moment and what had not.
    struct Call {
        QString what;
        // For "before" these are the old and the new number; for "clicked" a is the pane's number
        // and b is a plain 0.
        int a, b;
        int selectedNow;
        QString titleNow;
        int activePageNow;
    };
    QList<Call> calls;
    // Optional hooks, called from inside the notification, with which a test selects again,
    // changes PageCount or deletes something at that point.
    std::function<void(RecordingBar *, int, int)> onBefore;
    std::function<void(RecordingBar *, int)> onClicked;

    void BeforeChangeSelectedButton(int oldNumber, int newNumber) override
    {
        // The call is recorded before the hook runs, so notifications caused by the hook stand
        // after this one in the list, in the order they began.
        calls.append({QStringLiteral("before"), oldNumber, newNumber, SelectedButton(), title()->Caption(),
                      panes()->ActivePage()});
        // The hook has to be the last thing done here: it may delete the bar, and after that no
        // member can be read.
        if (onBefore)
            onBefore(this, oldNumber, newNumber);
    }
    void ButtonClicked(int number, const QString &caption, const QString &picture24) override
    {
        // Caption and picture are taken from the arguments, not from the pane, so the record shows
        // what the receiver was told. A pane without a picture gives a text that ends in the bar
        // sign, as in "clicked:Pane 1|".
        calls.append({QStringLiteral("clicked:") + caption + QLatin1Char('|') + picture24, number, 0, SelectedButton(),
                      title()->Caption(), panes()->ActivePage()});
        if (onClicked)
            onClicked(this, number);
    }
};

} // namespace

// Each test builds its own bar, through NavBarFixture or by hand, and a slot ending in _data
// supplies the rows of the slot it is named after. Children are reached through NavBarParts or by
// object name, and input is sent straight to them, so the tests depend on those names and on the
// numeric button states. Tests with a RecordingBar read its list of calls; those that need the
// signals use a bar of another class. The helpers above check numbering and selection as a whole
// after each kind of change.
class tst_NavBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row. A handler left by an earlier test may
    // refer to that test's local variables, so it has to be gone before the next one starts.
    void init() { MessageBox::setHandler(nullptr); }

    void startUpSelectsPaneOne();
    void barWithoutPanes();
    void selectionIgnoresOutOfRange_data();
    void selectionIgnoresOutOfRange();
    void reselectionRepeatsEverything();
    void beforeChangeSeesNewNumberAndOldScreen();
    void nestedSelectionLeavesConsistentState();
    void pageCountKeepsPanesAligned_data();
    void pageCountKeepsPanesAligned();
    void panesAddedToEmptyBarSelectNothing();
    void pagesAsWidgets_data();
    void pagesAsWidgets();
    void insertAndTakePages();
    void updatePane();

    void splitterWorkedExample_data();
    void splitterWorkedExample();
    void splitterDragLimitsOnBar();
    void splitterOnlyLeftButtonDrags_data();
    void splitterOnlyLeftButtonDrags();
    void splitterWithoutNeighboursIsNotCreated();
    void showMoreAndLessHaveNoLimits();

    void overflowStrip_data();
    void overflowStrip();
    void menuContents();
    void menuWithoutPanesOpensNothing();

    void fourStatePictures();
    void themeChangeRepaintsNotHovered();
    void shrinkAndExpand();
    void shrinkWithoutShrinkButton();
    void formMinimumSizeAndTallerForm();
    void sizedBeforeStartUp_data();
    void sizedBeforeStartUp();
    void toolbarWindowGrowsAtStartUp();
    void clickThatRemovesItsOwnPaneIsSafe();

    void notificationReceiverDeletes_data();
    void notificationReceiverDeletes();
    void startUpReceiverDeletes_data();
    void startUpReceiverDeletes();
    void startUpReceiverDeletesTheWindow_data();
    void startUpReceiverDeletesTheWindow();
    void pageCountDroppedInsideSelection_data();
    void pageCountDroppedInsideSelection();
    void deletedPaneLeavesLikeARemovedOne_data();
    void deletedPaneLeavesLikeARemovedOne();
    void themeSwitchReachesEveryButton();
};

// Showing a form whose bar has panes makes the first selection by itself: one
// BeforeChangeSelectedButton and one ButtonClicked, in that order.
void tst_NavBar::startUpSelectsPaneOne()
{
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(3, bar);
    QCOMPARE(bar->SelectedButton(), 1);
    QCOMPARE(bar->calls.size(), 2);
    QCOMPARE(bar->calls[0].what, QStringLiteral("before"));
    // 0 stands for no selection, so the start-up reports a change from 0 to 1.
    QCOMPARE(bar->calls[0].a, 0);
    QCOMPARE(bar->calls[0].b, 1);
    QCOMPARE(bar->calls[1].what, QStringLiteral("clicked:Pane 1|"));
    QCOMPARE(bar->title()->Caption(), QStringLiteral("Pane 1"));
    QCOMPARE(NavBarParts::panelVertical(bar)->Caption(), QStringLiteral("Pane 1"));
    QCOMPARE(bar->panes()->ActivePage(), 1);
    // All three panes get a row, since three is below the default maximum of five.
    QCOMPARE(bar->ShowedButtons(), 3);
    verifyAlignment(bar);
}

// Without panes there is nothing to select, so no notification is sent, the number stays 0 and the
// title's label shows a default text.
void tst_NavBar::barWithoutPanes()
{
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(0, bar);
    QCOMPARE(bar->SelectedButton(), 0);
    QVERIFY(bar->calls.isEmpty());
    QCOMPARE(bar->title()->lblCaption()->text(), QStringLiteral("Navigation Pane"));
    QCOMPARE(bar->ShowedButtons(), 0);
}

void tst_NavBar::selectionIgnoresOutOfRange_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -1;
    QTest::newRow("above count") << 4;
}

void tst_NavBar::selectionIgnoresOutOfRange()
{
    QFETCH(int, value);
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(3, bar);
    // Starts from pane 2 so that a value wrongly turned into 0, 1 or the last pane would be
    // noticed.
    bar->setSelectedButton(2);
    bar->calls.clear();
    // A number above the count has no effect now, but the bar remembers it and selects that pane
    // if it arrives later, as pagesAsWidgets shows.
    bar->setSelectedButton(value);
    QCOMPARE(bar->SelectedButton(), 2);
    QVERIFY(bar->calls.isEmpty());
    QCOMPARE(bar->title()->Caption(), QStringLiteral("Pane 2"));
}

// Selecting the pane that is already selected is not skipped: both notifications are sent again,
// with the old and the new number equal.
void tst_NavBar::reselectionRepeatsEverything()
{
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(3, bar);
    QSignalSpy before(bar, &CorvaneNavBar::beforeChangeSelectedButton);
    QSignalSpy clicked(bar, &CorvaneNavBar::buttonClicked);
    bar->setSelectedButton(2);
    bar->setSelectedButton(2);
    QCOMPARE(before.size(), 0); // the override does not call the base: the signal is the base's
    // Two calls from the start-up and two from each selection make six, so indexes 4 and 5 belong
    // to the second, repeated one.
    QCOMPARE(bar->calls.size(), 6);
    QCOMPARE(bar->calls[4].a, 2);
    QCOMPARE(bar->calls[4].b, 2);
    QCOMPARE(bar->calls[5].a, 2);

    // The base class emits signals an application can connect to instead.
    NavBarFixture g;
    CorvaneNavBar *plain = g.open(3);
    // The spies are made after the start-up selection, so they count only the two selections
    // below.
    QSignalSpy plainBefore(plain, &CorvaneNavBar::beforeChangeSelectedButton);
    QSignalSpy plainClicked(plain, &CorvaneNavBar::buttonClicked);
    plain->setSelectedButton(3);
    plain->setSelectedButton(3);
    QCOMPARE(plainBefore.size(), 2);
    QCOMPARE(plainBefore.last(), (QVariantList{3, 3}));
    QCOMPARE(plainClicked.size(), 2);
    QCOMPARE(plainClicked.last().at(0).toInt(), 3);
    QCOMPARE(plainClicked.last().at(1).toString(), QStringLiteral("Pane 3"));
}

// BeforeChangeSelectedButton arrives halfway: the number is already the new one, while the title
// and the page are still the old ones. A receiver that reads SelectedButton there does not get the
// old pane; the old number is in the arguments.
void tst_NavBar::beforeChangeSeesNewNumberAndOldScreen()
{
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(3, bar);
    bar->panes()->pane(3)->setPicture24(QStringLiteral("p3.png"));
    // Pane 3 is not the selected one, so this changes its caption and picture without a
    // notification; the list is cleared in any case before the selection under test.
    bar->UpdatePane(3, QStringLiteral("Third"), QString(), QStringLiteral("p3.png"));
    bar->calls.clear();
    bar->setSelectedButton(3);
    QCOMPARE(bar->calls.size(), 2);
    const auto &before = bar->calls[0];
    QCOMPARE(before.selectedNow, 3);
    QCOMPARE(before.titleNow, QStringLiteral("Pane 1"));
    QCOMPARE(before.activePageNow, 1);
    QCOMPARE(bar->calls[1].what, QStringLiteral("clicked:Third|p3.png"));
    QCOMPARE(bar->calls[1].titleNow, QStringLiteral("Third"));
    QCOMPARE(bar->calls[1].activePageNow, 3);
}

// A receiver may select another pane while a selection is still under way. The inner selection has
// to win, and the outer one must not go on to show its own pane when the receiver returns.
void tst_NavBar::nestedSelectionLeavesConsistentState()
{
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(4, bar);
    // Selecting pane 2 is redirected to pane 4 from inside the notification.
    bar->onBefore = [](RecordingBar *b, int, int newNumber) {
        // Only pane 2 is redirected, so the notification for pane 4 passes through the hook
        // without selecting again.
        if (newNumber == 2)
            b->setSelectedButton(4);
    };
    bar->setSelectedButton(2);
    QCOMPARE(bar->SelectedButton(), 4);
    QCOMPARE(bar->title()->Caption(), QStringLiteral("Pane 4"));
    QCOMPARE(NavBarParts::panelVertical(bar)->Caption(), QStringLiteral("Pane 4"));
    QCOMPARE(bar->panes()->ActivePage(), 4);
    QCOMPARE(large(bar, 4)->State(), 48);
    // Neither the pane that was passed over nor the one selected before may keep a selected
    // button; only pane 4 reads 48.
    QCOMPARE(large(bar, 2)->State(), 80);
    QCOMPARE(large(bar, 1)->State(), 80);
    // Had the outer selection gone on after the redirect, a click on pane 2 would be the last call
    // instead.
    QCOMPARE(bar->calls.last().what, QStringLiteral("clicked:Pane 4|"));

    // The same from inside ButtonClicked.
    bar->onBefore = nullptr;
    // ButtonClicked comes after the screen has changed, so here pane 1 has been shown in full
    // before pane 3 replaces it, and its button has to return to idle.
    bar->onClicked = [](RecordingBar *b, int number) {
        if (number == 1)
            b->setSelectedButton(3);
    };
    bar->setSelectedButton(1);
    QCOMPARE(bar->SelectedButton(), 3);
    QCOMPARE(bar->title()->Caption(), QStringLiteral("Pane 3"));
    QCOMPARE(bar->panes()->ActivePage(), 3);
    QCOMPARE(large(bar, 1)->State(), 80);
    QCOMPARE(large(bar, 3)->State(), 48);
}

// A row gives the panes at the start, the one selected, the new count, and what the selection and
// the visible rows should be afterwards.
void tst_NavBar::pageCountKeepsPanesAligned_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<int>("showedAfter");
    QTest::addColumn<int>("notifications"); // before + clicked pairs sent by the change
    QTest::newRow("up, selection repeated") << 3 << 2 << 5 << 2 << 5 << 1;
    // Five is the default maximum of rows, so the sixth pane goes to the strip and the splitter
    // stays where it is.
    QTest::newRow("5 to 6 with 5 shown: no move") << 5 << 1 << 6 << 1 << 5 << 1;
    // Pane 5 no longer exists, so the selection falls back to pane 1. The rows go from five to
    // three, which moves the splitter down by two row heights.
    QTest::newRow("down, selected pane removed") << 5 << 5 << 3 << 1 << 3 << 1;
    QTest::newRow("down, selection kept") << 5 << 2 << 4 << 2 << 4 << 1;
    QTest::newRow("down past max") << 7 << 6 << 6 << 6 << 5 << 1;
    // With no pane left there is nothing to fall back to: the number stays 2 and no notification
    // is sent, so the number alone does not prove that a pane exists.
    QTest::newRow("to zero: nothing sent") << 3 << 2 << 0 << 2 << 0 << 0;
}

void tst_NavBar::pageCountKeepsPanesAligned()
{
    QFETCH(int, initial);
    QFETCH(int, selected);
    QFETCH(int, count);
    QFETCH(int, selectedAfter);
    QFETCH(int, showedAfter);
    QFETCH(int, notifications);
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(initial, bar);
    bar->setSelectedButton(selected);
    const int splitterTop = NavBarParts::splitter(bar)->Top();
    const int showedBefore = bar->ShowedButtons();
    // Drops the calls of the start-up and of the first selection, so that only those of the
    // PageCount change are counted.
    bar->calls.clear();
    bar->panes()->setPageCount(count);
    QCOMPARE(bar->SelectedButton(), selectedAfter);
    QCOMPARE(bar->ShowedButtons(), showedAfter);
    QCOMPARE(bar->calls.size(), 2 * notifications);
    // The strip below is fixed, so each row gained lifts the splitter by one row height. From 3 to
    // 5 panes it rises by two rows; from 5 to 3 the difference is negative and it goes down by
    // two.
    QCOMPARE(NavBarParts::splitter(bar)->Top(), splitterTop - (showedAfter - showedBefore) * CorvaneNavBar::RowHeight);
    QCOMPARE(bar->panel()->height(), showedAfter * CorvaneNavBar::RowHeight);
    verifyAlignment(bar);
}

void tst_NavBar::panesAddedToEmptyBarSelectNothing()
{
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(0, bar);
    bar->panes()->setPageCount(3);
    // Only the start-up makes a selection of its own accord. Panes that arrive afterwards get
    // their buttons and rows, but the number stays 0 until someone picks one.
    QCOMPARE(bar->SelectedButton(), 0);
    QVERIFY(bar->calls.isEmpty());
    QCOMPARE(bar->ShowedButtons(), 3);
    verifyAlignment(bar);
    large(bar, 2)->ChangeSelectedButton();
    QCOMPARE(bar->SelectedButton(), 2);
}

// Gives the panes' captions in order, with "?" where the large button shows something else, so one
// comparison of lists checks the panes and their buttons together.
static QStringList captionsOf(CorvaneNavBar *bar)
{
    QStringList captions;
    for (int n = 1; n <= bar->paneCount(); ++n) {
        const QString caption = bar->panes()->pane(n)->Caption();
        captions << (large(bar, n)->lblCaption()->text() == caption ? caption : QStringLiteral("?"));
    }
    return captions;
}

// Made without a parent: the pane that takes the widget becomes its parent, and from then on its
// owner.
static QWidget *titled(const QString &title)
{
    auto *w = new QWidget;
    w->setWindowTitle(title);
    return w;
}

// Pages handed over as widgets (what a .ui file does): each becomes the content of a pane, and a
// selection set before its pane exists is made when the pane arrives.
void tst_NavBar::pagesAsWidgets_data()
{
    QTest::addColumn<bool>("initialisedFirst");
    QTest::newRow("pages before the start-up") << false;
    QTest::newRow("pages after the start-up") << true;
}

void tst_NavBar::pagesAsWidgets()
{
    QFETCH(bool, initialisedFirst);
    NavBarFixture f;
    auto *bar = new RecordingBar;
    QWidget *alpha = titled(QStringLiteral("Alpha"));
    QWidget *beta = titled(QStringLiteral("Beta"));
    // A dynamic property on the page, which is how a .ui file can give a plain widget a picture;
    // the pane takes it over along with the title.
    beta->setProperty("Picture16", QStringLiteral("beta16.png"));
    if (initialisedFirst)
        f.open(0, bar);
    // Pane 2 does not exist yet, so this number has to wait. A .ui file may set its properties in
    // such an order.
    bar->setSelectedButton(2);
    bar->addPage(alpha);
    if (initialisedFirst)
        QCOMPARE(bar->SelectedButton(), 0); // pane 2 is not there yet
    bar->addPage(beta);
    // Declared after the fixture, so it is destroyed before it, and the bar goes with the form as
    // its child.
    std::unique_ptr<ThemedForm> form;
    if (!initialisedFirst) { // the fixture would declare its own panes
        form = std::make_unique<ThemedForm>();
        bar->setParent(form.get());
        form->Show();
    }
    QCOMPARE(bar->SelectedButton(), 2);
    QCOMPARE(bar->title()->Caption(), QStringLiteral("Beta"));
    QCOMPARE(captionsOf(bar), QStringList({"Alpha", "Beta"}));
    QCOMPARE(bar->panes()->pane(2)->Picture16(), QStringLiteral("beta16.png"));
    // pageWidget counts from 0 and pane from 1, so page 0 is the content of pane 1.
    QCOMPARE(bar->pageWidget(0), alpha);
    QCOMPARE(alpha->parentWidget(), bar->panes()->pane(1));
    // The page fills its pane completely, and has to do so again after each change of the pane's
    // size.
    QCOMPARE(beta->geometry(), bar->panes()->pane(2)->rect());
    QVERIFY(beta->isVisibleTo(bar));
    QVERIFY(!alpha->isVisibleTo(bar));

    // The content keeps describing its pane.
    beta->setWindowTitle(QStringLiteral("Gamma"));
    // The title of the page is followed after it has been added, too: the pane, its button and,
    // because the pane is selected, the bar's title all change without a call to UpdatePane.
    QCOMPARE(captionsOf(bar), QStringList({"Alpha", "Gamma"}));
    QCOMPARE(bar->title()->Caption(), QStringLiteral("Gamma"));
    bar->resize(bar->width() + 30, bar->height());
    QCOMPARE(beta->geometry(), bar->panes()->pane(2)->rect());
    // Without a title, the object name (Designer names the pages it inserts).
    beta->setWindowTitle(QString());
    // The name is set after the title was emptied, so the bar has to react to a change of the name
    // as well as to one of the title.
    beta->setObjectName(QStringLiteral("page_3"));
    QCOMPARE(captionsOf(bar), QStringList({"Alpha", "page_3"}));

    // A selection of a pane that is there is made at once and forgets the waiting one.
    bar->setSelectedButton(5);
    // Pane 1 exists, so this selection is made and cancels the waiting 5. Three more pages bring
    // the count to five; had the 5 been kept, the last of them would have become selected.
    bar->setSelectedButton(1);
    bar->addPage(titled(QStringLiteral("Delta")));
    bar->addPage(titled(QStringLiteral("Epsilon")));
    bar->addPage(titled(QStringLiteral("Zeta")));
    QCOMPARE(bar->SelectedButton(), 1);
}

void tst_NavBar::insertAndTakePages()
{
    NavBarFixture f;
    auto *bar = f.open(0);
    QWidget *a = titled(QStringLiteral("A"));
    QWidget *d = titled(QStringLiteral("D"));
    for (QWidget *w : {a, titled(QStringLiteral("B")), titled(QStringLiteral("C"))})
        bar->addPage(w);
    bar->setSelectedButton(1);
    // The index counts from 0, so D becomes pane 2 and the contents of the old panes 2 and 3 move
    // up by one, with captions and buttons following them.
    bar->insertPage(1, d);
    QCOMPARE(captionsOf(bar), QStringList({"A", "D", "B", "C"}));
    QCOMPARE(bar->pageWidget(1), d);
    QCOMPARE(d->parentWidget(), bar->panes()->pane(2));
    QCOMPARE(bar->title()->Caption(), QStringLiteral("A"));
    verifyAlignment(bar);

    // The page comes back without a parent and belongs to the caller, hence the unique_ptr.
    std::unique_ptr<QWidget> taken(bar->takePage(0));
    QCOMPARE(taken.get(), a);
    QVERIFY(!a->parentWidget());
    QCOMPARE(captionsOf(bar), QStringList({"D", "B", "C"}));
    // The selection stays at number 1, which now means D: the title has to change although the
    // number has not.
    QCOMPARE(bar->SelectedButton(), 1);
    QCOMPARE(bar->title()->Caption(), QStringLiteral("D"));
    // With three pages left the valid indexes are 0 to 2, so 3 gives null.
    QVERIFY(!bar->takePage(3));
    verifyAlignment(bar);

    // A pane made through PageCount has no content to move: the new page goes at the end.
    NavBarFixture g;
    auto *plain = g.open(2);
    // Has to be announced before the call that prints it, and the test fails if the warning does
    // not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("pane 1 has no content to move"));
    plain->insertPage(0, titled(QStringLiteral("Late")));
    QCOMPARE(captionsOf(plain), QStringList({"Pane 1", "Pane 2", "Late"}));
}

void tst_NavBar::updatePane()
{
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(3, bar);
    bar->calls.clear();
    bar->UpdatePane(2, QStringLiteral("Mail"), QStringLiteral("m16.png"), QStringLiteral("m24.png"));
    QVERIFY(bar->calls.isEmpty()); // not the selected pane
    QCOMPARE(large(bar, 2)->lblCaption()->text(), QStringLiteral("Mail"));
    // The large button takes the 24 picture and the small one the 16 picture. The order of
    // UpdatePane's arguments is the 16 first.
    QCOMPARE(large(bar, 2)->imgPicture()->Picture(), QStringLiteral("m24.png"));
    QCOMPARE(small(bar, 2)->imgPicture()->toolTip(), QStringLiteral("Mail"));
    // The tip is kept on the picture and on shpTransparent alike, so both have to be changed
    // together.
    QCOMPARE(small(bar, 2)->shpTransparent()->toolTip(), QStringLiteral("Mail"));
    QCOMPARE(small(bar, 2)->imgPicture()->Picture(), QStringLiteral("m16.png"));
    QCOMPARE(bar->panes()->pane(2)->Caption(), QStringLiteral("Mail"));

    // Pane 1 is selected, so its selection is repeated with the new values: one
    // BeforeChangeSelectedButton and one ButtonClicked, and the title follows.
    bar->UpdatePane(1, QStringLiteral("Tasks"), QString(), QString());
    QCOMPARE(bar->calls.size(), 2);
    QCOMPARE(bar->title()->Caption(), QStringLiteral("Tasks"));
    QCOMPARE(NavBarParts::panelVertical(bar)->Caption(), QStringLiteral("Tasks"));
}

// The drag on the worked example: upper neighbour at 30 with minimum 267, lower neighbour ending
// at 400, splitter 8 high, steps of 32.
void tst_NavBar::splitterWorkedExample_data()
{
    QTest::addColumn<int>("pointer");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("lowerHeight");
    QTest::addColumn<int>("upperHeight");
    // The upper minimum stops the drag far below the pointer, leaving three rows of 32: 400 - 8 -
    // 96 = 296. The upper neighbour then has 296 - 30 = 266, one less than its minimum of 267,
    // because the lower height is kept to whole rows.
    QTest::newRow("100") << 100 << 296 << 96 << 266;
    // Below the pointer 400 - 350 - 8 = 42 would remain, one row and 10 over. The lower neighbour
    // gets the one row and the splitter comes to rest at 360, under the pointer.
    QTest::newRow("350") << 350 << 360 << 32 << 330;
    // Less than the splitter's own height is left below the pointer, so the lower neighbour
    // shrinks to nothing and the splitter stops at 400 - 8 = 392, not beyond the end.
    QTest::newRow("395") << 395 << 392 << 0 << 362;
}

void tst_NavBar::splitterWorkedExample()
{
    QFETCH(int, pointer);
    QFETCH(int, top);
    QFETCH(int, lowerHeight);
    QFETCH(int, upperHeight);
    MessageBox::setHandler([](QWidget *, const QString &, const QString &) { QFAIL("unexpected message box"); });
    QWidget container;
    container.resize(200, 400);
    auto *above = new QWidget(&container);
    above->setObjectName(QStringLiteral("Above"));
    above->setGeometry(0, 30, 200, 170);
    auto *splitter = new SplitterHorizontal(&container);
    splitter->setGeometry(0, 200, 200, 8);
    auto *below = new QWidget(&container);
    below->setObjectName(QStringLiteral("Below"));
    below->setGeometry(0, 208, 200, 192);
    // A neighbour can be given by object name or, as in the next line, as the object itself. Both
    // are set before initialise, which is where an unusable neighbour is reported.
    splitter->setObjectAbove(QStringLiteral("Above"));
    splitter->setObjectBelow(QVariant::fromValue<QObject *>(below));
    NavBarFixture f; // a theme manager for the splitter's theme
    QVERIFY(initialise(&container));
    splitter->setObjectAboveMinSize(267);
    QSignalSpy moved(splitter, &SplitterHorizontal::splitterMoved);
    container.show();
    // The pointer in the table is in the container's coordinates, while the event needs the
    // splitter's. With the splitter at 200, a pointer at 100 becomes -100.
    sendMove(splitter, splitter->mapFromParent(QPoint(10, pointer)), Qt::LeftButton);
    QCOMPARE(splitter->Top(), top);
    QCOMPARE(below->y(), top + 8);
    QCOMPARE(below->height(), lowerHeight);
    // The lower neighbour's bottom edge is the fixed point of the drag; only its top and height
    // change.
    QCOMPARE(below->y() + below->height(), 400);
    QCOMPARE(above->height(), upperHeight);
    // One move event gives one notification, however many rows the splitter passes.
    QCOMPARE(moved.size(), 1);
}

void tst_NavBar::splitterDragLimitsOnBar()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    SplitterHorizontal *s = NavBarParts::splitter(bar);
    const int m = 3;
    // The pane area may shrink until all three rows show and no further. Taking the splitter's
    // height less 1 makes the limit one pixel stricter than the whole rows need, as in the worked
    // example: 400 - 96 - 7 - 30 = 267, where the rows leave 266.
    QCOMPARE(s->ObjectAboveMinSize(),
             bar->overflowPanel()->y() - m * 32 - (s->height() - 1) - bar->panes()->y());
    // Positions beyond both ends, on and between row edges. After each one the panel has whole
    // rows, and pane area, splitter and panel touch without gap or overlap.
    for (int y : {-500, 0, 40, 130, 171, 250, 333, 399, 1000}) {
        s->dragTo(y);
        QVERIFY2(bar->panel()->height() % 32 == 0, qPrintable(QString::number(y)));
        QCOMPARE(bar->ShowedButtons(), bar->panel()->height() / 32);
        QCOMPARE(s->Top() + s->height(), bar->panel()->y());
        QCOMPARE(bar->panes()->y() + bar->panes()->height(), s->Top());
    }
    // Far above the bar the drag stops at the number of panes; far below it stops at no rows, and
    // then all the panes are in the strip.
    s->dragTo(-500);
    QCOMPARE(bar->ShowedButtons(), 3);
    s->dragTo(5000);
    QCOMPARE(bar->ShowedButtons(), 0);
    QCOMPARE(visibleSmallButtons(bar), (QList<int>{1, 2, 3}));
}

void tst_NavBar::splitterOnlyLeftButtonDrags_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << false;
    QTest::newRow("none") << int(Qt::NoButton) << false;
    // The held buttons have to be the left one and nothing else: left together with right does not
    // drag.
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << false;
}

void tst_NavBar::splitterOnlyLeftButtonDrags()
{
    QFETCH(int, buttons);
    QFETCH(bool, moves);
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    SplitterHorizontal *s = NavBarParts::splitter(bar);
    const int top = s->Top();
    // Over the gripper image: its input goes to the splitter.
    QWidget *target = s->childAt(s->imgGripper()->geometry().center());
    // childAt gives null when no child takes the mouse at that point, and then the splitter itself
    // is the target.
    if (!target)
        target = s;
    const QPoint at = target->mapFrom(bar, QPoint(20, bar->overflowPanel()->y() - 5));
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::MouseButtons(buttons),
                      Qt::NoModifier);
    QApplication::sendEvent(s, &press);
    // The move goes to just above the strip, where no row has room, so a drag that is accepted
    // changes the splitter's position by all the rows in view.
    sendMove(s, s->mapFrom(bar, QPoint(20, bar->overflowPanel()->y() - 5)), Qt::MouseButtons(buttons));
    QCOMPARE(s->Top() != top, moves);
}

// A splitter that cannot find both neighbours during initialise reports it in a message box and
// deletes itself, so code that keeps a pointer to one has to watch for that.
void tst_NavBar::splitterWithoutNeighboursIsNotCreated()
{
    NavBarFixture f;
    QStringList shown;
    MessageBox::setHandler([&](QWidget *, const QString &text, const QString &title) { shown << title << text; });
    QWidget container;
    auto *lonely = new SplitterHorizontal(&container);
    lonely->setObjectAbove(QStringLiteral("NoSuchChild"));
    lonely->setObjectBelow(QVariant::fromValue<QObject *>(&container));
    // The guard turns null when the splitter is deleted, while the plain pointer would keep its
    // old address. The container drops the deleted child by itself.
    QPointer<SplitterHorizontal> guard(lonely);
    initialise(&container);
    QVERIFY(!guard);
    QCOMPARE(shown, (QStringList{QStringLiteral("Error"),
                                 QStringLiteral("You must specify Object Above and ObjectBelow properties correctly.")}));
}

void tst_NavBar::showMoreAndLessHaveNoLimits()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    const int top = NavBarParts::splitter(bar)->Top();
    // ShowMore and ShowLess leave the limits to their callers: a drag stops at the number of
    // panes, and the menu disables its entry when nothing more can be shown.
    bar->ShowMore();
    QCOMPARE(NavBarParts::splitter(bar)->Top(), top - 32);
    QCOMPARE(bar->ShowedButtons(), 4); // more than there are panes
    bar->ShowLess();
    QCOMPARE(NavBarParts::splitter(bar)->Top(), top);
    QCOMPARE(bar->ShowedButtons(), 3);
}

void tst_NavBar::overflowStrip_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("panes");
    QTest::addColumn<int>("showed");
    QTest::addColumn<QList<int>>("visible");
    // The strip is the bar's width less its border; the menu button is 28 wide at its right end.
    QTest::newRow("6 panes, 2 shown, room for 3") << 120 << 6 << 2 << QList<int>{3, 4, 5};
    // 120 less a border of 1 on each side is 118, and 118 - 28 for the menu button leaves 90:
    // three buttons of 28 take 84, and a fourth does not fit.
    QTest::newRow("none shown starts at pane 1") << 120 << 6 << 0 << QList<int>{1, 2, 3};
    // 220 - 2 - 28 = 190 has room for six, but only the three panes without a row are shown in the
    // strip.
    QTest::newRow("fewer panes than room") << 220 << 4 << 1 << QList<int>{2, 3, 4};
    QTest::newRow("all in view") << 220 << 3 << 3 << QList<int>{};
    // 50 - 2 - 28 = 20 is less than one button, so the menu button stands alone and the panes can
    // be reached through its menu.
    QTest::newRow("too narrow for one") << 50 << 4 << 0 << QList<int>{};
}

void tst_NavBar::overflowStrip()
{
    QFETCH(int, barWidth);
    QFETCH(int, panes);
    QFETCH(int, showed);
    QFETCH(QList<int>, visible);
    NavBarFixture f;
    auto *bar = new ThemedCorvaneNavBar;
    bar->setMaxShowedButtons(6);
    bar->resize(barWidth, 480);
    f.open(panes, bar);
    setShowed(bar, showed);
    QCOMPARE(bar->ShowedButtons(), showed);
    QCOMPARE(visibleSmallButtons(bar), visible);
    // Side by side, the last touching the menu button; tops never change.
    int x = NavBarParts::overflowPanel(bar)->MenuButton()->x();
    // Goes from the last small button to the first, stepping 28 to the left of the menu button
    // each time. In a bar 120 wide the menu button is at 90 and the others at 62, 34 and 6. The
    // size is made an int first, so that an empty list starts at -1 and the loop does not run.
    for (int i = int(visible.size()) - 1; i >= 0; --i) {
        x -= 28;
        QCOMPARE(small(bar, visible[i])->x(), x);
        QCOMPARE(small(bar, visible[i])->y(), 0);
    }
    // The selected pane's small button shows the selected state when it is out of the panel.
    if (!visible.isEmpty()) {
        bar->setSelectedButton(visible.first());
        QCOMPARE(small(bar, visible.first())->State(), 48);
        Pointer::enter(small(bar, visible.first())->shpTransparent());
        // Hovering a selected button gives 40 instead of 48, so a test that points at a button has
        // to expect the other number.
        QCOMPARE(small(bar, visible.first())->State(), 40);
    }
}

void tst_NavBar::menuContents()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    bar->UpdatePane(3, QStringLiteral("Help"), QStringLiteral("help16.png"), QString());
    bar->setSelectedButton(2);
    OverflowPanelButton *menuButton = NavBarParts::overflowPanel(bar)->MenuButton();

    // createMenu hands over a new menu each time and the caller has to delete it.
    std::unique_ptr<QMenu> menu(menuButton->createMenu());
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    // Three fixed entries, which are two commands and a separator, and then one for each pane:
    // pane n stands at index n + 2.
    QCOMPARE(actions.size(), 6);
    QCOMPARE(actions[0]->text(), QStringLiteral("Show more"));
    QVERIFY(!actions[0]->isEnabled()); // 3 of 3 in view
    QCOMPARE(actions[1]->text(), QStringLiteral("Show less"));
    QVERIFY(actions[1]->isEnabled());
    QVERIFY(actions[2]->isSeparator());
    QCOMPARE(actions[3]->text(), QStringLiteral("Pane 1"));
    QCOMPARE(actions[5]->text(), QStringLiteral("Help"));
    // The bold entry is the selected pane: pane 2 at index 4.
    QVERIFY(actions[4]->font().bold());
    QVERIFY(!actions[3]->font().bold());

    // States are evaluated when the menu is made.
    bar->setMnuShowLessText(QStringLiteral("Fewer"));
    setShowed(bar, 0);
    // A menu already made does not follow later changes, so the new text and the new states need a
    // new menu.
    menu.reset(menuButton->createMenu());
    QVERIFY(menu->actions()[0]->isEnabled());
    QCOMPARE(menu->actions()[1]->text(), QStringLiteral("Fewer"));
    QVERIFY(!menu->actions()[1]->isEnabled());

    // Choosing entries runs their actions; the selected pane's entry selects it again.
    QSignalSpy clicked(bar, &CorvaneNavBar::buttonClicked);
    menu->actions()[0]->trigger();
    QCOMPARE(bar->ShowedButtons(), 1);
    // This is still the menu made with no rows in view, and index 4 is pane 2, already selected.
    // The click is reported all the same.
    menu->actions()[4]->trigger();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(bar->SelectedButton(), 2);
    menu->actions()[5]->trigger();
    QCOMPARE(bar->SelectedButton(), 3);

    // With 7 panes and 5 in view (the maximum), "Show more" is disabled too.
    NavBarFixture g;
    CorvaneNavBar *seven = g.open(7);
    QCOMPARE(seven->ShowedButtons(), 5);
    menu.reset(NavBarParts::overflowPanel(seven)->MenuButton()->createMenu());
    // "Show more" needs both a pane without a row and fewer rows than the maximum. Here two panes
    // are without a row, and the maximum alone disables it.
    QVERIFY(!menu->actions()[0]->isEnabled());
    QCOMPARE(menu->actions().size(), 10);
}

void tst_NavBar::menuWithoutPanesOpensNothing()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(0);
    // Null means no menu at all, not one with only the two commands, so a caller has to check the
    // result before using it.
    QVERIFY(!NavBarParts::overflowPanel(bar)->MenuButton()->createMenu());
    NavBarParts::overflowPanel(bar)->MenuButton()->ChangeSelectedButton(); // returns at once
}

void tst_NavBar::fourStatePictures()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    PanelButton *two = large(bar, 2);
    // The states are numbers: 80 is idle, 72 hovered, 48 selected and 40 both. Hovering takes off
    // 8 and being selected 32, and each state has its own picture.
    QCOMPARE(two->State(), 80);
    QVERIFY(two->Transparent());
    Pointer::enter(two->shpTransparent());
    QCOMPARE(two->State(), 72);
    QVERIFY2(!two->Transparent(), qPrintable(two->ImgFocusedNotSelected()));
    QCOMPARE(two->Picture(), NavBarFixture::picture("PanelButton.FocusedNotSelected.Picture"));
    // Hovering changes the picture but not the caption's colour, which depends only on whether the
    // button is selected.
    QCOMPARE(two->lblCaption()->palette().color(QPalette::WindowText).rgb(),
             toQColor(themeColour(kPanelButtonNotSelectedFontColor)).rgb());
    // A click selects; the repaint shows not hovered although the pointer is still there.
    QTest::mouseClick(two->shpTransparent(), Qt::LeftButton);
    QCOMPARE(bar->SelectedButton(), 2);
    QCOMPARE(two->State(), 48);
    QCOMPARE(two->Picture(), NavBarFixture::picture("PanelButton.NotFocusedSelected.Picture"));
    QCOMPARE(two->lblCaption()->palette().color(QPalette::WindowText).rgb(),
             toQColor(themeColour(kPanelButtonSelectedFontColor)).rgb());
    // After the click the button counts as not hovered, so the pointer has to leave and come back
    // before the hovered picture of the selected state appears.
    Pointer::leave(two->shpTransparent());
    Pointer::enter(two->shpTransparent());
    QCOMPARE(two->State(), 40);
    QCOMPARE(two->Picture(), NavBarFixture::picture("PanelButton.FocusedSelected.Picture"));
    // The old selection is idle and transparent again.
    QCOMPARE(large(bar, 1)->State(), 80);
    QVERIFY(large(bar, 1)->Transparent());
    // The menu button is never selected.
    OverflowPanelButton *menu = NavBarParts::overflowPanel(bar)->MenuButton();
    Pointer::enter(menu->shpTransparent());
    QCOMPARE(menu->State(), 72);
    Pointer::leave(menu->shpTransparent());
    QCOMPARE(menu->State(), 80);
    QVERIFY(menu->Transparent());
}

void tst_NavBar::themeChangeRepaintsNotHovered()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    bar->setSelectedButton(2);
    // Three buttons are hovered at once, which a real pointer cannot do, so that one theme change
    // covers a selected button, an idle one and the shrink button.
    Pointer::enter(large(bar, 2)->shpTransparent());
    Pointer::enter(large(bar, 3)->shpTransparent());
    Pointer::enter(bar->shrinkButton());
    QCOMPARE(large(bar, 2)->State(), 40);
    ThemesManager::current()->setThemeNumber(2);
    // The change drops the hover but keeps the selection: 40 becomes 48 for pane 2, and 72 becomes
    // 80 for pane 3.
    QCOMPARE(large(bar, 2)->State(), 48);
    QCOMPARE(large(bar, 3)->State(), 80);
    QCOMPARE(NavBarParts::shrinkButton(bar)->State(), 80);
    // Makes sure the expected names come from the second theme; otherwise the comparisons below
    // could pass with the pictures of the old one.
    QVERIFY(NavBarFixture::picture("PanelButton.NotFocusedSelected.Picture").contains(QStringLiteral("Beta_")));
    QCOMPARE(large(bar, 2)->Picture(), NavBarFixture::picture("PanelButton.NotFocusedSelected.Picture"));
    QCOMPARE(bar->panel()->Picture(), NavBarFixture::picture("Panel.Background.Picture"));
    QCOMPARE(NavBarParts::overflowPanel(bar)->MenuButton()->imgPicture()->Picture(),
             NavBarFixture::picture("OverflowPanel.MenuButton.Picture"));
    QCOMPARE(NavBarParts::splitter(bar)->imgGripper()->Picture(), NavBarFixture::picture("Splitter.Gripper.Picture"));
    QCOMPARE(bar->title()->imgBackground()->Picture(), NavBarFixture::picture("Title.Background.Picture"));
    QCOMPARE(bar->BorderColor(), themeColour(kCorvaneNavBarBorderColor));
    QCOMPARE(bar->panelVertical()->BackColor(), themeColour(kPanelVerticalNotFocusedBackColor));
}

void tst_NavBar::shrinkAndExpand()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(0);
    Q_UNUSED(bar);
    auto *b = new ThemedCorvaneNavBar;
    b->resize(200, 480);
    NavBarFixture g;
    g.open(4, b);
    Anchoring::set(b, AnchorTop | AnchorLeft);
    // Controls on the panes, one hidden by the application, one inside a nested container.
    auto *deep = new Container(b->panes()->pane(2));
    // Sits two levels down on a pane that is not the active one, so shrinking and expanding have
    // to reach nested controls on every pane.
    auto *inner = new QLabel(QStringLiteral("inner"), deep);
    auto *hidden = new QLabel(QStringLiteral("hidden"), b->panes()->pane(1));
    hidden->hide();
    QSignalSpy mode(b, &CorvaneNavBar::viewModeChanged);

    b->ChangeViewMode();
    QVERIFY(b->isShrunk());
    QCOMPARE(b->width(), 33);
    // The width and the anchoring from before are kept in the shrink button, and expanding
    // restores the bar from them.
    QCOMPARE(NavBarParts::shrinkButton(b)->OldWidth(), 200);
    QCOMPARE(NavBarParts::shrinkButton(b)->OldAnchor(), int(AnchorTop | AnchorLeft));
    // A shrunk bar is anchored to the bottom as well, whatever it was before, so it keeps the full
    // height of its form.
    QCOMPARE(Anchoring::edges(b), int(AnchorTop | AnchorLeft | AnchorBottom));
    QVERIFY(!b->panes()->isVisibleTo(b));
    QVERIFY(inner->isHidden());
    QVERIFY(b->panelVertical()->isVisibleTo(b));
    QCOMPARE(b->panelVertical()->height(), b->panes()->height() - 1);
    QCOMPARE(NavBarParts::panelVertical(b)->lblCaption()->height(), NavBarParts::panelVertical(b)->height() - 6);
    // The shrink button reads as selected while the bar is shrunk and as idle once it is expanded.
    QCOMPARE(NavBarParts::shrinkButton(b)->State(), 48);
    QCOMPARE(mode.size(), 1);
    QCOMPARE(mode.last().at(0).toBool(), true);
    // No room for small buttons in the strip: the menu alone.
    QCOMPARE(visibleSmallButtons(b), QList<int>{});
    // Selection still works and sets the vertical caption.
    large(b, 3)->ChangeSelectedButton();
    QCOMPARE(NavBarParts::panelVertical(b)->Caption(), QStringLiteral("Pane 3"));
    // Selecting a pane changes the vertical caption but must not bring the pane area back; the
    // choice shows once the bar is expanded.
    QVERIFY(!b->panes()->isVisibleTo(b));
    Pointer::enter(b->panelVertical());
    QCOMPARE(NavBarParts::panelVertical(b)->BackColor(), NavBarParts::panelVertical(b)->FocusedBackcolor());
    Pointer::leave(b->panelVertical());
    QCOMPARE(NavBarParts::panelVertical(b)->BackColor(), NavBarParts::panelVertical(b)->NotFocusedBackcolor());

    b->ChangeViewMode();
    QVERIFY(!b->isShrunk());
    QCOMPARE(b->width(), 200);
    QCOMPARE(Anchoring::edges(b), int(AnchorTop | AnchorLeft));
    QVERIFY(b->panes()->isVisibleTo(b));
    QVERIFY(!inner->isHidden());
    QVERIFY(!hidden->isHidden()); // expanding shows every control on every pane
    QCOMPARE(b->panes()->ActivePage(), 3);
    QCOMPARE(NavBarParts::shrinkButton(b)->State(), 80);
    QCOMPARE(mode.last().at(0).toBool(), false);
    QCOMPARE(b->title()->width(), 198);
}

void tst_NavBar::shrinkWithoutShrinkButton()
{
    NavBarFixture f;
    auto *bar = new ThemedCorvaneNavBar;
    bar->setDisplayShrinkButton(false);
    f.open(2, bar);
    QVERIFY(!bar->shrinkButton()->isVisibleTo(bar));
    // The button is only hidden, not missing, so the width it remembers is still there and the
    // second call restores the 220.
    bar->ChangeViewMode();
    QCOMPARE(bar->width(), 33);
    bar->ChangeViewMode();
    QCOMPARE(bar->width(), 220);
}

void tst_NavBar::formMinimumSizeAndTallerForm()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    // The form cannot be made smaller than the bar plus 4 pixels each way.
    QCOMPARE(f.form()->minimumSize(), bar->size() + QSize(4, 4));
    // A taller bar (anchored to its form's top and bottom): splitter and panel move down with the
    // bottom edge, the pane area grows, the count of rows stays.
    Anchoring::set(bar, AnchorTop | AnchorLeft | AnchorBottom);
    const int splitterTop = NavBarParts::splitter(bar)->Top();
    const int panesHeight = bar->panes()->height();
    const int stripTop = bar->overflowPanel()->y();
    f.form()->resize(f.form()->width(), f.form()->height() + 100);
    // The growth is measured from the opening height of 480 instead of taken as 100, so the checks
    // below use what the anchoring really added.
    const int grown = bar->height() - 480;
    QVERIFY(grown > 0);
    QCOMPARE(bar->overflowPanel()->y(), stripTop + grown);
    QCOMPARE(NavBarParts::splitter(bar)->Top(), splitterTop + grown);
    QCOMPARE(bar->panes()->height(), panesHeight + grown);
    QCOMPARE(NavBarParts::panel(bar)->y(), NavBarParts::splitter(bar)->Top() + NavBarParts::splitter(bar)->height());
    QCOMPARE(bar->panel()->y() + bar->panel()->height(), bar->overflowPanel()->y());
    QCOMPARE(bar->ShowedButtons(), 3);
    QCOMPARE(bar->panelVertical()->height(), bar->panes()->height() - 1);
}

void tst_NavBar::sizedBeforeStartUp_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wider") << QSize(270, 440);
    QTest::newRow("narrower and taller") << QSize(200, 560);
}

void tst_NavBar::sizedBeforeStartUp()
{
    // A bar given its size before it starts up (setFixedWidth, resize) while hidden: the
    // start-up's splitter move must not leave the pane area at the constructed width.
    QFETCH(QSize, size);
    NavBarFixture f;
    auto *bar = new ThemedCorvaneNavBar;
    bar->resize(size);
    f.open(3, bar, size + QSize(20, 20));
    QCOMPARE(bar->size(), size);
    // The border takes one pixel on each side: a bar 270 wide has 268 inside, and every full-width
    // child has to match it.
    const int inner = size.width() - 2;
    QCOMPARE(bar->panes()->width(), inner);
    QCOMPARE(bar->panes()->pane(1)->width(), inner);
    QCOMPARE(bar->title()->width(), inner);
    QCOMPARE(bar->splitter()->width(), inner);
    QCOMPARE(bar->panel()->width(), inner);
    QCOMPARE(bar->overflowPanel()->width(), inner);
    // The strip ends one pixel above the bar's bottom edge, which is the border's row.
    QCOMPARE(bar->overflowPanel()->y() + bar->overflowPanel()->height() + 1, size.height());
    // And it keeps following its size afterwards.
    bar->resize(size.width() + 30, size.height());
    QCOMPARE(bar->panes()->width(), inner + 30);
}

void tst_NavBar::toolbarWindowGrowsAtStartUp()
{
    NavBarFixture f;

    auto *dock = new QDockWidget(QStringLiteral("Toolbar1"));
    auto *bar = new RecordingBar;
    bar->setParent(dock);
    dock->setWidget(bar);
    // The panes are declared before the dock is initialised, so the rows are made during the
    // start-up, when the dock has not yet given the bar its final size.
    bar->panes()->setPageCount(6);
    HostWindow::instance()->show();
    initialise(dock);
    HostWindow::instance()->openToolbar(dock, Qt::LeftDockWidgetArea);
    QCOMPARE(bar->ShowedButtons(), 5);
    QCOMPARE(bar->SelectedButton(), 1);
    QCOMPARE(bar->minimumSize(), QSize(0, 0)); // no minimum size in a toolbar window
    verifyAlignment(bar);
    // The dock lays the bar out: the column keeps meeting the splitter at every height.
    for (int h : {700, 900, 560}) {
        HostWindow::instance()->resize(800, h);
        // The dock's layout works through posted events, so the first check waits for the bar to
        // be settled and the others can then compare at once.
        QTRY_COMPARE(bar->overflowPanel()->y() + bar->overflowPanel()->height() + 1, bar->height());
        QCOMPARE(bar->panes()->y() + bar->panes()->height(), NavBarParts::splitter(bar)->Top());
        QCOMPARE(bar->panel()->y() + bar->panel()->height(), bar->overflowPanel()->y());
        QCOMPARE(bar->panelVertical()->height(), bar->panes()->height() - 1);
        QCOMPARE(bar->ShowedButtons(), 5);
    }
    // Later panes make room for themselves at once, as on a form.
    bar->panes()->setPageCount(2);
    QCOMPARE(bar->ShowedButtons(), 2);
    bar->panes()->setPageCount(3);
    QCOMPARE(bar->ShowedButtons(), 3);
    verifyAlignment(bar);
    // The fixture did not open this bar, so the test itself deletes the dock, and the bar goes
    // with it as its child.
    delete dock;
}

void tst_NavBar::clickThatRemovesItsOwnPaneIsSafe()
{
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(4, bar);
    setShowed(bar, 1);
    // The receiver removes the pane whose button is being clicked, so that button disappears while
    // its own mouse event is still being handled. The follow-up selection of pane 1 passes through
    // the hook without effect.
    bar->onClicked = [](RecordingBar *b, int number) {
        if (number == 4)
            b->panes()->setPageCount(1);
    };
    QPointer<OverflowPanelButton> four = small(bar, 4);
    QVERIFY(four && four->isVisible());
    QTest::mouseClick(four->shpTransparent(), Qt::LeftButton);
    QCOMPARE(bar->panes()->PageCount(), 1);
    QCOMPARE(bar->SelectedButton(), 1);
    // The button may live on until a deferred deletion runs, so the check waits for it to go.
    QTRY_VERIFY(!four);
    verifyAlignment(bar);
}

// Whatever a notification's receiver deletes (the bar, its form or the selected pane), the work
// that sent the notification stops or goes on without touching what is gone; a deleted pane
// leaves the bar consistent. The receivers connect to the signals, after the bar's own reactions.
// Run under AddressSanitizer to see the uses after free it guards.
void tst_NavBar::notificationReceiverDeletes_data()
{
    QTest::addColumn<QString>("notification");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("victim");
    // Each of these ways ends in a selection and so sends both selection notifications; the table
    // below gives them to each of the two.
    const QStringList selection{QStringLiteral("mouse click"), QStringLiteral("large button"),
                                QStringLiteral("small button"),  QStringLiteral("menu"),
                                QStringLiteral("UpdatePane"),    QStringLiteral("PageCount up"),
                                QStringLiteral("PageCount down")};
    const QList<QPair<QString, QStringList>> table{
        {QStringLiteral("BeforeChangeSelectedButton"), selection},
        {QStringLiteral("ButtonClicked"), selection},
        {QStringLiteral("ViewModeChanged"), {QStringLiteral("ChangeViewMode"), QStringLiteral("shrink button")}},
        {QStringLiteral("ShrinkButton.ButtonClicked"), {QStringLiteral("shrink button")}},
        {QStringLiteral("shpTransparent.clicked"), {QStringLiteral("mouse click")}},
        {QStringLiteral("shpTransparent.entered"), {QStringLiteral("pointer")}},
        {QStringLiteral("SplitterMoved"),
         {QStringLiteral("ShowMore"), QStringLiteral("ShowLess"), QStringLiteral("drag"),
          QStringLiteral("PageCount up"), QStringLiteral("PageCount down")}},
    };
    // Every pair of notification and trigger is run with each of the three victims, so adding a
    // trigger adds three rows.
    for (const auto &[notification, triggers] : table)
        for (const QString &trigger : triggers)
            for (const char *victim : {"bar", "form", "pane"})
                QTest::addRow("%s/%s/%s", qPrintable(notification), qPrintable(trigger), victim)
                    << notification << trigger << QString::fromLatin1(victim);
    // A move that Qt's own resize of the bar causes runs inside Qt's geometry code: deleting the bar
    // or the form there is deleting a widget inside its own event, which Qt forbids (deleteLater is
    // the way). Deleting a pane is fine.
    QTest::addRow("SplitterMoved/bar resized/pane") << QStringLiteral("SplitterMoved") << QStringLiteral("bar resized")
                                                    << QStringLiteral("pane");
}

void tst_NavBar::notificationReceiverDeletes()
{
    QFETCH(QString, notification);
    QFETCH(QString, trigger);
    QFETCH(QString, victim);
    NavBarFixture f;
    auto *bar = new ThemedCorvaneNavBar;
    bar->setMaxShowedButtons(10);
    f.open(7, bar);
    setShowed(bar, 3); // panes 4 to 7 in the strip
    bar->setSelectedButton(2);
    QPointer<CorvaneNavBar> barGuard(bar);
    QPointer<QWidget> formGuard(f.form());
    QPointer<QWidget> paneGuard;
    int deletions = 0;
    auto strike = [&] {
        // Deleting a pane corrects the selection and sends notifications again, which would call
        // this a second time. Without the guard, further panes would be deleted one after another.
        if (deletions > 0)
            return;
        ++deletions;
        if (victim == QLatin1String("bar")) {
            delete bar;
        } else if (victim == QLatin1String("form")) {
            delete f.form();
        } else {
            // The number can name a pane that no longer exists, and then pane 1 is taken instead.
            Pane *selected = bar->panes()->pane(bar->SelectedButton());
            paneGuard = selected ? selected : bar->panes()->pane(1);
            delete paneGuard.data();
        }
    };
    // Connected only now, so the start-up and the preparation above cannot set it off. With the
    // bar as context, the connection ends when the bar does.
    if (notification == QLatin1String("BeforeChangeSelectedButton"))
        connect(bar, &CorvaneNavBar::beforeChangeSelectedButton, bar, strike);
    else if (notification == QLatin1String("ButtonClicked"))
        connect(bar, &CorvaneNavBar::buttonClicked, bar, strike);
    else if (notification == QLatin1String("ViewModeChanged"))
        connect(bar, &CorvaneNavBar::viewModeChanged, bar, strike);
    else if (notification == QLatin1String("ShrinkButton.ButtonClicked"))
        connect(NavBarParts::shrinkButton(bar), &ShrinkButton::buttonClicked, bar, strike);
    else if (notification == QLatin1String("shpTransparent.clicked"))
        connect(large(bar, 3)->shpTransparent(), &HitArea::clicked, bar, strike);
    else if (notification == QLatin1String("shpTransparent.entered"))
        connect(large(bar, 3)->shpTransparent(), &HitArea::entered, bar, strike);
    else
        connect(NavBarParts::splitter(bar), &SplitterHorizontal::splitterMoved, bar, strike);

    if (trigger == QLatin1String("mouse click"))
        QTest::mouseClick(large(bar, 3)->shpTransparent(), Qt::LeftButton);
    else if (trigger == QLatin1String("pointer"))
        Pointer::enter(large(bar, 3)->shpTransparent());
    else if (trigger == QLatin1String("large button"))
        large(bar, 3)->ChangeSelectedButton();
    else if (trigger == QLatin1String("small button"))
        small(bar, 5)->ChangeSelectedButton();
    else if (trigger == QLatin1String("menu")) {
        // The menu belongs to the test, not to the bar, so it is still there when its action has
        // deleted the bar.
        std::unique_ptr<QMenu> menu(NavBarParts::overflowPanel(bar)->MenuButton()->createMenu());
        // Three fixed entries, then the panes: pane 6 is the ninth entry, at index 3 + 6 - 1 = 8.
        menu->actions().at(3 + 6 - 1)->trigger(); // pane 6
    } else if (trigger == QLatin1String("UpdatePane"))
        bar->UpdatePane(2, QStringLiteral("Two"), QString(), QString());
    else if (trigger == QLatin1String("PageCount up"))
        bar->panes()->setPageCount(8);
    else if (trigger == QLatin1String("PageCount down"))
        bar->panes()->setPageCount(2);
    else if (trigger == QLatin1String("ChangeViewMode"))
        bar->ChangeViewMode();
    else if (trigger == QLatin1String("shrink button"))
        NavBarParts::shrinkButton(bar)->ChangeViewMode();
    else if (trigger == QLatin1String("ShowMore"))
        bar->ShowMore();
    else if (trigger == QLatin1String("ShowLess"))
        bar->ShowLess();
    else if (trigger == QLatin1String("drag"))
        NavBarParts::splitter(bar)->dragTo(NavBarParts::splitter(bar)->Top() + 40);
    else if (trigger == QLatin1String("bar resized"))
        bar->resize(bar->width(), bar->height() - 40); // the anchoring moves the splitter

    // Proves that the trigger did send the notification; without it a row could pass because
    // nothing happened.
    QCOMPARE(deletions, 1);
    if (victim == QLatin1String("bar")) {
        QVERIFY(!barGuard);
    } else if (victim == QLatin1String("form")) {
        // The bar is a child of the form and has to go with it.
        QVERIFY(!formGuard && !barGuard);
    } else {
        QVERIFY(barGuard && !paneGuard);
        verifyAlignment(bar);
        verifySelectionShown(bar);
        QCOMPARE(bar->panel()->height(), bar->ShowedButtons() * CorvaneNavBar::RowHeight);
    }
    // Runs the deletions that were put off while the fixture still exists, so an error in them
    // counts against this row and not a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The notifications of the start-up selection (panes declared before the form is shown).
void tst_NavBar::startUpReceiverDeletes_data()
{
    QTest::addColumn<QString>("notification");
    QTest::addColumn<QString>("victim");
    for (const char *notification : {"BeforeChangeSelectedButton", "ButtonClicked"})
        for (const char *victim : {"bar", "pane"})
            QTest::addRow("%s/%s", notification, victim)
                << QString::fromLatin1(notification) << QString::fromLatin1(victim);
}

void tst_NavBar::startUpReceiverDeletes()
{
    QFETCH(QString, notification);
    QFETCH(QString, victim);
    NavBarFixture f;
    auto *bar = new RecordingBar;
    QPointer<CorvaneNavBar> barGuard(bar);
    QPointer<Pane> paneGuard;
    bool struck = false;
    auto strike = [&](RecordingBar *b) {
        // exchange sets the flag and returns its old value, so the work is done on the first call
        // only, even when the deletion leads to another notification.
        if (std::exchange(struck, true))
            return;
        if (victim == QLatin1String("bar")) {
            delete b;
        } else {
            paneGuard = b->panes()->pane(1);
            delete paneGuard.data();
        }
    };
    if (notification == QLatin1String("BeforeChangeSelectedButton"))
        bar->onBefore = [&](RecordingBar *b, int, int) { strike(b); };
    else
        bar->onClicked = [&](RecordingBar *b, int) { strike(b); };
    // The start-up selection happens inside this call, so the hooks have to be set before it and
    // the bar may be gone when it returns.
    f.open(3, bar);
    if (victim == QLatin1String("bar")) {
        QVERIFY(!barGuard);
        QVERIFY(f.form()->updatesEnabled()); // the start-up gave the form its updates back
    } else {
        QVERIFY(barGuard && !paneGuard);
        QCOMPARE(bar->panes()->PageCount(), 2);
        verifyAlignment(bar);
        verifySelectionShown(bar);
    }
}

// A notification of the start-up selection deletes the bar's whole window, a form or a toolbar
// window being shown: the showing stops there, and the main window holds nothing of it.
void tst_NavBar::startUpReceiverDeletesTheWindow_data()
{
    QTest::addColumn<QString>("notification");
    QTest::addColumn<bool>("toolbar");
    for (const char *notification : {"BeforeChangeSelectedButton", "ButtonClicked"})
        for (const bool toolbar : {false, true})
            QTest::addRow("%s/%s", notification, toolbar ? "toolbar window" : "form")
                << QString::fromLatin1(notification) << toolbar;
}

void tst_NavBar::startUpReceiverDeletesTheWindow()
{
    QFETCH(QString, notification);
    QFETCH(bool, toolbar);
    NavBarFixture f;
    HostWindow *host = HostWindow::instance();
    host->show();
    // The state before is recorded and compared instead of expecting zero, as the host may already
    // hold windows that have nothing to do with this test.
    const QList<QWidget *> openBefore = host->openWindows();
    const qsizetype heldBefore = heldWindows(host);
    const qsizetype subWindowsBefore = host->mdiArea()->subWindowList().size();
    QPointer<QWidget> window;
    CorvaneNavBar *bar = nullptr;
    if (toolbar) {
        auto *tbr = new ThemedCorvaneNavBarTbr;
        bar = tbr->control();
        // A QPointer to the whole window: it turns null on deletion, so the check at the end reads
        // no freed memory.
        window = tbr;
    } else {
        auto *form = new ThemedForm;
        form->resize(400, 600);
        bar = new ThemedCorvaneNavBar;
        bar->setParent(form);
        bar->move(10, 10);
        window = form;
    }
    bar->panes()->setPageCount(3);
    QPointer<CorvaneNavBar> barGuard(bar);
    int deletions = 0;
    auto strike = [&] {
        // Every notification is counted but only the first deletes. The count of 1 at the end
        // therefore also shows that nothing was sent after the window had gone.
        if (deletions++ == 0)
            delete window.data();
    };
    // The host is the receiver because it outlives the window; the bar, as the sender, is deleted
    // while its signal is being sent.
    if (notification == QLatin1String("BeforeChangeSelectedButton"))
        connect(bar, &CorvaneNavBar::beforeChangeSelectedButton, host, strike);
    else
        connect(bar, &CorvaneNavBar::buttonClicked, host, strike);

    if (toolbar)
        static_cast<ThemedCorvaneNavBarTbr *>(window.data())->Show();
    else
        QCOMPARE(static_cast<ThemedForm *>(window.data())->Show(), nullptr);
    QCOMPARE(deletions, 1);
    QVERIFY(!window && !barGuard);
    QCOMPARE(host->openWindows(), openBefore);
    QCOMPARE(heldWindows(host), heldBefore);
    QCOMPARE(host->mdiArea()->subWindowList().size(), subWindowsBefore);
}

// Lowering PageCount inside BeforeChangeSelectedButton: the pane being selected may be gone, and
// no ButtonClicked names a pane that does not exist.
void tst_NavBar::pageCountDroppedInsideSelection_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QStringList>("clicked"); // the ButtonClicked calls that follow, in order
    // No pane is left to correct the selection to, so it keeps the 4 that was set before the
    // notification, and no ButtonClicked follows.
    QTest::newRow("to zero") << 0 << 4 << QStringList{};
    // Pane 4 is gone, so lowering the count selects pane 1 and reports it. The selection that was
    // interrupted must then end without a click of its own.
    QTest::newRow("below the pane") << 2 << 1 << QStringList{QStringLiteral("clicked:Pane 1|")};
    // Pane 4 is the last one kept. The change of PageCount repeats its selection inside the
    // notification, yet one ButtonClicked is sent in all, not two.
    QTest::newRow("to the pane") << 4 << 4 << QStringList{QStringLiteral("clicked:Pane 4|")};
}

void tst_NavBar::pageCountDroppedInsideSelection()
{
    QFETCH(int, count);
    QFETCH(int, selectedAfter);
    QFETCH(QStringList, clicked);
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(5, bar);
    bar->setSelectedButton(2);
    bool dropped = false;
    bar->onBefore = [&](RecordingBar *b, int, int newNumber) {
        // Changing PageCount sends this notification again, possibly for pane 4 once more; the
        // flag keeps the count from being changed a second time.
        if (newNumber == 4 && !std::exchange(dropped, true))
            b->panes()->setPageCount(count);
    };
    bar->calls.clear();
    bar->setSelectedButton(4);
    QStringList sent;
    for (const auto &call : std::as_const(bar->calls))
        if (call.what.startsWith(QLatin1String("clicked:")))
            sent << call.what;
    QCOMPARE(sent, clicked);
    QCOMPARE(bar->panes()->PageCount(), count);
    QCOMPARE(bar->SelectedButton(), selectedAfter);
    verifyAlignment(bar);
    if (count > 0)
        verifySelectionShown(bar);
    else
        QCOMPARE(bar->title()->Caption(), QStringLiteral("Pane 2")); // the last pane shown
}

// A pane deleted directly: its buttons go, the panes after it move up one place with their
// buttons, the panel loses a row if the pane's large button showed, and the selection follows
// its pane (pane 1 when the selected pane was the one deleted).
void tst_NavBar::deletedPaneLeavesLikeARemovedOne_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<int>("showedAfter");
    // Pane 3 becomes pane 2 when the first one goes, and the selection follows the pane, not the
    // number. The deleted pane had a row, so five rows become four.
    QTest::newRow("first, the selected one after it") << 1 << 3 << 2 << 4;
    QTest::newRow("middle, selected before it") << 4 << 2 << 2 << 4;
    QTest::newRow("the selected one") << 4 << 4 << 1 << 4;
    // Pane 6 was in the strip and had no row in view, so the panel keeps its five. The selected
    // pane 7 becomes number 6.
    QTest::newRow("in the strip") << 6 << 7 << 6 << 5;
    QTest::newRow("last") << 7 << 1 << 1 << 5;
}

void tst_NavBar::deletedPaneLeavesLikeARemovedOne()
{
    QFETCH(int, deleted);
    QFETCH(int, selected);
    QFETCH(int, selectedAfter);
    QFETCH(int, showedAfter);
    NavBarFixture f;
    auto *bar = new RecordingBar;
    f.open(7, bar);
    QCOMPARE(bar->ShowedButtons(), 5);
    bar->setSelectedButton(selected);
    // The expected captions are collected before the deletion, since afterwards the numbers have
    // moved.
    QStringList captions;
    for (int n = 1; n <= 7; ++n)
        if (n != deleted)
            captions << bar->panes()->pane(n)->Caption();
    bar->calls.clear();
    // A plain delete and no call to the bar: the bar has to notice by itself that its pane has
    // gone.
    delete bar->panes()->pane(deleted);
    QCOMPARE(bar->panes()->PageCount(), 6);
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(bar->panes()->pane(n)->Caption(), captions[n - 1]);
    QCOMPARE(bar->ShowedButtons(), showedAfter);
    QCOMPARE(bar->SelectedButton(), selectedAfter);
    QCOMPARE(bar->calls.size(), 2); // the selection is repeated or corrected, as after PageCount
    verifyAlignment(bar);
    verifySelectionShown(bar);
    QList<int> strip; // the panes after the panel's rows, as many as fit
    // With four rows these are panes 5 and 6, with five only pane 6; a bar of the default width
    // has room for both.
    for (int n = showedAfter + 1; n <= 6; ++n)
        strip << n;
    QCOMPARE(visibleSmallButtons(bar), strip);
    // The bar goes on working: a click on a moved button selects its pane under its new number.
    large(bar, 3)->ChangeSelectedButton();
    QCOMPARE(bar->title()->Caption(), captions[2]);
    // Adding panes after a deletion shows that the new buttons take the numbers after the last
    // one, with none repeated or left out.
    bar->panes()->setPageCount(8);
    verifyAlignment(bar);
}

// A theme switch repaints at once only what can be seen, yet every button, seen or not, answers
// with the new theme's values and shows them once it comes into view.
void tst_NavBar::themeSwitchReachesEveryButton()
{
    NavBarFixture f;
    auto *bar = new ThemedCorvaneNavBar;
    // The maximum equals the number of panes, so that setShowed can bring many rows into view
    // later without the default of five being involved.
    bar->setMaxShowedButtons(40);
    f.open(40, bar);
    setShowed(bar, 2);
    bar->setSelectedButton(30); // out of view in the panel and in the strip
    Pointer::enter(large(bar, 1)->shpTransparent());
    ThemesManager::current()->setThemeNumber(3);
    // The expected values are read after the switch, so they are those of the third theme.
    const QString focusedSelected = NavBarFixture::picture("PanelButton.FocusedSelected.Picture");
    const QString notFocusedSelected = NavBarFixture::picture("PanelButton.NotFocusedSelected.Picture");
    const QString smallFocusedNotSelected = NavBarFixture::picture("OverflowPanelButton.FocusedNotSelected.Picture");
    const QRgb notSelected = toQColor(themeColour(kPanelButtonNotSelectedFontColor)).rgb();
    const QRgb selected = toQColor(themeColour(kPanelButtonSelectedFontColor)).rgb();
    QVERIFY(focusedSelected.contains(QStringLiteral("Gamma_")));
    // Rows beyond the panel's edge come into view with the new caption colour, read without the
    // accessor, as the label paints it.
    setShowed(bar, 12);
    for (int n = 1; n <= 12; ++n) {
        // Finds the label by name because lblCaption() could itself bring the button up to date,
        // and a label left in the old colour would then go unnoticed.
        const auto *label = large(bar, n)->findChild<QLabel *>(QStringLiteral("lblCaption"));
        QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), notSelected);
    }
    setShowed(bar, 2);
    for (int n = 1; n <= 40; ++n) {
        PanelButton *b = large(bar, n);
        QCOMPARE(b->ImgFocusedSelected(), focusedSelected);
        QCOMPARE(b->LblNotSelectedColor(), themeColour(kPanelButtonNotSelectedFontColor));
        // Button 1 was hovered before the switch and has to read 80 like the rest, not 72; button
        // 30 keeps its selection and reads 48.
        QCOMPARE(b->State(), n == 30 ? 48 : 80); // the hovered one is repainted as not hovered
        QCOMPARE(b->lblCaption()->palette().color(QPalette::WindowText).rgb(), n == 30 ? selected : notSelected);
        QCOMPARE(small(bar, n)->ImgFocusedNotSelected(), smallFocusedNotSelected);
    }
    QCOMPARE(large(bar, 30)->Picture(), notFocusedSelected);
    QCOMPARE(small(bar, 30)->Picture(), NavBarFixture::picture("OverflowPanelButton.NotFocusedSelected.Picture"));
    // Pointing at a button that had been out of view paints the new theme's picture.
    Pointer::enter(small(bar, 20)->shpTransparent());
    // Button 20 has no row and no place in the strip, so this is the first time it has to show
    // anything of the new theme.
    QCOMPARE(small(bar, 20)->State(), 72);
    QCOMPARE(small(bar, 20)->Picture(), smallFocusedNotSelected);
    // A value set on a button after the switch stays until the next one.
    large(bar, 35)->setImgFocusedNotSelected(QStringLiteral("own.png"));
    QCOMPARE(large(bar, 35)->ImgFocusedNotSelected(), QStringLiteral("own.png"));
    ThemesManager::current()->setThemeNumber(4);
    QCOMPARE(large(bar, 35)->ImgFocusedNotSelected(), NavBarFixture::picture("PanelButton.FocusedNotSelected.Picture"));
}

QTEST_MAIN(tst_NavBar)
#include "tst_navbar.moc"
