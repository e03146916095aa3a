// Theme selection: the ThemeNumber setter with its automatic choice from the caption colour, the
// theme-changed subscription, re-theming of every open window, creation and teardown of the
// manager, where its TempFolder comes from, the controls' lookups following the main window's
// manager and its active theme, and the pictures of themes no longer shown leaving the cache.

#include "testsupport/ThemeFixture.h"
#include "platform/Container.h"
#include "platform/HostWindow.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"
#include "theme/ThemedControl.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesManager.h"

#include <QDockWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

constexpr quint32 kThemeChanged = 0x031A;
// The digits decide here: themeNumber() expects OSName() to be "XP" for a text containing "5.01",
// as this one does. A text with "5.1.2600" is not enough, as one of its rows shows.
const QString kXp = QStringLiteral("Microsoft Windows XP 5.01.2600");
const QString kNotXp = QStringLiteral("Windows 10.0.19045");

// Counts its ChangeTheme calls and notes whether a manager was there to answer.
class CountingBox : public Container, public ThemedControl
{
public:
    // Construction asks for no theme, so changes starts at 0 and the tests can compare it directly
    // with the number of assignments made.
    explicit CountingBox(QWidget *parent = nullptr) : Container(parent) {}
    void ChangeTheme() override
    {
        ++changes;
        // Recorded before the lookup below, so a test can tell that the manager already existed
        // when the control was asked to theme itself.
        managerSeen = ThemesManager::current();
        // Stores the looked-up colour in the control. BorderColor() then tells which theme was
        // active during the last ChangeTheme, not which one is active when the test reads it.
        setBorderColor(themeColour(kContainerBorderColor));
    }
    int changes = 0;
    // A QPointer turns null when the manager is deleted, so a box that outlives its manager holds
    // no dangling address.
    QPointer<ThemesManager> managerSeen;
};

// Counts entries that match both the message and the handler name, the latter without regard to
// case. The tests expect 1 while automatic choice is bound and 0 otherwise; a 2 would mean a
// repeated assignment had subscribed again.
int themeChangedSubscriptions(const SystemServices &services)
{
    int n = 0;
    for (const SystemServices::Subscription &s : services.subscriptions())
        if (s.message == kThemeChanged && s.handler.compare(QLatin1String("OSThemeChanged"), Qt::CaseInsensitive) == 0)
            ++n;
    return n;
}

} // namespace

// The tests share one pattern: set the version text and caption colour on the fake services,
// obtain the manager from the fixture, open counting controls, assign a theme number, then read
// the result from the manager, the subscription list and the controls. Qt Test runs init() and
// cleanup() around each data row as well as each plain test, so no theme file, manager or
// subscription is meant to carry over.
class TestThemeSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fixture.reset(); }

    void themeNumber_data();
    void themeNumber();
    void themeNumberReachesEveryThemeOfALargerFile_data();
    void themeNumberReachesEveryThemeOfALargerFile();
    void leavingAutomaticDropsSubscription_data();
    void leavingAutomaticDropsSubscription();
    void repeatedAssignmentsSubscribeOnce();
    void otherSubscriptionsStay();
    void osThemeChangedReappliesAutomatic();
    void everyAssignmentRethemesEveryWindow_data();
    void everyAssignmentRethemesEveryWindow();
    void creationAssignsNothing();
    void teardownReleasesPanelSubscriptionAndCache();
    void initThemedControlCreatesOneManager();
    void tempFolder_data();
    void tempFolder();
    void lookupsFollowTheMainWindowsManager();
    void lookupsFollowTheThemeAndTheKeysText();
    void switchKeepsPicturesWithinTheBudget_data();
    void switchKeepsPicturesWithinTheBudget();

private:
    // A form with one counting control, opened in the main window.
    CountingBox *openCountingForm(const QString &name);

    std::unique_ptr<ThemeFixture> m_fixture;
};

