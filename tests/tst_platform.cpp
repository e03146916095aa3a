// The platform pieces that carry logic of their own: anchoring, the search path, the class
// registry, the main window's named objects, slots and windows, two-phase initialisation, the
// page frame, the picture cache's eviction and the file writer that never replaces anything.
// Callbacks into the controls (Init, Destroy, move and resize handlers) may change the tree under
// the walk that calls them.

#include "testsupport/ThemeFixture.h"
#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Container.h"
#include "platform/HostWindow_p.h"
#include "platform/Initialisation.h"
#include "platform/PageFrame.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"
#include "platform/SafeFile_p.h"
#include "platform/SearchPath_p.h"
#include "platform/LibraryState_p.h"
#include "platform/MessageBox_p.h"
#include "platform/Pointer_p.h"
#include "platform/SystemServices_p.h"

#include <QDockWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QtTest>

#include <functional>
#include <memory>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Remembers the geometry its last move and resize events announced.
class Probe : public QWidget
{
public:
    using QWidget::QWidget;
    // The start value is a position no test here expects, so a move event that never came shows up
    // as a mismatch. resizedTo begins as an invalid size for the same use.
    QPoint movedTo{-1, -1};
    QSize resizedTo;

protected:
    // Both handlers only overwrite, so a test sees the last event and not how many there were.
    void moveEvent(QMoveEvent *e) override { movedTo = e->pos(); }
    void resizeEvent(QResizeEvent *e) override { resizedTo = e->size(); }
};

// One list for the whole process, built at first use. Every Part writes to it, so init() empties
// it before each run and a test empties it again where it wants to compare only the second half of
// a life cycle.
QStringList &initLog()
{
    static QStringList log;
    return log;
}

// Counts the connections to its destroyed signal.
class Watched : public Probe
{
public:
    using Probe::Probe;
    // receivers() is protected in QObject, hence a subclass. The count takes in connections made
    // by Qt itself, so a test has to compare it with a count taken earlier and not with a fixed
    // number.
    int destroyedReceivers() const { return receivers(SIGNAL(destroyed(QObject*))); }
};

// Runs handlers from its move and resize events: code that keeps neighbours in step.
class Mover : public QWidget
{
public:
    using QWidget::QWidget;
    // Both hooks run inside the event, that is, in the middle of whatever call moved or resized
    // the widget. That is how the tests change the tree while a walk over it is still on the
    // stack.
    std::function<void()> onMove;
    std::function<void()> onResize;

protected:
    void moveEvent(QMoveEvent *) override
    {
        if (const auto hook = onMove) // a copy: the hook may delete this widget
            hook();
    }
    void resizeEvent(QResizeEvent *) override
    {
        // The copy keeps the closure alive while it runs, even if it deletes this widget and with
        // it onResize.
        if (const auto hook = onResize)
            hook();
    }
};

// A component that logs its Init() and Destroy() under its object name, with a result fixed at
// construction and a hook for each of the two calls.
class Part : public QObject, public Component
{
public:
    Part(const QString &name, QObject *parent, bool ok = true) : QObject(parent), m_ok(ok) { setObjectName(name); }
    bool Init() override
    {
        // Logged before the hook runs, so the entry is there even if the hook deletes this object.
        initLog().append(objectName());
        // Read before the hook: once the hook has deleted this object, m_ok can no longer be read.
        // The return below uses the local copy and touches no member.
        const bool ok = m_ok;
        if (const auto hook = onInit) // a copy: the hook may delete this object
            hook();
        return ok;
    }
    void Destroy() override
    {
        // Again logged first. An object that deletes itself in Destroy() therefore still appears
        // in the log, while its children that had not had their turn do not.
        initLog().append(QStringLiteral("destroy ") + objectName());
        if (const auto hook = onDestroy)
            hook();
    }
    // What the control does besides: change the tree around it, itself included.
    std::function<void()> onInit;
    // Runs inside Destroy(), after the log entry. Empty by default, and then Destroy() only logs.
    std::function<void()> onDestroy;

private:
    bool m_ok;
};

// Deletes itself when initialised and fails.
class VanishingPart : public QObject, public Component
{
public:
    // After the delete no member may be touched, so the result is a constant. The caller gets a
    // failure for an object that is already gone and must not delete it a second time.
    bool Init() override
    {
        delete this;
        return false;
    }
};

// What a callback does to the tree root -> (a -> a1), (b -> b1), c.
enum TreeChange { DeleteLaterSibling, DeleteItself, DeleteOwnChild, MoveLaterSiblingAway, DeleteContainer };

// A type of its own, so that a cast can tell an object made by the registered factory from any
// other widget. It has no Q_OBJECT, so the test has to use dynamic_cast.
class Registered : public QWidget
{
public:
    using QWidget::QWidget;
};

// Names of everything in a folder, sorted, for checking that nothing unexpected was left there.
QStringList entries(const QString &folder)
{
    // Hidden is needed to see temporary files whose names begin with a dot. System is needed for a
    // dangling link, which QDir otherwise leaves out of the list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Counts the system messages delivered to it; its handler may do more.
class Subscriber : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    int calls = 0;
    std::function<void()> onMessage;
    // Subscriptions name this method by a string, so it has to be known to the meta-object system.
    // The four numbers of the message are ignored.
    Q_INVOKABLE void handle(int, int, int, int)
    {
        // Counted before the hook, which may delete this object and its counter.
        ++calls;
        if (const auto hook = onMessage) // a copy: the hook may delete this object
            hook();
    }
};

// Each private slot is a test, and a slot with a matching _data function runs once per row. Tests
// share nothing through this class but the fixture, which is new for every run; what the library
// itself holds for the process has to be cleared by hand.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order of declaration, so this one comes before the other test
    // functions.
    void libraryStateResetsInOnePlace();
    // Qt Test calls this before each test function and before each data row, so every row starts
    // with a fixture of its own and an empty log.
    void init()
    {
        m_fixture = std::make_unique<ThemeFixture>();
        QVERIFY(m_fixture->isValid());
        initLog().clear();
    }
    // Also called after a test that failed half-way. The search path is static and would carry its
    // folders into the next row; it is cleared while the fixture whose folders it names still
    // exists.
    void cleanup()
    {
        SearchPath::clear();
        m_fixture.reset();
    }

    void anchoring_data();
    void anchoring();
    void anchoringTakesNewReferenceWhenSetAgain();
    void anchoringConnectsOncePerObject();
    void anchoringSurvivesHandlersThatChangeTheTree_data();
    void anchoringSurvivesHandlersThatChangeTheTree();
    void pageFrameSurvivesPagesThatChangeTheCount();
    void searchPath_data();
    void searchPath();
    void searchPathKeepsEachFolderOnce();
    void classRegistry();
    void namedObjects();
    void slotsReleaseTheirContent_data();
    void slotsReleaseTheirContent();
    void openWindowsInOpeningOrder();
    void closedWindowsLeaveTheList_data();
    void closedWindowsLeaveTheList();
    void subscriptionsGoWithTheirReceiver();
    void pictureCacheDropsWhatNothingShows();
    void pictureCacheForgetsOneFile();
    void initialiseOrder();
    void failingInitDeletesTheObject();
    void initialiseSurvivesInitChangingTheTree_data();
    void initialiseSurvivesInitChangingTheTree();
    void initialiseStopsWhenTheRootGoes_data();
    void initialiseStopsWhenTheRootGoes();
    void releaseSurvivesDestroyChangingTheTree_data();
    void releaseSurvivesDestroyChangingTheTree();
    void safeFileNeverReplaces_data();
    void safeFileNeverReplaces();
    void directlyInside_data();
    void directlyInside();

