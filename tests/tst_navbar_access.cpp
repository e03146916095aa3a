// The navigation bar from the keyboard and through assistive technology: the focus mark and its
// keys, the focus rectangle and its theme colour, the pane menu opened at its button, the
// accessible tree (roles, names, states, places, actions) and the events it raises.

#include "testsupport/AccessibleTree.h"
#include "testsupport/Keys.h"
#include "controls/navbar/NavBarParts_p.h"
#include "testsupport/NavBarFixture.h"

#include "controls/basics/ThemedForm.h"
#include "controls/basics/TitleBars.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/NavBarAccess_p.h"
#include "controls/navbar/PaneButtons_p.h"
#include "controls/navbar/ShrinkMode_p.h"
#include "controls/navbar/SplitterHorizontal_p.h"
#include "platform/Colour.h"
#include "platform/ControlItems_p.h"
#include "platform/HitArea_p.h"
#include "platform/LibraryState_p.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesManager.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>

using namespace corvane;
using corvane::test::NavBarFixture;

namespace {

// 12 panes on a bar 220 wide: 5 large buttons, the strip shows panes 6 to 11, pane 12 is in the
// menu only.
constexpr int kPanes = 12;

// Takes a pane number counted from 1: the focus tests expect large(bar, 2) under the mark on pane
// 2.
PanelButton *large(CorvaneNavBar *bar, int n) { return NavBarParts::panel(bar)->button(n); }
// The number is the pane's, not the place in the strip. With five large buttons the strip begins
// at pane 6, so small(bar, 11) is its sixth button.
OverflowPanelButton *small(CorvaneNavBar *bar, int n) { return NavBarParts::overflowPanel(bar)->button(n); }

// The rectangle of w in the bar's own coordinates, to compare with the geometry of the focus
// frame. mapTo() needs the bar to be an ancestor of w.
QRect inBar(CorvaneNavBar *bar, const QWidget *w) { return QRect(w->mapTo(bar, QPoint(0, 0)), w->size()); }
// The same in global coordinates, which is what accessible rectangles and the geometry of a popup
// menu are given in.
QRect onScreen(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// Reaches the wanted number of large buttons one step at a time through the bar's public calls,
// since a test may start above or below it.
void setShowed(CorvaneNavBar *bar, int n)
{
    // Nothing but the count ends these loops, so n has to be a number the bar can reach: from 0 up
    // to the most large buttons it allows.
    while (bar->ShowedButtons() > n)
        bar->ShowLess();
    while (bar->ShowedButtons() < n)
        bar->ShowMore();
}

// The result can be null, which marked() treats the same as having no mark.
ItemFocus *focusOf(CorvaneNavBar *bar) { return ItemFocus::of(bar); }

// The name of the marked item ("Pane 3", "Shrink", "Pane menu"), "none" without a mark.
QString marked(CorvaneNavBar *bar)
{
    // The mark is an index into the bar's items, negative for none. It is the same numbering as
    // the accessible children: selectionByAKeyIsSpoken() uses one number for both.
    const ItemFocus *f = focusOf(bar);
    if (!f || f->marked() < 0)
        return QStringLiteral("none");
    return f->items()->item(f->marked()).name;
}

// The window takes the focus to its first Tab stop, the bar, when it opens.
void takeFocusAway(CorvaneNavBar *bar)
{
    // QVERIFY in a helper returns from the helper alone: a failure is recorded, but the calling
    // test runs on.
    bar->clearFocus();
    QVERIFY(!bar->hasFocus());
}

// Brings the focus to the bar with a chosen reason, because the bar shows its rectangle for some
// reasons and not for others. Returns false if the window does not become active or the bar does
// not take the focus, so callers wrap it in QVERIFY.
bool giveFocus(CorvaneNavBar *bar, Qt::FocusReason reason = Qt::TabFocusReason)
{
    // The window has to be active first. In an inactive window setFocus() just notes the widget
    // for later, and hasFocus() would still be false at the end.
    QWidget *window = bar->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return false;
    // The bar may already have the focus from the opening of the window. Setting it again would
    // then do nothing, so it is dropped first to get a real focus-in event with this reason.
    bar->clearFocus();
    bar->setFocus(reason);
    return bar->hasFocus();
}

// "Down Ctrl+Shift+Up Num+Enter Return*3" as keys on the bar (testsupport/Keys.h).
void press(CorvaneNavBar *bar, const QString &keys) { corvane::test::pressKeys(bar, keys); }

// Looked up by object name at each call and null as long as no such child exists. Tests that
// expect no rectangle therefore accept a missing frame as well as a hidden one.
QWidget *focusFrame(CorvaneNavBar *bar) { return bar->findChild<QWidget *>(QStringLiteral("FocusFrame")); }

// Qt keeps the interface in its cache and owns it, so the tests hold the pointer without deleting
// it.
QAccessibleInterface *accessible(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// While it lives, records the accessibility events the library raises for one object (the
// offscreen platform has no assistive technology to hear them).
class EventRecorder
{
public:
    // A copy of what the tests need, since the event object itself is not kept after the hook
    // returns. The child is an index as in QAccessibleInterface::child().
    struct Event {
        QAccessible::Event type;
        int child;
        // The state bits that changed, not their new values. It is filled for StateChanged events
        // and left all clear for other types.
        QAccessible::State changed;
    };
    // Installs itself in the library's one hook. The hook holds a pointer to this recorder, so a
    // recorder must stay where it was made, and a second one would take the events away from the
    // first.
    explicit EventRecorder(QObject *object)
    {
        libraryState().accessibleEventHook = [this, object](QAccessibleEvent *event) {
            // Events for other objects, such as a line edit or a page, are dropped here, so the
            // counts in the tests concern the bar alone.
            if (event->object() != object)
                return;
            QAccessible::State changed;
            // The cast is valid after the type check: state changes are raised with this event
            // class, and the base class has no record of the changed bits.
            if (event->type() == QAccessible::StateChanged)
                changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
            m_events.append({event->type(), event->child(), changed});
        };
    }
    // The hook must not outlive the recorder it points to. It is emptied rather than set back to
    // an earlier one, so recorders cannot be nested.
    ~EventRecorder() { libraryState().accessibleEventHook = nullptr; }
    // Returns the events of one type in the order they were raised. The tests rely on that order
    // when they take last() as the final word to the reader.
    QList<Event> events(QAccessible::Event type) const
    {
        QList<Event> matching;
        for (const Event &e : std::as_const(m_events))
            if (e.type == type)
                matching.append(e);
        return matching;
    }
    // Forgets what the setup raised, so that later checks see nothing but the step under test.
    void clear() { m_events.clear(); }

private:
    QList<Event> m_events;
};

// Answers the pane menu once it opens: notes where it opened, then picks an entry by the keyboard
// (the last, a pane only the menu reaches) or closes it.
class MenuAnswer
{
public:
    // Must exist before the menu opens: the tests read the results straight after the key press or
    // click, so the answer has to be given by the timer while the menu is still up. It polls every
    // 5 ms and answers once.
    explicit MenuAnswer(bool pickLast) : m_pickLast(pickLast)
    {
        // The connection has no context object, but it ends with the timer, which is a member. The
        // function therefore cannot run after this object is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Gives null when no popup is open or the popup is not a menu, and polling goes on. If
            // no menu ever comes, entries stays 0, which keysOfAControlOnAPaneStayThere() counts
            // on.
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            // A menu opened by a key makes its entry active once the window under it is told
            // active again, or after a short wait: it is given that time.
            if (!m_shown.isValid())
                m_shown.start();
            // The wait ends as soon as an entry is active, or 400 ms after the menu was first
            // seen. A menu opened by a click takes the second way, with no active entry, and
            // activeAtOpen stays empty.
            if (!menu->activeAction() && m_shown.elapsed() < 400)
                return;
            // Stopped before the menu is answered, so that no later tick can overwrite the
            // readings or answer a second time.
            m_timer.stop();
            geometry = menu->geometry();
            if (QAction *a = menu->activeAction())
                activeAtOpen = a->text();
            // Counts all of the menu's actions, not just those for panes: menuOpensAtTheButton()
            // expects 3 + 12 = 15.
            entries = int(menu->actions().size());
            if (m_pickLast) {
                // Return triggers the active entry, so the last one has to be made active first.
                // With 12 panes that is pane 12, which has no button on the bar.
                menu->setActiveAction(menu->actions().last());
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                // Closing picks nothing, so the selection must be what it was before the menu
                // opened.
                menu->close();
            }
        });
        m_timer.start(5);
    }
    QRect geometry;
    // Still 0 means that no menu was answered.
    int entries = 0;
    QString activeAtOpen; // the entry active when the menu showed, empty for none

private:
    QTimer m_timer;
    // Invalid until the menu is first seen visible, so the 400 ms run from that moment and not
    // from the construction.
    QElapsedTimer m_shown;
    bool m_pickLast;
};

// Wraps every text of the library's own controls, to see which go through tr().
class MarkingTranslator : public QTranslator
{
public:
    // A source text "Shrink" from a context beginning with "corvane::" comes back as "<Shrink>".
    // For other contexts the null string tells Qt that there is no translation here, and it falls
    // back to the source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QLatin1String(context).startsWith(QLatin1String("corvane::")))
            return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
        return QString();
    }
    // A translator with no file loaded counts as empty in the base class, and installTranslator()
    // would then return false without announcing a language change.
    bool isEmpty() const override { return false; }
};

} // namespace

