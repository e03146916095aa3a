// The theme walk: every themed object of every open window is reached once, parents before
// children, pages of a page frame whether shown or not, buttons of a group after the group, and
// nothing inside a closed container except through the container itself. What the walk changes
// reaches the screen: its controls repaint together once the walk is over, and a window hidden
// during the walk shows the new theme when it is shown.

#include "testsupport/ThemeFixture.h"
#include "platform/Container.h"
#include "platform/HostWindow.h"
#include "platform/Initialisation.h"
#include "platform/Colour.h"
#include "platform/PageFrame.h"
#include "theme/ThemedControl.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesManager.h"

#include <QDockWidget>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>

using namespace corvane;
using namespace corvane::test;

namespace {

QStringList &walkLog()
{
    static QStringList log;
    return log;
}

// Each themed kind writes its object name into the shared log.
template <class Base>
class Logged : public Base, public ThemedControl
{
public:
    explicit Logged(const QString &name, QWidget *parent = nullptr) : Base(parent) { this->setObjectName(name); }
    void ChangeTheme() override { walkLog().append(this->objectName()); }
};

class LoggedObject : public QObject, public ThemedControl
{
public:
    LoggedObject(const QString &name, QObject *parent) : QObject(parent) { setObjectName(name); }
    void ChangeTheme() override { walkLog().append(objectName()); }
};

class ClosedBox : public Container, public ThemedControl
{
public:
    ClosedBox(const QString &name, QWidget *parent) : Container(parent)
    {
        setObjectName(name);
        setClosedContainer(true);
    }
    void ChangeTheme() override { walkLog().append(objectName()); }
};

using LoggedBox = Logged<Container>;
using LoggedFrame = Logged<PageFrame>;
using LoggedGroup = Logged<QGroupBox>;
using LoggedButton = Logged<QPushButton>;
using LoggedRadio = Logged<QRadioButton>;

// form
//   Header (themed), with child HeaderItem
//   Frame (themed page frame): Page1..Page3 (themed), each holding PageNItem; Page3 holds a closed box
//   Closed (closed container) holding Hidden1, which holds Hidden2
//   Group (themed group box) holding Button1, plain button, Radio2
//   Owner (non-visual) holding OwnedItem
//   Grid (table) with a themed cell widget Cell
//   Footer (themed)
QWidget *buildForm(const QString &prefix, int activePage)
{
    auto *form = new Logged<QWidget>(prefix);
    auto *header = new LoggedBox(prefix + QStringLiteral("Header"), form);
    new LoggedBox(prefix + QStringLiteral("HeaderItem"), header);

    auto *frame = new LoggedFrame(prefix + QStringLiteral("Frame"), form);
    frame->setPageFactory([prefix](PageFrame *f) -> QWidget * {
        const int n = f->PageCount() + 1;
        return new LoggedBox(prefix + QStringLiteral("Page%1").arg(n), f);
    });
    frame->setPageCount(3);
    for (int n = 1; n <= 3; ++n)
        new LoggedBox(prefix + QStringLiteral("Page%1Item").arg(n), frame->page(n));
    auto *closedOnPage = new ClosedBox(prefix + QStringLiteral("PageClosed"), frame->page(3));
    new LoggedBox(prefix + QStringLiteral("PageClosedItem"), closedOnPage);
    frame->setActivePage(activePage);

    auto *closed = new ClosedBox(prefix + QStringLiteral("Closed"), form);
    auto *hidden1 = new LoggedBox(prefix + QStringLiteral("Hidden1"), closed);
    new LoggedBox(prefix + QStringLiteral("Hidden2"), hidden1);

    auto *group = new LoggedGroup(prefix + QStringLiteral("Group"), form);
    new LoggedButton(prefix + QStringLiteral("Button1"), group);
    new QPushButton(QStringLiteral("plain"), group);
    new LoggedRadio(prefix + QStringLiteral("Radio2"), group);

    auto *owner = new QObject(form);
    new LoggedObject(prefix + QStringLiteral("OwnedItem"), owner);

    auto *grid = new QTableWidget(2, 2, form);
    grid->setCellWidget(1, 1, new LoggedBox(prefix + QStringLiteral("Cell")));

    new LoggedBox(prefix + QStringLiteral("Footer"), form);
    return form;
}

QStringList expectedWalk(const QString &p)
{
    QStringList names{"", "Header", "HeaderItem", "Frame", "Page1", "Page1Item", "Page2", "Page2Item",
                      "Page3", "Page3Item", "PageClosed", "Closed", "Group", "Button1", "Radio2",
                      "OwnedItem", "Cell", "Footer"};
    for (QString &n : names)
        n.prepend(p);
    return names;
}

// A box filled with the theme's colour, for reading back what was painted.
class ColourBox : public Container, public ThemedControl
{
public:
    explicit ColourBox(QWidget *parent) : Container(parent)
    {
        setBorderWidth(0);
        setGeometry(10, 10, 40, 20);
    }
    void ChangeTheme() override { setBackColor(themeColour(kPanelVerticalNotFocusedBackColor)); }
};

// The themes' box colours, one per theme.
const QList<QColor> kBoxColours{Qt::red, Qt::green, Qt::blue};

// The colour at the centre of w as its window's backing store holds it: what was last painted,
// not a fresh rendering.
QColor paintedColour(QWidget *w)
{
    QWidget *window = w->window();
    if (!window->isVisible())
        return QColor();
    const QPoint p = w->mapTo(window, w->rect().center());
    const QImage shot = window->screen()->grabWindow(window->winId(), p.x(), p.y(), 1, 1).toImage();
    return shot.isNull() ? QColor() : shot.pixelColor(0, 0);
}

} // namespace

