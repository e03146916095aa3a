// The sample application: the sample form and its buttons, the toolbar launcher, and the order of
// ExampleMain's start-up and of CloseApplication's teardown in each start mode.

#include "testsupport/SampleFixture.h"
#include "testsupport/ThemeFixture.h"
#include "CorvaneNavBarExample.h"
#include "ExampleMain.h"
#include "FormTitleStyle.h"
#include "SampleProgram.h"
#include "SampleSettings.h"
#include "ToolbarLauncher.h"
#include "controls/basics/TitleBars.h"
#include "controls/navbar/NavBarParts_p.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/PaneButtons_p.h"
#include "controls/navbar/ShrinkMode_p.h"
#include "controls/navbar/SplitterHorizontal_p.h"
#include "platform/ClassRegistry.h"
#include "theme/ThemesFileLocation_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"
#include "platform/SearchPath_p.h"
#include "theme/ThemesManager.h"
#include "theme/ThemesPanel.h"

#include <QAccessible>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOptionTitleBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace corvane;
using namespace corvane::sample;
using namespace corvane::test;

namespace {

// Name of the main window's slot that holds the theme chooser: changeTheme() finds the dialog
// there while it is open and nothing once it has closed.
const QString kSlot = QStringLiteral("ThemesPanel");

// Resolves symbolic links, so that two spellings of one folder compare equal. QFileInfo gives an
// empty string for a path that does not exist, so a folder has to be created before it is passed
// in.
QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

// What the world looks like right after one step of ExampleMain or CloseApplication.
struct Snapshot {
    // The name that the afterStep hook hands over; startUpOrder() looks snapshots up by it.
    QString step;
    bool handler = false;
    bool manager = false;
    // Whether the sample form was among the main window's open windows at that moment, as
    // sampleFormInMainWindow() finds it.
    bool formOpen = false;
    bool loopRunning = false;
    // The current folder in canonical form, to be compared with other results of canonical() only.
    QString cwd;
};

// Builds the form by its class name through the registry, without a parent, and shows it.
// Afterwards its parentWidget() is the QMdiSubWindow around it, which the tests resize, grab and
// delete. Null comes back when the registry yields nothing or an object of another class.
CorvaneNavBarExample *openSampleForm()
{
    // Runs on each opening, several times within one test, so the registration has to bear being
    // repeated.
    RegisterSampleClasses();
    auto *form = qobject_cast<CorvaneNavBarExample *>(
        ClassRegistry::construct(QStringLiteral("CorvaneNavBarExample"), nullptr));
    if (form)
        form->Show();
    return form;
}

// Finds the form that ExampleMain opened, which hands no pointer to the tests. It asks for the
// existing main window only and gives null when there is none, so the hooks can call it at any
// step. With several forms open the first in openWindows() wins.
CorvaneNavBarExample *sampleFormInMainWindow()
{
    HostWindow *host = HostWindow::existing();
    if (!host)
        return nullptr;
    for (QWidget *w : host->openWindows())
        if (auto *form = qobject_cast<CorvaneNavBarExample *>(w))
            return form;
    return nullptr;
}

} // namespace

// Each test starts from the world that init() sets up: stand-alone mode, empty settings, six
// themes and hooks that record. The main window is shared and lives on from test to test, so
// whatever a test changes on it must be undone by the test itself or by cleanup(). Tests of
// start-up and shutdown let ExampleMain or CloseApplication run and then read m_steps and
// m_terminations; the others open the form or the toolbar directly.
class TestSample : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before all tests, and init() and cleanup() around every single data
    // row, so rows of one test do not see each other's settings, themes or recorded steps.
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void panes_data();
    void panes();
    void barFollowsTheFormsHeight();
    void windowTitleBarFollowsTheTheme();
    void smallerWindowsScroll();
    void closeEndsTheLoopAndReleasesLater();
    void changeTheme_data();
    void changeTheme();
    void launcherTwiceLeavesOneToolbar();
    void toolbarKeepsItsWidthAfterShrinking();
    void toolbarOpensWithTheSamplePanes();
    void toolbarShrunkHugsTheStrip_data();
    void toolbarShrunkHugsTheStrip();
    void remembersThemeAndBarBetweenRuns();
    void damagedMemoryIsLeftAside_data();
    void damagedMemoryIsLeftAside();
    void screenshotRunsLeaveMemoryAlone();
    void shrinkOptionOverARememberedShrink();
    void startUpReplacesAnOldManager();
    void startUpOrder_data();
    void startUpOrder();
    void closingTheMainWindowClosesTheApplication_data();
    void closingTheMainWindowClosesTheApplication();
    void closeApplicationTwice_data();
    void closeApplicationTwice();
    void language_data();
    void language();
    void toolbarWindowIsNamed();
    void formMirrorsRightToLeft_data();
    void formMirrorsRightToLeft();
    void toolbarMirrorsRightToLeft_data();
    void toolbarMirrorsRightToLeft();

private:
    // An empty projectHome means that the variable is not set at all.
    void setStartMode(bool devEnvironment, const QString &projectHome);
    // Runs ExampleMain; inLoop runs once its event loop is up. A loop that nothing ends is ended
    // after a while, and the test fails.
    void runExampleMain(const std::function<void(CorvaneNavBarExample *)> &inLoop);

    // Made anew in init() and released in cleanup(). A test may call writeThemes() again to
    // replace the six standard themes, as windowTitleBarFollowsTheTheme() does.
    std::unique_ptr<ThemeFixture> m_fixture;
    QTemporaryDir m_settingsHome; // what the sample remembers, never in the user's own settings
    // Filled by the afterStep hook in the order in which the steps finish; the terminate hook also
    // reads it to tell whether the event loop has returned.
    QList<Snapshot> m_steps;
    QList<bool> m_terminations; // for each termination: whether it came from inside the event loop
    // The environment as it was before the test. qgetenv() gives an empty value both for an unset
    // and for an empty variable, so the two flags below keep these cases apart for cleanup().
    QByteArray m_savedDevEnv, m_savedProjectHome;
    bool m_hadDevEnv = false, m_hadProjectHome = false;
};

void TestSample::initTestCase()
{
    // The test themes carry one member; the lookups of all the others are reported, and are no news.
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.theme.warning=false"));
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settingsHome.isValid());
    // QSettings keeps a separate path for each pair of format and scope, so all four are turned to
    // the temporary folder.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, m_settingsHome.path());
    // The guard for the user's own settings: init() clears QSettings before each test. On
    // platforms where the native format ignores setPath(), this check fails, and Qt Test then runs
    // no test at all.
    QVERIFY(QSettings().fileName().startsWith(m_settingsHome.path()));
}

void TestSample::init()
{
    // Saved before setStartMode() below overwrites both variables.
    m_hadDevEnv = qEnvironmentVariableIsSet("CORVANE_DEV_ENV");
    m_hadProjectHome = qEnvironmentVariableIsSet("CORVANE_PROJECT_HOME");
    m_savedDevEnv = qgetenv("CORVANE_DEV_ENV");
    m_savedProjectHome = qgetenv("CORVANE_PROJECT_HOME");
    // Stand-alone is the start mode unless a test chooses another one.
    setStartMode(false, {});
    // Nothing is remembered at the start of a test, so a form opens as designed unless the test
    // itself leaves something behind.
    QSettings().clear();
    // Some tests switch remembering off and do not switch it on again; this line does that for the
    // next test.
    setRememberingState(true);

    m_fixture = std::make_unique<ThemeFixture>();
    QVERIFY(m_fixture->isValid());
    QList<ThemeSpec> themes;
    // The size is read before the theme is appended, so the border colours run from 1 for Blue to
    // 6 for Six and no two themes are alike.
    for (const char *name : {"Blue", "Olive", "Silver", "Four", "Classic", "Six"})
        themes.append({QString::fromLatin1(name), {{QStringLiteral("CONTAINER_BORDERCOLOR"), int(themes.size()) + 1}}});
    m_fixture->writeThemes(themes);

    m_steps.clear();
    m_terminations.clear();
    // Called after each step is done, so a snapshot shows the step's effect. It uses existing(),
    // because the main window may not be there yet, and leaves the handler flag false in that
    // case.
    exampleHooks().afterStep = [this](const QString &step) {
        HostWindow *host = HostWindow::existing();
        m_steps.append({step, host && host->hasShutdownHandler(), ThemesManager::current() != nullptr,
                        sampleFormInMainWindow() != nullptr, eventLoopRunning(), canonical(QDir::currentPath())});
    };
    // Only notes the termination, so that the test goes on and can check what follows.
    exampleHooks().terminate = [this] {
        // The step RunEventLoop is reported when the loop has returned. As long as it is missing
        // from m_steps, the termination counts as coming from inside the loop. A test that runs no
        // loop at all, such as closeApplicationTwice(), therefore gets true as well and checks the
        // number of entries only.
        const bool loopReturned = std::any_of(m_steps.begin(), m_steps.end(), [](const Snapshot &s) {
            return s.step == QLatin1String("RunEventLoop");
        });
        m_terminations.append(!loopReturned);
    };
}

