// Explorer bar costs, each printed beside its baseline measured in the same run, everything through
// the event loop (the change, then the event loop until the watched widgets have been painted),
// with the shipped themes file's art:
//  - a theme switch of the form with N groups (200 by default), against one forced repaint of the
//    same form and bar; and the switch with 4N groups against the switch with N (off-screen groups
//    should cost next to nothing); both again with the application's palette left alone (Qt
//    resolves the palette of every widget when it changes);
//  - one wheel notch over the groups (scrolling moves every group), against the same notch over a
//    QScrollArea holding the same number of QGroupBoxes of the same size, each with the same QLabel,
//    whose scroll bar steps as far (both move 3 lines of 12 pixels); a page of scrolling each;
//    the events that each delivers are counted too, in runs of their own;
//  - heap per group (the group with its content label, initialised, shown and painted) against a
//    QGroupBox with its title and the same QLabel, shown and painted.
//
//   bench_explorerbar [groups=N] [runs=N]

#include "BenchSupport.h"
#include "controls/basics/ThemedForm.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "platform/HostWindow.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QDir>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "BenchThemes.h"

#include <malloc.h>

#include <cstdio>
#include <functional>
#include <utility>

using namespace corvane;

namespace {

// Bytes in use on the heap (small blocks and mapped ones).
long long heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return (long long)(m.uordblks + m.hblkhd);
}

// Counts the events the application delivers from start() until stop().
class EventCount : public QObject
{
public:
    EventCount() { qApp->installEventFilter(this); }
    ~EventCount() override { qApp->removeEventFilter(this); }
    void start()
    {
        m_n = 0;
        m_on = true;
    }
    void stop()
    {
        if (std::exchange(m_on, false))
            last = m_n;
    }
    long long last = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        m_n += m_on;
        return false;
    }

private:
    long long m_n = 0;
    bool m_on = false;
};

// A shown form holding an initialised explorer bar of the given groups, a third of them collapsed.
struct ExplorerForm {
    ThemedForm *form = new ThemedForm;
    ThemedExplorerBar *bar = nullptr;

    explicit ExplorerForm(int groups)
    {
        form->resize(400, 700);
        bar = new ThemedExplorerBar(form);
        bar->resize(220, 680);
        for (int i = 0; i < groups; ++i) {
            auto *g = new ThemedExplorerGroup(bar);
            g->resize(200, 100);
            g->setState(i % 3 == 1 ? 1 : 0);
            g->lblTitle()->setText(QStringLiteral("Group %1").arg(i + 1));
            (new QLabel(QStringLiteral("Contents"), g->cntUserControls()))->setGeometry(10, 6, 150, 20);
        }
        form->Show();
        QApplication::processEvents();
    }
    ~ExplorerForm()
    {
        delete (form->parentWidget() ? form->parentWidget() : static_cast<QWidget *>(form));
        QApplication::processEvents();
    }
};

// The same column in plain Qt: QGroupBoxes of the groups' size in a scroll area of the bar's size.
struct PlainForm {
    QWidget *form = new QWidget;
    QScrollArea *area = nullptr;

    explicit PlainForm(int groups)
    {
        form->resize(400, 700);
        area = new QScrollArea(form);
        area->setGeometry(0, 0, 220, 680);
        area->setFrameShape(QFrame::NoFrame);
        auto *column = new QWidget;
        for (int i = 0; i < groups; ++i) {
            auto *box = new QGroupBox(QStringLiteral("Group %1").arg(i + 1), column);
            box->setGeometry(4, i * 100, 200, 100);
            (new QLabel(QStringLiteral("Contents"), box))->setGeometry(10, 26, 150, 20);
        }
        column->resize(204, groups * 100);
        area->setWidget(column);
        form->show();
        QApplication::processEvents();
    }
    ~PlainForm()
    {
        delete form;
        QApplication::processEvents();
    }
};

template <class Form>
double heapPerItem(int items)
{
    delete new Form(8); // what the first of its kind loads once (style, fonts, pictures)
    const long long before = heapBytes();
    auto *f = new Form(items);
    const long long after = heapBytes();
    delete f;
    return double(after - before) / items;
}

// For callgrind: `valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*profiled*'
// bench_explorerbar profile=switch` counts only the changes named and their painting.
[[gnu::noinline]] void profiled(int runs, bench::PaintWatch &watch, const std::function<void()> &change)
{
    for (int i = 0; i < runs; ++i) {
        change();
        bench::untilPainted(watch, "profiled");
    }
}