// Qt Test runs the private slots in turn, and runs a slot once for each row its "_data" partner
// adds. One object serves them all, so the tests keep no members: each opens its own bar through a
// NavBarFixture and can run alone or in a different order.
class tst_NavBarAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void tabPassesThrough();
    void keysOfAControlOnAPaneStayThere_data();
    void keysOfAControlOnAPaneStayThere();
    void focusRectangle_data();
    void focusRectangle();
    void focusRectangleOnlyForTheKeyboard();
    void menuOpensAtTheButton_data();
    void menuOpensAtTheButton();
    void keyWhoseNotificationDeletesTheBar();

    void accessibleItems_data();
    void accessibleItems();
    void childCountFollowsPageCount();
    void treeAsAReaderWalksIt_data();
    void treeAsAReaderWalksIt();
    void actions_data();
    void actions();
    void focusedItem();
    void events_data();
    void events();
    void selectionEvents();
    void selectionByAKeyIsSpoken_data();
    void selectionByAKeyIsSpoken();
    void focusToldAfterTheControls();
    void textsGoThroughTr();
};

// The first three columns set the bar up and press the keys; the rest is the state expected
// afterwards. The rows share one picture of the ring: shrink button, large buttons, strip, menu
// button, with Up and Down moving along it.
void tst_NavBarAccess::keys_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("showed");
    QTest::addColumn<QString>("keys");
    // The expected result of marked(), so the text has to be an item name or "none".
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<int>("notifications"); // each of BeforeChangeSelectedButton and ButtonClicked
    QTest::addColumn<int>("showedAfter");
    QTest::addColumn<bool>("shrunk");

    QTest::newRow("Tab marks the selected pane") << 3 << 5 << "" << "Pane 3" << 3 << 0 << 5 << false;
    QTest::newRow("arrows move the mark, not the selection") << 1 << 5 << "Down Down" << "Pane 3" << 1 << 0 << 5 << false;
    QTest::newRow("Up from pane 1 reaches the shrink button") << 1 << 5 << "Up" << "Shrink" << 1 << 0 << 5 << false;
    // The first Up goes from pane 1 to the shrink button, and the other two leave the mark there.
    QTest::newRow("the ring does not wrap at the top") << 1 << 5 << "Up Up Up" << "Shrink" << 1 << 0 << 5 << false;
    QTest::newRow("from the large buttons into the strip") << 5 << 5 << "Down" << "Pane 6" << 5 << 0 << 5 << false;
    // End marks pane 11, the first Down reaches the menu button and the second stays on it, so the
    // ring does not wrap at this end either.
    QTest::newRow("the strip ends in the menu button") << 1 << 5 << "End Down Down" << "Pane menu" << 1 << 0 << 5 << false;
    QTest::newRow("End marks the strip's last pane") << 1 << 5 << "End" << "Pane 11" << 1 << 0 << 5 << false;
    QTest::newRow("Home marks pane 1") << 8 << 5 << "Home" << "Pane 1" << 8 << 0 << 5 << false;
    QTest::newRow("Home from the shrink button") << 1 << 5 << "Up Home" << "Pane 1" << 1 << 0 << 5 << false;
    QTest::newRow("Return selects the marked pane") << 1 << 5 << "Down Down Return" << "Pane 3" << 3 << 1 << 5 << false;
    QTest::newRow("Enter selects the marked pane") << 1 << 5 << "Down Enter" << "Pane 2" << 2 << 1 << 5 << false;
    QTest::newRow("Space selects a pane of the strip") << 1 << 5 << "End Space" << "Pane 11" << 11 << 1 << 5 << false;
    // Choosing the pane that is already selected still notifies: the selection stays 2, yet both
    // signals are expected once.
    QTest::newRow("Return on the selected pane selects it again") << 2 << 5 << "Return" << "Pane 2" << 2 << 1 << 5 << false;
    QTest::newRow("Space on the shrink button shrinks") << 1 << 5 << "Up Space" << "Shrink" << 1 << 0 << 5 << true;
    // Two separate presses toggle twice and end expanded. Compare "Return*2" in the held-key rows,
    // which is one press with a repeat and toggles once.
    QTest::newRow("Return twice on the shrink button expands") << 1 << 5 << "Up Return Return" << "Shrink" << 1 << 0 << 5 << false;
    // Up and Space shrink the bar with the mark on the shrink button. From there the two Downs
    // reach pane 1 and pane 2, and Return selects pane 2 without expanding the bar.
    QTest::newRow("while shrunk the arrows still walk the buttons") << 1 << 5 << "Up Space Down Down Return" << "Pane 2" << 2 << 1 << 5 << true;
    QTest::newRow("Ctrl+Shift+Down shows one large button fewer") << 1 << 5 << "Ctrl+Shift+Down" << "Pane 1" << 1 << 0 << 4 << false;
    QTest::newRow("Ctrl+Shift+Up stops at MaxShowedButtons") << 1 << 5 << "Ctrl+Shift+Up" << "Pane 1" << 1 << 0 << 5 << false;
    QTest::newRow("Ctrl+Shift+Up shows one more") << 1 << 2 << "Ctrl+Shift+Up" << "Pane 1" << 1 << 0 << 3 << false;
    QTest::newRow("Ctrl+Shift+Down stops at none") << 1 << 0 << "Ctrl+Shift+Down" << "Pane 1" << 1 << 0 << 0 << false;
    // With four large buttons pane 5 becomes the first of the strip. The mark belongs to the pane
    // and not to the place on the bar, so it stays on pane 5.
    QTest::newRow("the mark follows its pane into the strip") << 5 << 5 << "Ctrl+Shift+Down" << "Pane 5" << 5 << 0 << 4 << false;
    // Five large buttons leave panes 6 to 11 in the strip; with four it shows 5 to 10. Pane 11
    // then has no button to carry the mark, which passes to the nearest pane that has one, pane
    // 10.
    QTest::newRow("a pane that leaves the ring hands the mark on") << 1 << 5 << "End Ctrl+Shift+Down" << "Pane 10" << 1 << 0 << 4 << false;
    QTest::newRow("with no large button the strip starts at pane 1") << 1 << 0 << "Down" << "Pane 2" << 1 << 0 << 0 << false;
    // Ctrl+Down is here because Down moves the mark and Ctrl+Shift+Down moves the splitter: with
    // Ctrl alone it must do neither.
    QTest::newRow("other keys change nothing") << 1 << 5 << "Left Right A Ctrl+Down" << "Pane 1" << 1 << 0 << 5 << false;

    // The keypad's keys do what the main keys do. Qt sends a keypad arrow, Home or End as the
    // main key with the keypad modifier with NumLock off, for Shift and the key with NumLock on
    // (Windows), and for every arrow key on macOS; with NumLock on alone the keypad types digits.
    QTest::newRow("keypad Down moves the mark") << 1 << 5 << "Num+Down Num+Down" << "Pane 3" << 1 << 0 << 5 << false;
    QTest::newRow("keypad Up reaches the shrink button") << 1 << 5 << "Num+Up" << "Shrink" << 1 << 0 << 5 << false;
    QTest::newRow("keypad End") << 1 << 5 << "Num+End" << "Pane 11" << 1 << 0 << 5 << false;
    QTest::newRow("keypad Home") << 8 << 5 << "Num+Home" << "Pane 1" << 8 << 0 << 5 << false;
    QTest::newRow("keypad Enter selects the marked pane") << 1 << 5 << "Num+Down Num+Enter" << "Pane 2" << 2 << 1 << 5 << false;
    QTest::newRow("keypad Enter on the shrink button shrinks") << 1 << 5 << "Num+Up Num+Enter" << "Shrink" << 1 << 0 << 5 << true;
    QTest::newRow("Ctrl+Shift+keypad Down") << 1 << 5 << "Ctrl+Shift+Num+Down" << "Pane 1" << 1 << 0 << 4 << false;
    QTest::newRow("Ctrl+Shift+keypad Up") << 1 << 2 << "Ctrl+Shift+Num+Up" << "Pane 1" << 1 << 0 << 3 << false;
    QTest::newRow("keypad digits (NumLock on) are no arrows") << 1 << 5 << "Num+2 Num+8 Num+1 Num+7" << "Pane 1" << 1 << 0 << 5 << false;

    // A held key: the mark and the splitter move once per repeat, as in Qt's own lists and
    // sliders; a held Enter or Space presses once, as a held key presses a Qt button once.
    QTest::newRow("held Down moves once per repeat") << 1 << 5 << "Down*4" << "Pane 5" << 1 << 0 << 5 << false;
    // From pane 3 the mark passes 2 and 1 and reaches the shrink button with the third Up; the
    // three repeats left over have no effect.
    QTest::newRow("held Up stops at the ring's end") << 3 << 5 << "Up*6" << "Shrink" << 3 << 0 << 5 << false;
    QTest::newRow("held keypad Down") << 1 << 5 << "Num+Down*3" << "Pane 4" << 1 << 0 << 5 << false;
    QTest::newRow("held Return selects once") << 1 << 5 << "Down Return*4" << "Pane 2" << 2 << 1 << 5 << false;
    QTest::newRow("held Space selects once") << 1 << 5 << "End Space*4" << "Pane 11" << 11 << 1 << 5 << false;
    QTest::newRow("held keypad Enter selects once") << 1 << 5 << "Down Num+Enter*4" << "Pane 2" << 2 << 1 << 5 << false;
    QTest::newRow("held Space toggles the shrink button once") << 1 << 5 << "Up Space*4" << "Shrink" << 1 << 0 << 5 << true;
    QTest::newRow("held Return toggles the shrink button once") << 1 << 5 << "Up Return*2" << "Shrink" << 1 << 0 << 5 << true;
    // Three steps from five large buttons leave 5 - 3 = 2. The mark stays on pane 1, which is
    // still a large button.
    QTest::newRow("held Ctrl+Shift+Down shows one fewer per repeat") << 1 << 5 << "Ctrl+Shift+Down*3" << "Pane 1" << 1 << 0 << 2 << false;
}