void TestSample::cleanup()
{
    // First of all, so that nothing torn down below is still reported to hooks that point into
    // this object.
    exampleHooks() = {};
    // The main window survives the test. A handler or a toolbar left on it would reach into the
    // next one: launcherTwiceLeavesOneToolbar(), for example, counts all docks in the window.
    if (HostWindow *host = HostWindow::existing()) {
        host->clearShutdownHandler();
        host->emptySlot(QStringLiteral("oCorvaneNavBar"));
    }
    m_fixture.reset();
    // The search path and the picture cache are shared by the whole process. Without clearing them
    // a picture found by one test could still be served in the next.
    SearchPath::clear();
    PictureCache::clear();
    // Removes a variable that was not set before instead of setting it to an empty value, which
    // would count as set.
    const auto restore = [](const char *name, bool had, const QByteArray &value) {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    restore("CORVANE_DEV_ENV", m_hadDevEnv, m_savedDevEnv);
    restore("CORVANE_PROJECT_HOME", m_hadProjectHome, m_savedProjectHome);
}

// Chooses how ExampleMain and CloseApplication see their surroundings. The tests use three
// combinations: neither variable is stand-alone, both are development mode, and the first alone is
// a development environment without a project.
void TestSample::setStartMode(bool devEnvironment, const QString &projectHome)
{
    if (devEnvironment)
        qputenv("CORVANE_DEV_ENV", "1");
    else
        qunsetenv("CORVANE_DEV_ENV");
    if (projectHome.isEmpty())
        qunsetenv("CORVANE_PROJECT_HOME");
    else
        qputenv("CORVANE_PROJECT_HOME", projectHome.toLocal8Bit());
}

// ExampleMain returns only after its event loop has ended, so the test's own work has to be put
// into that loop beforehand. This is done from the afterStep hook once the form is open.
void TestSample::runExampleMain(const std::function<void(CorvaneNavBarExample *)> &inLoop)
{
    // A copy of the recorder from init(). The wrapper below calls it, so m_steps is filled as
    // usual, and it is put back afterwards because the wrapper refers to local variables of this
    // function.
    auto record = exampleHooks().afterStep;
    bool safetyFired = false;
    QTimer safety;
    safety.setSingleShot(true);
    // Ending the loop lets ExampleMain go on to its teardown, so a hanging test becomes a failed
    // one. The timer is local and cannot fire after this function has returned.
    connect(&safety, &QTimer::timeout, [&safetyFired] {
        safetyFired = true;
        EndEventLoop();
    });
    // Captures the safety timer by reference, which holds because ExampleMain runs to its end
    // inside this function.
    exampleHooks().afterStep = [&, record](const QString &step) {
        record(step);
        if (step == QLatin1String("OpenSampleForm")) {
            // The loop is not running yet at this step. A timer of zero waits until it is, and the
            // form is looked up only then. inLoop gets null if the form is gone by that time.
            QTimer::singleShot(0, [inLoop] { inLoop(sampleFormInMainWindow()); });
            // Twenty seconds, counted from the opening of the form.
            safety.start(20000);
        }
    };
    ExampleMain();
    exampleHooks().afterStep = record;
    // A failed check here returns from this helper only. The calling test goes on with its own
    // checks, though it is already marked as failed.
    QVERIFY2(!safetyFired, "nothing ended the event loop");
}

// ---- the sample form --------------------------------------------------------------------------

void TestSample::form()
{
    // Opened with no settings remembered, so the values checked below are those of the design.
    CorvaneNavBarExample *form = openSampleForm();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Test Entry Form"));

    // The controls stand on the form's scrolled content.
    QWidget *content = form->scrollArea()->widget();
    QVERIFY(content && content->isAncestorOf(form->ctrThemedCorvaneNavBar()));
    // Looked up by object name among the content's children, so the test also holds the names that
    // other code can search for.
    auto *bar = qobject_cast<ThemedCorvaneNavBar *>(childByName(content, QStringLiteral("ctrThemedCorvaneNavBar")));
    QVERIFY(bar);
    auto *title = qobject_cast<Title *>(childByName(content, QStringLiteral("ctlTitle")));
    QVERIFY(title);
    QCOMPARE(title->Caption(), QStringLiteral("Sample Form"));
    QCOMPARE(title->findChild<QLabel *>(QStringLiteral("lblCaption"))->text(), QStringLiteral("Sample Form"));
    // The name is passed to QVERIFY2 as its message, so a failure tells which of the two buttons
    // is missing.
    for (const auto &[name, text] : {std::pair{"cmdChangeTheme", "Change Theme"}, std::pair{"cmdClose", "Close"}}) {
        auto *button = qobject_cast<QPushButton *>(childByName(content, QString::fromLatin1(name)));
        QVERIFY2(button, name);
        QCOMPARE(button->text(), QString::fromLatin1(text));
    }

    // Up and back one step at the start leaves the three large buttons in view.
    QCOMPARE(bar->paneCount(), 3);
    // The counts and the selection here are the same fresh start that kFreshStart describes for
    // the tests of remembering.
    QCOMPARE(bar->ShowedButtons(), 3);
    QCOMPARE(bar->SelectedButton(), 1);
    QCOMPARE(bar->title()->Caption(), QStringLiteral("Data Entry"));
    // The form cannot become smaller than the bar plus 4 pixels each way. smallerWindowsScroll()
    // relies on this to bring the form below its full width while the bar still fits.
    QCOMPARE(form->minimumSize(), bar->size() + QSize(4, 4));

    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    QVERIFY(sub);
    // Both centres are in the coordinates of the MDI area's viewport, the parent of the subwindow.
    // The distance is the sum of the horizontal and vertical offsets; up to 2 pixels are allowed,
    // as halving odd sizes rounds.
    const QPoint offCentre = sub->geometry().center() - HostWindow::instance()->mdiArea()->viewport()->rect().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, "the form opens centred in the main window");
}

void TestSample::panes_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("picture16");
    QTest::addColumn<QString>("picture24");

    // The strings are compared exactly, so the capital extension of the first row matters, both in
    // the comparison and on file systems that tell cases apart.
    QTest::newRow("1") << 1 << "Data Entry" << "Tasks16.PNG" << "Tasks24.PNG";
    QTest::newRow("2") << 2 << "System" << "Shield16.png" << "Shield24.png";
    QTest::newRow("3") << 3 << "Help" << "Help16.png" << "Help24.png";
}

void TestSample::panes()
{
    QFETCH(int, n);
    QFETCH(QString, caption);
    QFETCH(QString, picture16);
    QFETCH(QString, picture24);

    // Before the form is opened, so that the pictures can be found from the first time they are
    // asked for. The folder is compiled in, which makes the test independent of the current
    // folder.
    SearchPath::append(QStringLiteral(CORVANE_SAMPLE_DIR "/Images"));
    CorvaneNavBarExample *form = openSampleForm();
    ThemedCorvaneNavBar *bar = form->ctrThemedCorvaneNavBar();
    const Pane *pane = bar->panes()->pane(n);
    QCOMPARE(pane->Caption(), caption);
    QCOMPARE(pane->Picture16(), picture16);
    QCOMPARE(pane->Picture24(), picture24);

    // The large buttons carry the number of their pane in the object name: Button1 to Button3.
    auto *large = qobject_cast<QWidget *>(childByName(bar->panel(), QStringLiteral("Button%1").arg(n)));
    QVERIFY(large);
    const auto *label = large->findChild<QLabel *>(QStringLiteral("lblCaption"));
    const auto *picture = large->findChild<PictureWidget *>(QStringLiteral("imgPicture"));
    QVERIFY(label && picture);
    QCOMPARE(label->text(), caption);
    // The large button shows the 24 pixel picture, not the 16 pixel one.
    QCOMPARE(picture->Picture(), picture24);

    // The pictures are found through the search path, at both densities.
    for (const auto &[name, size] : {std::pair{picture16, 16}, std::pair{picture24, 24}}) {
        // QPixmap::size() counts device pixels. The 16 pixel picture is 16 by 16 at ratio 1 and 32
        // by 32 at ratio 2, the 24 pixel one 24 and 48; the ratio stored in the pixmap keeps its
        // size on screen the same.
        const QPixmap once = PictureCache::pixmap(name, 1.0);
        const QPixmap twice = PictureCache::pixmap(name, 2.0);
        QCOMPARE(once.size(), QSize(size, size));
        QCOMPARE(twice.size(), QSize(2 * size, 2 * size));
        QCOMPARE(twice.devicePixelRatio(), 2.0);
    }

    // Selecting the pane changes the bar's title and page, nothing else.
    bar->setSelectedButton(n);
    // Pane 1 is already selected when the form opens, so the first row checks that selecting it
    // again changes nothing; the other two rows really switch.
    QCOMPARE(bar->title()->Caption(), caption);
    QCOMPARE(bar->panes()->ActivePage(), n);
    QCOMPARE(form->ctlTitle()->Caption(), QStringLiteral("Sample Form"));
}