private:
    std::unique_ptr<ThemeFixture> m_fixture;
};

void TestPlatform::anchoring_data()
{
    // A set of edge bits, 0 for none. Every row starts from the same child and parent, so the rows
    // differ only in how the growth of +100 and +60 is shared out.
    QTest::addColumn<int>("edges");
    QTest::addColumn<QRect>("expected");
    // Child at (10, 20) 50 x 30 in a 200 x 100 parent, which grows to 300 x 160 (+100, +60).
    const int T = AnchorTop, L = AnchorLeft, B = AnchorBottom, R = AnchorRight;
    // No edge at all gives the same result as top left: the child keeps its place and its size.
    QTest::newRow("none") << 0 << QRect(10, 20, 50, 30);
    QTest::newRow("top") << T << QRect(10, 20, 50, 30);
    QTest::newRow("left") << L << QRect(10, 20, 50, 30);
    QTest::newRow("top left") << (T | L) << QRect(10, 20, 50, 30);
    // With the bottom edge alone the child moves by the full growth and keeps its height: 20 + 60
    // = 80.
    QTest::newRow("bottom") << B << QRect(10, 80, 50, 30);
    QTest::newRow("right") << R << QRect(110, 20, 50, 30);
    QTest::newRow("bottom right") << (B | R) << QRect(110, 80, 50, 30);
    QTest::newRow("top right") << (T | R) << QRect(110, 20, 50, 30);
    QTest::newRow("bottom left") << (B | L) << QRect(10, 80, 50, 30);
    // Two opposite edges stretch the child and leave its position: width 50 + 100 = 150, x still
    // 10.
    QTest::newRow("left right") << (L | R) << QRect(10, 20, 150, 30);
    QTest::newRow("top bottom") << (T | B) << QRect(10, 20, 50, 90);
    QTest::newRow("top left right") << (T | L | R) << QRect(10, 20, 150, 30);
    // The two directions are independent: across it stretches to 150, down it moves to 80.
    QTest::newRow("bottom left right") << (B | L | R) << QRect(10, 80, 150, 30);
    QTest::newRow("top bottom left") << (T | B | L) << QRect(10, 20, 50, 90);
    QTest::newRow("top bottom right") << (T | B | R) << QRect(110, 20, 50, 90);
    QTest::newRow("all") << int(AnchorAll) << QRect(10, 20, 150, 90);
}

// Runs the same edges on a visible child and on a hidden one. Qt holds back the move and resize
// events of a hidden widget until it is shown, so the hidden one also checks that the anchoring
// delivers them itself.
void TestPlatform::anchoring()
{
    QFETCH(int, edges);
    QFETCH(QRect, expected);
    const QRect start(10, 20, 50, 30);
    QWidget parent;
    parent.resize(200, 100);
    auto *shown = new Probe(&parent);
    auto *hidden = new Probe(&parent);
    shown->setGeometry(start);
    hidden->setGeometry(start);
    parent.show();
    hidden->hide();
    // The reference is taken here: the child's geometry together with the parent's size of 200 x
    // 100. Setting the edges before the parent had this size would shift every expected value.
    Anchoring::set(shown, edges);
    Anchoring::set(hidden, edges);
    QCOMPARE(Anchoring::edges(shown), edges);

    parent.resize(300, 160);
    QCOMPARE(shown->geometry(), expected);
    QCOMPARE(hidden->geometry(), expected);
    // The hidden child heard of its new geometry at once, not only when shown.
    if (expected.size() != start.size())
        QCOMPARE(hidden->resizedTo, expected.size());
    // Only asked where the edges change the position. With top left, for example, the child stays
    // at (10, 20), and there is no move to hear of.
    if (expected.topLeft() != start.topLeft())
        QCOMPARE(hidden->movedTo, expected.topLeft());

    // Back to the size at which the anchoring was set: back to the reference, without drift.
    parent.resize(200, 100);
    // Works because each placement is worked out from the stored reference. Adding up the steps
    // between sizes could leave an error behind after growing and shrinking.
    QCOMPARE(shown->geometry(), start);
    QCOMPARE(hidden->geometry(), start);
    // Shrinking below the reference keeps widths and heights at zero or more.
    parent.resize(20, 20);
    // Here the parent is 180 narrower and 80 lower than at the reference. For a child held at both
    // sides the plain sums would be 50 - 180 = -130 and 30 - 80 = -50.
    QVERIFY(shown->width() >= 0 && shown->height() >= 0);
}

void TestPlatform::anchoringTakesNewReferenceWhenSetAgain()
{
    QWidget parent;
    parent.resize(200, 100);
    auto *child = new Probe(&parent);
    child->hide();
    // The child is hidden, so a plain setGeometry() would keep its events back until it is shown.
    // The two checks below show that this call delivers both at once.
    setGeometryNow(child, QRect(150, 10, 40, 20));
    QCOMPARE(child->resizedTo, QSize(40, 20));
    QCOMPARE(child->movedTo, QPoint(150, 10));
    parent.show();
    Anchoring::set(child, AnchorTop | AnchorRight);

    // Code moves an anchored child with the anchoring suspended, then sets it again.
    Anchoring::suspend(child);
    // Suspending forgets the edges as far as a caller can see, so code that wants them back has to
    // remember them or name them again, as below.
    QCOMPARE(Anchoring::edges(child), int(AnchorNone));
    // The parent changes size between suspend and set. The old reference (x 150 at width 200) is
    // now out of date, and the new one has to use the width of 260.
    parent.resize(260, 100);
    QCOMPARE(child->geometry(), QRect(150, 10, 40, 20)); // suspended: left alone
    setGeometryNow(child, QRect(100, 10, 60, 20));
    // New reference: x 100 at a parent width of 260. Growing to 300 adds 40, which gives x 140.
    // The old reference would have given 150 + 100 = 250.
    Anchoring::set(child, AnchorTop | AnchorRight);
    parent.resize(300, 100);
    QCOMPARE(child->geometry(), QRect(140, 10, 60, 20)); // 100 px from the right, as when set
}

