// The explorer bar and its groups: stacking and the scroll model (the worked check over several
// bar heights), the re-entrant scroll bar, scrolling before the form is shown, focus entering a
// group, Enter and Space on the header (held down too), the header pictures after every kind of
// toggle, the resize step's focus check, hosts other than the bar, a scroll that deletes the bar
// or what holds it, saved state, the wheel and accessibility.

#include "testsupport/AccessibleTree.h"
#include "testsupport/NavBarFixture.h"

#include "controls/basics/ThemedForm.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/explorerbar/ExplorerBar_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Colour.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/LibraryState_p.h"
#include "platform/LineWidget_p.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"
#include "platform/Pointer_p.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesManager.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QKeyEvent>
#include <QDataStream>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <utility>

using namespace corvane;
using corvane::test::MemberSpec;
using corvane::test::NavBarFixture;
using corvane::test::ThemeFixture;
using corvane::test::ThemeSpec;

namespace {

// A shown form (or, with show false, an initialised bar on a hidden form) holding a bar of the
// given height with groups of the given designed heights; the listed groups start collapsed.
// A line edit outside the bar can take the focus.
struct Column {
    NavBarFixture themes;
    ThemedForm *form = nullptr;
    ExplorerBar *bar = nullptr;
    QList<ExplorerGroup *> groups;
    QLineEdit *outside = nullptr;

    Column(int barHeight, const QList<int> &heights, const QList<int> &collapsed = {}, bool show = true,
           ExplorerBar *custom = nullptr)
    {
        form = new ThemedForm;
        form->resize(400, 700);
        outside = new QLineEdit(form);
        outside->setGeometry(250, 10, 100, 24);
        bar = custom ? custom : new ThemedExplorerBar;
        bar->setParent(form);
        bar->move(10, 10);
        bar->resize(220, barHeight);
        for (int i = 0; i < heights.size(); ++i) {
            auto *g = new ThemedExplorerGroup(bar);
            g->setObjectName(QStringLiteral("Group%1").arg(i + 1));
            g->resize(200, heights[i]);
            g->lblTitle()->setText(QStringLiteral("Group %1").arg(i + 1));
            if (collapsed.contains(i))
                g->setState(1);
            groups.append(g);
        }
        if (show) {
            // The focus starts outside the bar.
            outside->setFocus();
            HostWindow::instance()->show();
            form->Show();
            HostWindow::instance()->activateWindow();
            QApplication::setActiveWindow(HostWindow::instance());
            // The MDI area's activation passes the focus around the form once: start over from
            // the top, with the focus outside the bar.
            QCoreApplication::processEvents();
            outside->setFocus();
            bar->scrollBar()->setValue(0);
        } else {
            initialise(form);
        }
    }
    ~Column() { Pointer::setWidgetAtOverride(nullptr); }

    int value() const { return bar->scrollBar()->value(); }
    bool needed() const { return !bar->scrollBar()->isHidden(); }
    int lastPosition() const { return bar->scrollBar()->maximum(); }
    // Every group at left 4, the first at -value, each one where the previous one ends.
    void verifyStacked() const
    {
        int y = -value();
        for (QWidget *g : bar->groups()) {
            QCOMPARE(g->pos(), QPoint(ExplorerBar::GroupLeft, y));
            y += g->height();
        }
    }
    void pointerOver(QWidget *w)
    {
        Pointer::setWidgetAtOverride([w = QPointer<QWidget>(w)](const QPoint &) -> QWidget * { return w; });
    }
};

// Every widget under root by its path of object names, with its geometry and its parent's width.
struct Placed {
    QRect rect;
    int parentWidth;
};
QMap<QString, Placed> placesUnder(QWidget *root, const QString &path = {})
{
    QMap<QString, Placed> result;
    for (QWidget *w : root->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isHidden())
            continue;
        const QString name = path + QLatin1Char('/') + w->objectName();
        result.insert(name, {w->geometry(), root->width()});
        result.insert(placesUnder(w, name));
    }
    return result;
}

// Counts how deeply Reposition runs inside itself.
class DepthBar : public ThemedExplorerBar
{
public:
    int depth = 0, deepest = 0, calls = 0;
    void Reposition(bool move) override
    {
        ++calls;
        deepest = qMax(deepest, ++depth);
        ExplorerBar::Reposition(move);
        --depth;
    }
};

// A host of groups that is not an explorer bar.
class RecordingHost : public QWidget, public ExplorerGroupHost
{
public:
    QStringList calls;
    void Reposition(bool move) override { calls << QStringLiteral("Reposition(%1)").arg(move); }
    void Scroll(int top, int height) override { calls << QStringLiteral("Scroll(%1,%2)").arg(top).arg(height); }
};

// A bar whose Scroll override may run one more action once it has scrolled.
class ActingBar : public ThemedExplorerBar
{
public:
    std::function<void()> afterScroll;
    void Scroll(int top, int height) override
    {
        const QPointer<ActingBar> self(this);
        ExplorerBar::Scroll(top, height);
        if (self && afterScroll)
            std::exchange(afterScroll, nullptr)();
    }
};

QString header(const char *normalKey) { return NavBarFixture::picture(normalKey); }

// A picture whose rows all differ (a vertical gradient), optionally with see-through corners of
// the given size (transparent, fading in), as the shipped header art has.
QByteArray gradientPng(QSize size, QColor top, QColor bottom, int corner = 0)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        const qreal t = size.height() > 1 ? qreal(y) / (size.height() - 1) : 0;
        const QColor c = QColor::fromRgbF(top.redF() + t * (bottom.redF() - top.redF()),
                                          top.greenF() + t * (bottom.greenF() - top.greenF()),
                                          top.blueF() + t * (bottom.blueF() - top.blueF()),
                                          top.alphaF() + t * (bottom.alphaF() - top.alphaF()));
        for (int x = 0; x < size.width(); ++x) {
            QColor p = c;
            const int dx = qMin(x, size.width() - 1 - x), dy = qMin(y, size.height() - 1 - y);
            if (dx < corner && dy < corner && dx + dy < corner)
                p.setAlpha((dx + dy) * p.alpha() / corner);
            image.setPixelColor(x, y, p);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The fixture's themes with explorer bar art like the shipped one: backgrounds that change from
// row to row, headers with see-through corners; theme 6's bar background is half transparent.
void useGradientArt(NavBarFixture &fixture)
{
    QList<ThemeSpec> themes = NavBarFixture::completeThemes();
    for (int t = 0; t < themes.size(); ++t) {
        for (MemberSpec &m : themes[t].members) {
            const QColor a = QColor::fromHsv((40 * t) % 360, 120, 240), b = QColor::fromHsv((40 * t + 200) % 360, 200, 90);
            if (m.name == QLatin1String("EXPLORERBAR_BACKGROUND"))
                m.value = gradientPng(QSize(16, 256), a, t == 5 ? QColor(0, 0, 0, 0) : b);
            else if (m.name.endsWith(QLatin1String("GROUPBACKGROUND")))
                m.value = gradientPng(QSize(16, 64), b, a);
            else if (m.name.startsWith(QLatin1String("EXPLORERBAR_")) && m.name.contains(QLatin1String("HIGHLIGHT"))
                     && !m.name.endsWith(QLatin1String("FORECOLOR")))
                m.value = gradientPng(QSize(200, 37), a.darker(150), b.lighter(150), 5);
        }
    }
    fixture.themes().writeThemes(themes);
    fixture.themes().removeManager();
    // The pictures come back under the same names: the ones taken out of the old file go.
    QDir(fixture.themes().path(QStringLiteral("Temp"))).removeRecursively();
    QDir(ThemeFixture::privateTempFolder()).removeRecursively();
    PictureCache::clear();
    fixture.themes().manager();
}

// What the window shows of a widget: the pixels painted into the window's backing store.
QImage onScreen(QWidget *w)
{
    QWidget *window = w->window();
    const QPoint at = w->mapTo(window, QPoint());
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
}

// A wheel notch (or several) over the bar, as the groups leave it to the bar.
void wheelOver(ExplorerBar *bar, int notches)
{
    const QPointF at(50, 20);
    QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &e);
}

