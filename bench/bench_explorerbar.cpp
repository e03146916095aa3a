// Explorer bar costs, each printed beside its baseline measured in the same run, everything through
// the event loop (the change, then the event loop until the watched widgets have been painted),
// with the shipped themes file's art:
//  - a theme switch of the form with N groups (200 by default), against one forced repaint of the
//    same form; and the switch with 4N groups against the switch with N (off-screen groups should
//    cost next to nothing);
//  - one page of scrolling (which moves every group), against one page of a QScrollArea holding
//    the same number of QGroupBoxes of the same size, each with the same QLabel; the events that
//    each delivers are counted too;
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
    bench::PaintWatch watch({f.form, f.bar});
    int theme = manager->ThemeNumber();
    const auto next = [&] { manager->setThemeNumber(theme = theme % 6 + 1); };
    PageFlip flip{f.bar->scrollBar()};
    if (profile == QLatin1String("switch"))
        profiled(runs, watch, next);
    if (profile == QLatin1String("repaint"))
        profiled(runs, watch, [&] { f.form->update(); });
    if (!profile.isEmpty())
        return {};
    const std::vector<double> t = bench::mediansPainted(
        runs, watch, {{"switch", next}, {"scroll after the switch", flip}, {"repaint", [&] { f.form->update(); }}});
    return {t[0], t[2], t[1]};
}

struct ScrollFigures {
    double explorer = 0, plain = 0;
    long long explorerEvents = 0, plainEvents = 0;
};

// One page of the explorer bar and one page of the scroll area, in turn, both windows open.
ScrollFigures scrollTimings(int groups, int runs, const QString &profile = {})
{
    ExplorerForm e(groups);
    PlainForm p(groups);
    bench::PaintWatch explorerWatch({e.bar});
    bench::PaintWatch plainWatch({p.area->widget()});
    PageFlip explorerFlip{e.bar->scrollBar()}, plainFlip{p.area->verticalScrollBar()};
    if (profile == QLatin1String("scroll"))
        profiled(runs, explorerWatch, explorerFlip);
    if (profile == QLatin1String("plainscroll"))
        profiled(runs, plainWatch, plainFlip);
    if (!profile.isEmpty())
        return {};
    ScrollFigures r;
    EventCount counter;
    const auto counted = [&](PageFlip &flip, long long *events, bench::PaintWatch &watch) {
        return bench::medianPainted(runs, watch, "scroll", [&] {
            counter.start();
            flip();
        }, [&] { *events = (counter.stop(), counter.last); });
    };
    for (int round = 0; round < 3; ++round) { // in turn, so that the machine's load weighs alike
        const double a = counted(explorerFlip, &r.explorerEvents, explorerWatch);
        const double b = counted(plainFlip, &r.plainEvents, plainWatch);
        r.explorer += a / 3;
        r.plain += b / 3;
    }
    counter.stop();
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
    // profile=switch|repaint (the bar with N groups), scroll, plainscroll (the scroll area), heap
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
    if (profile.contains(QLatin1String("scroll"))) {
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
    const ScrollFigures scroll = scrollTimings(groups, runs);

    printf("explorer bar with %d groups:\n", groups);
    printf("  theme switch: %.2f ms; repaint of the form %.2f ms; ratio %.2f\n", small.switchTheme * 1e3,
           small.repaint * 1e3, small.switchTheme / small.repaint);
    printf("  theme switch with %d groups: %.2f ms (repaint %.2f ms); against the switch with %d: ratio %.2f\n",
           groups * 4, large.switchTheme * 1e3, large.repaint * 1e3, groups, large.switchTheme / small.switchTheme);
    printf("  scroll one page: %.2f ms, %lld events; QScrollArea of QGroupBoxes %.2f ms, %lld events; ratio %.2f\n",
           scroll.explorer * 1e3, scroll.explorerEvents, scroll.plain * 1e3, scroll.plainEvents,
           scroll.explorer / scroll.plain);
    printf("  the first page scrolled after a switch: %.2f ms; ratio to the scroll area's page %.2f\n",
           small.scrollAfter * 1e3, small.scrollAfter / scroll.plain);
    printf("  heap per group: %.1f KiB; QGroupBox with its QLabel %.1f KiB; ratio %.2f\n", groupHeap / 1024,
           boxHeap / 1024, groupHeap / boxHeap);
    fflush(stdout);
    return 0;
}