// Flips between the top of a column and one page down.
struct PageFlip {
    QScrollBar *bar;
    bool down = false;
    void operator()() { bar->setValue((down = !down) ? bar->pageStep() : 0); }
};

struct SwitchFigures {
    double switchTheme = 0, repaint = 0, scrollAfter = 0;
};

// The switch, then one page of scrolling (which brings in groups that have not been shown in the
// new theme), then a repaint, in turn.
SwitchFigures switchTimings(int groups, int runs, const QString &profile = {})
{
    ExplorerForm f(groups);
    ThemesManager *manager = ThemesManager::ensure();
    // The window is painted in one go, and the bar is the part each change paints (a scroll step
    // paints only the bar, whose opaque background covers the form under it). The repaint asks
    // for the form and the bar: an update of the form alone leaves out the opaque bar.
    bench::PaintWatch watch({f.bar});
    const auto repaint = [&] {
        f.form->update();
        f.bar->update();
    };
    int theme = manager->ThemeNumber();
    const auto next = [&] { manager->setThemeNumber(theme = theme % 6 + 1); };
    PageFlip flip{f.bar->scrollBar()};
    if (profile == QLatin1String("switch"))
        profiled(runs, watch, next);
    if (profile == QLatin1String("repaint"))
        profiled(runs, watch, repaint);
    if (!profile.isEmpty())
        return {};
    const std::vector<double> t = bench::mediansPainted(
        runs, watch, {{"switch", next}, {"scroll after the switch", flip}, {"repaint", repaint}});
    return {t[0], t[2], t[1]};
}

struct ScrollFigures {
    double explorer = 0, plain = 0, explorerPage = 0, plainPage = 0;
    long long explorerEvents = 0, plainEvents = 0;
};