class TestThemeWalk : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<ThemeFixture>();
        QVERIFY(m_fixture->isValid());
        walkLog().clear();
    }
    void cleanup() { m_fixture.reset(); }

    void loopThroughOneWindow_data();
    void loopThroughOneWindow();
    void changeThemeWalksWindowsInOpeningOrder();
    void nothingToWalk();
    void switchReachesTheScreen_data();
    void switchReachesTheScreen();
    void applicationWindowsFollowTheMainWindows();
    void walkSurvivesChangeThemeChangingTheTree_data();
    void walkSurvivesChangeThemeChangingTheTree();
    void changeThemeSurvivesAWindowDeletingWindows_data();
    void changeThemeSurvivesAWindowDeletingWindows();

private:
    std::unique_ptr<ThemeFixture> m_fixture;
};

void TestThemeWalk::loopThroughOneWindow_data()
{
    QTest::addColumn<int>("activePage");
    QTest::newRow("no page shown") << 0;
    QTest::newRow("first page shown") << 1;
    QTest::newRow("middle page shown") << 2;
    QTest::newRow("last page shown") << 3;
}

void TestThemeWalk::loopThroughOneWindow()
{
    QFETCH(int, activePage);
    std::unique_ptr<QWidget> form(buildForm(QStringLiteral("F"), activePage));
    form->show();
    ThemesManager *manager = m_fixture->manager();
    manager->LoopThroughControls(form.get());
    // Depth first in child order: each object once, its parent before it, closed ones not entered.
    QCOMPARE(walkLog(), expectedWalk(QStringLiteral("F")));
}

void TestThemeWalk::changeThemeWalksWindowsInOpeningOrder()
{
    ThemesManager *manager = m_fixture->manager();
    HostWindow *host = HostWindow::instance();
    host->openForm(buildForm(QStringLiteral("A"), 1));
    auto *dock = new QDockWidget(QStringLiteral("Toolbar1"));
    dock->setWidget(buildForm(QStringLiteral("T"), 0));
    host->openToolbar(dock, Qt::RightDockWidgetArea);
    host->openForm(buildForm(QStringLiteral("B"), 3));
    walkLog().clear();

    manager->setThemeNumber(2);
    QCOMPARE(walkLog(), expectedWalk(QStringLiteral("A")) + expectedWalk(QStringLiteral("T"))
                            + expectedWalk(QStringLiteral("B")));
    walkLog().clear();
    manager->ChangeTheme();
    QCOMPARE(walkLog().size(), 3 * expectedWalk(QString()).size());
}