void TestSample::barFollowsTheFormsHeight()
{
    CorvaneNavBarExample *form = openSampleForm();
    ThemedCorvaneNavBar *bar = form->ctrThemedCorvaneNavBar();
    // A copy taken before the resize, as the reference for all three comparisons.
    const QRect before = bar->geometry();
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    // Grows in both directions, so the test tells them apart: the 100 pixels of height must reach
    // the bar, the 60 of width must not.
    sub->resize(sub->width() + 60, sub->height() + 100);
    // Waits, because the new size may reach the bar only through later events. Once the height is
    // right, width and position can be compared at once.
    QTRY_COMPARE(bar->height(), before.height() + 100);
    QCOMPARE(bar->width(), before.width());
    QCOMPARE(bar->pos(), before.topLeft());
}

void TestSample::windowTitleBarFollowsTheTheme()
{
    // Two themes with title pictures of one colour each, one with dark and one with light text.
    const QColor moss(150, 190, 90), plum(90, 40, 80);
    // A theme with the two members that the title bar needs: a picture of one plain colour and the
    // number for the text colour.
    const auto theme = [](const char *name, QColor picture, int text) {
        return ThemeSpec{QString::fromLatin1(name), {{QStringLiteral("TITLE_BACKGROUND"), png(QSize(8, 8), picture)},
                                                     {QStringLiteral("TITLE_FONTCOLOR"), text}}};
    };
    // Replaces the six themes from init(), so within this test the numbers 1 and 2 mean Moss and
    // Plum.
    m_fixture->writeThemes({theme("Moss", moss, 0x203010), theme("Plum", plum, 0xffffff)});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    CorvaneNavBarExample *form = openSampleForm();
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    QVERIFY(sub);
    // The form's top edge inside the subwindow is where the title bar ends. The check below makes
    // sure there is a bar high enough to sample.
    const int barHeight = form->geometry().top();
    QVERIFY(barHeight > 10);
    // A spot of the title bar between the window's icon and its caption.
    const QPoint spot(sub->width() / 6, barHeight / 2);
    // The number for the text colour has red in its lowest byte: 0x203010 is red 0x10, green 0x30
    // and blue 0x20. White is the same in either byte order, so only Moss would show a mix-up.
    for (const auto &[number, colour, text] : {std::tuple{1, moss, QColor(0x10, 0x30, 0x20)},
                                               std::tuple{2, plum, QColor(Qt::white)}}) {
        // The window stays open while the theme changes, so the second round proves that an open
        // window takes on the new theme.
        manager->setThemeNumber(number);
        const QImage shot = sub->grab().toImage();
        // The grabbed image is in device pixels and the spot in widget coordinates. At ratio 2 the
        // spot (50, 12) is pixel (100, 24).
        const QColor seen = shot.pixelColor(spot * shot.devicePixelRatio());
        // The differences of the three channels are added up and may reach 12 in total, which
        // leaves room for slight shading but not for the other theme's colour.
        QVERIFY2(qAbs(seen.red() - colour.red()) + qAbs(seen.green() - colour.green()) +
                         qAbs(seen.blue() - colour.blue()) <= 12,
                 qPrintable(QStringLiteral("theme %1: %2 in the title bar").arg(number).arg(seen.name())));
        QVERIFY(form->titleStyle());
        QCOMPARE(form->titleStyle()->captionColour(), text);
    }
    // The style draws the window it was made for only: the form's controls keep theirs.
    QVERIFY(form->cmdClose()->style() != form->titleStyle());
}

void TestSample::smallerWindowsScroll()
{
    CorvaneNavBarExample *form = openSampleForm();
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    QScrollArea *area = form->scrollArea();
    // The form down to the bar's width: the controls beside the bar are scrolled to, not cut off.
    sub->resize(sub->minimumSizeHint());
    // The form ends at its minimum width, not at the window's, so this also proves that the
    // minimum from form() is respected.
    QTRY_COMPARE(form->width(), form->minimumWidth());
    // The premise of the test: only if the form is narrower than it would like to be is there
    // something to scroll.
    QVERIFY(form->width() < form->sizeHint().width());
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    // The content keeps its full width while the form around it shrinks; otherwise the controls
    // would be squeezed instead of scrolled.
    QCOMPARE(area->widget()->size().width(), form->sizeHint().width());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    // The button's rectangle in the viewport's coordinates. The check below asks for the whole
    // button to be inside, not just a part of it.
    const QRect close(form->cmdClose()->mapTo(area->viewport(), QPoint()), form->cmdClose()->size());
    QVERIFY2(area->viewport()->rect().contains(close), "the Close button can be scrolled into view");
    // A main window smaller than the form scrolls to it too.
    HostWindow *host = HostWindow::instance();
    const QSize hostSize = host->size();
    host->resize(sub->width() / 2, sub->height() / 2);
    // Kept in a variable instead of using QTRY_VERIFY, which would leave the function on failure
    // before the main window has its old size back.
    const bool scrolls = QTest::qWaitFor([host] {
        return host->mdiArea()->verticalScrollBar()->isVisible() && host->mdiArea()->horizontalScrollBar()->isVisible();
    });
    host->resize(hostSize); // the main window lives on into the next tests
    QVERIFY2(scrolls, "the main window shows scroll bars");
}

void TestSample::closeEndsTheLoopAndReleasesLater()
{
    // A QPointer turns null when the form is deleted, which is how the test sees the moment of
    // release.
    QPointer<CorvaneNavBarExample> form = openSampleForm();
    bool aliveRightAfter = false;
    // Fires only once RunEventLoop() below is processing events, so the click really comes from
    // inside the loop.
    QTimer::singleShot(0, [&] {
        form->cmdClose()->click();
        // Read directly after the click returns: the form has to be hidden already but must still
        // exist, because the click handler of its own button has only just been left.
        aliveRightAfter = form && !form->isVisible();
    });
    QTimer safety;
    bool safetyFired = false;
    connect(&safety, &QTimer::timeout, [&] {
        safetyFired = true;
        EndEventLoop();
    });
    // Without this a Close button that does not end the loop would hang the whole test program.
    safety.start(20000);
    RunEventLoop();
    QVERIFY(!safetyFired);
    QVERIFY(!eventLoopRunning());
    QVERIFY2(aliveRightAfter, "the form is deleted later, not on its own click");
    // Waiting processes events, and the postponed deletion happens there. The subwindow around the
    // form has to go as well, or an empty frame would stay in the main window.
    QTRY_VERIFY(!form);
    QTRY_VERIFY(HostWindow::instance()->mdiArea()->subWindowList().isEmpty());
}

void TestSample::changeTheme_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("theme");

    // A test starts with theme 5 and the chooser's third entry is clicked: Ok ends with 3, Cancel
    // goes back to 5.
    QTest::newRow("Ok keeps the picked theme") << "cmdOk" << 3;
    QTest::newRow("Cancel restores the theme from before") << "cmdCancel" << 5;
}

