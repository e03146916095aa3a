// Property signals of changes that come without the setter (a click, a key, a header toggled, a
// saved state brought back, a theme switch), their place beside the controls' own notifications,
// and controls that an application shows without initialising them.

#include "testsupport/NavBarFixture.h"
#include "controls/navbar/NavBarParts_p.h"

#include "controls/basics/ThemedContainer.h"
#include "controls/basics/ThemedForm.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/basics/TitleBars.h"
#include "controls/navbar/PaneButtons_p.h"
#include "controls/navbar/ShrinkMode_p.h"
#include "controls/toolbox/ToolBox.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/Initialisation.h"
#include "theme/ThemesManager.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace corvane;
using corvane::test::NavBarFixture;

namespace {

// One shown form over the complete test themes, holding one control of each kind.
struct Scene {
    // Members are destroyed in reverse order, and the others are plain pointers into the fixture's
    // windows, so nothing here deletes them a second time.
    NavBarFixture themes; // first: its teardown takes the windows along
    CorvaneNavBar *bar = nullptr;
    ToolBox *box = nullptr;
    ExplorerBar *explorer = nullptr;
    ExplorerGroup *group = nullptr;
    ZoomNavBar *zoom = nullptr;

    Scene()
    {
        bar = themes.open(3, nullptr, QSize(700, 600));
        ThemedForm *form = themes.form();
        box = new ThemedToolBox(form);
        box->setGeometry(240, 10, 200, 300);
        // The pages are set before initialise() runs below, so the toolbox starts up with its
        // three pages in place.
        box->panes()->setPageCount(3);
        explorer = new ThemedExplorerBar(form);
        explorer->setGeometry(450, 10, 220, 400);
        group = new ThemedExplorerGroup(explorer);
        zoom = new ThemedZoomNavBar(form);
        zoom->move(0, 450);
        // The group is not in the list because it is a child of the explorer bar and is started
        // and shown along with it. The casts give the list one common element type.
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(explorer), static_cast<QWidget *>(zoom)}) {
            initialise(w);
            w->show();
        }
    }
};

PanelButton *large(CorvaneNavBar *bar, int n)
{
    // n is the pane's number, counted from 1. The result is null if the child found is not a
    // PanelButton, and the caller uses it unchecked.
    return qobject_cast<PanelButton *>(childByName(bar->panel(), QStringLiteral("Button%1").arg(n)));
}

// Hears any signal and notes its name, in the order they come.
class Recorder : public QObject
{
    Q_OBJECT
public:
    // The signal is known only at run time, as a QMetaMethod, so the slot has to be given as one
    // too. A slot without parameters can be connected to a signal with any parameters, which lets
    // hear() serve them all.
    void listen(QObject *sender, const QMetaMethod &signal)
    {
        QObject::connect(sender, signal, this, metaObject()->method(metaObject()->indexOfSlot("hear()")));
    }
    // One list for all the signals listened to, which is what makes their order comparable;
    // separate spies would only give counts.
    QByteArrayList heard;
public slots:
    // sender() and senderSignalIndex() are valid only while the slot runs on a direct call from
    // the signal, so the name is looked up here and not later. The index belongs to the sender's
    // meta object.
    void hear() { heard << sender()->metaObject()->method(senderSignalIndex()).name(); }
};

using Action = std::function<void(Scene &)>;
using Subject = std::function<QObject *(Scene &)>;

} // namespace

// The macro has to stand outside any namespace, hence its place after the unnamed one that holds
// the two aliases. It makes the function types known to QVariant, through which the test data
// passes.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Subject)

class TestNotify : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each data row. Objects given to deleteLater would otherwise wait for an event
    // loop and could live on into the next row's scene.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void changesWithoutTheSetter_data();
    void changesWithoutTheSetter();
    void selectionInsideTheNotificationIsSentOnce();
    void themeChangedComesWhenEveryWindowWearsTheTheme();
    void firstShowStartsUp_data();
    void firstShowStartsUp();
};