void TestThemeWalk::nothingToWalk()
{
    ThemesManager *manager = m_fixture->manager();
    manager->LoopThroughControls(nullptr);
    manager->ChangeTheme();
    QVERIFY(walkLog().isEmpty());
}

void TestThemeWalk::switchReachesTheScreen_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("hiddenDuringSwitch");
    QTest::newRow("form") << QStringLiteral("form") << false;
    QTest::newRow("two levels down in a form") << QStringLiteral("nested") << false;
    QTest::newRow("toolbar window") << QStringLiteral("toolbar") << false;
    QTest::newRow("form hidden during the switch") << QStringLiteral("form") << true;
    QTest::newRow("window of its own, walked directly") << QStringLiteral("own window") << false;
    QTest::newRow("application window, through ChangeTheme") << QStringLiteral("application window") << false;
}

void TestThemeWalk::switchReachesTheScreen()
{
    QFETCH(QString, where);
    QFETCH(bool, hiddenDuringSwitch);
    QList<ThemeSpec> themes;
    for (const QColor &c : kBoxColours)
        themes.append({c.name(), {{QStringLiteral("PANELVERTICAL_NOTFOCUSED_BACKCOLOR"), fromQColor(c)}}});
    m_fixture->writeThemes(themes);
    ThemesManager *manager = m_fixture->manager();
    HostWindow *host = HostWindow::instance();
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));

    auto *window = new QWidget;
    window->resize(200, 120);
    QWidget *parent = window;
    if (where == QLatin1String("nested")) {
        parent = new QWidget(new QWidget(window));
        parent->parentWidget()->setGeometry(5, 5, 150, 80);
        parent->setGeometry(5, 5, 120, 60);
    }
    auto *box = new ColourBox(parent);
    std::unique_ptr<QWidget> ownWindow;
    QWidget *shown = window; // what is hidden during the switch
    if (where == QLatin1String("toolbar")) {
        auto *dock = new QDockWidget(QStringLiteral("Toolbar1"));
        dock->setWidget(window);
        host->openToolbar(dock, Qt::LeftDockWidgetArea);
    } else if (where == QLatin1String("own window") || where == QLatin1String("application window")) {
        ownWindow.reset(window);
        window->show();
        if (where == QLatin1String("application window"))
            box->InitThemedControl();
    } else {
        shown = host->openForm(window, true);
    }
    QVERIFY(QTest::qWaitForWindowExposed(window->window()));

    auto apply = [&](int theme) {
        manager->setActiveTheme(theme);
        if (where == QLatin1String("own window"))
            manager->LoopThroughControls(window);
        else
            manager->ChangeTheme();
    };
    apply(1);
    QTRY_COMPARE(paintedColour(box), kBoxColours[0]);

    if (hiddenDuringSwitch)
        shown->hide();
    apply(2);
    if (hiddenDuringSwitch) {
        QCoreApplication::processEvents();
        shown->show();
    }
    QTRY_COMPARE(paintedColour(box), kBoxColours[1]);
    apply(3);
    QTRY_COMPARE(paintedColour(box), kBoxColours[2]);
}