// Every stacked control where the stacking puts it: GroupLeft from the leading edge, the first
// at -value, each where the previous one ends.
void verifyColumn(ExplorerBar *bar)
{
    int y = -bar->scrollBar()->value();
    for (QWidget *g : bar->groups()) {
        const int x = bar->isRightToLeft() ? bar->width() - ExplorerBar::GroupLeft - g->width() : ExplorerBar::GroupLeft;
        QCOMPARE(g->pos(), QPoint(x, y));
        y += g->height();
    }
}

} // namespace

class tst_ExplorerBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workedCheck_data();
    void workedCheck();
    void reentrantScrollBar();
    void scrollWorksBeforeTheFormIsShown();
    void scrollBarStaysOnTop();
    void stacksEveryWidgetChild();
    void pagesAsWidgets_data();
    void pagesAsWidgets();
    void groupStartingCollapsed();
    void captionTakesTheMissingIconsPlace();
    void partsHandedOutLookTheSame_data();
    void partsHandedOutLookTheSame();
    void focusEnteringFromOutsideScrolls();
    void focusRefreshLeavesTheFocus();
    void hoverOverFocusedHeaderDoesNotScroll();
    void keysOnTheHeader_data();
    void keysOnTheHeader();
    void heldKeyTogglesOnce_data();
    void heldKeyTogglesOnce();
    void headerKeys_data();
    void headerKeys();
    void headersAreOneTabStop();
    void accessibleTree();
    void headerAfterToggle_data();
    void headerAfterToggle();
    void themeChangeResetsHighlight();
    void groupsOutOfViewTakeTheTheme();
    void resizeKeepsFocusedHeaderInView();
    void otherHosts();
    void scrollThatDeletes_data();
    void scrollThatDeletes();
    void stateRoundTrip();
    void stateAsWrittenSoFar();
    void corruptedStateChangesNothing_data();
    void corruptedStateChangesNothing();
    void wheelOverGroupsScrolls();
    void scrolledColumnIsPaintedAsLaidOut_data();
    void scrolledColumnIsPaintedAsLaidOut();
    void translucentBackgroundShowsTheForm();
    void barBackgroundHandedOutLooksTheSame();
    void groupsComingIntoViewRepaint();
    void accessibility();
    void registeredByName();
    void rightToLeftMirrors_data();
    void rightToLeftMirrors();
};

void tst_ExplorerBar::workedCheck_data()
{
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<QList<int>>("startCollapsed");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("needed");
    QTest::addColumn<int>("lastPosition");
    QTest::addColumn<int>("scrolled");      // group given to Scroll
    QTest::addColumn<int>("valueAfterScroll");
    QTest::addColumn<int>("collapsed");     // group then collapsed
    QTest::addColumn<int>("columnAfter");
    QTest::addColumn<bool>("neededAfter");
    QTest::addColumn<int>("valueAfter");

    const QList<int> g{120, 120, 200};
    const QList<int> second{1};
    // H 300, groups 120, 37, 200: T 357, positions 0..58; group 3 scrolls to 58; collapsing it
    // gives T 194, the bar hides and the value returns to 0.
    QTest::newRow("H 300") << 300 << g << second << 357 << true << 58 << 2 << 58 << 2 << 194 << false << 0;
    QTest::newRow("H 250") << 250 << g << second << 357 << true << 108 << 2 << 108 << 2 << 194 << false << 0;
    // The column shrinks while the scroll bar stays needed: the value follows the new last position.
    QTest::newRow("H 150, stale value clamped") << 150 << g << second << 357 << true << 208 << 2 << 208 << 2 << 194
                                                << true << 45;
    // A group near the top asks for a value below the minimum.
    QTest::newRow("H 356, below minimum") << 356 << g << second << 357 << true << 2 << 0 << 0 << 0 << 274 << false << 0;
    QTest::newRow("H 100, first group") << 100 << g << second << 357 << true << 258 << 0 << 21 << 0 << 274 << true
                                        << 21;
    // T must exceed the height.
    QTest::newRow("H 357, exactly tall enough") << 357 << g << second << 357 << false << 0 << 2 << 0 << 2 << 194
                                                << false << 0;
    QTest::newRow("no groups") << 300 << QList<int>{} << QList<int>{} << 0 << false << 0 << -1 << 0 << -1 << 0
                               << false << 0;
}

void tst_ExplorerBar::workedCheck()
{
    QFETCH(int, barHeight);
    QFETCH(QList<int>, heights);
    QFETCH(QList<int>, startCollapsed);
    QFETCH(int, scrolled);
    QFETCH(int, collapsed);
    Column c(barHeight, heights, startCollapsed);

    QTEST(c.bar->columnHeight(), "column");
    QTEST(c.needed(), "needed");
    if (c.needed()) {
        QTEST(c.lastPosition(), "lastPosition");
        QCOMPARE(qobject_cast<ExplorerScrollBar *>(c.bar->scrollBar())->Maximum(), c.bar->columnHeight());
        QCOMPARE(c.bar->scrollBar()->pageStep(), barHeight);
    }
    QCOMPARE(c.value(), 0);
    c.verifyStacked();

    if (scrolled >= 0) {
        ExplorerGroup *g = c.groups[scrolled];
        c.bar->Scroll(g->y(), g->height());
        QTEST(c.value(), "valueAfterScroll");
        c.verifyStacked();
        // The same group asks for the same value again.
        c.bar->Scroll(g->y(), g->height());
        QTEST(c.value(), "valueAfterScroll");
        const int wanted = barHeight - g->height() - 1;
        if (c.needed() && c.value() > 0 && c.value() < c.lastPosition())
            QCOMPARE(g->y(), wanted);
    }
    if (collapsed >= 0) {
        c.groups[collapsed]->Collapse();
        QTEST(c.bar->columnHeight(), "columnAfter");
        QTEST(c.needed(), "neededAfter");
        QTEST(c.value(), "valueAfter");
        QVERIFY(c.value() >= 0 && c.value() <= qMax(0, c.bar->columnHeight() - barHeight + 1));
        c.verifyStacked();
        if (!c.needed()) {
            // Nothing to scroll: Scroll does nothing.
            c.bar->Scroll(c.groups.last()->y(), c.groups.last()->height());
            QCOMPARE(c.value(), 0);
        }
    }
}

void tst_ExplorerBar::reentrantScrollBar()
{
    // The scroll bar clamps and reports its value from inside the bar's own settings: the layout
    // must not run inside itself, and must end laid out for the final value.
    auto *bar = new DepthBar;
    Column c(150, {120, 120, 200}, {1}, true, bar);
    c.bar->Scroll(c.groups[2]->y(), c.groups[2]->height());
    QCOMPARE(c.value(), 208);
    bar->deepest = 0;
    c.groups[2]->Collapse(); // T 194: the range shrinks to 0..45 under the value
    QCOMPARE(bar->deepest, 1);
    QCOMPARE(c.value(), 45);
    c.verifyStacked();

    // Made taller while scrolled, so that all fits: back to the top.
    bar->deepest = 0;
    c.bar->resize(220, 400);
    QCOMPARE(bar->deepest, 1);
    QVERIFY(!c.needed());
    QCOMPARE(c.value(), 0);
    c.verifyStacked();

    // Made smaller so that the groups no longer fit: the scroll bar comes back, nothing moves.
    c.bar->resize(220, 100);
    QVERIFY(c.needed());
    QCOMPARE(c.lastPosition(), 194 - 100 + 1);
    QCOMPARE(c.bar->scrollBar()->pageStep(), 100);
    c.verifyStacked();

    // Arrow and page actions of the scroll bar move the groups.
    c.bar->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(c.value(), 1);
    c.verifyStacked();
    c.bar->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(c.value(), 95);
    c.verifyStacked();
}

void tst_ExplorerBar::scrollWorksBeforeTheFormIsShown()
{
    Column c(300, {120, 120, 200}, {1}, false);
    QVERIFY(!c.bar->isVisible());
    QVERIFY(c.needed());
    c.bar->Scroll(c.groups[2]->y(), c.groups[2]->height());
    QCOMPARE(c.value(), 58);
    c.verifyStacked();
}