void tst_NavBarAccess::keys()
{
    QFETCH(int, selected);
    QFETCH(int, showed);
    QFETCH(QString, keys);
    QFETCH(QString, mark);
    QFETCH(int, selectedAfter);
    QFETCH(int, notifications);
    QFETCH(int, showedAfter);
    QFETCH(bool, shrunk);

    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    // The order matters: the bar marks the selected pane when the focus enters, so the number of
    // large buttons and the selection have to be in place before the focus is given.
    setShowed(bar, showed);
    bar->setSelectedButton(selected);
    QVERIFY(giveFocus(bar));
    // The spies are made after the setup, so the setSelectedButton() call above is not among the
    // counted notifications.
    QSignalSpy before(bar, &CorvaneNavBar::beforeChangeSelectedButton);
    QSignalSpy clicked(bar, &CorvaneNavBar::buttonClicked);
    QSignalSpy viewMode(bar, &CorvaneNavBar::viewModeChanged);

    press(bar, keys);

    QCOMPARE(marked(bar), mark);
    QCOMPARE(bar->SelectedButton(), selectedAfter);
    QCOMPARE(before.size(), notifications);
    QCOMPARE(clicked.size(), notifications);
    // The new pane number is the second argument of the first signal but the first argument of the
    // other, which also carries the caption. The guard is needed because last() must not be called
    // on an empty spy.
    if (notifications) {
        QCOMPARE(before.last().at(1).toInt(), selectedAfter);
        QCOMPARE(clicked.last().at(0).toInt(), selectedAfter);
        QCOMPARE(clicked.last().at(1).toString(), QStringLiteral("Pane %1").arg(selectedAfter));
    }
    QCOMPARE(bar->ShowedButtons(), showedAfter);
    QCOMPARE(bar->isShrunk(), shrunk);
    // Most rows never change the view mode, so an empty spy is accepted. Where the signal came,
    // its last value has to agree with the final state, even after shrinking and expanding again.
    if (!viewMode.isEmpty())
        QCOMPARE(viewMode.last().at(0).toBool(), shrunk);
    // Whatever the keys did, selecting and shrinking included, the keyboard must still be with the
    // bar.
    QVERIFY(bar->hasFocus());
}