// Windows of the application's own, outside the main window, are walked after the main window's
// forms and toolbars, in the order their first themed control started up; a control counts for
// the window it is in at the switch, and a control inside a form is not walked twice.
void TestThemeWalk::applicationWindowsFollowTheMainWindows()
{
    ThemesManager *manager = m_fixture->manager();
    HostWindow *host = HostWindow::instance();
    QWidget *formA = buildForm(QStringLiteral("A"), 1);
    host->openForm(formA);
    std::unique_ptr<QWidget> second(buildForm(QStringLiteral("W2"), 0));
    std::unique_ptr<QWidget> first(buildForm(QStringLiteral("W1"), 0));
    // Started up while on its own, then put in the first window; started up inside the form.
    auto *early = new LoggedBox(QStringLiteral("Early"));
    early->InitThemedControl();
    early->setParent(first.get());
    auto *inForm = new LoggedBox(QStringLiteral("InForm"), formA);
    inForm->InitThemedControl();
    static_cast<LoggedBox *>(childByName(second.get(), QStringLiteral("W2Header")))->InitThemedControl();
    walkLog().clear();

    manager->ChangeTheme();
    QCOMPARE(walkLog(), expectedWalk(QStringLiteral("A")) + QStringList{QStringLiteral("InForm")}
                            + expectedWalk(QStringLiteral("W1")) + QStringList{QStringLiteral("Early")}
                            + expectedWalk(QStringLiteral("W2")));
    // A closed window is simply gone from the walk.
    first.reset();
    walkLog().clear();
    manager->ChangeTheme();
    QCOMPARE(walkLog(), expectedWalk(QStringLiteral("A")) + QStringList{QStringLiteral("InForm")}
                            + expectedWalk(QStringLiteral("W2")));
}

// A control whose ChangeTheme() changes the tree the walk is in: nothing freed is touched, nothing
// moved elsewhere is visited from here, and the rest is walked.
class TreeChanger : public Container, public ThemedControl
{
public:
    TreeChanger(const QString &name, QWidget *parent) : Container(parent) { setObjectName(name); }
    std::function<void()> change;
    void ChangeTheme() override
    {
        walkLog().append(objectName());
        if (auto c = std::exchange(change, nullptr))
            c();
    }
};

void TestThemeWalk::walkSurvivesChangeThemeChangingTheTree_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("deletes a later sibling") << "delete later" << QStringList{"form", "pChild", "a", "c"};
    QTest::newRow("deletes itself") << "delete itself" << QStringList{"form", "pChild", "a", "b", "c"};
    QTest::newRow("deletes its own child") << "delete child" << QStringList{"form", "pChild", "a", "b", "c"};
    QTest::newRow("moves a later sibling away") << "move later" << QStringList{"form", "pChild", "a", "c"};
    QTest::newRow("deletes a page of the frame") << "delete page"
                                                 << QStringList{"form", "pChild", "a", "b", "bChild", "c"};
    // From inside a plain widget, before any themed control of the level around it has run: what
    // every open level still has to visit is guarded, not only the innermost one.
    QTest::newRow("a child deletes a later sibling of its parent") << "child deletes uncle"
                                                                   << QStringList{"form", "pChild", "a", "c"};
    QTest::newRow("a child moves a later sibling of its parent away") << "child moves uncle"
                                                                      << QStringList{"form", "pChild", "a", "c"};
    QTest::newRow("a child deletes its parent") << "child deletes parent"
                                                << QStringList{"form", "pChild", "a", "b", "bChild", "c"};
    // A walk started inside a ChangeTheme(): what its controls change is seen by the walk around it.
    QTest::newRow("a walk inside deletes what the outer walk has still to visit")
        << "inner walk deletes" << QStringList{"form", "pChild", "b", "bChild", "a", "b", "bChild"};
}