// A failed QVERIFY here makes Qt Test skip the test function, so the tests can use m_fixture
// without checking it.
void TestThemeSelection::init()
{
    m_fixture = std::make_unique<ThemeFixture>();
    QVERIFY(m_fixture->isValid());
    QList<ThemeSpec> themes;
    // The member value is computed before the append, when size() is still the count of earlier
    // themes: Blue gets 0 + 1 = 1 and Six gets 5 + 1 = 6. The colour a lookup returns is therefore
    // the 1-based number of the theme it came from.
    for (const char *name : {"Blue", "Olive", "Silver", "Four", "Classic", "Six"})
        themes.append({QString::fromLatin1(name), {{QStringLiteral("CONTAINER_BORDERCOLOR"), int(themes.size()) + 1}}});
    // The file must be in place before a test first asks the fixture for a manager, because a new
    // manager already has its themes loaded. Tests that need other themes overwrite the file
    // before that point.
    m_fixture->writeThemes(themes);
}

// The box belongs to the form through its parent, so the returned pointer is good only while the
// form lives. Opening a form does not call ChangeTheme on the box, which is why callers expect
// exactly one change after one assignment.
CountingBox *TestThemeSelection::openCountingForm(const QString &name)
{
    auto *form = new QWidget;
    form->setObjectName(name);
    auto *box = new CountingBox(form);
    box->setObjectName(name + QStringLiteral("Box"));
    HostWindow::instance()->openForm(form);
    return box;
}

// "number" is what ThemeNumber reads back and "active" is the theme really in force. They differ
// only for an assigned 0, which stays 0 while the choice lands in ActiveTheme.
void TestThemeSelection::themeNumber_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("caption");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("subscribed");
    QTest::addColumn<bool>("captionRead");

    QTest::newRow("automatic, blue") << kXp << 14898176 << 0 << 0 << 1 << true << true;
    QTest::newRow("automatic, olive") << kXp << 6922635 << 0 << 0 << 2 << true << true;
    QTest::newRow("automatic, silver") << kXp << 12632256 << 0 << 0 << 3 << true << true;
    // A caption colour that matches none of the three known ones falls back to theme 5, but the
    // subscription is still made, so a later colour change can lead to another choice.
    QTest::newRow("automatic, other colour") << kXp << 255 << 0 << 0 << 5 << true << true;
    // Off XP the caption is not consulted: 0 is kept as the number, theme 5 becomes active and
    // nothing is subscribed, even though this colour would give theme 1 on XP.
    QTest::newRow("automatic, not XP") << kNotXp << 14898176 << 0 << 0 << 5 << false << false;
    QTest::newRow("automatic, version 5.1") << QStringLiteral("5.1.2600") << 14898176 << 0 << 0 << 5 << false << false;
    // The caption colour stays at the one for theme 1 throughout, so a row such as 4 ending in
    // theme 4 shows that an explicit number overrides the automatic choice.
    for (int n = 1; n <= 6; ++n)
        QTest::addRow("theme %d", n) << kXp << 14898176 << n << n << n << false << false;
    // 7 is the System theme, after the file's six.
    QTest::newRow("past the System theme") << kXp << 14898176 << 8 << 5 << 5 << false << false;
    // A negative number is out of range, not another way to ask for automatic: it is stored as 5
    // and leaves no subscription.
    QTest::newRow("-1") << kXp << 14898176 << -1 << 5 << 5 << false << false;
    QTest::newRow("large") << kNotXp << 0 << 1000000 << 5 << 5 << false << false;
}

void TestThemeSelection::themeNumber()
{
    QFETCH(QString, version);
    QFETCH(int, caption);
    QFETCH(int, assigned);
    QFETCH(int, number);
    QFETCH(int, active);
    QFETCH(bool, subscribed);
    QFETCH(bool, captionRead);

    FakeSystemServices &os = m_fixture->services();
    os.setOsVersionText(version);
    os.setActiveCaptionColor(caption);
    ThemesManager *manager = m_fixture->manager();
    // The expected name is derived from the row's version text, so this also covers "5.1.2600",
    // which must give no OS name.
    QCOMPARE(manager->OSName(), version.contains(QLatin1String("5.01")) ? QStringLiteral("XP") : QString());
    // Opened before the assignment, so the box can only get its colour through the re-theming that
    // the assignment sets off.
    CountingBox *box = openCountingForm(QStringLiteral("Form1"));

    // Goes through the meta-object property on purpose. Were ThemeNumber not a declared property,
    // setProperty would only add a dynamic one and the getter below would not change.
    manager->setProperty("ThemeNumber", assigned);
    QCOMPARE(manager->ThemeNumber(), number);
    QCOMPARE(manager->ActiveTheme(), active);
    QCOMPARE(manager->IsThemeChangedBound(), subscribed);
    QCOMPARE(themeChangedSubscriptions(os), subscribed ? 1 : 0);
    QCOMPARE(os.captionReads() > 0, captionRead);
    QCOMPARE(box->changes, 1);
    // Lookups follow the active theme: theme n holds the border colour n.
    QCOMPARE(box->BorderColor(), active);
}