void TestPlatform::anchoringConnectsOncePerObject()
{
    // Code suspends and sets the anchoring of a child on every move: nothing may pile up per move.
    Watched parent;
    parent.resize(200, 100);
    // Plays both parts at once, which is the case where two separate connections to its destroyed
    // signal would be easiest to make by mistake.
    auto *child = new Watched(&parent); // anchored, and a container of an anchored child itself
    child->setGeometry(150, 10, 40, 60);
    auto *inner = new Watched(child);
    inner->setGeometry(0, 0, 40, 20);
    parent.show();
    // Qt's own connections, if any, and one of the anchoring per object.
    const int parentReceivers = parent.destroyedReceivers() + 1;
    const int childReceivers = child->destroyedReceivers() + 1; // anchored and watched: once
    const int innerReceivers = inner->destroyedReceivers() + 1;
    Anchoring::set(child, AnchorTop | AnchorRight);
    Anchoring::set(inner, AnchorLeft | AnchorBottom);
    QCOMPARE(parent.destroyedReceivers(), parentReceivers);
    QCOMPARE(child->destroyedReceivers(), childReceivers);
    QCOMPARE(inner->destroyedReceivers(), innerReceivers);
    // Enough rounds that even one connection left behind per round would lift a count by 200.
    for (int i = 0; i < 200; ++i) {
        Anchoring::suspend(child);
        Anchoring::suspend(inner);
        Anchoring::set(child, AnchorTop | AnchorRight);
        Anchoring::set(inner, AnchorLeft | AnchorBottom);
    }
    QCOMPARE(parent.destroyedReceivers(), parentReceivers);
    QCOMPARE(child->destroyedReceivers(), childReceivers);
    QCOMPARE(inner->destroyedReceivers(), innerReceivers);

    // Still anchored as set last, through both levels.
    parent.resize(300, 100);
    // The reference still dates from a parent width of 200, because every round set the edges at
    // the same sizes: 150 + (300 - 200) = 250.
    QCOMPARE(child->geometry(), QRect(250, 10, 40, 60));
    // Second level: the child grows from 60 to 100 in height, so its own child, held at the
    // bottom, moves from y 0 to 40.
    resizeNow(child, 40, 100);
    QCOMPARE(inner->geometry(), QRect(0, 40, 40, 20));
    // A suspended child that goes is forgotten; the others carry on.
    Anchoring::suspend(inner);
    // Deleted while suspended, when no edges are set for it but something may still be remembered
    // about it. The steps after this would go wrong if the dead object were still looked up.
    delete inner;
    auto *next = new Watched(&parent);
    next->setGeometry(10, 10, 20, 20);
    Anchoring::set(next, AnchorBottom);
    QCOMPARE(Anchoring::edges(next), int(AnchorBottom));
    parent.resize(300, 150);
    // Anchored when the parent was 100 high and now 150, so y is 10 + 50 = 60.
    QCOMPARE(next->geometry(), QRect(10, 60, 20, 20));
    // Held at the top right, it ignores the growth in height, and the width has not changed since
    // the last check.
    QCOMPARE(child->geometry(), QRect(250, 10, 40, 60)); // its reference, as set
    // The parent now has a second anchored child and still one connection: it is counted per
    // container, not per child.
    QCOMPARE(parent.destroyedReceivers(), parentReceivers);
}

void TestPlatform::anchoringSurvivesHandlersThatChangeTheTree_data()
{
    QTest::addColumn<int>("change");
    // True means the first child is hidden before the parent is resized, so its move event comes
    // from the anchoring and not from Qt.
    QTest::addColumn<bool>("hidden"); // the first child: its events are then sent by the anchoring
    QTest::newRow("deletes a later sibling") << int(DeleteLaterSibling) << false;
    QTest::newRow("moves a later sibling to another container") << int(MoveLaterSiblingAway) << false;
    // Not while shown: Qt itself goes on with a widget deleted from its move event.
    QTest::newRow("deletes itself while hidden") << int(DeleteItself) << true;
}

// Three children stand in a row so that one lies before, one at and one after the change. The last
// one tells whether the walk carried on: it has to be placed whatever the first one did.
void TestPlatform::anchoringSurvivesHandlersThatChangeTheTree()
{
    // The first child's move handler changes the tree while the container re-applies the anchoring.
    QFETCH(int, change);
    QFETCH(bool, hidden);
    QWidget parent;
    QWidget other;
    parent.resize(200, 100);
    // QPointer turns null when its object is deleted, so the test can ask afterwards which
    // children are left without touching freed memory.
    QPointer<Mover> first(new Mover(&parent));
    first->setGeometry(150, 10, 40, 20);
    QPointer<Probe> later(new Probe(&parent));
    later->setGeometry(150, 40, 40, 20);
    auto *last = new Probe(&parent);
    last->setGeometry(150, 70, 40, 10);
    parent.show();
    first->setVisible(!hidden);
    // The first child both moves and grows: a move event, then a resize event.
    Anchoring::set(first, AnchorTop | AnchorBottom | AnchorRight);
    // Set after the first child, which is also created first, so its handler runs while these two
    // are still waiting for their turn.
    Anchoring::set(later, AnchorTop | AnchorRight);
    Anchoring::set(last, AnchorTop | AnchorRight);
    bool done = false;
    first->onMove = [&] {
        // The handler acts only at its first call. Without this a further move event would delete
        // or move the same sibling again.
        if (std::exchange(done, true))
            return;
        if (change == DeleteLaterSibling)
            delete later.data();
        else if (change == MoveLaterSiblingAway)
            later->setParent(&other);
        else
            delete first.data();
    };

    // Growth of +60 and +20. The first child goes to x 150 + 60 = 210 and, held at top and bottom,
    // grows to 20 + 20 = 40 in height; the other two only move to x 210.
    parent.resize(260, 120);
    QVERIFY(done);
    QCOMPARE(last->geometry(), QRect(210, 70, 40, 10));
    if (change == DeleteItself)
        QVERIFY(!first);
    else
        QCOMPARE(first->geometry(), QRect(210, 10, 40, 40));
    if (change == DeleteLaterSibling)
        QVERIFY(!later);
    else if (change == MoveLaterSiblingAway)
        QCOMPARE(later->geometry(), QRect(150, 40, 40, 20)); // not placed by a container it left
    else
        QCOMPARE(later->geometry(), QRect(210, 40, 40, 20));
}

// A frame of three pages shrinks to one from inside the resize of its pages. A loop that kept the
// old count of three would go on to pages that are gone.
void TestPlatform::pageFrameSurvivesPagesThatChangeTheCount()
{
    // A page's resize handler takes the later pages away while the frame resizes its pages.
    PageFrame frame;
    frame.resize(100, 100);
    bool done = false;
    // Called by the frame for each page it needs. The page is given the frame as its parent, and
    // its handler refers to the local frame and flag, which live longer than the page.
    frame.setPageFactory([&](PageFrame *f) {
        auto *page = new Mover(f);
        page->onResize = [&] {
            // Once only: setPageCount() may itself resize a page, which would come back into this
            // handler.
            if (!std::exchange(done, true))
                frame.setPageCount(1);
        };
        return page;
    });
    frame.setPageCount(3);
    // Turns null when the page is destroyed, which is how the test knows that the page was really
    // deleted and not just left out of the count.
    QPointer<QWidget> third(frame.page(3));
    resizeNow(&frame, 120, 80); // hidden: the events come at once all the same
    QVERIFY(done);
    QCOMPARE(frame.PageCount(), 1);
    QVERIFY(!third);
    // The page that stays is still given the new size, although its own handler changed the count
    // on the way.
    QCOMPARE(frame.page(1)->geometry(), QRect(0, 0, 120, 80));
}

