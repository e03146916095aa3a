// The gallery's window as a user meets it: at every size from its minimum up to a large screen
// no control overlaps another and the controls take the window's room; it opens at a size its
// content fits; Tab goes through the controls in the order they are seen; a picked stack entry
// is named by its caption; the tables' columns are named in words; the pictures' overlapping shapes show as one. Run at scale 1 and, as tst_gallerywindow_scale2, at scale 2.

#include "GalleryDatabase.h"
#include "GalleryIcons.h"
#include "GalleryWindow.h"

#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/toolbox/ToolBox.h"
#include "controls/zoombar/StackContainer.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/HostWindow.h"
#include "testsupport/AccessibleTree.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvane;

class tst_GalleryWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void nothingOverlaps_data();
    void nothingOverlaps();
    void opensAtASizeItsContentFits();
    void tabFollowsTheControlsAsSeen();
    void linksShowTheFocus();
    void oneTabPerLinkAndReturnFollowsIt();
    void stackEntryIsNamedByItsCaption();
    void tableColumnsAreNamedForTheReader();
    void databasePathReadsLeftToRight();
    void overlappingShapesShowNoSeam_data();
    void overlappingShapesShowNoSeam();

private:
    QTemporaryDir m_run;
    QString m_start;
    std::unique_ptr<gallery::GalleryDatabase> m_db;
    std::unique_ptr<gallery::GalleryWindow> m_window;
};

void tst_GalleryWindow::initTestCase()
{
    QVERIFY(m_run.isValid());
    m_start = QDir::currentPath();
    QDir::setCurrent(m_run.path()); // the theme manager's pictures go here
    QVERIFY(QFile::copy(QStringLiteral(CORVANE_THEMES_FILE), m_run.filePath(QStringLiteral("Themes.xml"))));
    const QString icons = m_run.filePath(QStringLiteral("icons"));
    QVERIFY(QDir().mkpath(icons));
    QVERIFY(gallery::GalleryIcons::drawAll(icons, {16, 24, 48, 96}));
    m_db = std::make_unique<gallery::GalleryDatabase>();
    QVERIFY2(m_db->open(m_run.filePath(QStringLiteral("data"))), qPrintable(m_db->error()));
    m_window = std::make_unique<gallery::GalleryWindow>(m_db.get(), icons);
    m_window->resize(m_window->defaultSize(false));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_GalleryWindow::cleanupTestCase()
{
    m_window.reset();
    m_db.reset();
    delete HostWindow::existing();
    QDir::setCurrent(m_start);
}

void tst_GalleryWindow::nothingOverlaps_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("smaller than allowed") << QSize(500, 400);
    QTest::newRow("the first size it used to open at") << QSize(800, 533);
    QTest::newRow("a small laptop") << QSize(1024, 700);
    QTest::newRow("1280 x 800") << QSize(1280, 800);
    QTest::newRow("wide and low") << QSize(1920, 640);
    QTest::newRow("narrow and tall") << QSize(820, 1400);
    QTest::newRow("full HD") << QSize(1920, 1080);
    QTest::newRow("2560 x 1600") << QSize(2560, 1600);
}

void tst_GalleryWindow::nothingOverlaps()
{
    QFETCH(QSize, size);
    gallery::GalleryWindow &w = *m_window;
    const QSize minimum = w.minimumSizeHint().expandedTo(w.minimumSize());
    // A window this small still shows every control whole.
    QVERIFY2(minimum.width() <= 800 && minimum.height() <= 640,
             qPrintable(QStringLiteral("minimum %1 x %2").arg(minimum.width()).arg(minimum.height())));
    w.resize(size);
    QTRY_COMPARE(w.size(), size.expandedTo(minimum));
    QApplication::processEvents();

    const QList<QPair<QString, QWidget *>> parts{{QStringLiteral("menu bar"), w.menuBar()},
                                                 {QStringLiteral("navigation bar"), w.navBar()},
                                                 {QStringLiteral("explorer bar"), w.explorerBar()},
                                                 {QStringLiteral("toolbox"), w.toolBox()},
                                                 {QStringLiteral("zoom bar"), w.zoomBar()},
                                                 {QStringLiteral("status bar"), w.statusBar()}};
    QList<QRect> rects;
    for (const auto &[name, widget] : parts) {
        const QRect r(widget->mapTo(&w, QPoint(0, 0)), widget->size());
        QVERIFY2(w.rect().contains(r), qPrintable(name + QStringLiteral(" is outside the window")));
        QVERIFY2(!r.isEmpty(), qPrintable(name));
        for (int i = 0; i < rects.size(); ++i)
            QVERIFY2(!rects[i].intersects(r), qPrintable(QStringLiteral("%1 overlaps %2").arg(name, parts[i].first)));
        rects << r;
    }
    // The toolbox's page titles, all of them, stand inside it.
    const QRect box = w.toolBox()->rect();
    for (int n = 1; n <= w.toolBox()->panes()->PageCount(); ++n) {
        const QWidget *pane = w.toolBox()->panes()->pane(n);
        QVERIFY(pane);
        const QRect r(pane->mapTo(w.toolBox(), QPoint(0, 0)), pane->size());
        QVERIFY2(r.top() < box.bottom(), qPrintable(QStringLiteral("page %1 is cut off").arg(n)));
    }
    // The controls take the window's width: no wide gutters at either end.
    const int left = rects[1].left(), right = qMax(rects[3].right(), rects[4].right());
    QVERIFY2(left <= 12 && right >= w.width() - 13, qPrintable(QStringLiteral("controls from %1 to %2").arg(left).arg(right)));
    QVERIFY(rects[4].width() >= w.width() - 24);
}