void tst_NavBarAccess::tabPassesThrough()
{
    // One Tab stop: Tab leaves the bar for the controls on the pane, Shift+Tab comes back.
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    auto *edit = new QLineEdit(bar->panes()->pane(1));
    // A child added to a parent that is already visible stays hidden until it is shown, and a
    // hidden widget cannot take the focus.
    edit->show();
    QVERIFY(giveFocus(bar));
    // Moves the mark to pane 2 while pane 1 stays selected. Without this step the last check could
    // not tell a mark set anew from one that was merely kept.
    press(bar, QStringLiteral("Down"));
    QTest::keyClick(bar, Qt::Key_Tab);
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Backtab);
    QVERIFY(bar->hasFocus());
    QCOMPARE(marked(bar), QStringLiteral("Pane 1")); // entering marks the selected pane again
}

void tst_NavBarAccess::keysOfAControlOnAPaneStayThere_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("Return, which a line edit leaves unused") << "Down Return";
    QTest::newRow("Up and Return") << "Up Up Return";
    QTest::newRow("Ctrl+Shift+Down") << "Ctrl+Shift+Down";
    // On the bar itself this key opens the pane menu, so the row depends on the MenuAnswer in the
    // test to notice one.
    QTest::newRow("Alt+Down") << "Alt+Down";
}

void tst_NavBarAccess::keysOfAControlOnAPaneStayThere()
{
    // Keys a control on a page does not use travel up to the bar; they are not the bar's.
    QFETCH(QString, keys);
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    auto *edit = new QLineEdit(bar->panes()->pane(1));
    edit->show();
    QVERIFY(giveFocus(bar));
    // The bar had the focus first and so has had a mark. The test then also shows that a mark left
    // from before does not make the bar act on these keys.
    edit->setFocus(Qt::TabFocusReason);
    QVERIFY(edit->hasFocus());
    QSignalSpy clicked(bar, &CorvaneNavBar::buttonClicked);
    // If a menu did open, this would close it and let the test fail on the entry count instead of
    // leaving the menu waiting for an answer.
    MenuAnswer menu(false);
    for (const QString &token : keys.split(QLatin1Char(' '))) {
        // Each token is a single key with its modifiers, so the first combination of the sequence
        // is all of it. The keys go to the line edit, not through press(), which sends them to the
        // bar.
        const QKeyCombination k = QKeySequence::fromString(token)[0];
        QTest::keyClick(edit, k.key(), k.keyboardModifiers());
    }
    QVERIFY(clicked.isEmpty());
    // Five is the number the bar opens with for 12 panes, so no splitter key has got through.
    QCOMPARE(bar->ShowedButtons(), 5);
    QVERIFY(!bar->isShrunk());
    QCOMPARE(menu.entries, 0);
    QVERIFY(!focusFrame(bar) || !focusFrame(bar)->isVisible());
}

void tst_NavBarAccess::focusRectangle_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("place"); // large:n, small:n, menu, shrink
    // The theme colour the rectangle is expected in. It follows the part under the mark: the
    // selected pane, another button of the bar, or the title with its shrink button.
    QTest::addColumn<QString>("colourKey");

    QTest::newRow("selected large button") << 1 << "" << "large:1" << "PanelButton.Selected.FontColor";
    QTest::newRow("large button") << 1 << "Down" << "large:2" << "PanelButton.NotSelected.FontColor";
    QTest::newRow("small button") << 1 << "End" << "small:11" << "PanelButton.NotSelected.FontColor";
    QTest::newRow("selected small button") << 8 << "" << "small:8" << "PanelButton.Selected.FontColor";
    QTest::newRow("menu button") << 1 << "End Down" << "menu" << "PanelButton.NotSelected.FontColor";
    QTest::newRow("shrink button") << 1 << "Up" << "shrink" << "Title.FontColor";
}

void tst_NavBarAccess::focusRectangle()
{
    QFETCH(int, selected);
    QFETCH(QString, keys);
    QFETCH(QString, place);
    QFETCH(QString, colourKey);

    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    bar->setSelectedButton(selected);
    QVERIFY(giveFocus(bar));
    press(bar, keys);

    QWidget *target = nullptr;
    // Both prefixes are six characters long, so mid(6) leaves the number: "small:11" gives 11.
    if (place.startsWith(QLatin1String("large:")))
        target = large(bar, place.mid(6).toInt());
    else if (place.startsWith(QLatin1String("small:")))
        target = small(bar, place.mid(6).toInt());
    else if (place == QLatin1String("menu"))
        target = NavBarParts::overflowPanel(bar)->MenuButton();
    else
        target = bar->shrinkButton();
    QWidget *frame = focusFrame(bar);
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    // The frame covers the marked button exactly; the drawn line lies further in, as the pixel
    // checks below allow for.
    QCOMPARE(frame->geometry(), inBar(bar, target));

    // Drawn on top of the buttons, in the theme's colour, and again in the next theme's.
    for (int theme : {5, 2}) {
        // The theme changes while the rectangle is showing, so a colour remembered from the first
        // theme would fail in the second round.
        f.themes().manager()->setThemeNumber(theme);
        const QByteArray colourText = colourKey.toLatin1();
        const ColourKey typed(colourText.constData());
        // A key text that gives no index fails here, before its colour is used as the expected
        // value.
        QVERIFY(typed.index() >= 0);
        const QColor expected = toQColor(themeColour(typed));
        // grab() draws the bar together with its children, so a button lying above the frame would
        // cover the line and change the tested pixels.
        const QImage shot = bar->grab().toImage();
        const QRect r = frame->geometry();
        // The line is looked for 2 pixels inside the edge, or 1 on a small part. A 200 by 32
        // button has a shorter side of 32 and gives 2; one 22 wide gives 1.
        const int inset = qMin(r.width(), r.height()) >= 24 ? 2 : 1;
        QCOMPARE(shot.pixelColor(r.left() + inset, r.center().y()), expected);
        // QRect::bottom() is the last row inside the rectangle, so subtracting the inset mirrors
        // the left edge. The two points lie at the middle of their edges, away from the corners.
        QCOMPARE(shot.pixelColor(r.center().x(), r.bottom() - inset), expected);
    }
}

void tst_NavBarAccess::focusRectangleOnlyForTheKeyboard()
{
    // Focus that the keyboard did not bring shows no rectangle until a key of the bar is used;
    // leaving the bar takes it away.
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    auto *edit = new QLineEdit(bar->panes()->pane(1));
    edit->show();
    QVERIFY(giveFocus(bar, Qt::OtherFocusReason));
    QVERIFY(!focusFrame(bar) || !focusFrame(bar)->isVisible());
    // A key the bar has no use for must not bring up the rectangle, though the bar has the focus.
    press(bar, QStringLiteral("A"));
    QVERIFY(!focusFrame(bar) || !focusFrame(bar)->isVisible());
    press(bar, QStringLiteral("Down"));
    QVERIFY(focusFrame(bar)->isVisible());
    edit->setFocus(Qt::MouseFocusReason);
    QVERIFY(!focusFrame(bar)->isVisible());
    // Coming back by Shift+Tab counts as the keyboard, so the rectangle shows at once without a
    // further key.
    bar->setFocus(Qt::BacktabFocusReason);
    QVERIFY(focusFrame(bar)->isVisible());
}