// The upper limit follows the file: the System theme sits at count + 1, so it is 7 with six themes
// and 9 with eight. A fixed limit of 7 would turn 8 and 9 into 5.
void TestThemeSelection::themeNumberReachesEveryThemeOfALargerFile_data()
{
    QTest::addColumn<int>("assigned");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("active");

    // A file of eight themes (themes added to the six): 9 is the System theme.
    QTest::newRow("6") << 6 << 6 << 6;
    QTest::newRow("7, added") << 7 << 7 << 7;
    QTest::newRow("8, the last added") << 8 << 8 << 8;
    QTest::newRow("9, the System theme") << 9 << 9 << 9;
    QTest::newRow("10, past the System theme") << 10 << 5 << 5;
}

void TestThemeSelection::themeNumberReachesEveryThemeOfALargerFile()
{
    QFETCH(int, assigned);
    QFETCH(int, number);
    QFETCH(int, active);

    QList<ThemeSpec> themes;
    for (int n = 1; n <= 8; ++n)
        themes.append({QStringLiteral("Theme%1").arg(n), {{QStringLiteral("CONTAINER_BORDERCOLOR"), n}}});
    // Replaces the six themes written by init(). This has to come before the manager is created on
    // the next line.
    m_fixture->writeThemes(themes);
    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->Themes().count(), 8);
    CountingBox *box = openCountingForm(QStringLiteral("Form1"));

    manager->setThemeNumber(assigned);
    QCOMPARE(manager->ThemeNumber(), number);
    QCOMPARE(manager->ActiveTheme(), active);
    // The System theme is not one of the file's eight, so there is no written colour to compare
    // with for 9.
    if (active <= 8)
        QCOMPARE(box->BorderColor(), active);
}

void TestThemeSelection::leavingAutomaticDropsSubscription_data()
{
    QTest::addColumn<int>("assigned");
    QTest::addColumn<int>("number");
    QTest::newRow("4") << 4 << 4;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("past the System theme") << 8 << 5;
    QTest::newRow("-1") << -1 << 5;
}

// Starts from automatic with the olive caption, which gives theme 2 and one subscription, and then
// leaves it. Out-of-range numbers count as leaving too: 8 and -1 both end at theme 5 with the
// subscription gone.
void TestThemeSelection::leavingAutomaticDropsSubscription()
{
    QFETCH(int, assigned);
    QFETCH(int, number);
    FakeSystemServices &os = m_fixture->services();
    os.setOsVersionText(kXp);
    os.setActiveCaptionColor(6922635);
    ThemesManager *manager = m_fixture->manager();
    CountingBox *box = openCountingForm(QStringLiteral("Form1"));
    manager->setThemeNumber(0);
    QCOMPARE(manager->ActiveTheme(), 2);
    QCOMPARE(themeChangedSubscriptions(os), 1);
    // Remembered so that the check further down can prove the second assignment did not read the
    // caption colour again.
    const int reads = os.captionReads();
    manager->setThemeNumber(assigned);
    QCOMPARE(manager->ThemeNumber(), number);
    QCOMPARE(manager->ActiveTheme(), number);
    QCOMPARE(manager->IsThemeChangedBound(), false);
    QCOMPARE(themeChangedSubscriptions(os), 0);
    QCOMPARE(os.captionReads(), reads);
    // One change for the assignment of 0 and one for the second assignment; dropping the
    // subscription must not cause a third.
    QCOMPARE(box->changes, 2);
    QCOMPARE(box->BorderColor(), number);
}