// form: p (a plain widget) holding pChild, then a, b holding bChild, and c, a page frame of two pages.
void TestThemeWalk::walkSurvivesChangeThemeChangingTheTree()
{
    QFETCH(QString, what);
    QFETCH(QStringList, expected);
    ThemesManager *manager = m_fixture->manager();
    auto form = std::make_unique<TreeChanger>(QStringLiteral("form"), nullptr);
    QWidget elsewhere;
    auto *p = new QWidget(form.get());
    auto *pChild = new TreeChanger(QStringLiteral("pChild"), p);
    auto *a = new TreeChanger(QStringLiteral("a"), form.get());
    auto *b = new TreeChanger(QStringLiteral("b"), form.get());
    auto *bChild = new TreeChanger(QStringLiteral("bChild"), b);
    auto *frame = new Logged<PageFrame>(QStringLiteral("c"), form.get());
    frame->setPageFactory([](PageFrame *f) -> QWidget * { return new QWidget(f); });
    frame->setPageCount(2);
    if (what == QLatin1String("delete later"))
        a->change = [b] { delete b; };
    else if (what == QLatin1String("delete itself"))
        b->change = [b] { delete b; };
    else if (what == QLatin1String("delete child"))
        b->change = [bChild] { delete bChild; };
    else if (what == QLatin1String("move later"))
        a->change = [b, &elsewhere] { b->setParent(&elsewhere); };
    else if (what == QLatin1String("delete page"))
        b->change = [frame] { delete frame->page(1); };
    else if (what == QLatin1String("child deletes uncle"))
        pChild->change = [b] { delete b; };
    else if (what == QLatin1String("child moves uncle"))
        pChild->change = [b, &elsewhere] { b->setParent(&elsewhere); };
    else if (what == QLatin1String("child deletes parent"))
        bChild->change = [b] { delete b; };
    else if (what == QLatin1String("inner walk deletes")) {
        pChild->change = [manager, b] { manager->LoopThroughControls(b); };
        b->change = [frame] { delete frame; };
    }
    walkLog().clear();
    manager->LoopThroughControls(form.get());
    QCOMPARE(walkLog(), expected);
}

// A window's ChangeTheme() that deletes an open window: one still to come is not visited, and every
// other window is.
void TestThemeWalk::changeThemeSurvivesAWindowDeletingWindows_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("victim");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("a form deletes a later form") << "A" << "B" << QStringList{"A", "T", "W"};
    QTest::newRow("a form deletes a later toolbar window") << "A" << "dock" << QStringList{"A", "B", "W"};
    QTest::newRow("a form deletes a later window of its own") << "A" << "W" << QStringList{"A", "T", "B"};
    QTest::newRow("a toolbar window deletes every later window") << "T" << "B W" << QStringList{"A", "T"};
    QTest::newRow("a form deletes an earlier form") << "B" << "A" << QStringList{"A", "T", "B", "W"};
    QTest::newRow("a form deletes itself") << "B" << "B" << QStringList{"A", "T", "B", "W"};
}

void TestThemeWalk::changeThemeSurvivesAWindowDeletingWindows()
{
    QFETCH(QString, who);
    QFETCH(QString, victim);
    QFETCH(QStringList, expected);
    ThemesManager *manager = m_fixture->manager();
    HostWindow *host = HostWindow::instance();
    // Forms A and B, toolbar window T between them, then W, a window of the application's own.
    auto *a = new TreeChanger(QStringLiteral("A"), nullptr);
    host->openForm(a);
    auto *dock = new QDockWidget(QStringLiteral("Toolbar1"));
    auto *t = new TreeChanger(QStringLiteral("T"), nullptr);
    dock->setWidget(t);
    host->openToolbar(dock, Qt::RightDockWidgetArea);
    auto *b = new TreeChanger(QStringLiteral("B"), nullptr);
    host->openForm(b);
    auto *w = new TreeChanger(QStringLiteral("W"), nullptr);
    w->InitThemedControl();
    const QHash<QString, QPointer<QWidget>> windows{{"A", a}, {"T", t}, {"B", b}, {"W", w}, {"dock", dock}};
    const QStringList victims = victim.split(QLatin1Char(' '));
    static_cast<TreeChanger *>(windows.value(who).data())->change = [&] {
        for (const QString &v : victims)
            delete windows.value(v).data();
    };
    walkLog().clear();

    manager->ChangeTheme();
    QCOMPARE(walkLog(), expected);
    for (const QString &v : victims)
        QVERIFY(!windows.value(v));
    // The walk after it visits what is left, once each.
    walkLog().clear();
    manager->ChangeTheme();
    QStringList left = expected;
    left.removeIf([&](const QString &n) { return victims.contains(n); });
    QCOMPARE(walkLog(), left);
    delete windows.value(QStringLiteral("W")).data();
}

QTEST_MAIN(TestThemeWalk)
#include "tst_themewalk.moc"