void tst_NavBarAccess::menuOpensAtTheButton_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("pickLast");
    // False for the click alone: a menu opened by the mouse starts without an active entry.
    QTest::addColumn<bool>("firstActive"); // opens on its first entry, as a keyboard menu does

    QTest::newRow("Return on the menu button") << "End Down Return" << true << true;
    QTest::newRow("Space on the menu button") << "End Down Space" << false << true;
    QTest::newRow("keypad Enter on the menu button") << "End Down Num+Enter" << false << true;
    QTest::newRow("Alt+Down on the menu button") << "End Down Alt+Down" << true << true;
    // The mark is on pane 2 when the key comes, yet the menu must open at the menu button and not
    // at the marked pane.
    QTest::newRow("Alt+Down anywhere in the bar") << "Down Alt+Down" << true << true;
    QTest::newRow("a click on the menu button") << "click" << true << false;
    QTest::newRow("the accessible press action") << "accessible" << true << true;
}

void tst_NavBarAccess::menuOpensAtTheButton()
{
    QFETCH(QString, how);
    QFETCH(bool, pickLast);
    QFETCH(bool, firstActive);

    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    OverflowPanelButton *menuButton = NavBarParts::overflowPanel(bar)->MenuButton();
    // A menu placed at the mouse pointer would fail the position checks at the end.
    QCursor::setPos(onScreen(bar).topLeft() + QPoint(100, 5)); // far from the button
    QVERIFY(giveFocus(bar));
    // The click and the accessible action must leave the mark alone, so it is noted for them. The
    // other rows move it with their own keys.
    const QString markBefore = how == QLatin1String("click") || how == QLatin1String("accessible")
        ? marked(bar) : QString();
    // Made before the menu is opened by whichever way the row names, since the answer has to come
    // while it is open.
    MenuAnswer answer(pickLast);
    if (how == QLatin1String("click")) {
        QTest::mouseClick(menuButton->shpTransparent(), Qt::LeftButton);
    } else if (how == QLatin1String("accessible")) {
        // The menu button is the last child however many panes there are, as
        // childCountFollowsPageCount() checks.
        QAccessibleInterface *item = accessible(bar)->child(accessible(bar)->childCount() - 1);
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The accessible action runs on a later turn of the event loop, so unlike the key and
        // click rows this one has to wait for the menu.
        QTRY_VERIFY(answer.entries > 0); // after the action has answered
    } else {
        press(bar, how);
    }

    QCOMPARE(answer.entries, 3 + kPanes);
    // The bar shows all the large buttons it may: "Show more" is disabled, "Show less" comes next.
    QCOMPARE(answer.activeAtOpen, firstActive ? bar->mnuShowLessText() : QString());
    const QRect button = onScreen(menuButton);
    QCOMPARE(answer.geometry.left(), button.left());
    // The menu touches the button from below or, failing that, from above. bottom() is the last
    // row inside a rectangle, hence the + 1: a button at top 300 and 32 high has bottom() 331, and
    // a menu under it starts at 332.
    QVERIFY2(answer.geometry.top() == button.bottom() + 1 || answer.geometry.bottom() + 1 == button.top(),
             qPrintable(QStringLiteral("menu at %1,%2, button at %3,%4")
                            .arg(answer.geometry.x()).arg(answer.geometry.y()).arg(button.x()).arg(button.y())));
    // Picking the last entry selects pane 12; closing the menu leaves pane 1, which was selected
    // at the start.
    QCOMPARE(bar->SelectedButton(), pickLast ? kPanes : 1);
    // Pane 12 has no button to mark: the mark stays where it was.
    if (!markBefore.isEmpty())
        QCOMPARE(marked(bar), markBefore);
    else if (how.startsWith(QLatin1String("End")))
        QCOMPARE(marked(bar), QStringLiteral("Pane menu"));
}

void tst_NavBarAccess::keyWhoseNotificationDeletesTheBar()
{
    NavBarFixture f;
    // The QPointer becomes null when the bar is destroyed, which is how the test sees at the end
    // that it is gone.
    QPointer<CorvaneNavBar> bar = f.open(3);
    QVERIFY(giveFocus(bar));
    // The bar is deleted from inside its own signal, while its key handling is still on the call
    // stack. Code that runs there after the signal must not touch the bar any more.
    QObject::connect(bar, &CorvaneNavBar::buttonClicked, bar, [&bar] { delete bar.data(); });
    press(bar, QStringLiteral("Down Return"));
    QVERIFY(!bar);
}

void tst_NavBarAccess::accessibleItems_data()
{
    QTest::addColumn<bool>("shrunk");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("place"); // title, shrink, caption, splitter, menu, large:n, small:n, none
    QTest::addColumn<QString>("states"); // the states that are set, of those below
    QTest::addColumn<QStringList>("actions");

    const int tab = NavBarAccess::FirstPaneItem - 1; // tab + n: pane n
    // The menu button comes right after the last pane: pane 12 is tab + 12, so the button is tab +
    // 13.
    const int menu = tab + kPanes + 1;
    const QString press = QAccessibleActionInterface::pressAction();
    const QString focus = QAccessibleActionInterface::setFocusAction();
    // The title carries the caption of the selected pane, and the test selects pane 2 for all
    // rows.
    QTest::newRow("title") << false << int(NavBarAccess::TitleItem) << int(QAccessible::StaticText) << "Pane 2" << "title" << "" << QStringList();
    // A check box: a button's checkable state does not reach readers, and a checked change on an
    // expandable part goes unspoken.
    QTest::newRow("shrink button") << false << int(NavBarAccess::ShrinkItem) << int(QAccessible::CheckBox) << "Shrink" << "shrink"
                                   << "focusable checkable"
                                   << QStringList{press, QAccessibleActionInterface::toggleAction(), focus};
    QTest::newRow("shrink button, shrunk") << true << int(NavBarAccess::ShrinkItem) << int(QAccessible::CheckBox) << "Shrink" << "shrink"
                                           << "focusable checkable checked"
                                           << QStringList{press, QAccessibleActionInterface::toggleAction(), focus};
    QTest::newRow("caption strip behind the pane area") << false << int(NavBarAccess::CaptionItem) << int(QAccessible::StaticText) << "Pane 2"
                                                        << "none" << "invisible offscreen" << QStringList();
    QTest::newRow("caption strip, shrunk") << true << int(NavBarAccess::CaptionItem) << int(QAccessible::StaticText) << "Pane 2"
                                           << "caption" << "" << QStringList();
    // The bar already shows as many large buttons as it may, so the splitter offers to decrease
    // and not to increase.
    QTest::newRow("splitter") << false << int(NavBarAccess::SplitterItem) << int(QAccessible::Grip) << "Splitter" << "splitter" << ""
                              << QStringList{QAccessibleActionInterface::decreaseAction()};
    QTest::newRow("tab of a large button") << false << tab + 1 << int(QAccessible::PageTab) << "Pane 1" << "large:1"
                                           << "focusable selectable" << QStringList{press, focus};
    QTest::newRow("selected tab") << false << tab + 2 << int(QAccessible::PageTab) << "Pane 2" << "large:2"
                                  << "focusable selectable selected" << QStringList{press, focus};
    QTest::newRow("tab in the strip") << false << tab + 7 << int(QAccessible::PageTab) << "Pane 7" << "small:7"
                                      << "focusable selectable" << QStringList{press, focus};
    // A pane without a button has no place on screen and cannot take the mark, so it is not
    // focusable and has no focus action. It can still be pressed, which selects it.
    QTest::newRow("tab only in the menu") << false << tab + 12 << int(QAccessible::PageTab) << "Pane 12" << "none"
                                          << "selectable invisible offscreen" << QStringList{press};
    QTest::newRow("tab of a narrowed large button, shrunk") << true << tab + 3 << int(QAccessible::PageTab) << "Pane 3" << "large:3"
                                                            << "focusable selectable" << QStringList{press, focus};
    QTest::newRow("menu button") << false << menu << int(QAccessible::ButtonMenu) << "Pane menu" << "menu"
                                 << "focusable hasPopup" << QStringList{press, QAccessibleActionInterface::showMenuAction(), focus};
}