void TestSample::changeTheme()
{
    QFETCH(QString, button);
    QFETCH(int, theme);

    ThemesManager *manager = m_fixture->manager();
    CorvaneNavBarExample *form = openSampleForm();
    HostWindow *host = HostWindow::instance();
    QPointer<QDialog> chooser;
    {
        // Set up before the click on Change Theme, because the click returns only when the chooser
        // is done. Everything that concerns the open dialog has to happen inside this function.
        ModalDriver driver([&](QDialog *dialog) {
            chooser = dialog;
            QCOMPARE(host->slotContent(kSlot), dialog);
            auto *panel = qobject_cast<ThemesPanel *>(dialog);
            QVERIFY(panel);
            // Rows count from 0 and themes from 1, so row 2 is theme 3.
            clickRow(panel->lstThemes(), 2);
            QCOMPARE(manager->ThemeNumber(), 3); // applied while the chooser is still open
            QTest::mouseClick(panel->findChild<QPushButton *>(button), Qt::LeftButton);
        });
        QTest::mouseClick(form->cmdChangeTheme(), Qt::LeftButton);
        // Without this check the test could pass with no chooser opened, as none of the checks
        // inside the function would have run.
        QVERIFY(driver.ran());
    }
    QCOMPARE(manager->ThemeNumber(), theme);
    QCOMPARE(host->slotContent(kSlot), nullptr);
    // The chooser is out of its slot at once but may be deleted a little later, so this waits.
    QTRY_VERIFY(!chooser);
    QCOMPARE(QSettings().value(QLatin1String(kRememberedThemeKey)).toInt(), theme); // for the next run

    // The next chooser is a new one that remembers the theme of its own opening.
    {
        ModalDriver driver([&](QDialog *dialog) {
            QVERIFY(dialog != chooser.data());
            auto *panel = qobject_cast<ThemesPanel *>(dialog);
            // After Ok the theme to return to is 3, not the 5 of the first opening. A chooser that
            // carried its old value over would fail here.
            QCOMPARE(panel->OldTheme(), theme);
            QCOMPARE(panel->lstThemes()->currentRow(), theme - 1);
            // Row 0 applies theme 1, and Cancel must undo it. In the Ok row the numbers go 5, 3, 1
            // and back to 3.
            clickRow(panel->lstThemes(), 0);
            QTest::mouseClick(panel->cmdCancel(), Qt::LeftButton);
        });
        QTest::mouseClick(form->cmdChangeTheme(), Qt::LeftButton);
        QVERIFY(driver.ran());
    }
    QCOMPARE(manager->ThemeNumber(), theme);
}

// ---- the toolbar launcher ---------------------------------------------------------------------

void TestSample::launcherTwiceLeavesOneToolbar()
{
    // The premise: no test before this one left a manager behind, and this test does not ask the
    // fixture for one, so a manager found later was made by the launcher.
    QCOMPARE(ThemesManager::current(), nullptr);
    HostWindow *host = HostWindow::instance();
    RunCorvaneNavBarToolbar();
    // Held as a QPointer, since the second launch is expected to replace and later delete this
    // toolbar.
    QPointer<QObject> first = host->slotContent(QStringLiteral("oCorvaneNavBar"));
    QVERIFY(first);
    QVERIFY(ThemesManager::current()); // the bar made one on demand
    RunCorvaneNavBarToolbar();
    auto *second = qobject_cast<ThemedCorvaneNavBarTbr *>(host->slotContent(QStringLiteral("oCorvaneNavBar")));
    QVERIFY(second);
    QVERIFY(second != first.data());
    // The replaced toolbar may be deleted with a delay. It has to be gone before the docks are
    // counted, as it would still be found as a child of the main window.
    QTRY_VERIFY(!first);

    const QList<QDockWidget *> docks = host->findChildren<QDockWidget *>();
    QCOMPARE(docks.size(), 1);
    QCOMPARE(docks.first(), second);
    QCOMPARE(second->windowTitle(), QStringLiteral("Toolbar1"));
    QCOMPARE(host->dockWidgetArea(second), Qt::LeftDockWidgetArea);
    QVERIFY(second->isVisible());
    auto *bar = qobject_cast<ThemedCorvaneNavBar *>(second->widget());
    QVERIFY(bar);
    // The bar in the toolbar has another object name than the one on the form, which is called
    // ctrThemedCorvaneNavBar.
    QCOMPARE(bar->objectName(), QStringLiteral("ThemedCorvaneNavBar"));
    QVERIFY(bar->inToolbarWindow());
    QVERIFY(isInitialised(bar));
}

void TestSample::toolbarKeepsItsWidthAfterShrinking()
{
    // The dock shrinks with the bar, down to what its title needs, and grows back when the bar
    // expands (a dock does not follow its content's width by itself).
    HostWindow *host = HostWindow::instance();
    RunCorvaneNavBarToolbar();
    // Docks get their real sizes from the main window's layout, so the window has to be on screen
    // before widths are compared.
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));
    auto *toolbar = qobject_cast<ThemedCorvaneNavBarTbr *>(host->slotContent(QStringLiteral("oCorvaneNavBar")));
    QVERIFY(toolbar);
    CorvaneNavBar *bar = toolbar->control();
    // 220 is the bar's expanded width. The dock's width is noted only after the bar has reached
    // it, since an earlier value could come from an unfinished layout.
    QTRY_COMPARE(bar->width(), 220);
    const int dockWidth = toolbar->width();
    bar->ChangeViewMode();
    // The dock has to follow first; the bar's own width is checked once that has happened.
    QTRY_VERIFY(toolbar->width() < 100);
    QCOMPARE(bar->width(), CorvaneNavBar::ShrunkWidth);
    bar->ChangeViewMode();
    // The same width as before, not merely a wider one: the dock must neither lose nor gain pixels
    // over a round trip.
    QTRY_COMPARE(toolbar->width(), dockWidth);
    QTRY_COMPARE(bar->width(), 220);
}

void TestSample::toolbarOpensWithTheSamplePanes()
{
    HostWindow *host = HostWindow::instance();
    RunCorvaneNavBarToolbar();
    auto *toolbar = qobject_cast<ThemedCorvaneNavBarTbr *>(host->slotContent(QStringLiteral("oCorvaneNavBar")));
    QVERIFY(toolbar);
    CorvaneNavBar *bar = toolbar->control();
    QCOMPARE(bar->paneCount(), 3);
    const QStringList captions{QStringLiteral("Data Entry"), QStringLiteral("System"), QStringLiteral("Help")};
    // Panes are numbered from 1 and the list from 0, hence the n - 1.
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(bar->panes()->pane(n)->Caption(), captions[n - 1]);
        QVERIFY(NavBarParts::largeButton(bar, n));
        QVERIFY(!NavBarParts::largeButton(bar, n)->imgPicture()->Picture().isEmpty());
    }
    QCOMPARE(bar->SelectedButton(), 1);
    QCOMPARE(bar->title()->Caption(), QStringLiteral("Data Entry"));
}

void TestSample::toolbarShrunkHugsTheStrip_data()
{
    QTest::addColumn<bool>("throughFloating");
    QTest::newRow("docked") << false;
    QTest::newRow("floated and docked again while shrunk") << true;
}

// While shrunk the dock is no wider than the strip and its title (which turns vertical), and the
// caption strip reaches down to the splitter whatever the dock's height became meanwhile.
void TestSample::toolbarShrunkHugsTheStrip()
{
    QFETCH(bool, throughFloating);
    HostWindow *host = HostWindow::instance();
    // Tall enough for a docked toolbar of more than 600 pixels, which is waited for further down.
    host->resize(900, 720);
    RunCorvaneNavBarToolbar();
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));
    auto *toolbar = qobject_cast<ThemedCorvaneNavBarTbr *>(host->slotContent(QStringLiteral("oCorvaneNavBar")));
    QVERIFY(toolbar);
    CorvaneNavBar *bar = toolbar->control();
    QTRY_COMPARE(bar->width(), 220);
    const int dockWidth = toolbar->width();
    bar->ChangeViewMode();
    if (throughFloating) {
        toolbar->setFloating(true);
        QTRY_VERIFY(toolbar->isVisible());
        // Any height that differs clearly from the docked one would do. The bar is shrunk while
        // the dock changes from full height to 458 and back, so a strip that kept its old length
        // would show.
        toolbar->resize(toolbar->width(), 458);
        QTRY_COMPARE(toolbar->height(), 458);
        toolbar->setFloating(false);
        QTRY_VERIFY(toolbar->isVisible());
    }
    QTRY_COMPARE(bar->width(), CorvaneNavBar::ShrunkWidth);
    // Waits until the dock has its full height again; before that the strip's length says nothing.
    QTRY_VERIFY(toolbar->height() > 600);
    // QRect::bottom() is the last row inside the strip, so bottom() + 1 is the first row below it.
    // One free row is left before the splitter: a strip ending in row 499 has the splitter at 501.
    QTRY_COMPARE(bar->panelVertical()->geometry().bottom() + 1, bar->splitter()->y() - 1);
    // The number of pixels to the right of the bar inside the dock. With a dock 60 wide and a bar
    // whose last column is 57, that is 60 - 57 - 1 = 2, the most allowed. The message lists all
    // widths involved.
    QTRY_VERIFY2(toolbar->width() - bar->geometry().right() - 1 <= 2,
                 qPrintable(QStringLiteral("dock %1, bar %2 %3 %4 %5").arg(toolbar->width()).arg(bar->x()).arg(bar->width()).arg(toolbar->minimumSizeHint().width()).arg(bar->minimumSizeHint().width())));
    QVERIFY(bar->panelVertical()->isVisible());

    bar->ChangeViewMode();
    QTRY_COMPARE(toolbar->width(), dockWidth);
    QTRY_COMPARE(bar->width(), 220);
}

// ---- what the sample remembers ----------------------------------------------------------------