void TestNotify::changesWithoutTheSetter_data()
{
    // The subject is a function and not a pointer, because the rows are built before any Scene
    // exists; the test makes a new Scene for every row and asks it for the object.
    QTest::addColumn<Subject>("subject");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value"); // invalid: the special group's expand picture
    // The control's own notification of the same change, which the property's signal precedes.
    QTest::addColumn<QByteArray>("notification");

    const Subject bar = [](Scene &s) -> QObject * { return s.bar; };
    const Subject box = [](Scene &s) -> QObject * { return s.box; };
    const Subject group = [](Scene &s) -> QObject * { return s.group; };
    const Subject zoom = [](Scene &s) -> QObject * { return s.zoom; };

    QTest::newRow("pane button click") << bar << Action([](Scene &s) {
        QTest::mouseClick(large(s.bar, 2)->shpTransparent(), Qt::LeftButton);
    }) << QByteArray("SelectedButton") << QVariant(2) << QByteArray("buttonClicked");
    // Two signals are expected, 3 from the setter and 2 from the renumbering. The same pane stays
    // selected, yet its number changes, and that alone must be announced.
    QTest::newRow("selected pane deleted") << bar << Action([](Scene &s) {
        s.bar->setSelectedButton(3);
        delete s.bar->panes()->pane(1); // pane 3 becomes pane 2
    }) << QByteArray("SelectedButton") << QVariant(2) << QByteArray();
    // The setters and the restore take the selection through 3, 1 and 3. Going back to 1 in
    // between is needed, since a restore onto pane 3 would leave the property as it was.
    QTest::newRow("bar state restored") << bar << Action([](Scene &s) {
        s.bar->setSelectedButton(3);
        const QByteArray state = s.bar->saveState();
        s.bar->setSelectedButton(1);
        // A QVERIFY that fails in here leaves only the lambda: the failure is recorded and the
        // test function goes on with its own checks.
        QVERIFY(s.bar->restoreState(state));
    }) << QByteArray("SelectedButton") << QVariant(3) << QByteArray("buttonClicked");
    QTest::newRow("view mode toggled") << bar << Action([](Scene &s) { s.bar->ChangeViewMode(); }) << QByteArray("Shrunk") << QVariant(true) << QByteArray("viewModeChanged");
    // The bar has three panes and starts with all three as large buttons, so one step less gives
    // 2.
    QTest::newRow("show less") << bar << Action([](Scene &s) { s.bar->ShowLess(); })
                               << QByteArray("ShowedButtons") << QVariant(2) << QByteArray();
    QTest::newRow("title click") << box << Action([](Scene &s) {
        QTest::mouseClick(s.box->title(3)->shpClickHandler(), Qt::LeftButton);
    }) << QByteArray("ActivePage") << QVariant(3) << QByteArray("titleClicked");
    QTest::newRow("open page deleted") << box << Action([](Scene &s) {
        s.box->setActivePage(3);
        delete s.box->panes()->pane(1); // page 3 becomes page 2
    }) << QByteArray("ActivePage") << QVariant(2) << QByteArray();
    // With the open page gone the toolbox falls back to page 1, not to page 2, the nearest one
    // left. In the row above, by contrast, the open page survives and only its number moves.
    QTest::newRow("open page counted away") << box << Action([](Scene &s) {
        s.box->setActivePage(3);
        s.box->panes()->setPageCount(2);
    })
                                << QByteArray("ActivePage") << QVariant(1) << QByteArray();
    QTest::newRow("header click") << group << Action([](Scene &s) {
        QTest::mouseClick(s.group->shpMouseHandler(), Qt::LeftButton);
    }) << QByteArray("State") << QVariant(1) << QByteArray();
    // The same click as in the row before, seen through the other property: State 1 is the same as
    // Expanded false, and each of the two has to send its own signal.
    QTest::newRow("header click, as a flag") << group << Action([](Scene &s) {
        QTest::mouseClick(s.group->shpMouseHandler(), Qt::LeftButton);
    }) << QByteArray("Expanded") << QVariant(false) << QByteArray();
    QTest::newRow("header key") << group << Action([](Scene &s) {
        QTest::keyClick(reinterpret_cast<QWidget *>(s.group->cmdFocus()), Qt::Key_Space);
    }) << QByteArray("State") << QVariant(1) << QByteArray();
    // The state is saved and restored on the explorer bar, but the signal is expected from the
    // group inside it. Expand() in between makes the restore a real change.
    QTest::newRow("explorer state restored") << group << Action([](Scene &s) {
        s.group->Collapse();
        const QByteArray state = s.explorer->saveState();
        s.group->Expand();
        QVERIFY(s.explorer->restoreState(state));
    }) << QByteArray("State") << QVariant(1) << QByteArray();
    // The expected picture depends on the test themes, which exist only once the Scene does, so
    // the value is left invalid here and looked up in the test.
    QTest::newRow("group retyped, theme applied") << group << Action([](Scene &s) {
        s.group->setType(1);
        s.group->ChangeTheme();
    }) << QByteArray("ImgExpandHighlighted") << QVariant() << QByteArray();
    QTest::newRow("zoom state restored") << zoom << Action([](Scene &s) {
        s.zoom->setStretch(true);
        const QByteArray state = s.zoom->saveState();
        s.zoom->setStretch(false);
        QVERIFY(s.zoom->restoreState(state));
    }) << QByteArray("Stretch") << QVariant(true) << QByteArray();
}