void TestThemeSelection::repeatedAssignmentsSubscribeOnce()
{
    FakeSystemServices &os = m_fixture->services();
    os.setOsVersionText(kXp);
    os.setActiveCaptionColor(6922635);
    ThemesManager *manager = m_fixture->manager();
    for (int i = 0; i < 3; ++i) {
        manager->setThemeNumber(0);
        QCOMPARE(themeChangedSubscriptions(os), 1);
        QCOMPARE(manager->ActiveTheme(), 2);
    }
    // The setter looks at what is subscribed, not at the value it held.
    manager->setIsThemeChangedBound(true);
    // Binding by hand while already bound must not add a second entry, or one notification would
    // reach the manager twice.
    QCOMPARE(themeChangedSubscriptions(os), 1);
    // The second pass assigns 5 when nothing is subscribed any more, so dropping has to cope with
    // an absent subscription.
    for (int i = 0; i < 2; ++i) {
        manager->setThemeNumber(5);
        QCOMPARE(themeChangedSubscriptions(os), 0);
    }
    manager->setIsThemeChangedBound(false);
    QCOMPARE(themeChangedSubscriptions(os), 0);
}

void TestThemeSelection::otherSubscriptionsStay()
{
    FakeSystemServices &os = m_fixture->services();
    os.setOsVersionText(kXp);
    QObject other;
    // Differs from the manager's own entry in message, receiver and handler, so it must survive
    // when the manager drops its subscription.
    os.subscribe(0x0005, &other, QStringLiteral("resized"));
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(0);
    manager->setThemeNumber(3);
    QCOMPARE(themeChangedSubscriptions(os), 0);
    // Exactly one entry is left, and the next check shows by its receiver that it is the foreign
    // one.
    QCOMPARE(os.subscriptions().size(), 1);
    QCOMPARE(os.subscriptions().first().receiver.data(), &other);
}

void TestThemeSelection::osThemeChangedReappliesAutomatic()
{
    FakeSystemServices &os = m_fixture->services();
    os.setOsVersionText(kXp);
    os.setActiveCaptionColor(14898176);
    ThemesManager *manager = m_fixture->manager();
    CountingBox *box = openCountingForm(QStringLiteral("Form1"));
    manager->setThemeNumber(0);
    QCOMPARE(manager->ActiveTheme(), 1);
    QCOMPARE(box->changes, 1);

    // Changing the colour alone announces nothing; the delivery on the next line is what makes the
    // manager choose again, here from theme 1 to theme 3.
    os.setActiveCaptionColor(12632256);
    os.deliver(kThemeChanged);
    // The number stays 0 after the notification, so the manager remains automatic and the single
    // subscription is kept for the next change.
    QCOMPARE(manager->ThemeNumber(), 0);
    QCOMPARE(manager->ActiveTheme(), 3);
    QCOMPARE(box->changes, 2);
    QCOMPARE(box->BorderColor(), 3);
    QCOMPARE(themeChangedSubscriptions(os), 1);

    // Away from Automatic the notification no longer reaches the manager.
    manager->setThemeNumber(6);
    QCOMPARE(box->changes, 3);
    // This colour would select theme 2 if the manager still listened, so the unchanged 6 and the
    // count of 3 show that the message did not reach it.
    os.setActiveCaptionColor(6922635);
    os.deliver(kThemeChanged);
    QCOMPARE(manager->ThemeNumber(), 6);
    QCOMPARE(manager->ActiveTheme(), 6);
    QCOMPARE(box->changes, 3);
}

// An assignment must re-theme even when the number does not change; a setter that returned early
// on an equal value would fail the rows that repeat a value, and the one assigning 5, which a new
// manager already holds.
void TestThemeSelection::everyAssignmentRethemesEveryWindow_data()
{
    QTest::addColumn<QList<int>>("assignments");
    QTest::newRow("same value twice") << QList<int>{3, 3};
    QTest::newRow("the value held at creation") << QList<int>{5};
    QTest::newRow("automatic twice") << QList<int>{0, 0};
    // Both assignments of 9 are stored as 5, so the second one changes nothing in the manager and
    // still has to reach the windows.
    QTest::newRow("out of range twice") << QList<int>{9, 9};
    QTest::newRow("mixed") << QList<int>{1, 2, 2, 0, 7, 6};
}