namespace {
// What a run leaves for the next one, taken from the bar and the themes manager together, so one
// comparison covers all of it.
struct BarLook {
    int selected, showed;
    bool shrunk;
    int theme;
    // Reads the current themes manager without a null check, so a test has to have one before
    // calling this; the tests below ask the fixture for it first.
    static BarLook of(CorvaneNavBarExample *form)
    {
        const ThemedCorvaneNavBar *bar = form->ctrThemedCorvaneNavBar();
        return {bar->SelectedButton(), bar->ShowedButtons(), bar->isShrunk(), ThemesManager::current()->ThemeNumber()};
    }
    bool operator==(const BarLook &o) const
    {
        return selected == o.selected && showed == o.showed && shrunk == o.shrunk && theme == o.theme;
    }
};
// Pane 1 selected, three large buttons, expanded, theme 5: the look of a form when nothing is
// remembered.
const BarLook kFreshStart{1, 3, false, 5};

// Deletes the subwindow and with it the form, its child. This happens at once and not through the
// event loop, so what the form remembers is written before the next line of the test runs.
void closeForm(CorvaneNavBarExample *form) { delete form->parentWidget(); }
} // namespace

void TestSample::remembersThemeAndBarBetweenRuns()
{
    ThemesManager *manager = m_fixture->manager();
    CorvaneNavBarExample *form = openSampleForm();
    QVERIFY(BarLook::of(form) == kFreshStart);
    ThemedCorvaneNavBar *bar = form->ctrThemedCorvaneNavBar();
    // Each of the four values is moved away from the fresh start: pane 1 to 3, three large buttons
    // to two, expanded to shrunk, theme 5 to 2. A value that is not remembered then shows up in
    // the comparison.
    bar->setSelectedButton(3);
    bar->ShowLess();
    bar->ChangeViewMode();
    manager->setThemeNumber(2);
    closeForm(form); // remembers
    QVERIFY(QSettings().contains(QLatin1String(kRememberedBarKey)));

    // The next run starts with theme 5 and the bar as designed, then takes what was remembered.
    manager->setThemeNumber(5);
    // The manager was set back to 5 by the test, so the 2 expected below can come only from what
    // the form reads on opening.
    form = openSampleForm();
    QVERIFY(BarLook::of(form) == (BarLook{3, 2, true, 2}));
    // The selection has to reach the title too, not only the number of the selected button.
    QCOMPARE(form->ctrThemedCorvaneNavBar()->title()->Caption(), QStringLiteral("Help"));
    closeForm(form);
}

void TestSample::damagedMemoryIsLeftAside_data()
{
    QTest::addColumn<QVariant>("barState");
    QTest::addColumn<QVariant>("theme");
    QTest::addColumn<QString>("warning");
    // The bar's state is unusable here while theme 2 is fine, which shows that one damaged part
    // does not cost the other.
    QTest::newRow("bar state of another kind") << QVariant(QByteArray("CVNB and then nothing")) << QVariant(2)
                                               << "saved state is not used";
    QTest::newRow("theme not a number") << QVariant() << QVariant(QStringLiteral("blue")) << "not a theme number";
    // There are six themes, so 9 is a number but not one of a theme.
    QTest::newRow("theme out of range") << QVariant() << QVariant(9) << "not a theme number";
}

void TestSample::damagedMemoryIsLeftAside()
{
    QFETCH(QVariant, barState);
    QFETCH(QVariant, theme);
    QFETCH(QString, warning);
    // Makes the manager before the form is opened, as BarLook::of() needs it.
    m_fixture->manager();
    {
        QSettings settings;
        // An invalid QVariant stands for no entry at all: the key is then not written, and the bar
        // has nothing to complain about.
        if (barState.isValid())
            settings.setValue(QLatin1String(kRememberedBarKey), barState);
        settings.setValue(QLatin1String(kRememberedThemeKey), theme);
    }
    // Has to be announced before the form opens. Qt Test fails the test if the warning does not
    // come, so the form may not drop damaged data silently.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    CorvaneNavBarExample *form = openSampleForm();
    BarLook expected = kFreshStart;
    // The text "blue" converts to 0 and the last row gives 9, so only the first row, with theme 2
    // beside the damaged bar state, expects something other than the fresh start.
    if (theme.toInt() == 2)
        expected.theme = 2; // the part that is sound is used
    QVERIFY(BarLook::of(form) == expected);
    closeForm(form); // and replaced by what this run leaves
    CorvaneNavBarExample *again = openSampleForm();
    // Closing has overwritten the damaged entries, so the second opening gives the same look from
    // sound values.
    QVERIFY(BarLook::of(again) == expected);
    closeForm(again);
}

void TestSample::screenshotRunsLeaveMemoryAlone()
{
    QVERIFY(SampleOptions::parse({QStringLiteral("sample")}).remembersState());
    QVERIFY(!SampleOptions::parse({QStringLiteral("sample"), QStringLiteral("--screenshot=x.png")}).remembersState());

    m_fixture->manager();
    CorvaneNavBarExample *form = openSampleForm();
    // Leaves a shrunk bar in the settings, which is different from the fresh start and would be
    // noticed in the next form if it were read.
    form->ctrThemedCorvaneNavBar()->ChangeViewMode();
    closeForm(form);
    const QByteArray remembered = QSettings().value(QLatin1String(kRememberedBarKey)).toByteArray();
    QVERIFY(!remembered.isEmpty());

    setRememberingState(false);
    // With remembering off the form neither reads, so it opens expanded, nor writes, so the
    // changed selection below leaves the stored bytes as they are.
    form = openSampleForm();
    QVERIFY(BarLook::of(form) == kFreshStart);
    form->ctrThemedCorvaneNavBar()->setSelectedButton(2);
    closeForm(form);
    QCOMPARE(QSettings().value(QLatin1String(kRememberedBarKey)).toByteArray(), remembered);
}

void TestSample::shrinkOptionOverARememberedShrink()
{
    // --shrink leaves a bar shrunk, also one that the last run left shrunk.
    m_fixture->manager();
    CorvaneNavBarExample *form = openSampleForm();
    ThemedCorvaneNavBar *bar = form->ctrThemedCorvaneNavBar();
    const SampleOptions shrink = SampleOptions::parse({QStringLiteral("sample"), QStringLiteral("--shrink")});
    // The first round starts from an expanded bar, the second from one already shrunk.
    // ChangeViewMode() switches to and fro, so an option that simply called it would expand the
    // bar again in the second round.
    for (int round = 0; round < 2; ++round) {
        applyStartOptions(shrink, bar);
        QVERIFY(bar->isShrunk());
    }
    closeForm(form);
}

// ---- start-up and shutdown --------------------------------------------------------------------

void TestSample::startUpReplacesAnOldManager()
{
    ThemesManager *old = m_fixture->manager();
    old->setThemeNumber(2);
    // A mark on the old object. Comparing addresses would not do, as the new manager may be
    // created at the very place where the old one was freed.
    old->setProperty("old", true);
    QPointer<ThemesManager> oldGuard(old);

    // Values that no manager gives, so the comparisons at the end fail if the function below is
    // never run.
    int number = -1, active = -1, themes = -1;
    bool fresh = false;
    // The numbers are copied out inside the loop, because the manager is already removed when
    // ExampleMain returns.
    runExampleMain([&](CorvaneNavBarExample *form) {
        ThemesManager *manager = ThemesManager::current();
        fresh = manager && !manager->property("old").isValid();
        number = manager->ThemeNumber();
        active = manager->ActiveTheme();
        themes = manager->Themes().count();
        form->cmdClose()->click();
    });
    QVERIFY(!oldGuard);
    QVERIFY(fresh);
    // The old manager stood at theme 2; a new one starts at 5 and takes nothing over.
    QCOMPARE(number, 5);
    QCOMPARE(active, 5);
    QCOMPARE(themes, 6);
}

void TestSample::startUpOrder_data()
{
    QTest::addColumn<bool>("devEnvironment");
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("terminated");

    // Only the stand-alone start ends the process. In a development environment the surrounding
    // program goes on, with or without a project.
    QTest::newRow("stand-alone") << false << false << true;
    QTest::newRow("development mode") << true << true << false;
    QTest::newRow("development environment, no project") << true << false << false;
}