void TestNotify::changesWithoutTheSetter()
{
    QFETCH(Subject, subject);
    QFETCH(Action, action);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, notification);

    Scene scene;
    QObject *o = subject(scene);
    const QMetaProperty p = o->metaObject()->property(o->metaObject()->indexOfProperty(property));
    QVERIFY(p.hasNotifySignal());
    // The string form of a signal starts with the digit 2, which the SIGNAL macro would otherwise
    // put there. It is needed because the signature is known only at run time.
    QSignalSpy spy(o, QByteArray("2" + p.notifySignal().methodSignature()).constData());
    Recorder recorder;
    recorder.listen(o, p.notifySignal());
    if (!notification.isEmpty()) {
        // Starts at 0 and so includes inherited methods; the rows give only the notification's
        // name, not its parameters.
        for (int i = 0; i < o->metaObject()->methodCount(); ++i)
            if (o->metaObject()->method(i).name() == notification)
                recorder.listen(o, o->metaObject()->method(i));
    }
    action(scene);
    // What the action does first (setters included) is heard too; the end counts.
    QVERIFY(!spy.isEmpty());
    if (!value.isValid()) // the theme's picture
        value = NavBarFixture::picture("ExplorerBar.SpecialGroupExpandHighlight.Picture");
    // The signal has to carry the new value as its first argument; without one value(0) would be
    // invalid and the comparison would fail. The property read back must agree with it.
    QCOMPARE(spy.last().value(0), value);
    QCOMPARE(p.read(o), value);
    // Only neighbours are compared, so 3, 1, 3 from the restored bar is fine, while 3, 3 would
    // mean a signal without a change.
    for (qsizetype i = 1; i < spy.size(); ++i) // never the same value twice in a row
        QVERIFY2(spy.at(i).value(0) != spy.at(i - 1).value(0), qPrintable(spy.at(i).value(0).toString()));
    if (!notification.isEmpty()) {
        QVERIFY(recorder.heard.size() >= 2);
        // Only the last two names count, since setters inside the action may have sent the same
        // pair before. The property's signal must come directly before the control's own
        // notification.
        QCOMPARE(recorder.heard.mid(recorder.heard.size() - 2), QByteArrayList({p.notifySignal().name(), notification}));
    }
}

void TestNotify::selectionInsideTheNotificationIsSentOnce()
{
    Scene scene;
    CorvaneNavBar *bar = scene.bar;
    QCOMPARE(bar->SelectedButton(), 1);
    QStringList order;
    connect(bar, &CorvaneNavBar::selectedButtonChanged, this,
            [&order](int n) { order << QStringLiteral("changed %1").arg(n); });
    connect(bar, &CorvaneNavBar::buttonClicked, this,
            [&order](int n) { order << QStringLiteral("clicked %1").arg(n); });
    // A receiver that turns the selection of 2 into one of 3, and then one that turns it back.
    const auto redirect = connect(bar, &CorvaneNavBar::beforeChangeSelectedButton, this, [bar](int, int now) {
        if (now == 2)
            bar->setSelectedButton(3);
    });
    // The receiver selects 3 while the change to 2 is still being announced. The inner call does
    // not match now == 2, so it runs to its end, and the outer one must then send nothing about
    // pane 2.
    bar->setSelectedButton(2);
    QCOMPARE(order, QStringList({"changed 3", "clicked 3"}));
    disconnect(redirect);

    order.clear();
    connect(bar, &CorvaneNavBar::beforeChangeSelectedButton, this, [bar](int before, int now) {
        if (before == 3 && now == 1)
            bar->setSelectedButton(3);
    });
    // The property was last announced as 3 and ends as 3, so selectedButtonChanged stays silent,
    // but buttonClicked still comes once.
    bar->setSelectedButton(1); // comes back to 3 before anything showed pane 1
    QCOMPARE(order, QStringList({"clicked 3"}));
    QCOMPARE(bar->SelectedButton(), 3);
}

void TestNotify::themeChangedComesWhenEveryWindowWearsTheTheme()
{
    Scene scene;
    ThemesManager *manager = ThemesManager::current();
    QVERIFY(manager);
    // A second window outside the main window, themed as well.
    QWidget window;
    auto *other = new ThemedToolBox(&window);
    other->panes()->setPageCount(1);
    window.show();
    // Nothing has called initialise() for this toolbox; showing its window was enough.
    QVERIFY(isInitialised(other));

    QList<QList<int>> seen; // theme, then each control's border colour, at every themeChanged
    // The colours are read inside the signal. If it came before one of the windows was re-themed,
    // the old colour would be kept in the list and the comparison in the loop below would fail.
    connect(manager, &ThemesManager::themeChanged, this, [&](int theme) {
        seen.append({theme, scene.bar->BorderColor(), other->BorderColor()});
    });
    QSignalSpy numbers(manager, &ThemesManager::themeNumberChanged);
    // Theme 3 is set twice on purpose: the second time themeChanged comes again, but
    // themeNumberChanged does not. That gives three entries in seen and two in numbers, 3 and 6.
    for (int theme : {3, 3, 6}) {
        manager->setThemeNumber(theme);
        const int barColour = manager->GetMember(QStringLiteral("CorvaneNavBar.BorderColor")).toInt();
        const int boxColour = manager->GetMember(QStringLiteral("Container.BorderColor")).toInt();
        QCOMPARE(seen.last(), QList<int>({theme, barColour, boxColour}));
    }
    QCOMPARE(seen.size(), 3); // every re-theming, also of the same theme
    QCOMPARE(numbers.size(), 2);
    QCOMPARE(numbers.at(0).at(0).toInt(), 3);
    QCOMPARE(numbers.at(1).at(0).toInt(), 6);
}