void TestThemeSelection::everyAssignmentRethemesEveryWindow()
{
    QFETCH(QList<int>, assignments);
    m_fixture->services().setOsVersionText(kXp);
    ThemesManager *manager = m_fixture->manager();
    CountingBox *first = openCountingForm(QStringLiteral("Form1"));
    CountingBox *second = openCountingForm(QStringLiteral("Form2"));
    // Covers a control in a docked toolbar, which is opened by a different call than the forms and
    // must be re-themed as well.
    auto *dock = new QDockWidget(QStringLiteral("Toolbar1"));
    auto *docked = new CountingBox(dock);
    dock->setWidget(docked);
    HostWindow::instance()->openToolbar(dock, Qt::LeftDockWidgetArea);

    // Checked after each step rather than once at the end, so that a skipped re-theming cannot be
    // hidden by a double one later: after assignment i the count must be i + 1.
    for (int i = 0; i < assignments.size(); ++i) {
        manager->setThemeNumber(assignments[i]);
        QCOMPARE(first->changes, i + 1);
        QCOMPARE(second->changes, i + 1);
        QCOMPARE(docked->changes, i + 1);
    }
}

void TestThemeSelection::creationAssignsNothing()
{
    FakeSystemServices &os = m_fixture->services();
    os.setOsVersionText(kXp);
    os.setActiveCaptionColor(14898176);
    // The box is opened before the manager exists, so any assignment made during creation would
    // show up in its change count.
    CountingBox *box = openCountingForm(QStringLiteral("Form1"));
    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->ThemeNumber(), 5);
    QCOMPARE(manager->ActiveTheme(), 5);
    QCOMPARE(manager->IsThemeChangedBound(), false);
    QCOMPARE(os.subscriptions().size(), 0);
    // The version is XP and the caption a known colour, so an automatic choice at creation would
    // have been possible; zero reads show that none was made.
    QCOMPARE(os.captionReads(), 0);
    QCOMPARE(box->changes, 0);
    QCOMPARE(manager->Themes().count(), 6);
    QCOMPARE(manager->Version(), QStringLiteral("3.4.2"));
    QVERIFY(HostWindow::instance()->hasSlot(QStringLiteral("ThemesPanel")));
    QCOMPARE(HostWindow::instance()->slotContent(QStringLiteral("ThemesPanel")), nullptr);
}

void TestThemeSelection::teardownReleasesPanelSubscriptionAndCache()
{
    FakeSystemServices &os = m_fixture->services();
    os.setOsVersionText(kXp);
    ThemesManager *manager = m_fixture->manager();
    // Watches the manager without owning it, since the raw pointer may not be used once the main
    // window has removed it.
    QPointer<ThemesManager> guard(manager);
    manager->setThemeNumber(0);
    QCOMPARE(themeChangedSubscriptions(os), 1);

    HostWindow *host = HostWindow::instance();
    QPointer<QObject> panel(new QObject);
    host->setSlotContent(QStringLiteral("ThemesPanel"), panel);
    // Puts a picture into the cache first; without it the final size of 0 would prove nothing.
    QVERIFY(!PictureCache::pixmap(m_fixture->writeRaw(ThemeFixture::png(), QStringLiteral("p.png"))).isNull());
    QVERIFY(PictureCache::size() > 0);

    // Removing the named object is what deletes the manager, at once, and its cleanup is expected
    // to run with it.
    QVERIFY(host->removeNamedObject(QStringLiteral("ThemesManager")));
    QVERIFY(!guard);
    QCOMPARE(ThemesManager::current(), nullptr);
    QCOMPARE(host->slotContent(QStringLiteral("ThemesPanel")), nullptr);
    // The panel may be deleted later through the event loop, so this check waits, while the slot
    // itself must already be empty.
    QTRY_VERIFY(!panel);
    QCOMPARE(os.subscriptions().size(), 0);
    QCOMPARE(PictureCache::size(), 0);
}