void tst_NavBarAccess::accessibleItems()
{
    QFETCH(bool, shrunk);
    QFETCH(int, index);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, place);
    QFETCH(QString, states);
    QFETCH(QStringList, actions);

    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    // Pane 2 rather than the initial pane 1, so that names and the selected state have to follow
    // the selection to pass.
    bar->setSelectedButton(2);
    if (shrunk)
        bar->ChangeViewMode();
    // With the focus on the bar, the item of the selected pane would report "focused", a state no
    // row lists.
    takeFocusAway(bar);
    QAccessibleInterface *iface = accessible(bar);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::PageTabList);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Navigation bar"));
    QCOMPARE(iface->childCount(), NavBarAccess::FirstPaneItem + kPanes + 1);

    QAccessibleInterface *child = iface->child(index);
    QVERIFY(child && child->isValid());
    QCOMPARE(int(child->role()), role);
    QCOMPARE(child->text(QAccessible::Name), name);
    QCOMPARE(child->parent(), iface);
    QCOMPARE(iface->indexOfChild(child), index);

    // Stays a null rectangle for the place "none", and the item then has to report exactly that.
    QRect expected;
    if (place.startsWith(QLatin1String("large:")))
        expected = onScreen(large(bar, place.mid(6).toInt()));
    else if (place.startsWith(QLatin1String("small:")))
        expected = onScreen(small(bar, place.mid(6).toInt()));
    else if (place == QLatin1String("title"))
        expected = onScreen(bar->title());
    else if (place == QLatin1String("shrink"))
        expected = onScreen(bar->shrinkButton());
    else if (place == QLatin1String("caption"))
        expected = onScreen(bar->panelVertical());
    else if (place == QLatin1String("splitter"))
        expected = onScreen(bar->splitter());
    else if (place == QLatin1String("menu"))
        expected = onScreen(NavBarParts::overflowPanel(bar)->MenuButton());
    QCOMPARE(child->rect(), expected);
    // Turns the lookup round: the point in the middle of the item has to lead back to the same
    // child. An item without a place has no such point.
    if (!expected.isEmpty())
        QCOMPARE(iface->childAt(expected.center().x(), expected.center().y()), child);

    const QAccessible::State s = child->state();
    // Without SkipEmptyParts an empty column would give a list with one empty string instead of an
    // empty list.
    const QStringList set = states.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QList<QPair<QString, bool>> flags{
        {QStringLiteral("focusable"), bool(s.focusable)},   {QStringLiteral("focused"), bool(s.focused)},
        {QStringLiteral("selectable"), bool(s.selectable)}, {QStringLiteral("selected"), bool(s.selected)},
        {QStringLiteral("checkable"), bool(s.checkable)},   {QStringLiteral("checked"), bool(s.checked)},
        {QStringLiteral("expandable"), bool(s.expandable)}, {QStringLiteral("expanded"), bool(s.expanded)},
        {QStringLiteral("invisible"), bool(s.invisible)},   {QStringLiteral("offscreen"), bool(s.offscreen)},
        {QStringLiteral("hasPopup"), bool(s.hasPopup)},
    };
    // Checked both ways: a listed state has to be set, and one of these flags that is not listed
    // has to be clear.
    for (const auto &flag : flags)
        QVERIFY2(flag.second == set.contains(flag.first), qPrintable(flag.first));
    // Also required of items that can do nothing, such as the title, which answer with an empty
    // list. The comparison below includes the order of the actions.
    QVERIFY(child->actionInterface());
    QCOMPARE(child->actionInterface()->actionNames(), actions);
}

void tst_NavBarAccess::treeAsAReaderWalksIt_data()
{
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("expanded") << false;
    QTest::newRow("shrunk") << true;
}

// Every node of the bar is named or a container and knows its parent; a page is a pane named by its
// caption, holding an application's named control.
void tst_NavBarAccess::treeAsAReaderWalksIt()
{
    QFETCH(bool, shrunk);
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    // pageWidget() counts from 0 while pane() counts from 1, so the line edit is on pane 1 and
    // pageWidget(1) below is the page of "Pane 2".
    auto *edit = new QLineEdit(bar->pageWidget(0));
    edit->setAccessibleName(QStringLiteral("Find"));
    edit->show();
    if (shrunk)
        bar->ChangeViewMode();
    // The faults come back as a list and are printed one to a line, so a failing run shows them
    // together rather than the first alone.
    const QStringList faults = accessibleTreeFaults(accessible(bar));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(bar->pageWidget(1));
    QCOMPARE(page->role(), QAccessible::Pane);
    QCOMPARE(page->text(QAccessible::Name), QStringLiteral("Pane 2"));
}

void tst_NavBarAccess::childCountFollowsPageCount()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(0);
    QAccessibleInterface *iface = accessible(bar);
    // The items before the first pane plus the menu button after the last: what is left when the
    // bar has no panes.
    const int fixed = NavBarAccess::FirstPaneItem + 1;
    QCOMPARE(iface->childCount(), fixed);
    QCOMPARE(iface->child(fixed - 1)->role(), QAccessible::ButtonMenu);
    // The numbers grow, shrink and pass through 0 while the test keeps the same interface, so the
    // children have to follow the pages as they are now.
    for (int count : {1, 12, 4, 0, 3}) {
        bar->panes()->setPageCount(count);
        QCOMPARE(iface->childCount(), fixed + count);
        QCOMPARE(iface->child(fixed + count - 1)->role(), QAccessible::ButtonMenu);
        if (count > 0) {
            // The last pane sits just before the menu button. With 4 panes the children end at
            // index fixed + 3, the menu button, and pane 4 is at fixed + 2.
            QAccessibleInterface *last = iface->child(fixed + count - 2);
            QCOMPARE(last->role(), QAccessible::PageTab);
            QCOMPARE(last->text(QAccessible::Name), bar->panes()->pane(count)->Caption());
        }
        // One past the end gives null and not an old child left over from a larger count.
        QVERIFY(!iface->child(fixed + count));
    }
    // The pane area speaks for the application's controls on the pages.
    QCOMPARE(iface->child(NavBarAccess::PanesItem)->object(), bar->panes());
}