void TestSample::startUpOrder()
{
    QFETCH(bool, devEnvironment);
    QFETCH(bool, project);
    QFETCH(bool, terminated);

    const QString start = canonical(QDir::currentPath());
    const QString projectHome = m_fixture->path(QStringLiteral("project"));
    // Created first, because canonical() gives an empty string for a folder that does not exist.
    QVERIFY(QDir().mkpath(projectHome));
    setStartMode(devEnvironment, project ? projectHome : QString());
    // Without a project the sample stays in the folder it was started from.
    const QString home = project ? canonical(projectHome) : start;
    // The folders in the order in which they are searched. The lib folder is there only with a
    // project, and it comes first.
    QStringList expectedPath;
    if (project)
        expectedPath << home + QStringLiteral("/lib");
    expectedPath << home + QStringLiteral("/Images");
    // Then the fallbacks of a sample started from elsewhere: beside the program, the data folder.
    expectedPath << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/Images"));
    for (const QString &folder : installedDataFolders())
        expectedPath << QDir::cleanPath(folder + QStringLiteral("/Images"));
    // Two entries can be the same folder, for example when the test is started from the program's
    // own folder. The first one keeps its place.
    expectedPath.removeDuplicates();

    m_fixture->manager(); // an old one, to be replaced
    QString tempFolder;
    // Filled while the loop runs, along with the temporary folder, since the manager is gone after
    // the teardown.
    QStringList searchPath;
    runExampleMain([&](CorvaneNavBarExample *form) {
        tempFolder = canonical(ThemesManager::current()->TempFolder());
        for (const QString &f : SearchPath::folders())
            searchPath << QDir::cleanPath(f);
        form->cmdClose()->click();
    });

    QStringList steps;
    for (const Snapshot &s : m_steps)
        steps << s.step;
    // The whole sequence in one list: eight steps of start-up, the loop, then the teardown by
    // CloseApplication. A step that is missing, repeated or out of order fails the comparison.
    QStringList expected{"InstallShutdownHandler", "RemoveOldThemesManager", "StartImagingLibrary",
                         "CreateThemesManager",    "ChooseHomeFolder",       "AppendImagesFolder",
                         "SetCurrentFolder",       "OpenSampleForm",         "RunEventLoop",
                         "RemoveThemesManager",    "ClearShutdownHandler",   "EndEventLoop"};
    if (terminated)
        expected << "Terminate";
    QCOMPARE(steps, expected);

    // Gives the first snapshot of a step. For an unknown step all flags are false, which would
    // satisfy the negated checks below, so the comparison of the complete list has to come first.
    const auto at = [this](const char *step) {
        for (const Snapshot &s : m_steps)
            if (s.step == QLatin1String(step))
                return s;
        return Snapshot{};
    };
    QVERIFY(at("InstallShutdownHandler").handler);
    QVERIFY(at("InstallShutdownHandler").manager); // the old one is still there
    QVERIFY(!at("RemoveOldThemesManager").manager);
    QVERIFY(at("CreateThemesManager").manager);
    // The manager is made while the current folder is still the starting one. That is why its
    // temporary folder lies under start, even when a project moves the current folder later.
    QCOMPARE(at("CreateThemesManager").cwd, start);
    QCOMPARE(tempFolder, start + QStringLiteral("/Temp")); // resolved before the folder changed
    QCOMPARE(at("SetCurrentFolder").cwd, home);
    QVERIFY(!at("SetCurrentFolder").formOpen);
    // The form is there before the loop runs, so it is opened by start-up itself and not by an
    // event.
    QVERIFY(at("OpenSampleForm").formOpen);
    QVERIFY(!at("OpenSampleForm").loopRunning);
    QVERIFY(!at("RemoveThemesManager").manager);
    QVERIFY(!at("ClearShutdownHandler").handler);
    QCOMPARE(searchPath, expectedPath);
    QCOMPARE(m_terminations.size(), terminated ? 1 : 0);
}

void TestSample::closingTheMainWindowClosesTheApplication_data()
{
    QTest::addColumn<bool>("standAlone");
    QTest::newRow("stand-alone") << true;
    QTest::newRow("development environment") << false;
}

void TestSample::closingTheMainWindowClosesTheApplication()
{
    QFETCH(bool, standAlone);
    setStartMode(!standAlone, {});

    bool managerGone = false, handlerCleared = false;
    runExampleMain([&](CorvaneNavBarExample *) {
        HostWindow *host = HostWindow::instance();
        // The main window asks its shutdown handler, which CloseApplication is here. The two
        // values below are read right after close() returns, so the teardown has to be complete by
        // then and not merely requested.
        host->close();
        managerGone = ThemesManager::current() == nullptr;
        handlerCleared = !host->hasShutdownHandler();
    });
    QVERIFY(managerGone);
    QVERIFY(handlerCleared);
    QVERIFY(HostWindow::instance()->isVisible()); // the handler decided; the window did not close
    // Stand-alone the handler terminates at once, from inside the loop; the second run at the
    // end of ExampleMain finds nothing to tear down.
    const QList<bool> expected = standAlone ? QList<bool>{true, false} : QList<bool>();
    // One entry per termination: true for the one from inside the loop, false for the one after
    // RunEventLoop has been reported. In a development environment there is none.
    QCOMPARE(m_terminations, expected);
    int removals = 0;
    for (const Snapshot &s : m_steps)
        removals += s.step == QLatin1String("RemoveThemesManager");
    // The teardown runs twice and reports its step each time, even when there is no manager left
    // to remove.
    QCOMPARE(removals, 2);
}

void TestSample::closeApplicationTwice_data()
{
    QTest::addColumn<bool>("standAlone");
    QTest::newRow("stand-alone") << true;
    QTest::newRow("development environment") << false;
}

void TestSample::closeApplicationTwice()
{
    QFETCH(bool, standAlone);
    setStartMode(!standAlone, {});
    HostWindow *host = HostWindow::instance();
    QPointer<ThemesManager> manager = m_fixture->manager();
    // Installed by hand, since ExampleMain does not run in this test.
    host->setShutdownHandler(CloseApplication);

    CloseApplication();
    QVERIFY(!manager);
    QVERIFY(!host->hasShutdownHandler());
    // The second call further down raises the count to 2: stand-alone, each call terminates,
    // whether or not there was anything left to tear down.
    QCOMPARE(m_terminations.size(), standAlone ? 1 : 0);

    CloseApplication();
    QCOMPARE(ThemesManager::current(), nullptr); // nothing re-creates it
    QVERIFY(!host->hasShutdownHandler());
    QCOMPARE(m_terminations.size(), standAlone ? 2 : 0);
}

void TestSample::language_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // empty: none
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("paneCaption");
    QTest::addColumn<QString>("menuEntry");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    const QString dataEntry = QStringLiteral("Data Entry");
    const QString showMore = QStringLiteral("Show more");
    QTest::newRow("German") << QStringList{QStringLiteral("--lang=de")} << QString() << QLocale::German
                            << QStringLiteral("Dateneingabe") << QStringLiteral("Mehr anzeigen") << Qt::LeftToRight;
    QTest::newRow("Arabic") << QStringList{QStringLiteral("--lang=ar")} << QString() << QLocale::Arabic
                            << QStringLiteral("إدخال البيانات") << QStringLiteral("إظهار المزيد") << Qt::RightToLeft;
    QTest::newRow("English") << QStringList{QStringLiteral("--lang=en")} << QString() << QLocale::English << dataEntry
                             << showMore << Qt::LeftToRight;
    // Without --lang a screenshot is in English whatever the system's language is; the next row
    // shows that an explicit language still wins.
    QTest::newRow("a screenshot is in English") << QStringList{QStringLiteral("--screenshot=x.png")} << QString()
                                                << QLocale::English << dataEntry << showMore << Qt::LeftToRight;
    QTest::newRow("a screenshot in Arabic")
        << QStringList{QStringLiteral("--screenshot=x.png"), QStringLiteral("--lang=ar")} << QString() << QLocale::Arabic
        << QStringLiteral("إدخال البيانات") << QStringLiteral("إظهار المزيد") << Qt::RightToLeft;
    // A language that is refused leaves the default locale in force, so the expected value is
    // whatever this machine uses. The empty caption tells language() to stop after checking the
    // error and the locale.
    QTest::newRow("no language") << QStringList{QStringLiteral("--lang=")}
                                 << QStringLiteral("--lang needs a language such as de, ar or en, not \"\"")
                                 << QLocale().language() << QString() << QString() << Qt::LeftToRight;
    QTest::newRow("not a language") << QStringList{QStringLiteral("--lang=zz9")}
                                    << QStringLiteral("--lang needs a language such as de, ar or en, not \"zz9\"")
                                    << QLocale().language() << QString() << QString() << Qt::LeftToRight;
}