void TestThemeSelection::initThemedControlCreatesOneManager()
{
    QCOMPARE(ThemesManager::current(), nullptr);
    // This form is never opened in the main window, so the test owns it and deletes it at the end,
    // together with both boxes.
    auto *form = new QWidget;
    auto *first = new CountingBox(form);
    first->InitThemedControl();
    QPointer<ThemesManager> manager = ThemesManager::current();
    QVERIFY(manager);
    QCOMPARE(first->changes, 1);
    QCOMPARE(first->managerSeen.data(), manager.data()); // the manager existed before ChangeTheme ran
    QCOMPARE(manager->Themes().count(), 6);              // and had loaded the themes file

    auto *second = new CountingBox(form);
    second->InitThemedControl();
    // The second control themes itself once but must find the existing manager instead of creating
    // another.
    QCOMPARE(second->changes, 1);
    QCOMPARE(ThemesManager::current(), manager.data());
    QCOMPARE(HostWindow::instance()->findChildren<ThemesManager *>().size(), 1);
    delete form;
}

void TestThemeSelection::tempFolder_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("existing Temp is reused") << "existing";
    QTest::newRow("missing Temp is created") << "missing";
    QTest::newRow("a file named Temp") << "blocked";
}

void TestThemeSelection::tempFolder()
{
    QFETCH(QString, situation);
    // Whatever stands at this path has to be prepared before the manager is created, since the
    // folder is chosen then.
    const QString temp = m_fixture->path(QStringLiteral("Temp"));
    if (situation == QLatin1String("existing")) {
        QVERIFY(QDir().mkdir(temp));
        // The marker shows that an existing folder is used as it is: had it been emptied or
        // recreated, the file would be missing below.
        m_fixture->writeRaw("kept", QStringLiteral("Temp/marker.txt"));
    } else if (situation == QLatin1String("blocked")) {
        // A plain file with this name makes it impossible to create the folder, which forces the
        // fallback to the private one.
        m_fixture->writeRaw("not a folder", QStringLiteral("Temp"));
    }
    ThemesManager *manager = m_fixture->manager();
    // Not the system's folder, which others share: a folder of the user's own.
    const QString expected = situation == QLatin1String("blocked") ? ThemeFixture::privateTempFolder() : temp;
    QCOMPARE(QDir::cleanPath(manager->TempFolder()), QDir::cleanPath(expected));
    QVERIFY(QFileInfo(manager->TempFolder()).isDir());
    struct stat st {};
    if (situation == QLatin1String("blocked")) {
        // lstat does not follow a symbolic link, so the mode examined belongs to the entry itself
        // and not to something it points at.
        QCOMPARE(::lstat(QFile::encodeName(expected).constData(), &st), 0);
        // The mask strips the file type bits and keeps the permission, setuid, setgid and sticky
        // bits, so the folder must be open to its owner and to nobody else.
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
    }
    if (situation == QLatin1String("existing"))
        QCOMPARE(ThemeFixture::readFile(temp + QStringLiteral("/marker.txt")), QByteArray("kept"));
    if (situation == QLatin1String("blocked"))
        QCOMPARE(ThemeFixture::readFile(temp), QByteArray("not a folder"));

    // Fixed at creation: changing the current folder afterwards does not move it.
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QCOMPARE(QDir::cleanPath(manager->TempFolder()), QDir::cleanPath(expected));
    // Steps out of the temporary folder before it is removed at the end of the scope.
    QVERIFY(QDir::setCurrent(m_fixture->folder()));
}