void tst_ExplorerBar::scrollBarStaysOnTop()
{
    Column c(300, {120, 120});
    auto *late = new ThemedExplorerGroup(c.bar);
    initialise(late);
    late->show();
    c.bar->Reposition(true);
    QVERIFY(c.needed());
    QCOMPARE(c.bar->groups().last(), late);
    QScrollBar *sb = c.bar->scrollBar();
    QCOMPARE(c.bar->childAt(sb->geometry().center()), sb);
    // The bar's right edge lies over a group wide enough to reach under it.
    late->resize(220, late->height());
    QCOMPARE(c.bar->childAt(QPoint(sb->x() + 1, late->y() + 5)), sb);
}

// Pages handed over as widgets (what a .ui file does): a group is stacked as it is, any other
// widget becomes the content of a new group. uic makes the page the bar's child first.
void tst_ExplorerBar::pagesAsWidgets_data()
{
    QTest::addColumn<bool>("madeAsChild");
    QTest::newRow("made apart") << false;
    QTest::newRow("made as the bar's child") << true;
}

void tst_ExplorerBar::pagesAsWidgets()
{
    QFETCH(bool, madeAsChild);
    Column c(400, {});
    const auto page = [&](const QString &title, int minimumHeight) {
        auto *w = new QWidget(madeAsChild ? c.bar : nullptr);
        w->setWindowTitle(title);
        w->setMinimumHeight(minimumHeight);
        return w;
    };
    QWidget *tasks = page(QStringLiteral("Tasks"), 80);
    c.bar->addPage(tasks);
    QCOMPARE(c.bar->groups().size(), 1);
    auto *group = qobject_cast<ExplorerGroup *>(c.bar->groups().first());
    QVERIFY(group);
    QCOMPARE(group->lblTitle()->text(), QStringLiteral("Tasks"));
    QCOMPARE(group->cntUserControls()->height(), 80);
    QCOMPARE(group->InitialHeight(), group->height());
    QCOMPARE(tasks->parentWidget(), group->cntUserControls());
    QCOMPARE(tasks->geometry(), group->cntUserControls()->rect());
    QCOMPARE(c.bar->pageWidget(0), tasks);

    auto *own = new ThemedExplorerGroup;
    c.bar->addPage(own);
    QWidget *first = page(QStringLiteral("First"), 0);
    c.bar->insertPage(0, first);
    QCOMPARE(c.bar->groups().size(), 3);
    QCOMPARE(c.bar->pageWidget(0), first);
    QCOMPARE(c.bar->pageWidget(1), tasks);
    QCOMPARE(c.bar->pageWidget(2), own);
    c.verifyStacked();
    tasks->setWindowTitle(QStringLiteral("Jobs"));
    QCOMPARE(group->lblTitle()->text(), QStringLiteral("Jobs"));

    std::unique_ptr<QWidget> taken(c.bar->takePage(1));
    QCOMPARE(taken.get(), tasks);
    QVERIFY(!tasks->parentWidget());
    QCOMPARE(c.bar->groups().size(), 2);
    QCOMPARE(c.bar->pageWidget(1), own);
    c.verifyStacked();
    std::unique_ptr<QWidget> takenGroup(c.bar->takePage(1));
    QCOMPARE(takenGroup.get(), own);
    QVERIFY(!c.bar->takePage(1));
}

void tst_ExplorerBar::stacksEveryWidgetChild()
{
    Column c(300, {120, 60});
    // A control that is not a group counts, a hidden group too; plain objects do not.
    auto *label = new QLabel(QStringLiteral("not a group"), c.bar);
    label->resize(200, 30);
    new QObject(c.bar);
    c.groups[0]->hide();
    c.bar->Reposition(true);
    QCOMPARE(c.bar->groups().size(), 3);
    QCOMPARE(c.bar->columnHeight(), 210);
    QCOMPARE(label->pos(), QPoint(4, 180));
    // Measuring moves nothing.
    label->move(4, 500);
    c.bar->Reposition(false);
    QCOMPARE(label->pos(), QPoint(4, 500));
}

void tst_ExplorerBar::groupStartingCollapsed()
{
    Column c(400, {120, 150}, {1});
    ExplorerGroup *g = c.groups[1];
    QCOMPARE(g->State(), 1);
    QCOMPARE(g->height(), 37);
    QCOMPARE(g->InitialHeight(), 150);
    QVERIFY(g->cntUserControls()->isHidden());
    QVERIFY(g->linBottomBorder()->isHidden());
    // max(0, 37 - hit area - 8)
    QCOMPARE(g->cntUserControls()->height(), 0);
    QCOMPARE(g->imgTitle()->Picture(), header("ExplorerBar.NormalGroupExpandNotHighlight.Picture"));
    QCOMPARE(g->y(), 120);
    g->Expand();
    QCOMPARE(g->height(), 150);
    QVERIFY(!g->cntUserControls()->isHidden());
    QVERIFY(!g->linBottomBorder()->isHidden());
    QCOMPARE(g->cntUserControls()->height(), 150 - 37 - 8);
    QCOMPARE(g->linBottomBorder()->y(), g->imgBackground()->y() + 150 - 37 - 8);
    QCOMPARE(g->imgTitle()->Picture(), header("ExplorerBar.NormalGroupCollapseNotHighlight.Picture"));
}

void tst_ExplorerBar::captionTakesTheMissingIconsPlace()
{
    NavBarFixture themes;
    auto *withIcon = new ThemedExplorerGroup;
    withIcon->imgPicture()->setPicture(themes.themes().path(QStringLiteral("icon.png")));
    const QRect designed = withIcon->lblTitle()->geometry();
    auto *without = new ThemedExplorerGroup;
    initialise(withIcon);
    initialise(without);
    QCOMPARE(withIcon->lblTitle()->geometry(), designed);
    QVERIFY(!withIcon->imgPicture()->isHidden());
    const int w = without->imgPicture()->width();
    QVERIFY(without->imgPicture()->isHidden());
    QCOMPARE(without->lblTitle()->geometry(), QRect(designed.x() - w, designed.y(), designed.width() + w, designed.height()));
    delete withIcon;
    delete without;
}

// The group draws its header picture, background and border lines itself until an accessor hands
// one out. A group whose parts were handed out part way looks, at every step, as one that never
// handed them out, and the parts stack as designed.
void tst_ExplorerBar::partsHandedOutLookTheSame_data()
{
    QTest::addColumn<QStringList>("parts");
    for (const char *part : {"imgBackground", "linBottomBorder", "linLeftBorder", "linRightBorder", "imgTitle", "imgPicture"})
        QTest::newRow(part) << QStringList{QString::fromLatin1(part)};
    QTest::newRow("every part") << QStringList{"imgTitle", "linRightBorder", "imgPicture", "imgBackground", "linBottomBorder"};
}