void TestNotify::firstShowStartsUp_data()
{
    // make builds a control in the given window without initialising it, and started tells by the
    // control's look whether its start has run with the properties set before it.
    QTest::addColumn<std::function<QWidget *(QWidget *)>>("make");
    QTest::addColumn<std::function<bool(QWidget *)>>("started");
    using Make = std::function<QWidget *(QWidget *)>;
    using Check = std::function<bool(QWidget *)>;
    QTest::newRow("navigation bar") << Make([](QWidget *w) -> QWidget * {
        auto *bar = new ThemedCorvaneNavBar(w);
        bar->panes()->setPageCount(2);
        bar->panes()->pane(1)->setCaption(QStringLiteral("One"));
        return bar;
    }) << Check([](QWidget *c) {
        auto *bar = static_cast<CorvaneNavBar *>(c);
        return bar->SelectedButton() == 1 && bar->title()->Caption() == QLatin1String("One")
            && NavBarParts::panel(bar)->buttonCount() == 2;
    });
    QTest::newRow("toolbox") << Make([](QWidget *w) -> QWidget * {
        auto *box = new ThemedToolBox(w);
        box->panes()->setPageCount(2);
        return box;
    }) << Check([](QWidget *c) {
        auto *box = static_cast<ToolBox *>(c);
        return box->ActivePage() == 1 && box->titles().size() == 2;
    });
    // The state is set before the start, so the check covers two things: the start reaches a group
    // nested in the bar, and it applies the collapsed height to it.
    QTest::newRow("explorer bar, group inside") << Make([](QWidget *w) -> QWidget * {
        auto *bar = new ThemedExplorerBar(w);
        auto *group = new ThemedExplorerGroup(bar);
        group->setState(1);
        return bar;
    }) << Check([](QWidget *c) {
        auto *group = c->findChild<ExplorerGroup *>();
        return isInitialised(group) && group->height() == ExplorerGroup::CollapsedHeight;
    });
    QTest::newRow("group on its own") << Make([](QWidget *w) -> QWidget * {
        auto *group = new ThemedExplorerGroup(w);
        group->setState(1);
        return group;
    }) << Check([](QWidget *c) { return c->height() == ExplorerGroup::CollapsedHeight; });
    // A zoom bar sets nothing beforehand, so a picture that is no longer empty is the sign that
    // its start has run.
    QTest::newRow("zoom bar") << Make([](QWidget *w) -> QWidget * { return new ThemedZoomNavBar(w); })
                              << Check([](QWidget *c) { return !c->findChild<PictureWidget *>()->Picture().isEmpty(); });
    QTest::newRow("themed container") << Make([](QWidget *w) -> QWidget * { return new ThemedContainer(w); })
                                      << Check([](QWidget *c) {
                                             return static_cast<Container *>(c)->BorderColor()
                                                 == ThemesManager::current()->GetMember(QStringLiteral("Container.BorderColor")).toInt();
                                         });
}

void TestNotify::firstShowStartsUp()
{
    QFETCH(std::function<QWidget *(QWidget *)>, make);
    QFETCH(std::function<bool(QWidget *)>, started);
    // Provides the themes that the controls read when they start. It is declared before the
    // window, so the window and its control are destroyed first.
    NavBarFixture themes;
    QWidget window; // an application's own window, as setupUi or QUiLoader leave it
    window.resize(700, 600);
    QWidget *control = make(&window);
    // Guards the premise: if making the control already started it, the check after show() would
    // prove nothing.
    QVERIFY(!isInitialised(control));
    window.show();
    QVERIFY(isInitialised(control));
    QVERIFY(started(control));
    // The application's own call afterwards changes nothing, nor does a second show.
    QVERIFY(initialise(&window));
    window.hide();
    // The second show must not start the control again; the same check as before has to hold after
    // it.
    window.show();
    QVERIFY(started(control));
}

// The moc include that follows has to stay, as Recorder and TestNotify declare Q_OBJECT in a
// source file and not in a header.
QTEST_MAIN(TestNotify)
#include "tst_notify.moc"