void TestThemeSelection::lookupsFollowTheMainWindowsManager()
{
    const char *key = "Container.BorderColor"; // theme n holds n
    HostWindow *host = HostWindow::instance();
    // With no manager a lookup yields 0 instead of failing; that value recurs below whenever the
    // manager is gone.
    QCOMPARE(themeColour(key), 0);
    ThemesManager *first = m_fixture->manager();
    QCOMPARE(themeColour(key), 5);

    auto *second = new ThemesManager;
    second->setActiveTheme(2);
    // The name is matched without regard to case, so this takes the place of the entry for the
    // first manager. The pointer in first must not be used after this.
    host->addNamedObject(QStringLiteral("themesmanager"), second); // replaces the first
    QCOMPARE(ThemesManager::current(), second);
    QCOMPARE(themeColour(key), 2);

    // An object under the right name is not enough: current() has to give null when that object is
    // not a ThemesManager.
    host->addNamedObject(QStringLiteral("ThemesManager"), new QObject); // no manager any more
    QCOMPARE(ThemesManager::current(), nullptr);
    QCOMPARE(themeColour(key), 0);

    // Clears the plain object away so that the fixture can supply a manager under this name again.
    QVERIFY(host->removeNamedObject(QStringLiteral("ThemesManager")));
    QPointer<ThemesManager> third = m_fixture->manager();
    third->setActiveTheme(3);
    QCOMPARE(ThemesManager::current(), third.data());
    QCOMPARE(themeColour(key), 3);
    // Deleted directly, without removeNamedObject, so the lookups must notice by themselves that
    // the manager has gone and not use an old pointer.
    delete third.data(); // gone without the main window's help
    QCOMPARE(ThemesManager::current(), nullptr);
    const char *pictureKey = "Form.Background.Picture";
    QCOMPARE(themePicture(pictureKey), QString());
    QCOMPARE(themePicture(kFormBackgroundPicture), QString());

    ThemesManager *fourth = m_fixture->manager();
    fourth->setActiveTheme(4);
    QCOMPARE(themeColour(key), 4);
    delete host; // a new main window starts without a manager
    QCOMPARE(ThemesManager::current(), nullptr);
    // Makes a new main window after the old one was deleted; the fourth manager must not show
    // through in it.
    HostWindow::instance();
    QCOMPARE(ThemesManager::current(), nullptr);
    QCOMPARE(themeColour(key), 0);
    Q_UNUSED(first);
}

void TestThemeSelection::lookupsFollowTheThemeAndTheKeysText()
{
    QList<ThemeSpec> themes;
    // Theme 1 holds 11 and 21, theme 2 holds 12 and 22, so a returned value identifies both the
    // theme and the member.
    for (int t = 1; t <= 2; ++t)
        themes.append({QStringLiteral("T%1").arg(t),
                       {{QStringLiteral("CONTAINER_BORDERCOLOR"), 10 + t}, {QStringLiteral("TITLE_FONTCOLOR"), 20 + t}}});
    m_fixture->writeThemes(themes);
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    // A reusable buffer lets two keys share one address. A lookup that remembered results by
    // pointer would return 11 for the second key instead of 21.
    char key[64];
    qstrcpy(key, "Container.BorderColor");
    QCOMPARE(themeColour(key), 11);
    qstrcpy(key, "Title.FontColor"); // the same address, another key
    QCOMPARE(themeColour(key), 21);
    // The dotted form and the file's upper-case form with an underscore name the same member.
    QCOMPARE(themeColour("TITLE_FONTCOLOR"), 21);

    manager->setThemeNumber(2);
    QCOMPARE(themeColour(key), 22);
    // Switches the active theme without going through ThemeNumber; lookups must follow this route
    // too and not hold on to 22.
    manager->setActiveTheme(1);
    QCOMPARE(themeColour(key), 21);

    // Member 1 of the first theme is the title's font colour, so it goes from 21 to 31. The theme
    // number does not change, which means that only the reload can make the old value go away.
    themes[0].members[1].value = 31; // a new file, loaded again
    m_fixture->writeThemes(themes);
    manager->LoadThemes();
    QCOMPARE(themeColour(key), 31);
}

void TestThemeSelection::switchKeepsPicturesWithinTheBudget_data()
{
    QTest::addColumn<bool>("tight"); // a budget of one byte: nothing stays that nothing shows
    QTest::newRow("within the budget: the themes before stay decoded") << false;
    QTest::newRow("past the budget: only the pictures in use stay") << true;
}