void TestSample::language()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QLocale::Language, language);
    QFETCH(QString, paneCaption);
    QFETCH(QString, menuEntry);
    QFETCH(Qt::LayoutDirection, direction);

    QStringList errors;
    const SampleOptions options = SampleOptions::parse(QStringList{QStringLiteral("sample")} + arguments, &errors);
    // Exactly one message, or none: the whole list is compared, so additional errors fail too.
    QCOMPARE(errors, error.isEmpty() ? QStringList() : QStringList{error});
    const QLocale locale = runLocale(options);
    QCOMPARE(locale.language(), language);
    // The rows with a refused language end here; there is no form to look at.
    if (paneCaption.isEmpty())
        return;
    // A default-constructed QLocale is a copy of the current default, so this keeps the value from
    // before useLanguage().
    const QLocale before;
    // Before the form is opened, so that the form is built with the texts and direction of the
    // chosen language.
    useLanguage(locale);
    // Runs on each way out, also after a failed check. The order matters: useLanguage() sets the
    // default locale itself, so the earlier one has to be put back after it.
    const auto restore = qScopeGuard([&before] { useLanguage(QLocale(QLocale::English)); QLocale::setDefault(before); });
    QCOMPARE(QLocale().language(), language);
    QCOMPARE(QGuiApplication::layoutDirection(), direction);
    CorvaneNavBarExample *form = openSampleForm();
    ThemedCorvaneNavBar *bar = form->ctrThemedCorvaneNavBar();
    QCOMPARE(bar->panes()->pane(1)->Caption(), paneCaption);
    QCOMPARE(bar->mnuShowMoreText(), menuEntry);
}

// A screen reader knows the toolbar-only sample's main window by its title, as its title bar shows it.
void TestSample::toolbarWindowIsNamed()
{
    QTemporaryDir shots;
    QString name = QStringLiteral("never shown");
    // RunSampleProgram() returns only when the screenshot run is over, so the name has to be read
    // by a timer while the program is running.
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        HostWindow *host = HostWindow::existing();
        // The window may exist before it is shown. The timer then simply tries again a millisecond
        // later.
        if (!host || !host->isVisible())
            return;
        // Stopped before the name is read, so it is read once only.
        watch.stop();
        name = QAccessible::queryAccessibleInterface(host)->text(QAccessible::Name);
    });
    watch.start(1);
    RunSampleProgram({QStringLiteral("sample"), QStringLiteral("--toolbar"),
                      QStringLiteral("--screenshot=") + shots.filePath(QStringLiteral("toolbar.png"))});
    QCOMPARE(name, QStringLiteral("Corvane Controls sample"));
}

// ---- right to left ----------------------------------------------------------------------------

namespace {
// Where the direction comes from: the application before the window is made, the form's or the
// main window at run time, the application at run time (an installed Arabic catalogue).
enum class Turn { Application, Window, ApplicationRunTime };

// A child the sample places by hand: its place in its container and the container's width.
struct HandPlaced {
    QString name;
    QRect geometry;
    // Needed for the mirror image, which is measured from the container's right edge.
    int containerWidth = 0;
};

// The order is part of the contract: formMirrorsRightToLeft() takes the first entry as the bar and
// the one at index 2 as the Change Theme button. The parts of the title follow last, measured
// against the title and not against the form's content.
QList<HandPlaced> handPlaced(CorvaneNavBarExample *form)
{
    QList<HandPlaced> out;
    const QWidget *content = form->scrollArea()->widget();
    for (QWidget *w : std::initializer_list<QWidget *>{form->ctrThemedCorvaneNavBar(), form->ctlTitle(),
                                                       form->cmdChangeTheme(), form->cmdClose()})
        out.append({w->objectName(), w->geometry(), content->width()});
    for (QWidget *w : std::initializer_list<QWidget *>{form->ctlTitle()->lblCaption(), form->ctlTitle()->imgBackground()})
        out.append({QStringLiteral("ctlTitle/") + w->objectName(), w->geometry(), form->ctlTitle()->width()});
    return out;
}

// Every part at x' = W - x - w of its left-to-right place.
void compareMirrored(const QList<HandPlaced> &rtl, const QList<HandPlaced> &ltr)
{
    // A failure returns from this function only, so callers ask QTest::currentTestFailed() before
    // they go on.
    QCOMPARE(rtl.size(), ltr.size());
    for (qsizetype i = 0; i < ltr.size(); ++i) {
        const HandPlaced &l = ltr.at(i), &r = rtl.at(i);
        QCOMPARE(r.name, l.name);
        QCOMPARE(r.containerWidth, l.containerWidth);
        // In a container 600 wide, a bar at x = 8 with a width of 220 belongs at 600 - 8 - 220 =
        // 372. Height and vertical position stay the same.
        const QRect mirrored(l.containerWidth - l.geometry.x() - l.geometry.width(), l.geometry.y(), l.geometry.width(),
                             l.geometry.height());
        QVERIFY2(r.geometry == mirrored, qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, mirrored %6,%7 %8x%9")
                                                        .arg(l.name).arg(r.geometry.x()).arg(r.geometry.y())
                                                        .arg(r.geometry.width()).arg(r.geometry.height())
                                                        .arg(mirrored.x()).arg(mirrored.y())
                                                        .arg(mirrored.width()).arg(mirrored.height())));
    }
}

// The window is used for Turn::Window only and may be null otherwise. Both application cases do
// the same here; they differ in whether the form exists before the turn.
void turn(Turn how, QWidget *window, Qt::LayoutDirection direction)
{
    if (how == Turn::Window)
        window->setLayoutDirection(direction);
    else
        QGuiApplication::setLayoutDirection(direction);
}

// The window's title bar: the places of its buttons, icon and caption.
QList<QRect> titleBarParts(QMdiSubWindow *sub)
{
    QStyleOptionTitleBar option;
    // Takes over the window's layout direction among other things, and the style mirrors the parts
    // according to it.
    option.initFrom(sub);
    option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
    // The flags tell the style which buttons the title bar has.
    option.titleBarFlags = sub->windowFlags();
    option.subControls = QStyle::SC_All;
    QList<QRect> parts;
    for (QStyle::SubControl part : {QStyle::SC_TitleBarSysMenu, QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton,
                                    QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarLabel})
        parts.append(sub->style()->subControlRect(QStyle::CC_TitleBar, &option, part, sub));
    // In the order of the list above, so two results can be compared index by index.
    return parts;
}
} // namespace

void TestSample::formMirrorsRightToLeft_data()
{
    QTest::addColumn<Turn>("how");
    QTest::addColumn<bool>("shrunk");
    QTest::addColumn<QSize>("grown"); // the window's size beyond the form's design

    // Three ways of turning, two states of the bar and two window sizes make twelve rows.
    for (const auto &[name, how] : {std::pair{"made right to left", Turn::Application},
                                    std::pair{"window turned at run time", Turn::Window},
                                    std::pair{"application turned at run time", Turn::ApplicationRunTime}})
        for (const bool shrunk : {false, true})
            for (const QSize grown : {QSize(0, 0), QSize(61, 40)})
                QTest::addRow("%s, %s, %s", name, shrunk ? "shrunk" : "expanded",
                              grown.isNull() ? "design size" : "wider")
                    << how << shrunk << grown;
}