void tst_ExplorerBar::partsHandedOutLookTheSame()
{
    QFETCH(QStringList, parts);
    Column c(400, {150, 150});
    ExplorerGroup *given = c.groups[0], *kept = c.groups[1];
    kept->lblTitle()->setText(given->lblTitle()->text());
    const auto drawn = [](QWidget *w) {
        QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        w->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    const auto both = [&](const std::function<void(ExplorerGroup *)> &step) {
        step(given);
        step(kept);
        QCoreApplication::processEvents();
    };
    both([](ExplorerGroup *g) { g->resize(190, g->height()); });
    c.themes.themes().manager()->setThemeNumber(3);
    const QImage before = drawn(given);
    QCOMPARE(before, drawn(kept));

    const QHash<QString, std::function<QWidget *(ExplorerGroup *)>> accessors{
        {"imgBackground", [](ExplorerGroup *g) -> QWidget * { return g->imgBackground(); }},
        {"linBottomBorder", [](ExplorerGroup *g) { return g->linBottomBorder(); }},
        {"linLeftBorder", [](ExplorerGroup *g) { return g->linLeftBorder(); }},
        {"linRightBorder", [](ExplorerGroup *g) { return g->linRightBorder(); }},
        {"imgTitle", [](ExplorerGroup *g) -> QWidget * { return g->imgTitle(); }},
        {"imgPicture", [](ExplorerGroup *g) -> QWidget * { return g->imgPicture(); }},
    };
    for (const QString &part : parts) {
        QWidget *w = accessors.value(part)(given);
        QVERIFY(w);
        QCOMPARE(w->objectName(), part);
        QCOMPARE(w->parentWidget(), given);
        QCOMPARE(accessors.value(part)(given), w); // made once
    }
    QCoreApplication::processEvents();
    QCOMPARE(drawn(given), before);

    // The parts stand where they were designed, in this order, among the group's children.
    const QStringList designed{"imgBackground", "linBottomBorder", "linLeftBorder", "linRightBorder", "cntUserControls",
                               "imgTitle", "cmdFocus", "lblTitle", "imgPicture", "shpMouseHandler"};
    int last = -1;
    for (QObject *o : given->children()) {
        const int at = designed.indexOf(o->objectName());
        QVERIFY2(at > last, qPrintable(o->objectName()));
        last = at;
    }

    // What reaches the group later reaches the parts handed out.
    both([](ExplorerGroup *g) { g->HighlightHeader(true); });
    QCOMPARE(drawn(given), drawn(kept));
    both([](ExplorerGroup *g) { g->Collapse(); });
    QCOMPARE(drawn(given), drawn(kept));
    both([](ExplorerGroup *g) { g->Expand(); });
    both([](ExplorerGroup *g) { g->resize(210, 170); });
    QCOMPARE(drawn(given), drawn(kept));
    c.themes.themes().manager()->setThemeNumber(2);
    QCoreApplication::processEvents();
    QCOMPARE(drawn(given), drawn(kept));
}

void tst_ExplorerBar::focusEnteringFromOutsideScrolls()
{
    Column c(150, {120, 120, 200}, {1});
    auto *inside = new QLineEdit(c.groups[2]->cntUserControls());
    auto *inside2 = new QLineEdit(c.groups[2]->cntUserControls());
    inside->setGeometry(10, 10, 100, 20);
    inside2->setGeometry(10, 40, 100, 20);
    inside->show();
    inside2->show();
    c.outside->setFocus();
    QTRY_VERIFY(c.outside->hasFocus());
    QCOMPARE(c.value(), 0);

    // The scroll follows once Qt has done with the focus change.
    inside->setFocus();
    QTRY_VERIFY(inside->hasFocus());
    QTRY_COMPARE(c.value(), 208);
    c.verifyStacked();

    // Moving the focus inside the same group does not scroll.
    c.bar->scrollBar()->setValue(100);
    inside2->setFocus();
    QTRY_VERIFY(inside2->hasFocus());
    c.groups[2]->cmdFocus()->setFocus();
    QTRY_VERIFY(c.groups[2]->cmdFocus()->hasFocus());
    QCoreApplication::processEvents();
    QCOMPARE(c.value(), 100);

    // From another group's header into this one: it scrolls again.
    c.groups[0]->cmdFocus()->setFocus();
    QTRY_VERIFY(c.groups[0]->cmdFocus()->hasFocus());
    QTRY_COMPARE(c.value(), 0);

    // A group deleted before its scroll's turn takes the scroll with it.
    c.bar->scrollBar()->setValue(50);
    c.groups[2]->cmdFocus()->setFocus();
    QVERIFY(c.groups[2]->cmdFocus()->hasFocus());
    delete c.groups.takeLast();
    QCoreApplication::processEvents();
    QCOMPARE(c.value(), 50);
}

void tst_ExplorerBar::focusRefreshLeavesTheFocus()
{
    Column c(300, {120});
    auto *holder = static_cast<FocusHolder *>(c.groups[0]->cmdFocus());
    holder->setFocus();
    QTRY_VERIFY(holder->hasFocus());
    QSignalSpy changes(qApp, &QApplication::focusChanged);
    holder->refresh();
    QCoreApplication::processEvents();
    QCOMPARE(changes.count(), 0);
    QVERIFY(holder->hasFocus());
}

void tst_ExplorerBar::hoverOverFocusedHeaderDoesNotScroll()
{
    Column c(150, {120, 120, 200}, {1});
    c.groups[0]->cmdFocus()->setFocus();
    QTRY_VERIFY(c.groups[0]->cmdFocus()->hasFocus());
    QCoreApplication::processEvents(); // the focus's own scroll
    c.bar->scrollBar()->setValue(150);
    Pointer::enter(c.groups[0]->shpMouseHandler());
    QVERIFY(c.groups[0]->isHighlighted());
    Pointer::leave(c.groups[0]->shpMouseHandler());
    QVERIFY(!c.groups[0]->isHighlighted());
    QCOMPARE(c.value(), 150);
    QVERIFY(c.groups[0]->cmdFocus()->hasFocus());
}

void tst_ExplorerBar::keysOnTheHeader_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("A") << int(Qt::Key_A) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void tst_ExplorerBar::keysOnTheHeader()
{
    QFETCH(int, key);
    QFETCH(bool, toggles);
    Column c(150, {120, 120, 200}, {1});
    ExplorerGroup *g = c.groups[2];
    c.pointerOver(nullptr); // nothing under the pointer
    Pointer::enter(g->shpMouseHandler());
    g->cmdFocus()->setFocus();
    QTRY_VERIFY(g->cmdFocus()->hasFocus());
    QTest::keyClick(g->cmdFocus(), Qt::Key(key));
    QCOMPARE(g->State(), toggles ? 1 : 0);
    QVERIFY(g->cmdFocus()->hasFocus());
    if (toggles) {
        // Collapsed: T 194 > 150, and the group ends one pixel above the bottom.
        QCOMPARE(c.value(), 45);
        QCOMPARE(g->y() + g->height(), 150 - 1);
        // Nothing under the pointer: drawn not highlighted, in the pictures of the new state.
        QCOMPARE(g->imgTitle()->Picture(), header("ExplorerBar.NormalGroupExpandNotHighlight.Picture"));
        QVERIFY(!g->isHighlighted());
        QTest::keyClick(g->cmdFocus(), Qt::Key(key));
        QCOMPARE(g->State(), 0);
    }
}

void tst_ExplorerBar::heldKeyTogglesOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void tst_ExplorerBar::heldKeyTogglesOnce()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Column c(400, {120, 120});
    ExplorerGroup *g = c.groups[0];
    g->cmdFocus()->setFocus();
    QTRY_VERIFY(g->cmdFocus()->hasFocus());
    const auto mods = Qt::KeyboardModifiers(modifiers);
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    // What the window system sends while the key is held: a press, then a repeated release and
    // press pair for each repeat, then the release.
    const auto send = [&](QEvent::Type type, bool repeat) {
        QTest::simulateEvent(QApplication::focusWidget(), type == QEvent::KeyPress, key, mods, text, repeat);
    };
    send(QEvent::KeyPress, false);
    QCOMPARE(g->State(), 1);
    for (int i = 0; i < 5; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    QCOMPARE(g->State(), 1);
    QVERIFY(g->cmdFocus()->hasFocus());
    // The next press toggles again.
    send(QEvent::KeyPress, false);
    send(QEvent::KeyRelease, false);
    QCOMPARE(g->State(), 0);
}

void tst_ExplorerBar::headerKeys_data()
{
    QTest::addColumn<int>("start");    // the group whose header has the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("expected"); // the group whose header has the focus after
    // Group 3 (index 2) is hidden: the arrows pass it.
    QTest::newRow("Down") << 0 << int(Qt::Key_Down) << 0 << false << 1;
    QTest::newRow("Down, keypad") << 0 << int(Qt::Key_Down) << int(Qt::KeypadModifier) << false << 1;
    QTest::newRow("Down, held") << 0 << int(Qt::Key_Down) << 0 << true << 1;
    QTest::newRow("Down over a hidden group") << 1 << int(Qt::Key_Down) << 0 << false << 3;
    QTest::newRow("Down on the last") << 3 << int(Qt::Key_Down) << 0 << false << 3;
    QTest::newRow("Up") << 3 << int(Qt::Key_Up) << 0 << false << 1;
    QTest::newRow("Up, keypad") << 1 << int(Qt::Key_Up) << int(Qt::KeypadModifier) << false << 0;
    QTest::newRow("Up on the first") << 0 << int(Qt::Key_Up) << 0 << false << 0;
    QTest::newRow("End") << 0 << int(Qt::Key_End) << 0 << false << 3;
    QTest::newRow("End, keypad") << 1 << int(Qt::Key_End) << int(Qt::KeypadModifier) << false << 3;
    QTest::newRow("Home") << 3 << int(Qt::Key_Home) << 0 << false << 0;
    QTest::newRow("Home, keypad") << 3 << int(Qt::Key_Home) << int(Qt::KeypadModifier) << false << 0;
    QTest::newRow("Ctrl+Down is not the header's") << 0 << int(Qt::Key_Down) << int(Qt::ControlModifier) << false << 0;
}

void tst_ExplorerBar::headerKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, repeat);
    QFETCH(int, expected);
    Column c(600, {60, 60, 60, 60});
    c.groups[2]->hide();
    c.groups[start]->cmdFocus()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.groups[start]->cmdFocus()->hasFocus());
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), repeat);
    QApplication::sendEvent(c.groups[start]->cmdFocus(), &press);
    QVERIFY(c.groups[expected]->cmdFocus()->hasFocus());
    // Moving the mark toggles nothing.
    for (ExplorerGroup *g : c.groups)
        QCOMPARE(g->State(), 0);
    // The header's keys come before application shortcuts of the same keys.
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(c.groups[expected]->cmdFocus(), &override);
    QCOMPARE(override.isAccepted(), modifiers != int(Qt::ControlModifier));
}