void TestPlatform::searchPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // relative to the scratch folder; empty: not found
    // The same name is also in both appended folders; the current folder wins over them.
    QTest::newRow("current folder first") << "a.png" << "a.png";
    QTest::newRow("appended folder") << "b.png" << "Images/b.png";
    // Present in Images and in Other, and Images was appended first.
    QTest::newRow("appended folders in order") << "c.png" << "Images/c.png";
    QTest::newRow("second appended folder") << "d.png" << "Other/d.png";
    QTest::newRow("relative path") << "Sub/e.png" << "Images/Sub/e.png";
    // The current folder holds Q.PNG, which fits only if case is ignored, and Images holds q.png
    // exactly. The exact name wins although its folder comes later, so all folders are tried
    // exactly before any is tried loosely.
    QTest::newRow("exact match before case-insensitive") << "q.png" << "Images/q.png";
    QTest::newRow("case-insensitive file") << "MIXEDCASE.png" << "Images/MixedCase.PNG";
    // Case is ignored in every part of a relative path, the folder as well as the file name.
    QTest::newRow("case-insensitive folder") << "sub/E.PNG" << "Images/Sub/e.png";
    QTest::newRow("missing") << "nothere.png" << "";
    // There is a folder of that name in the current folder, and it does not count as a find.
    QTest::newRow("a folder is no file") << "Images" << "";
    QTest::newRow("empty") << "" << "";
    // The @ stands for the fixture's folder, which is known only when the test runs.
    QTest::newRow("absolute") << "@/Other/d.png" << "Other/d.png";
    QTest::newRow("absolute, missing") << "@/Other/x.png" << "";
}

// Builds the same set of files for each row, so a row can rely on the rivals a name has in the
// other folders.
void TestPlatform::searchPath()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    for (const char *folder : {"Images", "Images/Sub", "Other"})
        QVERIFY(QDir().mkpath(m_fixture->path(QString::fromLatin1(folder))));
    // Each file holds its own path as content. Q.PNG and q.png lie in different folders, so the
    // set can be created on a file system that ignores case too.
    for (const char *file : {"a.png", "Other/a.png", "Images/a.png", "Images/b.png", "Images/c.png", "Other/c.png",
                             "Other/d.png", "Images/Sub/e.png", "Q.PNG", "Images/q.png", "Images/MixedCase.PNG"})
        m_fixture->writeRaw(file, QString::fromLatin1(file));
    SearchPath::append(m_fixture->path(QStringLiteral("Images")));
    SearchPath::append(QStringLiteral("Other")); // relative: made absolute when appended
    name.replace(QLatin1Char('@'), m_fixture->folder());
    // An empty name and a missing file both have to come back as an empty string, not as a guess
    // at a path.
    const QString found = SearchPath::resolve(name);
    if (expected.isEmpty())
        QCOMPARE(found, QString());
    else
        QCOMPARE(QFileInfo(found).canonicalFilePath(), QFileInfo(m_fixture->path(expected)).canonicalFilePath());
}

// The first three entries are one folder written in three ways: relative, absolute, and with a
// detour and a trailing slash. They can be recognised as one only after being made absolute and
// cleaned, which is the form the list returns.
void TestPlatform::searchPathKeepsEachFolderOnce()
{
    SearchPath::append(QStringLiteral("Images"));
    SearchPath::append(m_fixture->path(QStringLiteral("Images")));
    SearchPath::append(QStringLiteral("Images/../Images/"));
    SearchPath::append(QStringLiteral("Other"));
    QCOMPARE(SearchPath::folders(),
             (QStringList{QDir::cleanPath(m_fixture->path(QStringLiteral("Images"))),
                          QDir::cleanPath(m_fixture->path(QStringLiteral("Other")))}));
}

void TestPlatform::classRegistry()
{
    // The factory returns a bare object; the parent is passed in, and the object name is set by
    // construct(). The entry stays in the registry for the rest of the process.
    ClassRegistry::add(QStringLiteral("RegisteredPane"), [](QWidget *parent) -> QObject * { return new Registered(parent); });
    QVERIFY(ClassRegistry::contains(QStringLiteral("registeredpane")));
    // Look-up ignores case, but the list keeps the spelling used when adding.
    QVERIFY(ClassRegistry::classNames().contains(QStringLiteral("RegisteredPane")));
    QWidget parent;
    for (const QString &spelling : {QStringLiteral("RegisteredPane"), QStringLiteral("REGISTEREDPANE"), QStringLiteral("registeredPane")}) {
        QObject *o = ClassRegistry::construct(spelling, &parent, QStringLiteral("Button3"));
        QVERIFY(dynamic_cast<Registered *>(o));
        QCOMPARE(o->parent(), &parent);
        QCOMPARE(o->objectName(), QStringLiteral("Button3"));
    }
    QCOMPARE(ClassRegistry::construct(QStringLiteral("NoSuchClass"), &parent), nullptr);
    QVERIFY(!ClassRegistry::contains(QStringLiteral("NoSuchClass")));
    // One child per spelling. The unknown class has added nothing to the parent.
    QCOMPARE(parent.children().size(), 3);
}

void TestPlatform::namedObjects()
{
    HostWindow *host = HostWindow::instance();
    QPointer<QObject> first(new QObject);
    // The host takes the object over: it becomes the parent and gives it the name. The QPointer
    // does not own it and only shows when it dies.
    host->addNamedObject(QStringLiteral("Helper"), first);
    QCOMPARE(host->namedObject(QStringLiteral("HELPER")), first.data());
    QCOMPARE(first->parent(), host);
    QCOMPARE(first->objectName(), QStringLiteral("Helper"));

    QPointer<QObject> second(new QObject);
    // Differs from the first name in case only, so it replaces that entry and does not stand
    // beside it.
    host->addNamedObject(QStringLiteral("helper"), second);
    QVERIFY(!first); // replaced: the old one is destroyed
    QCOMPARE(host->namedObject(QStringLiteral("Helper")), second.data());

    // Removing destroys the object as well. The second attempt finds nothing and says so through
    // its result.
    QVERIFY(host->removeNamedObject(QStringLiteral("HeLpEr")));
    QVERIFY(!second);
    QVERIFY(!host->removeNamedObject(QStringLiteral("Helper")));
    QCOMPARE(host->namedObject(QStringLiteral("Helper")), nullptr);
    // Adding a null object leaves nothing to be found under the name.
    host->addNamedObject(QStringLiteral("Nothing"), nullptr);
    QCOMPARE(host->namedObject(QStringLiteral("Nothing")), nullptr);
}