void TestThemeSelection::switchKeepsPicturesWithinTheBudget()
{
    QFETCH(bool, tight);
    QList<ThemeSpec> themes;
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    for (const QColor &c : colours)
        themes.append({c.name(),
                       {{QStringLiteral("FORM_BACKGROUND"), ThemeFixture::png(QSize(4, 2), c)},
                        {QStringLiteral("TITLE_BACKGROUND"), ThemeFixture::png(QSize(2, 2), c)}}});
    m_fixture->writeThemes(themes);
    ThemesManager *manager = m_fixture->manager();
    // Starts from an empty cache, because the test compares the complete list of cached files.
    PictureCache::clear();
    if (tight)
        QVERIFY(PictureCache::setLimit(1));
    HostWindow *host = HostWindow::instance();
    host->show();
    // Which pictures count as in use depends on what is shown, so the window has to be on screen
    // before the themes are switched.
    QVERIFY(QTest::qWaitForWindowExposed(host));

    // A form whose background and one image follow the theme, and an image that does not.
    class PictureForm : public Container, public ThemedControl
    {
    public:
        PictureForm() : image(new PictureWidget(this, PictureWidget::Fill)), fixed(new PictureWidget(this))
        {
            image->setGeometry(0, 0, 20, 20);
            fixed->setGeometry(30, 0, 20, 20);
        }
        void ChangeTheme() override
        {
            setPicture(themePicture(kFormBackgroundPicture));
            image->setPicture(themePicture(kTitleBackgroundPicture));
        }
        PictureWidget *image;
        PictureWidget *fixed;
    };
    auto *form = new PictureForm;
    const QString fixedFile = m_fixture->writeRaw(ThemeFixture::png(), QStringLiteral("fixed.png"));
    form->fixed->setPicture(fixedFile);
    host->openForm(form)->resize(300, 200);
    // A window hidden after the first theme holds nothing of the old themes either.
    auto *hidden = new PictureForm;
    QMdiSubWindow *hiddenWindow = host->openForm(hidden);
    hiddenWindow->resize(300, 200);

    // Makes the theme active as a side effect, because GetMember reads from the active theme. The
    // caller still assigns ThemeNumber afterwards, since that is what re-themes the forms.
    auto themeFiles = [&](int theme) {
        manager->setActiveTheme(theme);
        QStringList files{manager->GetMember(QStringLiteral("Form.Background.Picture")).toString(),
                          manager->GetMember(QStringLiteral("Title.Background.Picture")).toString()};
        return files;
    };
    auto cached = [] {
        QStringList files = PictureCache::fileNames();
        files.sort();
        return files;
    };
    QStringList used{fixedFile};
    quint64 decodesBack = 0;
    // The final 2 returns to a theme shown earlier, which is the case where keeping or dropping
    // its pictures makes a difference.
    for (const int theme : {1, 2, 3, 2}) {
        const QStringList current = themeFiles(theme);
        QVERIFY(!current[0].isEmpty() && !current[1].isEmpty());
        // Taken before the assignment, so the difference covers decoding caused by re-theming as
        // well as by painting. Only the value from the last pass survives the loop.
        const quint64 decodes = PictureCache::decodeCount();
        manager->setThemeNumber(theme);
        form->grab(); // painted: the theme's pictures in use
        decodesBack = PictureCache::decodeCount() - decodes;
        for (const QString &file : current)
            if (!used.contains(file))
                used.append(file);
        // With the tight budget three files are expected: the theme's two and the fixed one.
        // Otherwise the list grows from 3 to 5 to 7 and stays at 7 on the return to theme 2.
        QStringList expected = tight ? current + QStringList{fixedFile} : used;
        expected.sort();
        // Waits, since pictures that are no longer shown may leave the cache only after the switch
        // has returned.
        QTRY_COMPARE(cached(), expected);
        // Takes effect in the first pass, after its check; from then on this form is out of sight
        // and must not keep an earlier theme's pictures in the cache.
        hiddenWindow->hide();
    }
    // Back to the theme before: its pictures are still decoded, unless the budget let them go.
    QCOMPARE(decodesBack > 0, tight);
}

// Supplies a main() with an application object, which the widgets need. The moc output included
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestThemeSelection)
#include "tst_themeselection.moc"
