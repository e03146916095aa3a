// The theme walk: every themed object of every open window is reached once, parents before
// children, pages of a page frame whether shown or not, buttons of a group after the group, and
// nothing inside a closed container except through the container itself.

#include "testsupport/ThemeFixture.h"
#include "platform/Container.h"
#include "platform/HostWindow.h"
#include "platform/PageFrame.h"
#include "theme/ThemedControl.h"
#include "theme/ThemesManager.h"

#include <QDockWidget>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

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

QTEST_MAIN(TestThemeWalk)
#include "tst_themewalk.moc"