// Covers the ways a picture can count as in use: a copy of the pixmap held by a caller, a
// Container and a PictureWidget. The rest may go when dropUnused() is called.
void TestPlatform::pictureCacheDropsWhatNothingShows()
{
    PictureCache::clear();
    auto file = [&](const char *name) { return m_fixture->writeRaw(ThemeFixture::png(), QString::fromLatin1(name)); };
    const QString held = file("held.png"), loose = file("loose.png"), shownByBox = file("box.png"),
                  shownByImage = file("image.png"), next = file("next.png");
    // Never written. The failed load still takes up an entry in the cache, which the count below
    // includes.
    const QString missing = m_fixture->path(QStringLiteral("missing.png"));

    // This copy has to live until the end of the test; it is what keeps the entry in use.
    const QPixmap copy = PictureCache::pixmap(held);
    PictureCache::pixmap(loose);
    PictureCache::pixmap(missing);
    Container box;
    box.resize(8, 8);
    box.setPicture(shownByBox);
    PictureWidget image;
    image.resize(8, 8);
    image.setPicture(shownByImage);
    box.grab(); // painting fetches the pictures
    image.grab();
    // The held one, the loose one, the missing one and the two fetched by painting.
    QCOMPARE(PictureCache::size(), 5);

    QCOMPARE(PictureCache::dropUnused(), 2); // the loose picture and the file that did not load
    QStringList kept = PictureCache::fileNames();
    kept.sort();
    // Sorted by name: box.png, held.png, image.png.
    QCOMPARE(kept, (QStringList{shownByBox, held, shownByImage}));

    // Another picture lets go of the old one at once, before anything is painted.
    box.setPicture(next);
    image.setPicture(next);
    // The two old pictures. The new one is not in the cache yet, because the widgets fetch a
    // picture when they paint and nothing has been painted since.
    QCOMPARE(PictureCache::dropUnused(), 2);
    QCOMPARE(PictureCache::fileNames(), QStringList{held});
    PictureCache::clear();
}

// Everything of one file goes, its scaled pictures of every size included; another file's stay.
void TestPlatform::pictureCacheForgetsOneFile()
{
    PictureCache::clear();
    const QString gone = m_fixture->writeRaw(ThemeFixture::png(), QStringLiteral("gone.png"));
    const QString kept = m_fixture->writeRaw(ThemeFixture::png(), QStringLiteral("kept.png"));
    PictureCache::pixmap(gone);
    // Two sizes of the same file, each an entry of its own, and then one size of another file that
    // has to survive the removal.
    PictureCache::scaled(gone, QSize(10, 10), 1.0);
    PictureCache::scaled(gone, QSize(20, 20), 1.0);
    PictureCache::scaled(kept, QSize(10, 10), 1.0);
    // The picture, the look-up of its @2x source (none) that drawing it larger made, two sizes.
    QCOMPARE(PictureCache::remove(gone), 4);
    QVERIFY(!PictureCache::fileNames().contains(gone));
    QVERIFY(PictureCache::fileNames().contains(kept));
    // Nothing is left for this file, so a second call removes nothing.
    QCOMPARE(PictureCache::remove(gone), 0);

    // The counter only serves for differences: it stays the same when a scaled picture comes from
    // the cache and rises by one when it is drawn again.
    const quint64 scales = PictureCache::scaleCount();
    PictureCache::scaled(kept, QSize(10, 10), 1.0);
    QCOMPARE(PictureCache::scaleCount(), scales); // still kept
    PictureCache::scaled(gone, QSize(10, 10), 1.0);
    QCOMPARE(PictureCache::scaleCount(), scales + 1); // drawn again
    PictureCache::clear();
}

void TestPlatform::slotsReleaseTheirContent_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("emptied") << false;
    QTest::newRow("replaced") << true;
}