void tst_GalleryWindow::opensAtASizeItsContentFits()
{
    gallery::GalleryWindow &w = *m_window;
    const QSize minimum = w.minimumSizeHint();
    const QSize opening = w.defaultSize(false);
    QVERIFY(opening.width() >= minimum.width() && opening.height() >= minimum.height());
    QVERIFY2(opening.width() >= 1024 && opening.height() >= 700, "room for the tables beside the side panels");
    // Within a screen as far as the minimum allows.
    const QSize available = w.screen()->availableGeometry().size();
    QCOMPARE(w.defaultSize(true), opening.boundedTo(available).expandedTo(minimum));
}

void tst_GalleryWindow::tabFollowsTheControlsAsSeen()
{
    gallery::GalleryWindow &w = *m_window;
    const QList<QWidget *> controls{w.navBar(), w.explorerBar(), w.toolBox(), w.zoomBar()};
    // Each table is one Tab stop: the arrow keys move within it.
    const QList<QAbstractItemView *> views = w.navBar()->findChildren<QAbstractItemView *>();
    QVERIFY(!views.isEmpty());
    for (const QAbstractItemView *view : views)
        QVERIFY2(!view->tabKeyNavigation(), qPrintable(view->objectName()));
    // The focus chain meets the controls in the order they stand, each once.
    QList<int> order;
    QWidget *at = w.navBar();
    for (int steps = 0; steps < 2000; ++steps, at = at->nextInFocusChain()) {
        if (at == w.navBar() && steps > 0)
            break;
        if (!(at->focusPolicy() & Qt::TabFocus))
            continue;
        for (int c = 0; c < controls.size(); ++c)
            if (controls[c] == at || controls[c]->isAncestorOf(at)) {
                if (order.isEmpty() || order.last() != c)
                    order << c;
                break;
            }
    }
    QCOMPARE(order, (QList<int>{0, 1, 2, 3}));
}

void tst_GalleryWindow::linksShowTheFocus()
{
    gallery::GalleryWindow &w = *m_window;
    w.resize(w.defaultSize(false));
    QApplication::processEvents();
    QLabel *link = nullptr;
    for (QLabel *label : w.explorerBar()->findChildren<QLabel *>())
        if (label->text().startsWith(QLatin1String("<a ")) && label->isVisible()) {
            link = label;
            break;
        }
    QVERIFY(link);
    w.activateWindow();
    w.navBar()->setFocus();
    const QImage idle = link->grab().toImage();
    link->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(link->hasFocus());
    const QImage focused = link->grab().toImage();
    QVERIFY2(focused != idle, "the focused link looks as it does without the focus");
    w.navBar()->setFocus();
}