void tst_ExplorerBar::headersAreOneTabStop()
{
    Column c(600, {60, 60, 120});
    auto *edit = new QLineEdit(c.groups[1]->cntUserControls());
    edit->setGeometry(10, 10, 100, 24);
    edit->show();
    QCoreApplication::processEvents();
    const auto tabStops = [&c] {
        QList<int> result;
        for (int i = 0; i < c.groups.size(); ++i)
            if (c.groups[i]->cmdFocus()->focusPolicy() & Qt::TabFocus)
                result.append(i);
        return result;
    };
    QCOMPARE(tabStops(), QList<int>{0});
    // A click, an arrow or assistive technology still gives any header the focus.
    for (ExplorerGroup *g : std::as_const(c.groups))
        QVERIFY(g->cmdFocus()->focusPolicy() & Qt::ClickFocus);

    c.groups[0]->cmdFocus()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.groups[0]->cmdFocus()->hasFocus());
    QTest::keyClick(c.groups[0]->cmdFocus(), Qt::Key_Tab);
    // Tab goes on to the application's controls in the groups, past the other headers.
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(tabStops(), QList<int>{1});
    // Shift+Tab from a group's first control comes back to its header.
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(c.groups[1]->cmdFocus()->hasFocus());
    QTest::keyClick(c.groups[1]->cmdFocus(), Qt::Key_Down);
    QVERIFY(c.groups[2]->cmdFocus()->hasFocus());
    QCOMPARE(tabStops(), QList<int>{2});
    // The marked group gone, the first one takes the stop.
    delete c.groups.takeLast();
    QCoreApplication::processEvents();
    QCOMPARE(tabStops(), QList<int>{0});
}

void tst_ExplorerBar::accessibleTree()
{
    Column c(150, {120, 120, 200}, {1});
    auto *edit = new QLineEdit(c.groups[0]->cntUserControls());
    edit->setAccessibleName(QStringLiteral("Find"));
    edit->show();
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(c.bar);
    QCOMPARE(accessibleTreeFaults(bar), QStringList());
    // A group is a section named by its caption that holds its header and its content area: its
    // pictures, lines, caption label and hit area are no nodes.
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(c.groups[0]);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Group 1"));
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(0)->object(), c.groups[0]->cmdFocus());
    QCOMPARE(group->child(1)->object(), c.groups[0]->cntUserControls());
    QCOMPARE(group->child(1)->child(0)->object(), edit);
    QCOMPARE(bar->indexOfChild(group), 0);
}

void tst_ExplorerBar::headerAfterToggle_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("under"); // what lies under the pointer afterwards
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("highlighted");
    // Expand and Collapse called directly redraw the header for the pointer.
    QTest::newRow("Collapse, pointer on header") << "Collapse" << "hit" << "ExplorerBar.NormalGroupExpandHighlight.Picture" << true;
    QTest::newRow("Collapse, pointer elsewhere") << "Collapse" << "other" << "ExplorerBar.NormalGroupExpandNotHighlight.Picture" << false;
    QTest::newRow("Collapse, nothing under pointer") << "Collapse" << "none" << "ExplorerBar.NormalGroupExpandNotHighlight.Picture" << false;
    // A click leaves the pointer on the hit area: the highlight follows it.
    QTest::newRow("click") << "click" << "hit" << "ExplorerBar.NormalGroupExpandHighlight.Picture" << true;
    QTest::newRow("Enter, pointer on header") << "Enter" << "hit" << "ExplorerBar.NormalGroupExpandHighlight.Picture" << true;
    QTest::newRow("Enter, nothing under pointer") << "Enter" << "none" << "ExplorerBar.NormalGroupExpandNotHighlight.Picture" << false;
}

void tst_ExplorerBar::headerAfterToggle()
{
    QFETCH(QString, how);
    QFETCH(QString, under);
    QFETCH(QString, picture);
    QFETCH(bool, highlighted);
    Column c(400, {120, 120});
    ExplorerGroup *g = c.groups[0];
    // The header shows the highlighted collapse picture before.
    Pointer::enter(g->shpMouseHandler());
    QCOMPARE(g->imgTitle()->Picture(), header("ExplorerBar.NormalGroupCollapseHighlight.Picture"));
    c.pointerOver(under == QLatin1String("hit") ? g->shpMouseHandler()
                  : under == QLatin1String("other") ? static_cast<QWidget *>(c.outside)
                                                    : nullptr);
    if (how == QLatin1String("Collapse")) {
        g->Collapse();
    } else if (how == QLatin1String("click")) {
        QTest::mouseClick(g->shpMouseHandler(), Qt::LeftButton);
    } else {
        g->cmdFocus()->setFocus();
        QTest::keyClick(g->cmdFocus(), Qt::Key_Return);
    }
    QCOMPARE(g->State(), 1);
    QCOMPARE(g->imgTitle()->Picture(), header(picture.toLatin1().constData()));
    QCOMPARE(g->isHighlighted(), highlighted);
    const int colour = highlighted ? g->lblHighlight() : g->lblNotHighlight();
    QCOMPARE(g->lblTitle()->palette().color(QPalette::WindowText), toQColor(colour));
}

void tst_ExplorerBar::themeChangeResetsHighlight()
{
    Column c(400, {120, 120});
    c.groups[1]->setType(2);
    Pointer::enter(c.groups[0]->shpMouseHandler());
    QVERIFY(c.groups[0]->isHighlighted());
    c.themes.themes().manager()->setThemeNumber(3);
    QVERIFY(!c.groups[0]->isHighlighted());
    QVERIFY(header("ExplorerBar.NormalGroupCollapseNotHighlight.Picture").contains(QLatin1String("Gamma_")));
    QCOMPARE(c.groups[0]->imgTitle()->Picture(), header("ExplorerBar.NormalGroupCollapseNotHighlight.Picture"));
    // Any Type other than 0 gives the special look.
    QCOMPARE(c.groups[1]->imgTitle()->Picture(), header("ExplorerBar.SpecialGroupCollapseNotHighlight.Picture"));
    QCOMPARE(c.groups[1]->imgBackground()->Picture(), header("ExplorerBar.SpecialGroupBackground.Picture"));
    QCOMPARE(c.groups[1]->lblNotHighlight(), themeColour(kExplorerBarSpecialGroupNotHighlightForecolor));
    QCOMPARE(static_cast<LineWidget *>(c.groups[0]->linLeftBorder())->BorderColor(), themeColour(kExplorerBarBordercolor));
    QCOMPARE(c.bar->imgBackground()->Picture(), header("ExplorerBar.Background.Picture"));
}