// Follows one content through a slot: put in, put in again, then replaced or taken out. Slot names
// are written in varying case on purpose, since look-up ignores it.
void TestPlatform::slotsReleaseTheirContent()
{
    QFETCH(bool, replace);
    HostWindow *host = HostWindow::instance();
    host->addSlot(QStringLiteral("oPanel"));
    QVERIFY(host->hasSlot(QStringLiteral("OPANEL")));
    QCOMPARE(host->slotContent(QStringLiteral("oPanel")), nullptr);

    QPointer<Part> old(new Part(QStringLiteral("old"), nullptr));
    host->setSlotContent(QStringLiteral("opanel"), old);
    QCOMPARE(host->slotContent(QStringLiteral("oPanel")), old.data());
    // Treating this as a replacement would release the very object that is to stay.
    host->setSlotContent(QStringLiteral("oPanel"), old); // the same content again stays
    // deleteLater() needs an event loop, and none is running here. This carries out what is
    // waiting, so an object wrongly marked for deletion would be gone at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old);

    // Null in the first row, so the same call empties the slot; in the second row it brings in a
    // new content.
    QPointer<Part> next(replace ? new Part(QStringLiteral("next"), nullptr) : nullptr);
    host->setSlotContent(QStringLiteral("oPanel"), next);
    QVERIFY(old); // released later: it may be the caller
    // Destroy() is called at once, while the deletion waits. The single entry also shows that
    // setting the same content again released nothing, and that a slot does not call Init().
    QCOMPARE(initLog(), QStringList{QStringLiteral("destroy old")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    QCOMPARE(host->slotContent(QStringLiteral("oPanel")), next.data());
    // Emptying takes away the content and leaves the slot itself.
    QVERIFY(host->hasSlot(QStringLiteral("oPanel")));
    if (replace) {
        QVERIFY(next);
        host->emptySlot(QStringLiteral("oPanel"));
        // Runs the event loop until the deferred deletion has happened or the time is up.
        QTRY_VERIFY(!next);
    }
}

void TestPlatform::openWindowsInOpeningOrder()
{
    HostWindow *host = HostWindow::instance();
    auto *form1 = new QWidget;
    auto *inner = new QWidget(form1);
    // The form is wrapped in a sub-window, and closing that is how the user's way of closing a
    // form is played here.
    QMdiSubWindow *sub1 = host->openForm(form1);
    auto *dock = new QDockWidget(QStringLiteral("Toolbar1"));
    auto *docked = new QWidget;
    dock->setWidget(docked);
    host->openToolbar(dock, Qt::TopDockWidgetArea);
    auto *form2 = new QWidget;
    host->openForm(form2, true);
    // Forms and toolbars are in one list. A form stands for itself and not for its sub-window, a
    // toolbar for its dock window and not for the content.
    QCOMPARE(host->openWindows(), (QList<QWidget *>{form1, dock, form2}));
    QCOMPARE(host->windowOf(inner), form1);
    QCOMPARE(host->windowOf(docked), dock);
    // The main window is in none of the open windows, so there is no answer for it.
    QCOMPARE(host->windowOf(host), nullptr);
    QVERIFY(HostWindow::isToolbarWindow(docked));
    QVERIFY(!HostWindow::isToolbarWindow(inner));

    QPointer<QWidget> gone(form1);
    sub1->close();
    // The closed sub-window is deleted later, and its form with it; the pending deletions have to
    // be carried out before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
    QCOMPARE(host->openWindows(), (QList<QWidget *>{dock, form2}));
}

void TestPlatform::closedWindowsLeaveTheList_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("form's sub-window closed") << QStringLiteral("close form");
    QTest::newRow("form deleted") << QStringLiteral("delete form");
    QTest::newRow("toolbar window deleted") << QStringLiteral("delete toolbar");
}

// Opens and closes many windows in three ways while one stays open. What counts is that the host's
// own records shrink as well, not only what it reports.
void TestPlatform::closedWindowsLeaveTheList()
{
    QFETCH(QString, how);
    HostWindow *host = HostWindow::instance();
    // Nothing to open: nothing happens.
    QCOMPARE(host->openForm(nullptr), nullptr);
    host->openToolbar(nullptr, Qt::LeftDockWidgetArea);
    QCOMPARE(heldWindows(host), 0);
    // Opened first, so each round has to remove its own window and leave an older one alone.
    auto *kept = new QWidget;
    host->openForm(kept);
    for (int i = 0; i < 50; ++i) {
        if (how == QLatin1String("delete toolbar")) {
            auto *dock = new QDockWidget(QStringLiteral("Toolbar1"));
            host->openToolbar(dock, Qt::LeftDockWidgetArea);
            delete dock;
        } else {
            auto *form = new QWidget;
            QMdiSubWindow *sub = host->openForm(form);
            if (how == QLatin1String("close form")) {
                sub->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            } else {
                // The form goes before its sub-window, so the host has to notice the end of the
                // form itself.
                delete form;
                delete sub;
            }
        }
    }
    QCOMPARE(host->openWindows(), QList<QWidget *>{kept});
    // Asked besides openWindows(), because a record of a dead window that the list leaves out
    // would still be counted here. After 50 rounds a leak would give up to 51.
    QCOMPARE(heldWindows(host), 1);
    // A main window that goes takes its open windows with it.
    auto *other = new HostWindow;
    QPointer<QWidget> form(new QWidget);
    other->openForm(form);
    QPointer<QDockWidget> dock(new QDockWidget(QStringLiteral("Toolbar1")));
    other->openToolbar(dock, Qt::LeftDockWidgetArea);
    // The host owns what it has opened, so nothing else is deleted by hand.
    delete other;
    QVERIFY(!form && !dock);
}

// A destroyed receiver's subscriptions go at once: none is kept, none is called, the others stay.
void TestPlatform::subscriptionsGoWithTheirReceiver()
{
    FakeSystemServices os;
    constexpr quint32 message = SystemServices::ThemeChangedMessage;
    auto *first = new Subscriber;
    auto *second = new Subscriber;
    QPointer<Subscriber> third(new Subscriber);
    // Declared after the services and so destroyed before them: its subscription ends while there
    // is still an object to take it out of.
    Subscriber kept;
    os.subscribe(message, first, QStringLiteral("handle"));
    // The same receiver a second time, for another message. Both subscriptions have to go when it
    // is deleted.
    os.subscribe(0x0005, first, QStringLiteral("handle"));
    os.subscribe(message, second, QStringLiteral("handle"));
    os.subscribe(message, third, QStringLiteral("handle"));
    os.subscribe(message, &kept, QStringLiteral("handle"));
    os.subscribe(message, nullptr, QStringLiteral("handle"));
    // Six calls, five subscriptions: the one with a null receiver is not kept.
    QCOMPARE(os.heldSubscriptions(), 5);

    delete first;
    QCOMPARE(os.heldSubscriptions(), 3);
    // An earlier receiver's handler deletes a later one during the delivery.
    second->onMessage = [&third] { delete third.data(); };
    os.deliver(message);
    QVERIFY(!third);
    QCOMPARE(second->calls, 1);
    QCOMPARE(kept.calls, 1);
    // Left are the second receiver and the one on the stack.
    QCOMPARE(os.heldSubscriptions(), 2);
    delete second;
    os.deliver(message);
    QCOMPARE(kept.calls, 2);
    QCOMPARE(os.heldSubscriptions(), 1);
    QCOMPARE(os.subscriptions().first().receiver.data(), &kept);
}

// The two passes run in opposite directions: start-up goes from the children to their container,
// release from the container to its children. Siblings go in the order of their creation both
// times.
void TestPlatform::initialiseOrder()
{
    auto *root = new Part(QStringLiteral("root"), nullptr);
    auto *a = new Part(QStringLiteral("a"), root);
    new Part(QStringLiteral("a1"), a);
    auto *plain = new QObject(a); // not a component: walked through all the same
    new Part(QStringLiteral("a2x"), plain);
    new Part(QStringLiteral("a3"), a);
    new Part(QStringLiteral("b"), root);
    QVERIFY(initialise(root));
    // a2x is a child of a plain object, and still comes between a1 and a3: the walk goes through
    // objects that are not components and does not log them.
    QCOMPARE(initLog(), (QStringList{"a1", "a2x", "a3", "a", "b", "root"}));
    QVERIFY(isInitialised(root) && isInitialised(a));
    initLog().clear();
    QVERIFY(initialise(root)); // once only
    QVERIFY(initLog().isEmpty());
    release(root);
    // A container is told first, while its children still exist.
    QCOMPARE(initLog(), (QStringList{"destroy root", "destroy a", "destroy a1", "destroy a2x", "destroy a3", "destroy b"}));
}

// A child that fails is deleted with all below it, and the start-up goes on with the others. A
// failing root is different: it makes the whole call fail.
void TestPlatform::failingInitDeletesTheObject()
{
    auto *root = new Part(QStringLiteral("root"), nullptr);
    QPointer<Part> failing(new Part(QStringLiteral("failing"), root, false));
    QPointer<Part> below(new Part(QStringLiteral("below"), failing));
    QPointer<Part> after(new Part(QStringLiteral("after"), root));
    QVERIFY(initialise(root));
    // The child below was initialised before its container failed, so it is in the log although it
    // is gone by the end.
    QCOMPARE(initLog(), (QStringList{"below", "failing", "after", "root"}));
    QVERIFY(!failing);
    QVERIFY(!below);
    QVERIFY(after);
    QCOMPARE(root->children().size(), 1);
    delete root;

    // A failing root fails the creation.
    auto *lonely = new Part(QStringLiteral("lonely"), nullptr, false);
    // A failing root is reported but not deleted, so the caller still owns it and deletes it on
    // the next line.
    QVERIFY(!initialise(lonely));
    delete lonely;
    // The arguments go to the constructor: name, parent and result. Where initialise() leaves a
    // failed root to its caller, create() returns null and the test has nothing to delete.
    QCOMPARE(create<Part>(QStringLiteral("made"), nullptr, false), nullptr);
    // On success the caller owns the object.
    std::unique_ptr<Part> made(create<Part>(QStringLiteral("made"), nullptr, true));
    QVERIFY(made);
    QVERIFY(isInitialised(made.get()));
    // An object whose failing Init() deleted it is not deleted again.
    QCOMPARE(create<VanishingPart>(), nullptr);
}

void TestPlatform::initialiseSurvivesInitChangingTheTree_data()
{
    QTest::addColumn<int>("change"); // what a's Init() does
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("rootSurvives");
    // Both b and b1 are missing: a deletes b before the walk has reached it, and b1 goes with it.
    QTest::newRow("deletes a later sibling") << int(DeleteLaterSibling) << QStringList{"a1", "a", "c", "root"} << true;
    QTest::newRow("moves a later sibling away")
        << int(MoveLaterSiblingAway) << QStringList{"a1", "a", "c", "root"} << true;
    // a1 and a have had their turn when the root goes. Neither b nor c may follow, and the call
    // has to report a failure.
    QTest::newRow("deletes its container") << int(DeleteContainer) << QStringList{"a1", "a"} << false;
}

namespace {
// root -> (a -> a1), (b -> b1), c; a callback applies the change. Plain pointers: nothing may
// watch the objects before the walk does.
struct Tree {
    // The order of these members matters: each parent has to be created before its children, and
    // the order of creation is the order in which the walks visit siblings.
    Part *root = new Part(QStringLiteral("root"), nullptr);
    Part *a = new Part(QStringLiteral("a"), root);
    Part *a1 = new Part(QStringLiteral("a1"), a);
    Part *b = new Part(QStringLiteral("b"), root);
    Part *b1 = new Part(QStringLiteral("b1"), b);
    Part *c = new Part(QStringLiteral("c"), root);
    // Takes b when it is moved away, and deletes it when the Tree goes out of scope. The rest of
    // the tree has no owner here, so a test has to delete or release the root.
    QObject keeper;

    // The callback keeps a pointer to this Tree and reads its members when it runs, so the Tree
    // has to outlive every object that carries it.
    std::function<void()> change(int what, Part *self)
    {
        return [this, what, self] {
            switch (what) {
            case DeleteLaterSibling: delete b; break;
            case DeleteItself: delete self; break;
            // Leaves a itself alive but takes away the child that a release would visit next.
            case DeleteOwnChild: delete a1; break;
            case MoveLaterSiblingAway: b->setParent(&keeper); break;
            case DeleteContainer: delete root; break;
            }
        };
    }
};
} // namespace

void TestPlatform::initialiseSurvivesInitChangingTheTree()
{
    QFETCH(int, change);
    QFETCH(QStringList, expected);
    QFETCH(bool, rootSurvives);
    Tree tree;
    QPointer<Part> root(tree.root);
    // a comes after a1 and before b, so the change hits siblings that are still waiting.
    tree.a->onInit = tree.change(change, tree.a);
    QCOMPARE(initialise(tree.root), rootSurvives);
    QCOMPARE(initLog(), expected);
    QCOMPARE(bool(root), rootSurvives);
    if (change == MoveLaterSiblingAway)
        QVERIFY(!isInitialised(tree.b)); // it left before its turn
    // Null if the root went during the test, and deleting null does nothing.
    delete root.data();
}

// What the start-up of a tree runs besides the Init() calls may delete its root too: the pass stops
// there and reports the creation failed.
void TestPlatform::initialiseStopsWhenTheRootGoes_data()
{
    QTest::addColumn<QString>("who");
    QTest::newRow("a child moved by the size set while hidden") << QStringLiteral("move");
    QTest::newRow("its own Init(), which still succeeds") << QStringLiteral("own Init");
}

void TestPlatform::initialiseStopsWhenTheRootGoes()
{
    QFETCH(QString, who);
    QPointer<QObject> root;
    // Here the root is a plain widget and the deletion comes from a move event, not from any
    // Init().
    if (who == QLatin1String("move")) {
        auto *form = new QWidget;
        form->resize(200, 100);
        auto *mover = new Mover(form);
        mover->setGeometry(150, 10, 40, 20);
        // The reference is a width of 200, so the later width of 300 gives this child a real move,
        // from x 150 to 250.
        Anchoring::set(mover, AnchorTop | AnchorRight);
        new Part(QStringLiteral("inside"), form);
        form->resize(300, 100); // hidden: the resize waits for the start-up
        // Set last, so that none of the steps above can set it off; only the start-up does.
        mover->onMove = [form] { delete form; };
        root = form;
    } else {
        auto *part = new Part(QStringLiteral("root"), nullptr);
        // The Part returns true all the same, since it copied its result beforehand. The start-up
        // therefore cannot go by the result alone and has to notice that the object is gone.
        part->onInit = [part] { delete part; };
        root = part;
    }
    QVERIFY(!initialise(root));
    QVERIFY(!root);
    // In the first case the log is empty: the component inside the form was never started, because
    // the pass ended before it.
    QCOMPARE(initLog(), who == QLatin1String("move") ? QStringList() : QStringList{"root"});
}

void TestPlatform::releaseSurvivesDestroyChangingTheTree_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("deferred");
    QTest::addColumn<QStringList>("expected");
    // The full order of a release with no change. The rows take away from it what the change puts
    // out of reach.
    const QString all = QStringLiteral("destroy root,destroy a,destroy a1,destroy b,destroy b1,destroy c");
    // Gives the full list less the named objects, for instance without({"a1"}) for the case in
    // which a deletes its own child.
    const auto without = [&](const QStringList &gone) {
        QStringList log = all.split(QLatin1Char(','));
        for (const QString &name : gone)
            log.removeOne(QStringLiteral("destroy ") + name);
        return log;
    };
    QTest::newRow("a deletes a later sibling") << "a" << int(DeleteLaterSibling) << false << without({"b", "b1"});
    // a is in the log, since it writes its entry before it deletes itself; only a1 loses its turn.
    QTest::newRow("a deletes itself") << "a" << int(DeleteItself) << false << without({"a1"});
    QTest::newRow("a deletes its own child") << "a" << int(DeleteOwnChild) << false << without({"a1"});
    // The same log as for deleting b, but here b and b1 are alive with another owner and must not
    // be told to end.
    QTest::newRow("a moves a later sibling away") << "a" << int(MoveLaterSiblingAway) << false << without({"b", "b1"});
    QTest::newRow("a deletes the released object")
        << "a" << int(DeleteContainer) << false << QStringList{"destroy root", "destroy a"};
    QTest::newRow("a deletes the released object, deferred")
        << "a" << int(DeleteContainer) << true << QStringList{"destroy root", "destroy a"};
    // The root goes in its own Destroy(), before any child has been visited, so its entry is the
    // only one.
    QTest::newRow("the released object deletes itself")
        << "root" << int(DeleteItself) << false << QStringList{"destroy root"};
    QTest::newRow("the released object deletes itself, deferred")
        << "root" << int(DeleteItself) << true << QStringList{"destroy root"};
}