void tst_NavBarAccess::actions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<int>("notifications");
    QTest::addColumn<int>("showedAfter");
    QTest::addColumn<bool>("shrunk");

    const int tab = NavBarAccess::FirstPaneItem - 1;
    const QString press = QAccessibleActionInterface::pressAction();
    QTest::newRow("press a tab") << tab + 3 << press << 3 << 1 << 5 << false;
    // As with Return on the bar, pressing the tab that is already selected notifies again.
    QTest::newRow("press the selected tab") << tab + 1 << press << 1 << 1 << 5 << false;
    QTest::newRow("press a tab only in the menu") << tab + 12 << press << 12 << 1 << 5 << false;
    QTest::newRow("press the shrink button") << int(NavBarAccess::ShrinkItem) << press << 1 << 0 << 5 << true;
    QTest::newRow("toggle the shrink button") << int(NavBarAccess::ShrinkItem) << QAccessibleActionInterface::toggleAction() << 1 << 0 << 5 << true;
    QTest::newRow("decrease the splitter") << int(NavBarAccess::SplitterItem) << QAccessibleActionInterface::decreaseAction() << 1 << 0 << 4 << false;
    QTest::newRow("increase beyond the limit does nothing") << int(NavBarAccess::SplitterItem)
                                                            << QAccessibleActionInterface::increaseAction() << 1 << 0 << 5 << false;
    // An action the item does not offer is ignored: nothing is selected and nothing is signalled.
    QTest::newRow("a tab has no toggle") << tab + 3 << QAccessibleActionInterface::toggleAction() << 1 << 0 << 5 << false;
}

void tst_NavBarAccess::actions()
{
    QFETCH(int, index);
    QFETCH(QString, action);
    QFETCH(int, selectedAfter);
    QFETCH(int, notifications);
    QFETCH(int, showedAfter);
    QFETCH(bool, shrunk);

    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    QSignalSpy before(bar, &CorvaneNavBar::beforeChangeSelectedButton);
    QSignalSpy clicked(bar, &CorvaneNavBar::buttonClicked);
    accessible(bar)->child(index)->actionInterface()->doAction(action);
    // The reader has its answer before anything happens: the action runs on the next turn.
    QCOMPARE(bar->SelectedButton(), 1);
    QCOMPARE(before.size(), 0);
    QCOMPARE(bar->isShrunk(), false);
    // Runs the action that doAction() put off. The checks above come before this call and those
    // below after it, which pins the order down.
    QCoreApplication::processEvents();
    QCOMPARE(bar->SelectedButton(), selectedAfter);
    QCOMPARE(before.size(), notifications);
    QCOMPARE(clicked.size(), notifications);
    QCOMPARE(bar->ShowedButtons(), showedAfter);
    QCOMPARE(bar->isShrunk(), shrunk);
}

void tst_NavBarAccess::focusedItem()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    QAccessibleInterface *iface = accessible(bar);
    const int tab = NavBarAccess::FirstPaneItem - 1;
    takeFocusAway(bar);
    QVERIFY(!iface->child(tab + 1)->state().focused);
    // Focusable tells that the item can take the mark, so it holds without the focus; focused
    // needs both the mark and the bar's focus.
    QVERIFY(iface->child(tab + 1)->state().focusable);

    QVERIFY(giveFocus(bar));
    QVERIFY(iface->child(tab + 1)->state().focused);
    // Compares pointers: asking twice for the same item has to give the same interface object.
    QCOMPARE(iface->focusChild(), iface->child(tab + 1));
    press(bar, QStringLiteral("Down"));
    QVERIFY(!iface->child(tab + 1)->state().focused);
    QVERIFY(iface->child(tab + 2)->state().focused);
    QCOMPARE(iface->focusChild(), iface->child(tab + 2));

    // The set-focus action focuses the bar and marks the item.
    auto *edit = new QLineEdit(bar->panes()->pane(1));
    edit->show();
    edit->setFocus();
    // The line edit has taken the focus, so the item that was marked no longer reports itself as
    // focused.
    QVERIFY(!iface->child(tab + 2)->state().focused);
    iface->child(NavBarAccess::ShrinkItem)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    // The action is carried out on a later turn, so the test waits for the focus before it looks
    // at the mark.
    QTRY_VERIFY(bar->hasFocus());
    QCOMPARE(marked(bar), QStringLiteral("Shrink"));
    QVERIFY(iface->child(NavBarAccess::ShrinkItem)->state().focused);
}

void tst_NavBarAccess::events_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("focusChild");     // last Focus event's child, -1: none expected
    QTest::addColumn<int>("selectionChild"); // last Selection event's child, -1: none expected
    QTest::addColumn<int>("stateChild");     // last StateChanged event's child, -1: none expected
    QTest::addColumn<int>("nameChild");      // a NameChanged event's child, -1: none looked for

    const int tab = NavBarAccess::FirstPaneItem - 1;
    // Without the focus a selection by code moves no reader, so no Focus event is expected; the
    // title is renamed because it shows the selected caption.
    QTest::newRow("selection by code") << "select 4" << -1 << tab + 4 << -1 << int(NavBarAccess::TitleItem);
    QTest::newRow("mark moved by a key") << "focus Down" << tab + 2 << -1 << -1 << -1;
    QTest::newRow("selection by a key") << "focus Down Down Return" << tab + 3 << tab + 3 << -1 << -1;
    // While the bar has the focus the mark follows a selection made by code, so a Focus event for
    // pane 3 is expected beside the Selection event.
    QTest::newRow("selection by code while focused") << "focus select 3" << tab + 3 << tab + 3 << -1 << -1;
    QTest::newRow("shrink toggled") << "shrink" << -1 << -1 << int(NavBarAccess::ShrinkItem) << -1;
    QTest::newRow("pane renamed") << "rename 3" << -1 << -1 << -1 << tab + 3;
}

void tst_NavBarAccess::events()
{
    QFETCH(QString, what);
    QFETCH(int, focusChild);
    QFETCH(int, selectionChild);
    QFETCH(int, stateChild);
    QFETCH(int, nameChild);

    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    takeFocusAway(bar);
    EventRecorder recorder(bar);
    QStringList steps = what.split(QLatin1Char(' '));
    // A leading "focus" is setup and not the step under test: it is taken off the list, and the
    // events it raised are dropped.
    if (steps.first() == QLatin1String("focus")) {
        QVERIFY(giveFocus(bar));
        steps.removeFirst();
        recorder.clear();
    }
    if (steps.first() == QLatin1String("select"))
        bar->setSelectedButton(steps.at(1).toInt());
    else if (steps.first() == QLatin1String("shrink"))
        bar->ChangeViewMode();
    else if (steps.first() == QLatin1String("rename"))
        bar->UpdatePane(steps.at(1).toInt(), QStringLiteral("Renamed"), QString(), QString());
    else
        press(bar, steps.join(QLatin1Char(' ')));

    const auto focus = recorder.events(QAccessible::Focus);
    const auto selection = recorder.events(QAccessible::Selection);
    const auto state = recorder.events(QAccessible::StateChanged);
    // With -1 in the column there must be no such event at all. Otherwise at least one must come,
    // and the last has to name the expected child.
    QCOMPARE(focus.isEmpty(), focusChild < 0);
    if (focusChild >= 0)
        QCOMPARE(focus.last().child, focusChild);
    QCOMPARE(selection.isEmpty(), selectionChild < 0);
    if (selectionChild >= 0)
        QCOMPARE(selection.last().child, selectionChild);
    QCOMPARE(state.isEmpty(), stateChild < 0);
    if (stateChild >= 0) {
        QCOMPARE(state.last().child, stateChild);
        // The shrink button is a check box, so its change has to be told as checked. A change of
        // expanded would go unspoken.
        QVERIFY(state.last().changed.checked);
        QVERIFY(!state.last().changed.expanded);
    }
    // Searched instead of taking the last event, since one step may rename several items. With -1
    // name changes are not looked at.
    if (nameChild >= 0) {
        bool found = false;
        for (const auto &e : recorder.events(QAccessible::NameChanged))
            found = found || e.child == nameChild;
        QVERIFY(found);
    }
}