// A switch that meets groups out of view: what they show once scrolled in, and what their getters
// read before that, is the new theme; the caption is drawn as a QLabel of that colour draws it.
void tst_ExplorerBar::groupsOutOfViewTakeTheTheme()
{
    Column c(200, {120, 120, 120, 120, 120});
    ExplorerGroup *read = c.groups[3], *far = c.groups[4];
    c.themes.themes().manager()->setThemeNumber(3);
    QCOMPARE(read->ImgExpandNotHighlighted(), header("ExplorerBar.NormalGroupExpandNotHighlight.Picture"));
    QCOMPARE(read->lblNotHighlightQColor(), toQColor(themeColour(kExplorerBarNormalGroupNotHighlightForecolor)));

    // The parts as the group paints them (its own painting, not its children's), not through the
    // accessors: the header and, inside its border lines, the background, as their pictures draw.
    auto *caption = far->findChild<QLabel *>(QStringLiteral("lblTitle"));
    c.bar->Scroll(far->y(), far->height());
    QCoreApplication::processEvents();
    const auto own = [](QWidget *w, const QRect &r) {
        QImage image(r.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        w->render(&image, {}, QRegion(r), {});
        return image;
    };
    const auto picture = [&own](const char *key, const QSize &size) {
        PictureWidget twin(nullptr, PictureWidget::Fill);
        twin.setPicture(header(key));
        twin.resize(size);
        return own(&twin, twin.rect());
    };
    const int w = far->width(), band = far->height() - 37 - 8;
    QCOMPARE(own(far, QRect(0, 0, w, 37)), picture("ExplorerBar.NormalGroupCollapseNotHighlight.Picture", {w, 37}));
    QCOMPARE(own(far, QRect(1, 37, w - 2, band)),
             picture("ExplorerBar.NormalGroupBackground.Picture", {w, band}).copy(1, 0, w - 2, band));

    const QColor colour = toQColor(themeColour(kExplorerBarNormalGroupNotHighlightForecolor));
    QLabel twin(caption->text());
    twin.setFont(caption->font());
    twin.setAlignment(caption->alignment());
    twin.resize(caption->size());
    QPalette palette = twin.palette();
    palette.setColor(QPalette::WindowText, colour);
    twin.setPalette(palette);
    const auto drawn = [](QWidget *w) {
        QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        w->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    const QImage captionImage = drawn(caption);
    QCOMPARE(captionImage, drawn(&twin));
    bool inColour = false;
    for (int y = 0; y < captionImage.height() && !inColour; ++y)
        for (int x = 0; x < captionImage.width() && !inColour; ++x)
            inColour = captionImage.pixelColor(x, y) == colour;
    QVERIFY(inColour);
}

void tst_ExplorerBar::resizeKeepsFocusedHeaderInView()
{
    Column c(400, {120, 120, 200});
    ExplorerGroup *g = c.groups[2];
    g->cmdFocus()->setFocus();
    QTRY_VERIFY(g->cmdFocus()->hasFocus());
    QSignalSpy changes(qApp, &QApplication::focusChanged);
    c.bar->resize(220, 300); // T 440
    QCOMPARE(c.value(), 240 + 200 + 1 - 300);
    QCOMPARE(g->y() + g->height(), 300 - 1);
    QCOMPARE(changes.count(), 0);

    // A control named cmdFocus deeper inside a group is not a header of this bar.
    auto *deeper = new QPushButton(QStringLiteral("inner"), g->cntUserControls());
    deeper->setObjectName(QStringLiteral("CMDFOCUS"));
    deeper->show();
    c.outside->setFocus();
    QTRY_VERIFY(c.outside->hasFocus());
    deeper->setFocus(); // enters the group: scrolls it into place
    QTRY_VERIFY(deeper->hasFocus());
    QCoreApplication::processEvents();
    c.bar->scrollBar()->setValue(0);
    c.bar->resize(220, 250);
    QCOMPARE(c.value(), 0);
}

void tst_ExplorerBar::otherHosts()
{
    NavBarFixture themes;
    RecordingHost host;
    auto *g = new ThemedExplorerGroup(&host);
    g->setState(1);
    initialise(g);
    QCOMPARE(host.calls, QStringList{QStringLiteral("Reposition(1)")});
    host.calls.clear();
    g->move(0, 50);
    g->Clicked();
    QCOMPARE(host.calls, (QStringList{QStringLiteral("Reposition(1)"), QStringLiteral("Scroll(50,120)")}));

    // A parent that offers neither: the group toggles on its own.
    QWidget plain;
    auto *alone = new ThemedExplorerGroup(&plain);
    initialise(alone);
    alone->Clicked();
    QCOMPARE(alone->State(), 1);
    QCOMPARE(alone->height(), 37);
}

// An application may delete the bar, or what holds it, from a Scroll override or from the scroll
// bar's value change (the scroll's own, or the clamp of a column that a collapse shortened): each
// way a group asks to be scrolled must survive that.
void tst_ExplorerBar::scrollThatDeletes_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("from");
    for (const char *trigger : {"header click", "Return", "Down into a group"}) {
        for (const char *deleted : {"bar", "group", "bar's parent", "form"}) {
            for (const char *from : {"Scroll", "value change", "clamp"}) {
                if (qstrcmp(from, "clamp") == 0 && qstrcmp(trigger, "Down into a group") == 0)
                    continue; // only a toggle shortens the column
                QTest::addRow("%s, %s, %s", trigger, deleted, from)
                    << QString::fromLatin1(trigger) << QString::fromLatin1(deleted) << QString::fromLatin1(from);
            }
        }
    }
}

void tst_ExplorerBar::scrollThatDeletes()
{
    QFETCH(QString, trigger);
    QFETCH(QString, deleted);
    QFETCH(QString, from);
    const bool clamp = from == QLatin1String("clamp");
    auto *bar = new ActingBar;
    // The last group lies below the bar's bottom edge: every trigger scrolls. Collapsed at the
    // start, its toggle lengthens the column; expanded and scrolled to, its toggle clamps.
    Column c(150, {120, 120, 200}, {clamp ? 1 : 2}, true, bar);
    auto *holder = new QWidget(c.form);
    holder->setGeometry(c.bar->geometry());
    c.bar->setParent(holder);
    c.bar->move(0, 0);
    holder->show();
    c.bar->show();
    ExplorerGroup *g = c.groups[2];
    if (trigger == QLatin1String("Return"))
        g->cmdFocus()->setFocus();
    else if (trigger == QLatin1String("Down into a group"))
        c.groups[1]->cmdFocus()->setFocus();
    else
        c.outside->setFocus();
    QTRY_VERIFY(QApplication::focusWidget());
    QCoreApplication::processEvents(); // the scroll that the focus asked for
    if (clamp)
        c.bar->scrollBar()->setValue(c.lastPosition());

    QPointer<QWidget> victim = deleted == QLatin1String("bar") ? static_cast<QWidget *>(c.bar)
        : deleted == QLatin1String("group")                    ? static_cast<QWidget *>(g)
        : deleted == QLatin1String("bar's parent")             ? holder
                                                               : static_cast<QWidget *>(c.form);
    const auto kill = [victim] { delete victim.data(); };
    if (from == QLatin1String("Scroll"))
        bar->afterScroll = kill;
    else
        connect(c.bar->scrollBar(), &QScrollBar::valueChanged, victim, kill, Qt::SingleShotConnection);
    if (trigger == QLatin1String("header click"))
        QTest::mouseClick(g->shpMouseHandler(), Qt::LeftButton);
    else if (trigger == QLatin1String("Return"))
        QTest::keyClick(g->cmdFocus(), Qt::Key_Return);
    else
        QTest::keyClick(c.groups[1]->cmdFocus(), Qt::Key_Down);
    // The group still asks to be scrolled (which the deletion shows), and nothing touches what
    // the application deleted.
    QTRY_VERIFY(!victim);
    QCoreApplication::processEvents();
}

void tst_ExplorerBar::stateRoundTrip()
{
    Column c(150, {120, 120, 200}, {1});
    new QLabel(QStringLiteral("other"), c.bar);
    c.bar->Reposition(true);
    c.groups[0]->Collapse();
    c.groups[1]->Expand();
    c.bar->scrollBar()->setValue(77);
    const QByteArray saved = c.bar->saveState();

    c.groups[0]->Expand();
    c.groups[1]->Collapse();
    c.groups[2]->Collapse();
    c.bar->scrollBar()->setValue(0);
    QVERIFY(c.bar->restoreState(saved));
    QCOMPARE(c.groups[0]->State(), 1);
    QCOMPARE(c.groups[1]->State(), 0);
    QCOMPARE(c.groups[2]->State(), 0);
    QCOMPARE(c.value(), 77);
    c.verifyStacked();
    QCOMPARE(c.bar->saveState(), saved);
}

// A state in the bytes the bar has always written: groups 1 and 3 collapsed, group 2 expanded,
// scrolled to 0.
void tst_ExplorerBar::stateAsWrittenSoFar()
{
    const QByteArray state = QByteArray::fromHex("4358425200010000000301000100000000");
    Column c(150, {120, 120, 200}, {1});
    QVERIFY(c.bar->restoreState(state));
    QCOMPARE(c.groups[0]->State(), 1);
    QCOMPARE(c.groups[1]->State(), 0);
    QCOMPARE(c.groups[2]->State(), 1);
    QCOMPARE(c.bar->saveState(), state);
}

void tst_ExplorerBar::corruptedStateChangesNothing_data()
{
    QTest::addColumn<QByteArray>("blob");
    const auto blob = [](quint32 magic, quint16 version, quint32 count, const QList<quint8> &kinds, qint32 value,
                         bool trailing = false) {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << magic << version << count;
        for (quint8 k : kinds)
            out << k;
        out << value;
        if (trailing)
            out << quint8(0);
        return b;
    };
    const quint32 magic = 0x43584252;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("not a state at all");
    QTest::newRow("wrong magic") << blob(0x12345678, 1, 3, {1, 1, 1}, 10);
    QTest::newRow("future version") << blob(magic, 2, 3, {1, 1, 1}, 10);
    QTest::newRow("other group count") << blob(magic, 1, 2, {1, 1}, 10);
    QTest::newRow("unknown kind") << blob(magic, 1, 3, {1, 7, 1}, 10);
    QTest::newRow("group saved as other control") << blob(magic, 1, 3, {1, 2, 1}, 10);
    QTest::newRow("negative position") << blob(magic, 1, 3, {1, 1, 1}, -5);
    QTest::newRow("trailing bytes") << blob(magic, 1, 3, {1, 1, 1}, 10, true);
    QTest::newRow("truncated") << blob(magic, 1, 3, {1, 1, 1}, 10).left(13);
}

void tst_ExplorerBar::corruptedStateChangesNothing()
{
    QFETCH(QByteArray, blob);
    Column c(150, {120, 120, 200}, {1});
    c.bar->scrollBar()->setValue(33);
    const QByteArray before = c.bar->saveState();
    QVERIFY(!c.bar->restoreState(blob));
    QCOMPARE(c.bar->saveState(), before);
    QCOMPARE(c.groups[1]->State(), 1);
    QCOMPARE(c.value(), 33);
}

void tst_ExplorerBar::wheelOverGroupsScrolls()
{
    Column c(150, {120, 120, 200}, {1});
    // The groups leave the wheel to their parent; the bar receives it at a point over a group.
    const auto wheel = [&c](int angle) {
        const QPointF at(50, 20);
        QWheelEvent e(at, c.bar->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(c.bar, &e);
        return e.isAccepted();
    };
    QVERIFY(wheel(-120));
    QCOMPARE(c.value(), QApplication::wheelScrollLines() * 12);
    c.verifyStacked();
    wheel(120);
    QCOMPARE(c.value(), 0);
    // Past the end it stops at the last position.
    wheel(-120 * 100);
    QCOMPARE(c.value(), c.lastPosition());
    // Nothing to scroll: the wheel is left to the bar's parents.
    c.bar->resize(220, 500);
    QVERIFY(!wheel(-120));
    QCOMPARE(c.value(), 0);
}

void tst_ExplorerBar::scrolledColumnIsPaintedAsLaidOut_data()
{
    QTest::addColumn<QList<int>>("notches"); // down, negative up; each painted before the next
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("backgroundWidget"); // the bar's background handed out as a widget
    QTest::newRow("one notch") << QList<int>{1} << false << 1 << false;
    QTest::newRow("seven notches") << QList<int>{1, 1, 1, 1, 1, 1, 1} << false << 1 << false;
    QTest::newRow("down and up") << QList<int>{2, 1, 3, -1, -2, 1} << false << 2 << false;
    QTest::newRow("three at once, then past the end") << QList<int>{3, 100} << false << 4 << false;
    QTest::newRow("right to left") << QList<int>{1, 2, -1, 3} << true << 1 << false;
    QTest::newRow("background handed out") << QList<int>{1, 2, -1} << false << 3 << true;
}

// The bar moves its column's pixels with the column and paints again only what does not move
// with it: after every wheel step, each group stands where the stacking puts it, and the window
// shows what a bar laid out and painted afresh at that value shows.
void tst_ExplorerBar::scrolledColumnIsPaintedAsLaidOut()
{
    QFETCH(QList<int>, notches);
    QFETCH(bool, rightToLeft);
    QFETCH(int, theme);
    QFETCH(bool, backgroundWidget);
    Column c(300, {150, 120, 150, 120, 200, 150, 120, 150, 120, 150}, {1, 3, 6});
    if (rightToLeft)
        c.bar->setLayoutDirection(Qt::RightToLeft);
    c.groups[4]->setType(1);
    for (int i = 0; i < c.groups.size(); i += 2)
        (new QLabel(QStringLiteral("Contents %1").arg(i), c.groups[i]->cntUserControls()))->setGeometry(10, 6, 150, 20);
    useGradientArt(c.themes);
    c.themes.themes().manager()->setThemeNumber(theme);
    if (backgroundWidget)
        QVERIFY(c.bar->imgBackground());
    QCoreApplication::processEvents();
    QVERIFY(c.needed());
    for (int n : notches) {
        const int before = c.value();
        wheelOver(c.bar, n);
        QVERIFY(c.value() != before || n > 0);
        verifyColumn(c.bar);
        QCoreApplication::processEvents();
        const QImage stepped = onScreen(c.bar);
        c.bar->repaint();
        const QImage fresh = onScreen(c.bar);
        QVERIFY2(stepped == fresh, qPrintable(QStringLiteral("at value %1").arg(c.value())));
    }
}

// A bar background with see-through pixels lets the form show under the bar: the bar no longer
// tells Qt that it covers itself, and a scroll step repaints it as a fresh paint does.
void tst_ExplorerBar::translucentBackgroundShowsTheForm()
{
    Column c(300, {150, 120, 150, 120, 200, 150});
    useGradientArt(c.themes);
    c.themes.themes().manager()->setThemeNumber(1);
    QCoreApplication::processEvents();
    wheelOver(c.bar, 1);
    QVERIFY(c.bar->testAttribute(Qt::WA_OpaquePaintEvent));
    c.themes.themes().manager()->setThemeNumber(6);
    QVERIFY(!c.bar->testAttribute(Qt::WA_OpaquePaintEvent));
    QCoreApplication::processEvents();
    wheelOver(c.bar, 2);
    verifyColumn(c.bar);
    QCoreApplication::processEvents();
    const QImage stepped = onScreen(c.bar);
    c.form->repaint();
    QCOMPARE(stepped, onScreen(c.bar));
    c.themes.themes().manager()->setThemeNumber(1);
    QVERIFY(c.bar->testAttribute(Qt::WA_OpaquePaintEvent));
}

// Drawn by the bar or by the widget handed out, the background looks the same; the widget
// stands under every other child, covers the bar and is not stacked.
void tst_ExplorerBar::barBackgroundHandedOutLooksTheSame()
{
    Column c(300, {150, 150, 150});
    c.themes.themes().manager()->setThemeNumber(5);
    c.bar->scrollBar()->setValue(40);
    QCoreApplication::processEvents();
    c.bar->repaint();
    const QImage drawn = onScreen(c.bar);
    QVERIFY(!c.bar->findChild<QWidget *>(QStringLiteral("imgBackground"), Qt::FindDirectChildrenOnly));
    PictureWidget *background = c.bar->imgBackground();
    QVERIFY(background);
    QCOMPARE(c.bar->imgBackground(), background); // made once
    QCOMPARE(background->objectName(), QStringLiteral("imgBackground"));
    QCOMPARE(background->Picture(), header("ExplorerBar.Background.Picture"));
    QCOMPARE(background->geometry(), c.bar->rect());
    QCOMPARE(c.bar->children().constFirst(), background);
    QVERIFY(background->isVisible());
    QCOMPARE(c.bar->groups().size(), 3);
    QCoreApplication::processEvents();
    c.bar->repaint();
    QCOMPARE(onScreen(c.bar), drawn);
    // It follows the bar's size and the theme.
    c.bar->resize(230, 280);
    QCOMPARE(background->geometry(), c.bar->rect());
    c.themes.themes().manager()->setThemeNumber(2);
    QCOMPARE(background->Picture(), header("ExplorerBar.Background.Picture"));
}

// A group out of view repaints nothing until it comes back into view, by a scroll or by the bar
// growing; then what changes in it is painted. Updates the application turned off stay off.
void tst_ExplorerBar::groupsComingIntoViewRepaint()
{
    Column c(200, {150, 150, 150, 150, 150});
    useGradientArt(c.themes);
    c.themes.themes().manager()->setThemeNumber(2);
    ExplorerGroup *far = c.groups[3], *kept = c.groups[4];
    kept->setUpdatesEnabled(false);
    QCoreApplication::processEvents();
    // Scrolled into view, then highlighted.
    c.bar->Scroll(far->y(), far->height());
    QCoreApplication::processEvents();
    far->HighlightHeader(true);
    QCoreApplication::processEvents();
    QImage stepped = onScreen(c.bar);
    c.bar->repaint();
    QCOMPARE(stepped, onScreen(c.bar));
    // Back out of view and in again by the bar growing.
    c.bar->scrollBar()->setValue(0);
    QCoreApplication::processEvents();
    c.bar->resize(220, 560);
    QCoreApplication::processEvents();
    far->HighlightHeader(false);
    c.groups[2]->HighlightHeader(true);
    QCoreApplication::processEvents();
    stepped = onScreen(c.bar);
    c.bar->repaint();
    QCOMPARE(stepped, onScreen(c.bar));
    QVERIFY(!kept->updatesEnabled());
    for (ExplorerGroup *g : c.groups.mid(0, 4))
        QVERIFY(g->updatesEnabled());
}

void tst_ExplorerBar::accessibility()
{
    Column c(150, {120, 120, 200}, {1});
    QAccessibleInterface *h = QAccessible::queryAccessibleInterface(c.groups[0]->cmdFocus());
    QVERIFY(h);
    QCOMPARE(h->role(), QAccessible::Button);
    QCOMPARE(h->text(QAccessible::Name), QStringLiteral("Group 1"));
    QVERIFY(h->state().expandable);
    QVERIFY(h->state().expanded);
    QVERIFY(!h->state().collapsed);
    QAccessibleInterface *h2 = QAccessible::queryAccessibleInterface(c.groups[1]->cmdFocus());
    QVERIFY(h2->state().collapsed);
    QVERIFY(!h2->state().expanded);

    QAccessibleActionInterface *action = h->actionInterface();
    QVERIFY(action);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // Expanding and collapsing are told, each with the state the header then reads.
    QStringList spoken;
    libraryState().accessibleEventHook = [&](QAccessibleEvent *event) {
        if (event->type() == QAccessible::StateChanged && event->object() == c.groups[0]->cmdFocus()
            && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().expanded)
            spoken << (event->accessibleInterface()->state().expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
    };
    action->doAction(QAccessibleActionInterface::toggleAction());
    // The action answers at once and acts on the next turn of the event loop.
    QCOMPARE(c.groups[0]->State(), 0);
    QTRY_COMPARE(c.groups[0]->State(), 1);
    QVERIFY(h->state().collapsed);
    QCOMPARE(spoken, QStringList{QStringLiteral("collapsed")});
    spoken.clear();
    c.groups[0]->Expand();
    libraryState().accessibleEventHook = nullptr;
    QCOMPARE(spoken, QStringList{QStringLiteral("expanded")});

    QAccessibleInterface *b = QAccessible::queryAccessibleInterface(c.bar);
    QVERIFY(b);
    QCOMPARE(b->role(), QAccessible::Pane);
    QCOMPARE(b->text(QAccessible::Name), QStringLiteral("Explorer bar"));
    bool hasScrollBar = false;
    for (int i = 0; i < b->childCount(); ++i)
        hasScrollBar |= b->child(i)->role() == QAccessible::ScrollBar;
    QVERIFY(hasScrollBar);
    // Other widgets keep the toolkit's own interfaces.
    QCOMPARE(QAccessible::queryAccessibleInterface(c.outside)->role(), QAccessible::EditableText);
}

void tst_ExplorerBar::registeredByName()
{
    NavBarFixture themes;
    for (const char *name : {"ExplorerBar", "ThemedExplorerBar", "ExplorerGroup", "ThemedExplorerGroup"}) {
        QObject *o = ClassRegistry::construct(QString::fromLatin1(name), nullptr);
        QVERIFY2(o, name);
        QCOMPARE(QString::fromLatin1(o->metaObject()->className()), QStringLiteral("corvane::") + QLatin1String(name));
        delete o;
    }
}


void tst_ExplorerBar::rightToLeftMirrors_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("from the application") << "application";
    QTest::newRow("set on the bar before it starts") << "bar";
    QTest::newRow("changed at run time") << "run time";
    QTest::newRow("changed at run time, then resized") << "resized";
}

void tst_ExplorerBar::rightToLeftMirrors()
{
    QFETCH(QString, how);
    const QList<int> heights{150, 150, 150};
    // The same column left-to-right: its places, each group drawn without its caption, and the
    // group a click near the left edge of the second header toggles.
    QMap<QString, Placed> ltr;
    QList<QImage> drawnLtr;
    const QPoint near(8, 150 + 10);
    const auto drawn = [](ExplorerGroup *g) {
        g->lblTitle()->setText(QString());
        QImage image(g->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        g->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    const auto clickAt = [](ExplorerBar *bar, QPoint at) {
        QWidget *target = bar->childAt(at);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(bar, at));
    };
    const auto resized = [](Column &c) {
        c.bar->resize(260, c.bar->height());
        for (ExplorerGroup *g : c.groups)
            g->resize(240, g->height());
    };
    {
        Column c(300, heights);
        if (how == "resized")
            resized(c);
        ltr = placesUnder(c.bar);
        for (ExplorerGroup *g : c.groups)
            drawnLtr.append(drawn(g));
        clickAt(c.bar, near);
        QCOMPARE(c.groups[1]->State(), 1);
    }
    const bool app = how == "application";
    if (app)
        QApplication::setLayoutDirection(Qt::RightToLeft);
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    auto *custom = new ThemedExplorerBar;
    if (how == "bar")
        custom->setLayoutDirection(Qt::RightToLeft);
    Column c(300, heights, {}, true, custom);
    if (how == "run time" || how == "resized") {
        QVERIFY(!c.bar->isRightToLeft());
        c.bar->setLayoutDirection(Qt::RightToLeft);
    }
    if (how == "resized")
        resized(c);
    QVERIFY(c.bar->isRightToLeft());
    QVERIFY(c.needed());
    const QMap<QString, Placed> rtl = placesUnder(c.bar);
    QCOMPARE(rtl.keys(), ltr.keys());
    for (auto it = ltr.cbegin(); it != ltr.cend(); ++it) {
        const QRect l = it->rect;
        const QRect mirrored(it->parentWidth - l.x() - l.width(), l.y(), l.width(), l.height());
        QVERIFY2(rtl.value(it.key()).rect == mirrored, qPrintable(it.key()));
    }
    // The parts the group draws itself (the header art, its round button now on the left, the
    // lines, the background) are the mirror image.
    for (int i = 0; i < c.groups.size(); ++i)
        QVERIFY2(drawn(c.groups[i]) == drawnLtr[i].mirrored(true, false), qPrintable(QString::number(i)));
    clickAt(c.bar, QPoint(c.bar->width() - 1 - near.x(), near.y()));
    QCOMPARE(c.groups[1]->State(), 1);
    QCOMPARE(c.groups[0]->State(), 0);
}

QTEST_MAIN(tst_ExplorerBar)
#include "tst_explorerbar.moc"