void TestPlatform::releaseSurvivesDestroyChangingTheTree()
{
    QFETCH(QString, who);
    QFETCH(int, change);
    QFETCH(bool, deferred);
    QFETCH(QStringList, expected);
    Tree tree;
    QPointer<Part> root(tree.root);
    // The tree is started first, as it would be in use; the log is then cleared so that it holds
    // only what the release does.
    QVERIFY(initialise(tree.root));
    initLog().clear();
    Part *actor = who == QLatin1String("root") ? tree.root : tree.a;
    actor->onDestroy = tree.change(change, actor);
    // The flag chooses between deleting at once and deleting later. In both cases the callbacks
    // may delete the root first, and it must not be deleted twice.
    release(tree.root, deferred);
    QCOMPARE(initLog(), expected);
    // Completes the deferred rows, and does no harm in the others, so that one check fits them
    // all.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!root);
    if (change == MoveLaterSiblingAway) // given to another owner before its turn: not released with the tree
        QCOMPARE(tree.b->parent(), &tree.keeper);
}

void TestPlatform::safeFileNeverReplaces_data()
{
    QTest::addColumn<QString>("planted"); // what is at the target name beforehand
    QTest::newRow("nothing") << "nothing";
    QTest::newRow("a file") << "file";
    QTest::newRow("a link to a file") << "link";
    QTest::newRow("a dangling link") << "dangling";
    QTest::newRow("a folder") << "folder";
}