void tst_NavBarAccess::selectionEvents()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    // Moves the selection off pane 1 before recording starts, so the events below belong to the
    // step from pane 3 to pane 4.
    bar->setSelectedButton(3);
    EventRecorder recorder(bar);
    const int tab = NavBarAccess::FirstPaneItem - 1;
    bar->setSelectedButton(4);
    // The tab that lost the selection is told, before the one that has it.
    const auto removed = recorder.events(QAccessible::SelectionRemove);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().child, tab + 3);
    QCOMPARE(recorder.events(QAccessible::Selection).size(), 1);
    QCOMPARE(recorder.events(QAccessible::Selection).first().child, tab + 4);
    // Selecting the selected tab again tells nothing.
    recorder.clear();
    bar->setSelectedButton(4);
    accessible(bar)->child(tab + 4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QVERIFY(recorder.events(QAccessible::Selection).isEmpty());
    QVERIFY(recorder.events(QAccessible::SelectionRemove).isEmpty());
}

void tst_NavBarAccess::selectionByAKeyIsSpoken_data()
{
    // Orca speaks a selection of the focused tab only after Space; after Return or Enter it
    // speaks the tab when it meets it as a new object: the tab's interface is made anew and its
    // focus told, after which the selection is told of the new one.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<bool>("anew");
    QTest::newRow("Return") << "Return" << true << true;
    QTest::newRow("keypad Enter") << "Num+Enter" << true << true;
    QTest::newRow("Space") << "Space" << true << false;
    QTest::newRow("Down: the mark moves, nothing is selected") << "Down" << false << false;
}

void tst_NavBarAccess::selectionByAKeyIsSpoken()
{
    QFETCH(QString, keys);
    QFETCH(bool, selects);
    QFETCH(bool, anew);

    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    QVERIFY(giveFocus(bar));
    press(bar, QStringLiteral("Down"));
    // Here tab is the item of pane 2 itself, not the base to add a pane number to as in the other
    // tests. It is where Down has just put the mark.
    const int tab = NavBarAccess::FirstPaneItem + 1;
    QCOMPARE(focusOf(bar)->marked(), tab);
    // The id belongs to the interface object, so an interface made anew for the same tab shows as
    // a different id.
    const QAccessible::Id before = QAccessible::uniqueId(accessible(bar)->child(tab));
    EventRecorder recorder(bar);
    press(bar, keys);
    // Both sides are truth values: pane 2 has to be selected for the rows that select and must not
    // be for Down.
    QCOMPARE(bar->SelectedButton() == 2, selects);
    QCOMPARE(QAccessible::uniqueId(accessible(bar)->child(tab)) != before, anew);
    const auto focus = recorder.events(QAccessible::Focus);
    const auto selection = recorder.events(QAccessible::Selection);
    QCOMPARE(selection.isEmpty(), !selects);
    if (selects) {
        // Exactly one, because a second Focus event would make a reader speak the tab twice.
        QCOMPARE(focus.size(), 1);
        QCOMPARE(focus.first().child, tab);
        QCOMPARE(selection.last().child, tab);
    }
    // Pressed again on the selected tab: nothing is told, the tab stays the object it is.
    const QAccessible::Id now = QAccessible::uniqueId(accessible(bar)->child(tab));
    recorder.clear();
    // For Down this moves the mark on to another pane, so the checks that follow are made for the
    // selecting rows alone.
    press(bar, keys);
    if (selects) {
        QVERIFY(recorder.events(QAccessible::Selection).isEmpty());
        QVERIFY(recorder.events(QAccessible::SelectionRemove).isEmpty());
        QVERIFY(recorder.events(QAccessible::Focus).isEmpty());
        QCOMPARE(QAccessible::uniqueId(accessible(bar)->child(tab)), now);
    }
}

void tst_NavBarAccess::focusToldAfterTheControls()
{
    // Qt tells of the bar's own focus after its focus-in event: the marked item is told again on
    // the next turn, so a reader ends on the item.
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(kPanes);
    takeFocusAway(bar);
    EventRecorder recorder(bar);
    QVERIFY(giveFocus(bar));
    const int during = int(recorder.events(QAccessible::Focus).size());
    // This one was raised during the focus-in itself, before the event loop had another turn.
    QCOMPARE(during, 1);
    QCoreApplication::processEvents();
    const auto focus = recorder.events(QAccessible::Focus);
    QCOMPARE(focus.size(), 2);
    QCOMPARE(focus.last().child, NavBarAccess::FirstPaneItem);
    // Gone before the turn: nothing more is told.
    recorder.clear();
    // Focus comes and goes before the event loop turns, which leaves the second telling pending.
    // The recorder is cleared after that, so anything it then holds can come from the pending turn
    // alone.
    QVERIFY(giveFocus(bar));
    takeFocusAway(bar);
    recorder.clear();
    QCoreApplication::processEvents();
    QVERIFY(recorder.events(QAccessible::Focus).isEmpty());
}

void tst_NavBarAccess::textsGoThroughTr()
{
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    MarkingTranslator translator;
    // Installed after the bar was built, so a text translated once at construction and kept would
    // come back without its marks.
    QCoreApplication::installTranslator(&translator);
    QAccessibleInterface *iface = accessible(bar);
    const QString controlName = iface->text(QAccessible::Name);
    QStringList names, descriptions;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *c = iface->child(i);
        if (c->role() == QAccessible::PageTab || c->role() == QAccessible::StaticText || i == NavBarAccess::PanesItem)
            continue; // the application's captions
        // Three items get here: the shrink button, the splitter and the menu button. The title and
        // the caption strip are static texts and are skipped with the tabs.
        names << c->text(QAccessible::Name);
        descriptions << c->text(QAccessible::Description);
    }
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(controlName, QStringLiteral("<Navigation bar>"));
    QCOMPARE(names, (QStringList{QStringLiteral("<Shrink>"), QStringLiteral("<Splitter>"), QStringLiteral("<Pane menu>")}));
    // An empty description fails too, since it has no brackets: the three items must each have
    // one, and it must go through tr().
    for (const QString &d : std::as_const(descriptions))
        QVERIFY2(d.startsWith(QLatin1Char('<')) && d.endsWith(QLatin1Char('>')), qPrintable(d));
}

// Supplies main() with a QApplication and runs the class. The generated file is included below
// because a class with Q_OBJECT defined in a source file needs its meta-object code compiled
// there.
QTEST_MAIN(tst_NavBarAccess)
#include "tst_navbar_access.moc"