// One wheel notch at a point of a control, given to its window as the window system gives it: Qt
// sends it to the widget under the pointer, which leaves it to its parents up to the control that
// scrolls. 20 notches down, then 20 up, and so on.
struct WheelWalk {
    QWidget *control;
    QPoint at;
    int step = 0;
    void operator()()
    {
        const int angle = (step++ / 20) % 2 ? 120 : -120;
        QWidget *top = control->window();
        QWheelEvent e(control->mapTo(top, QPointF(at)), control->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As Qt Test delivers input: marked spontaneous, handed to notify (sendEvent would unmark it).
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(top->windowHandle(), &e);
    }
};

// Wheel notches and pages of the explorer bar and of the scroll area, in turn, both windows open.
ScrollFigures scrollTimings(int groups, int runs, const QString &profile = {})
{
    ExplorerForm e(groups);
    PlainForm p(groups);
    // A notch of the bar moves 3 lines of 12 pixels: the scroll area's lines are made as long.
    p.area->verticalScrollBar()->setSingleStep(12);
    bench::PaintWatch explorerWatch({e.bar});
    bench::PaintWatch plainWatch({p.area->widget()});
    const QPoint over(60, 300);
    WheelWalk explorerWheel{e.bar, over}, plainWheel{p.area, over};
    PageFlip explorerFlip{e.bar->scrollBar()}, plainFlip{p.area->verticalScrollBar()};
    if (profile == QLatin1String("scroll"))
        profiled(runs, explorerWatch, explorerWheel);
    if (profile == QLatin1String("plainscroll"))
        profiled(runs, plainWatch, plainWheel);
    if (profile == QLatin1String("page"))
        profiled(runs, explorerWatch, explorerFlip);
    if (profile == QLatin1String("plainpage"))
        profiled(runs, plainWatch, plainFlip);
    if (!profile.isEmpty())
        return {};
    ScrollFigures r;
    // The events of one notch, counted apart from the timed runs (the count would weigh on them).
    {
        EventCount counter;
        const auto count = [&](WheelWalk &walk, bench::PaintWatch &watch) {
            QApplication::processEvents();
            watch.reset();
            counter.start();
            walk();
            bench::untilPainted(watch, "counted notch");
            counter.stop();
            return counter.last;
        };
        r.explorerEvents = count(explorerWheel, explorerWatch);
        r.plainEvents = count(plainWheel, plainWatch);
    }
    for (int round = 0; round < 3; ++round) { // in turn, so that the machine's load weighs alike
        r.explorer += bench::medianPainted(runs * 4, explorerWatch, "wheel", explorerWheel) / 3;
        r.plain += bench::medianPainted(runs * 4, plainWatch, "wheel", plainWheel) / 3;
        r.explorerPage += bench::medianPainted(runs, explorerWatch, "page", explorerFlip) / 3;
        r.plainPage += bench::medianPainted(runs, plainWatch, "page", plainFlip) / 3;
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false\nqt.qpa.*=false"));
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    bench::useShippedThemes(dir.filePath(QStringLiteral("Themes.xml"))); // the art the controls really draw
    HostWindow::instance()->show();
    ThemesManager::ensure();

    int groups = 200;
    int runs = 15;
    // profile=switch|repaint (the bar with N groups), scroll|page (a wheel notch, a page), plainscroll|plainpage
    // (the scroll area's), heap
    QString profile;
    for (const QString &a : app.arguments().mid(1)) {
        if (a.startsWith(QLatin1String("groups=")))
            groups = qMax(10, a.mid(7).toInt());
        else if (a.startsWith(QLatin1String("runs=")))
            runs = qMax(1, a.mid(5).toInt());
        else if (a.startsWith(QLatin1String("profile=")))
            profile = a.mid(8);
    }
    if (profile == QLatin1String("heap")) {
        heapPerItem<ExplorerForm>(groups);
        return 0;
    }
    if (profile.contains(QLatin1String("scroll")) || profile.contains(QLatin1String("page"))) {
        scrollTimings(groups, runs, profile);
        return 0;
    }
    if (!profile.isEmpty()) {
        switchTimings(groups, runs, profile);
        return 0;
    }

    const double groupHeap = heapPerItem<ExplorerForm>(groups);
    const double boxHeap = heapPerItem<PlainForm>(groups);
    const SwitchFigures small = switchTimings(groups, runs);
    const SwitchFigures large = switchTimings(groups * 4, runs);
    // The same with the application's palette left alone: what the bar's own part of a switch
    // costs, without Qt resolving the palette of every widget of every group.
    ThemesManager::ensure()->setApplicationPalette(false);
    const SwitchFigures smallOwn = switchTimings(groups, runs);
    const SwitchFigures largeOwn = switchTimings(groups * 4, runs);
    ThemesManager::ensure()->setApplicationPalette(true);
    const ScrollFigures scroll = scrollTimings(groups, runs);

    printf("explorer bar with %d groups:\n", groups);
    printf("  theme switch: %.2f ms; repaint of the form %.2f ms; ratio %.2f\n", small.switchTheme * 1e3,
           small.repaint * 1e3, small.switchTheme / small.repaint);
    printf("  theme switch with %d groups: %.2f ms (repaint %.2f ms); against the switch with %d: ratio %.2f\n",
           groups * 4, large.switchTheme * 1e3, large.repaint * 1e3, groups, large.switchTheme / small.switchTheme);
    printf("  application palette left alone: switch %.2f ms, ratio to the repaint %.2f; with %d groups %.2f ms, "
           "ratio to the switch with %d %.2f\n",
           smallOwn.switchTheme * 1e3, smallOwn.switchTheme / smallOwn.repaint, groups * 4, largeOwn.switchTheme * 1e3,
           groups, largeOwn.switchTheme / smallOwn.switchTheme);
    printf("  wheel notch: %.3f ms, %lld events; QScrollArea of QGroupBoxes %.3f ms, %lld events; ratio %.2f\n",
           scroll.explorer * 1e3, scroll.explorerEvents, scroll.plain * 1e3, scroll.plainEvents,
           scroll.explorer / scroll.plain);
    printf("  scroll one page: %.2f ms; QScrollArea of QGroupBoxes %.2f ms; ratio %.2f\n", scroll.explorerPage * 1e3,
           scroll.plainPage * 1e3, scroll.explorerPage / scroll.plainPage);
    printf("  the first page scrolled after a switch: %.2f ms; ratio to the scroll area's page %.2f\n",
           small.scrollAfter * 1e3, small.scrollAfter / scroll.plainPage);
    printf("  heap per group: %.1f KiB; QGroupBox with its QLabel %.1f KiB; ratio %.2f\n", groupHeap / 1024,
           boxHeap / 1024, groupHeap / boxHeap);
    fflush(stdout);
    return 0;
}