// The form right to left is the mirror image of the form left to right: every control it places
// by hand and the parts of its title, after a resize and the bar's shrinking too; the caption at
// the right; the pointer at the mirrored place of a button presses that button; the window's title
// bar mirrored; turned back, the form is as it was.
void TestSample::formMirrorsRightToLeft()
{
    QFETCH(Turn, how);
    QFETCH(bool, shrunk);
    QFETCH(QSize, grown);
    // Set up before any change, so that a failed check cannot leave the following tests right to
    // left.
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    setRememberingState(false); // each form starts as designed
    HostWindow *host = HostWindow::instance();
    int openedAt = 0; // where the window opened in the main window
    const auto open = [&] {
        CorvaneNavBarExample *form = openSampleForm();
        auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        // Read before the resize, since the test later compares the place where the window was
        // opened, not the one after growing.
        openedAt = sub->x();
        sub->resize(sub->size() + grown);
        if (shrunk)
            form->ctrThemedCorvaneNavBar()->ChangeViewMode();
        // Lets the pending layout work finish, so that the positions read by handPlaced() are
        // final.
        QCoreApplication::processEvents();
        return form;
    };

    CorvaneNavBarExample *form = open();
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    const QList<HandPlaced> ltr = handPlaced(form);
    const QList<QRect> ltrTitleBar = titleBarParts(sub);
    const int ltrLeft = openedAt;
    // The width at opening, without what open() added, to match openedAt.
    const int openedWidth = sub->width() - grown.width();
    QCOMPARE(ltr.first().geometry.topLeft(), QPoint(8, 8)); // the design left to right, as ever
    QCOMPARE(form->ctlTitle()->lblCaption()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    if (how == Turn::Application) {
        // In this case the direction is set before the second form is made. The left-to-right form
        // was needed only for its measurements.
        closeForm(form);
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        form = open();
        sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        // The window opens at the mirror image of its place in the main window.
        QCOMPARE(openedAt, host->mdiArea()->viewport()->width() - ltrLeft - openedWidth);
    } else {
        turn(how, how == Turn::Window ? static_cast<QWidget *>(sub) : nullptr, Qt::RightToLeft); // no events run between
    }
    // The direction has to arrive at the form itself, whether it was set on the subwindow or on
    // the application.
    QVERIFY(form->isRightToLeft());
    compareMirrored(handPlaced(form), ltr);
    if (QTest::currentTestFailed())
        return;
    // Qt swaps AlignLeft and AlignRight in a right-to-left widget. AlignAbsolute stops that, so
    // that the right edge really means the right edge.
    QCOMPARE(form->ctlTitle()->lblCaption()->alignment(), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    const QList<QRect> rtlTitleBar = titleBarParts(sub);
    for (qsizetype i = 0; i < ltrTitleBar.size(); ++i) {
        const QRect &l = ltrTitleBar.at(i);
        // The same mirror formula as in compareMirrored(), here against the width of the
        // subwindow.
        QCOMPARE(rtlTitleBar.at(i), QRect(sub->width() - l.x() - l.width(), l.y(), l.width(), l.height()));
    }

    // A resize keeps the mirror.
    sub->resize(sub->size() + QSize(17, 9));
    QCoreApplication::processEvents();
    {
        QList<HandPlaced> wider = handPlaced(form);
        QVERIFY(wider.first().containerWidth > ltr.first().containerWidth);
        // QRect::right() is the last column inside the bar. With a margin of 8 pixels it is the
        // width minus 9: in a content 600 wide the bar ends in column 591, and 592 to 599 stay
        // free.
        QCOMPARE(wider.first().geometry.right(), wider.first().containerWidth - 9);
        // Back to the earlier size, because the comparisons with ltr further down need the same
        // container width.
        sub->resize(sub->size() - QSize(17, 9));
        QCoreApplication::processEvents();
    }
    // The bar expanded and shrunk again holds to the right edge.
    form->ctrThemedCorvaneNavBar()->ChangeViewMode();
    // Switching twice brings the bar back to the state of the row, whichever it was, so the
    // measurements from the start still apply.
    form->ctrThemedCorvaneNavBar()->ChangeViewMode();
    compareMirrored(handPlaced(form), ltr);
    if (QTest::currentTestFailed())
        return;

    // The pointer at the mirrored place of Change Theme's middle opens the theme chooser.
    QWidget *content = form->scrollArea()->widget();
    const QRect ltrButton = ltr.at(2).geometry;
    // A single column x is mirrored to width - 1 - x, as columns run from 0 to width - 1: in 600
    // columns, 400 becomes 199. A rectangle subtracts its own width instead.
    const QPoint at(content->width() - 1 - ltrButton.center().x(), ltrButton.center().y());
    QCOMPARE(content->childAt(at), form->cmdChangeTheme());
    QVERIFY(QTest::qWaitForWindowExposed(host));
    {
        ModalDriver driver([](QDialog *dialog) { dialog->reject(); });
        // The click goes to the native window and not to the button, so Qt itself has to find the
        // control under the pointer. A button drawn in one place but reacting in another would be
        // noticed.
        QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, content->mapTo(host, at));
        QVERIFY2(driver.ran(), "the chooser opened");
    }

    // Turned back, every control is where it was.
    turn(how, how == Turn::Window ? static_cast<QWidget *>(sub) : nullptr, Qt::LeftToRight);
    // Compared with the measurements from the beginning. In the first case too the form is turned
    // back while it is open.
    const QList<HandPlaced> back = handPlaced(form);
    for (qsizetype i = 0; i < ltr.size(); ++i)
        QCOMPARE(back.at(i).geometry, ltr.at(i).geometry);
    QCOMPARE(form->ctlTitle()->lblCaption()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    closeForm(form);
}

void TestSample::toolbarMirrorsRightToLeft_data()
{
    QTest::addColumn<Turn>("how");
    QTest::addColumn<bool>("shrunk");
    for (const auto &[name, how] : {std::pair{"made right to left", Turn::Application},
                                    std::pair{"main window turned at run time", Turn::Window},
                                    std::pair{"application turned at run time", Turn::ApplicationRunTime}})
        for (const bool shrunk : {false, true})
            QTest::addRow("%s, %s", name, shrunk ? "shrunk" : "expanded") << how << shrunk;
}

// The toolbar window docks at the right edge right to left, at the mirror image of its place left
// to right, and moves across when the direction turns; the bar in it is the mirror image too.
void TestSample::toolbarMirrorsRightToLeft()
{
    QFETCH(Turn, how);
    QFETCH(bool, shrunk);
    // The main window lives on, so its direction has to be undone as well. setLayoutDirection()
    // also marks a widget as having a direction of its own, and a marked window no longer follows
    // the application; clearing the attribute makes it follow again.
    const auto restore = qScopeGuard([] {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        HostWindow::instance()->setLayoutDirection(Qt::LeftToRight);
        HostWindow::instance()->setAttribute(Qt::WA_SetLayoutDirection, false);
    });
    HostWindow *host = HostWindow::instance();
    host->resize(900, 720);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));
    struct Places {
        QRect dock, bar;
        Qt::DockWidgetArea area;
    };
    // Replaces a toolbar that is already there, so it can be called a second time after the turn.
    // The waits let the dock settle before it is measured; if one runs out, the comparisons that
    // follow show it.
    const auto launch = [&] {
        RunCorvaneNavBarToolbar();
        auto *toolbar = qobject_cast<ThemedCorvaneNavBarTbr *>(host->slotContent(QStringLiteral("oCorvaneNavBar")));
        (void)QTest::qWaitFor([toolbar] { return toolbar->control()->width() == 220; });
        if (shrunk) {
            toolbar->control()->ChangeViewMode();
            (void)QTest::qWaitFor([toolbar] { return toolbar->width() < 100; });
        }
        return toolbar;
    };
    const auto places = [host](ThemedCorvaneNavBarTbr *toolbar) {
        // The dock's place is relative to the main window and the bar's to the dock, so each is
        // mirrored within its own container.
        return Places{toolbar->geometry(), toolbar->control()->geometry(), host->dockWidgetArea(toolbar)};
    };
    ThemedCorvaneNavBarTbr *toolbar = launch();
    const Places ltr = places(toolbar);
    QCOMPARE(ltr.area, Qt::LeftDockWidgetArea);
    QCOMPARE(ltr.bar.width(), shrunk ? int(CorvaneNavBar::ShrunkWidth) : 220);
    if (how == Turn::Application) {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        toolbar = launch();
    } else {
        turn(how, host, Qt::RightToLeft);
    }
    // The area has to change at once with the turn, while the geometry compared next may follow
    // with the layout and is waited for.
    QCOMPARE(host->dockWidgetArea(toolbar), Qt::RightDockWidgetArea);
    QTRY_COMPARE(toolbar->geometry(),
                 QRect(host->width() - ltr.dock.x() - ltr.dock.width(), ltr.dock.y(), ltr.dock.width(), ltr.dock.height()));
    const Places rtl = places(toolbar);
    // Expanded, the bar spans the dock under its title. Shrunk, the dock's title turns vertical,
    // and Qt's dock keeps a vertical title at its left edge in either direction: the bar stands
    // beside it as left to right.
    if (!shrunk)
        QCOMPARE(rtl.bar, QRect(rtl.dock.width() - ltr.bar.x() - ltr.bar.width(), ltr.bar.y(), ltr.bar.width(),
                                ltr.bar.height()));
    else
        QCOMPARE(rtl.bar, ltr.bar);
    // Expanded (or shrunk) and back, it keeps its width and its edge.
    toolbar->control()->ChangeViewMode();
    toolbar->control()->ChangeViewMode();
    // After switching twice the dock has to be exactly where it was, at the right edge and with
    // the same width.
    QTRY_COMPARE(toolbar->geometry(), rtl.dock);

    // Turned back, it docks at the left edge again; one the user moved elsewhere stays there.
    turn(how == Turn::Application ? Turn::ApplicationRunTime : how, host, Qt::LeftToRight);
    QCOMPARE(host->dockWidgetArea(toolbar), Qt::LeftDockWidgetArea);
    QTRY_COMPARE(toolbar->geometry(), ltr.dock);
    // Puts the dock where neither direction would, as a user could. The next turn must leave it
    // there, so only a dock at its usual edge moves across.
    host->addDockWidget(Qt::TopDockWidgetArea, toolbar);
    turn(how == Turn::Application ? Turn::ApplicationRunTime : how, host, Qt::RightToLeft);
    QCOMPARE(host->dockWidgetArea(toolbar), Qt::TopDockWidgetArea);
}

// Makes the QApplication and runs the slots of the class. The generated file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestSample)
#include "tst_sample.moc"