void tst_GalleryWindow::oneTabPerLinkAndReturnFollowsIt()
{
    // From the "Customer Tasks" header, each Tab reaches the next link and reads it as a link (a
    // QLabel with a link keeps a second Tab for moving to its link); after the last, the search
    // field, which has a name. Return on a link follows it, as keypad Enter does.
    gallery::GalleryWindow &w = *m_window;
    w.resize(w.defaultSize(false));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ExplorerGroup *tasks = nullptr;
    for (ExplorerGroup *group : w.explorerBar()->findChildren<ExplorerGroup *>())
        if (group->lblTitle()->text() == QLatin1String("Customer Tasks"))
            tasks = group;
    QVERIFY(tasks);
    const QStringList links{QStringLiteral("Add a customer"), QStringLiteral("Show the orders"),
                            QStringLiteral("Choose a theme...")};
    QCOMPARE(tabThroughLinks(tasks->cmdFocus(), links), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget *field = QApplication::focusWidget();
    QVERIFY(field && field->objectName() == QLatin1String("txtFind"));
    QVERIFY(!QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name).isEmpty());

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *link;
        int pane;
    } follows[] = {{Qt::Key_Return, Qt::NoModifier, "Show the orders", 3},
                   {Qt::Key_Enter, Qt::KeypadModifier, "Add a customer", 4}};
    for (const auto &f : follows) {
        w.navBar()->setSelectedButton(1);
        QWidget *link = nullptr;
        for (QLabel *label : tasks->findChildren<QLabel *>())
            if (QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name) == QLatin1String(f.link))
                link = label;
        QVERIFY(link);
        link->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link, f.key, f.modifiers);
        QCOMPARE(w.navBar()->SelectedButton(), f.pane);
    }
    w.navBar()->setSelectedButton(1);
    w.navBar()->setFocus();
}

void tst_GalleryWindow::stackEntryIsNamedByItsCaption()
{
    gallery::GalleryWindow &w = *m_window;
    ZoomImage *icon = w.zoomBar()->icon(QStringLiteral("documents"));
    QVERIFY(icon && icon->Stack());
    StackButton *entry = nullptr;
    for (StackButton *e : icon->Stack()->entries())
        if (e->objectName() == QLatin1String("catalogue"))
            entry = e;
    QVERIFY(entry);
    w.zoomBar()->StackButtonClicked(entry->objectName()); // as the stack reports a pick
    const QString message = w.statusBar()->currentMessage();
    QVERIFY2(message.contains(entry->Caption()) && !message.contains(QLatin1String("\"catalogue\"")), qPrintable(message));
}

// The tables' columns are named in words (translated), not by the database's field names.
void tst_GalleryWindow::tableColumnsAreNamedForTheReader()
{
    auto *products = m_window->findChild<QTableView *>(QStringLiteral("tblProducts"));
    QVERIFY(products);
    QStringList headers;
    for (int c = 0; c < products->model()->columnCount(); ++c)
        if (!products->isColumnHidden(c))
            headers << products->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Name", "Category", "Price", "In stock"}));
}

// The database's path in the status bar is isolated as left-to-right text, so that right to left
// its slashes stay where they are.
void tst_GalleryWindow::databasePathReadsLeftToRight()
{
    const QString path = QDir::toNativeSeparators(m_db->path());
    QString shown;
    for (QLabel *label : m_window->statusBar()->findChildren<QLabel *>())
        if (label->text().contains(path))
            shown = label->text();
    QVERIFY2(shown.contains(QChar(0x2066) + path + QChar(0x2069)), qPrintable(shown));
}

void tst_GalleryWindow::overlappingShapesShowNoSeam_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file : {"customers48.png", "customers48@2x.png", "customers96.png", "customers96@2x.png"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

// The customers glyph is two people, the second body overlapping the first. Across a row through
// both bodies the glyph is one even colour: the overlap is no lighter, and no edge of either shape
// shows inside the other.
void tst_GalleryWindow::overlappingShapesShowNoSeam()
{
    QFETCH(QString, file);
    const QImage icon(QDir(m_run.filePath(QStringLiteral("icons"))).filePath(file));
    QVERIFY(!icon.isNull());
    const int y = qRound(0.62 * icon.height());
    const QColor first = icon.pixelColor(qRound(0.2 * icon.width()), y);
    for (int x = qRound(0.2 * icon.width()); x <= qRound(0.78 * icon.width()); ++x) {
        const QColor c = icon.pixelColor(x, y);
        const int off = qAbs(c.red() - first.red()) + qAbs(c.green() - first.green()) + qAbs(c.blue() - first.blue());
        QVERIFY2(off <= 3, qPrintable(QStringLiteral("%1 at x %2, %3 at the body's left").arg(c.name()).arg(x).arg(first.name())));
    }
}

QTEST_MAIN(tst_GalleryWindow)
#include "tst_gallerywindow.moc"