void TestPlatform::safeFileNeverReplaces()
{
    QFETCH(QString, planted);
    // A folder that holds nothing but the target, so that anything the writer leaves behind can be
    // seen at the end.
    QVERIFY(QDir().mkdir(m_fixture->path(QStringLiteral("out"))));
    const QString target = m_fixture->path(QStringLiteral("out/picture.png"));
    // Lies outside that folder. In the link rows it shows whether a write went through the link.
    const QString victim = m_fixture->path(QStringLiteral("victim.txt"));
    const QByteArray targetName = QFile::encodeName(target);
    SafeFile::Kind kind = SafeFile::Kind::Missing;
    if (planted == QLatin1String("file")) {
        m_fixture->writeRaw("old", QStringLiteral("out/picture.png"));
        kind = SafeFile::Kind::RegularFile;
    } else if (planted == QLatin1String("link") || planted == QLatin1String("dangling")) {
        if (planted == QLatin1String("link"))
            m_fixture->writeRaw("precious", QStringLiteral("victim.txt"));
        // In the dangling row the file at the other end is never written, so the link points to
        // nothing. inspect() has to report the link itself in both cases and not what it leads to.
        QCOMPARE(::symlink(QFile::encodeName(victim).constData(), targetName.constData()), 0);
        kind = SafeFile::Kind::SymbolicLink;
    } else if (planted == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(target));
        kind = SafeFile::Kind::Other;
    }
    QCOMPARE(SafeFile::inspect(target), kind);

    QString error;
    const SafeFile::Result result = SafeFile::writeNew(target, "new", &error);
    if (planted == QLatin1String("nothing")) {
        QCOMPARE(result, SafeFile::Result::Written);
        QCOMPARE(ThemeFixture::readFile(target), QByteArray("new"));
    } else {
        // Any result but success will do; the kind of failure is not checked. What counts is that
        // the thing at the target is still what it was.
        QVERIFY(result != SafeFile::Result::Written);
        QCOMPARE(SafeFile::inspect(target), kind);
    }
    if (planted == QLatin1String("file"))
        QCOMPARE(ThemeFixture::readFile(target), QByteArray("old"));
    if (planted == QLatin1String("link"))
        QCOMPARE(ThemeFixture::readFile(victim), QByteArray("precious"));
    // A writer that followed the link would have created this file.
    if (planted == QLatin1String("dangling"))
        QVERIFY(!QFileInfo::exists(victim));
    // No temporary file is left behind.
    QCOMPARE(entries(m_fixture->path(QStringLiteral("out"))), QStringList{QStringLiteral("picture.png")});
}

void TestPlatform::directlyInside_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");
    // "Directly" means the file's own folder, after the path has been cleaned, is the folder asked
    // about: no deeper and no higher.
    QTest::newRow("a file in it") << "T/a.png" << true;
    // Leaves the folder and comes back, which cancels out.
    QTest::newRow("round trip through the parent") << "T/../T/a.png" << true;
    QTest::newRow("in a sub-folder") << "T/sub/a.png" << false;
    QTest::newRow("in the parent") << "T/../a.png" << false;
    // The folder is not inside itself, even when written with a trailing dot.
    QTest::newRow("the folder itself") << "T/." << false;
    QTest::newRow("its parent") << "T/.." << false;
    QTest::newRow("another folder") << "U/a.png" << false;
    // TT begins with the letters of T, so a comparison of the text alone, without the separator,
    // would take it for the same folder.
    QTest::newRow("prefix of the name") << "TT/a.png" << false;
}

void TestPlatform::directlyInside()
{
    QFETCH(QString, path);
    QFETCH(bool, inside);
    // The test creates neither the folders nor the files, so the answer must not depend on the
    // file being there yet.
    QCOMPARE(SafeFile::isDirectlyInside(m_fixture->path(path), m_fixture->path(QStringLiteral("T"))), inside);
}

// Everything the library holds for the process is in one owner: one reset clears what tests set
// and what is cached, and leaves the registered classes in place.
void TestPlatform::libraryStateResetsInOnePlace()
{
    // Lives on the stack while the library holds a pointer to it, so the reset below has to come
    // before the end of the function.
    FakeSystemServices services;
    SystemServices::setInstance(&services);
    Pointer::setWidgetAtOverride([](const QPoint &) -> QWidget * { return nullptr; });
    MessageBox::setHandler([](QWidget *, const QString &, const QString &) {});
    SearchPath::append(QDir::tempPath());
    // A class the library registers itself. It is asked for before and after the reset, to show
    // that registration is not part of what is cleared.
    QVERIFY(ClassRegistry::contains(QStringLiteral("Pane")));
    LibraryState &state = libraryState();
    QCOMPARE(SystemServices::instance(), &services);
    // Checked before the reset, so that the later checks prove a change and not just a default
    // that was there from the start.
    QVERIFY(state.summary().contains(QStringLiteral("pointer lookup: replaced")));
    // A control's own holdings report through the hook it registered with its classes.
    QVERIFY(state.summary().contains(QStringLiteral("reflection files: 0")));

    state.reset();
    // The replaced services give way to others, and the local object may now go out of scope.
    QVERIFY(SystemServices::instance() != &services);
    QVERIFY(!state.widgetAtOverride);
    QVERIFY(!state.messageHandler);
    QVERIFY(SearchPath::folders().isEmpty());
    QCOMPARE(PictureCache::size(), 0);
    QVERIFY(ClassRegistry::contains(QStringLiteral("Pane")));
    QVERIFY(state.summary().contains(QStringLiteral("system services: the real ones")));
}

// Makes a main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code for the two Q_OBJECT classes defined in this source file.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
