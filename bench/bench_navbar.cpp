// Navigation bar costs, each printed beside a baseline measured in the same run:
//  - a theme switch of a form holding a bar with 50 and with 3,000 panes, against one forced
//    repaint of that same form (the switch's own repaint is part of the switch);
//  - adding n panes to a shown bar, n = 250 ... 3,000: time per pane, which stays flat while the
//    work per pane is constant, against building the same widget tree from plain shown widgets;
//  - heap per pane, against the same tree of plain shown widgets.
//
//   bench_navbar [theme] [add] [memory]      (all three by default)
//   bench_navbar add=N                       adds N panes once, for callgrind:
//     valgrind --tool=callgrind --toggle-collect='*addPanes*' bench/bench_navbar add=1000
//   bench_navbar switch=N                    60 theme switches of a form with N panes (profilers)

#include "BenchSupport.h"
#include "BenchThemes.h"
#include "controls/basics/ThemedForm.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/PaneButtons_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureCache_p.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTemporaryDir>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvane;

namespace {

// Bytes in use on the heap (small blocks and mapped ones).
long long heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return (long long)(m.uordblks + m.hblkhd);
}

template <class F>
double bestOf(int rounds, F f)
{
    double best = 1e100;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        best = qMin(best, double(t.nsecsElapsed()));
    }
    return best;
}

// A shown form of the bench's size holding an initialised bar with the given panes.
struct BarForm {
    ThemedForm *form = nullptr;
    CorvaneNavBar *bar = nullptr;

    explicit BarForm(int panes)
    {
        form = new ThemedForm;
        form->resize(400, 700);
        bar = new ThemedCorvaneNavBar(form);
        bar->resize(220, 680);
        bar->panes()->setPageCount(panes);
        form->Show();
        QApplication::processEvents();
    }
    ~BarForm() { close(); }
    void close()
    {
        if (!form)
            return;
        QApplication::processEvents(); // what the widgets posted goes before they do
        QWidget *window = form->parentWidget() ? form->parentWidget() : form;
        delete window;
        form = nullptr;
        bar = nullptr;
        QApplication::processEvents();
    }
};

// What a pane is made of, from plain widgets, all shown: the page, the large button with its
// caption, picture and hit area, the small button with its picture and hit area.
void addPlainPanes(QWidget *pages, QWidget *panel, QWidget *strip, int n)
{
    for (int i = 0; i < n; ++i) {
        (new QWidget(pages))->show();
        auto *large = new QWidget(panel);
        large->setGeometry(0, 32 * i, 218, 32);
        for (int c = 0; c < 3; ++c)
            (new QWidget(large))->show();
        large->show();
        auto *small = new QWidget(strip);
        small->setGeometry(0, 0, 28, 32);
        for (int c = 0; c < 2; ++c)
            (new QWidget(small))->show();
        small->show();
    }
}

// A shown form with the three plain parents the plain panes go into.
struct PlainForm {
    ThemedForm *form = new ThemedForm;
    QWidget *pages, *panel, *strip;
    PlainForm()
    {
        form->resize(400, 700);
        pages = new QWidget(form);
        pages->setGeometry(1, 29, 218, 300);
        panel = new QWidget(form);
        panel->setGeometry(1, 336, 218, 160);
        strip = new QWidget(form);
        strip->setGeometry(1, 647, 218, 32);
        form->Show();
        QApplication::processEvents();
    }
    ~PlainForm()
    {
        QApplication::processEvents();
        QWidget *window = form->parentWidget() ? form->parentWidget() : form;
        delete window;
        QApplication::processEvents();
    }
};

Q_NEVER_INLINE void addPanes(CorvaneNavBar *bar, int n) { bar->panes()->setPageCount(bar->paneCount() + n); }

void themeSwitch(ThemesManager *manager, int panes)
{
    BarForm f(panes);
    bench::PaintWatch watch({f.form, f.bar});
    int theme = manager->ThemeNumber();
    // Both through the event loop, timed in turn: the switch until the form and the bar have been
    // painted, against one update of the same form until it has been painted.
    const std::vector<double> t =
        bench::mediansPainted(9, watch,
                              {{"switch", [&] { manager->setThemeNumber(theme = theme % 6 + 1); }},
                               {"repaint", [&] { f.form->update(); }}});
    const double walkNs = bestOf(9, [&] { manager->setThemeNumber(theme = theme % 6 + 1); });
    bench::untilPainted(watch, "last walk");
    printf("theme switch, form with a %d-pane bar: %.2f ms (of which the theme walk %.2f ms); repaint floor %.2f ms; "
           "ratio %.2f\n",
           panes, t[0] * 1e3, walkNs / 1e6, t[1] * 1e3, t[0] / t[1]);
}

void adding()
{
    printf("adding n panes to a shown bar (us per pane; plain widgets of the same tree per pane; ratio):\n");
    std::vector<double> perPane;
    {
        BarForm warmUp(0);
        addPanes(warmUp.bar, 250);
    }
    for (int n : {250, 500, 1000, 2000, 3000}) {
        const int rounds = 3;
        double barNs = 1e100, plainNs = 1e100;
        for (int r = 0; r < rounds; ++r) {
            BarForm f(0);
            QElapsedTimer t;
            t.start();
            addPanes(f.bar, n);
            barNs = qMin(barNs, double(t.nsecsElapsed()));
        }
        for (int r = 0; r < rounds; ++r) {
            PlainForm p;
            QElapsedTimer t;
            t.start();
            addPlainPanes(p.pages, p.panel, p.strip, n);
            plainNs = qMin(plainNs, double(t.nsecsElapsed()));
        }
        perPane.push_back(barNs / n);
        printf("  n = %4d: %7.2f us per pane; plain %5.2f us per pane; ratio %.1f\n", n, barNs / n / 1e3,
               plainNs / n / 1e3, barNs / plainNs);
    }
    printf("  time per pane at 3000 against 250: %.2f\n", perPane.back() / perPane.front());
}

void memory()
{
    const int n = 1000;
    long long barBytes, plainBytes;
    {
        BarForm f(0);
        malloc_trim(0);
        const long long before = heapBytes();
        addPanes(f.bar, n);
        QApplication::processEvents();
        barBytes = heapBytes() - before;
    }
    {
        PlainForm p;
        malloc_trim(0);
        const long long before = heapBytes();
        addPlainPanes(p.pages, p.panel, p.strip, n);
        QApplication::processEvents();
        plainBytes = heapBytes() - before;
    }
    printf("heap per pane (%d panes): %.1f KiB; the same 8 plain shown widgets %.1f KiB; ratio %.2f\n", n,
           barBytes / 1024.0 / n, plainBytes / 1024.0 / n, double(barBytes) / double(plainBytes));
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
    ThemesManager *manager = ThemesManager::ensure();

    QStringList what = app.arguments().mid(1);
    if (what.isEmpty())
        what = {QStringLiteral("theme"), QStringLiteral("add"), QStringLiteral("memory")};
    for (const QString &w : what) {
        if (w.startsWith(QLatin1String("add="))) {
            // For profilers: the adding alone, without tearing the form down.
            BarForm f(0);
            QElapsedTimer t;
            t.start();
            const int n = w.mid(4).toInt();
            addPanes(f.bar, n);
            printf("adding %d panes: %.2f us per pane\n", n, double(t.nsecsElapsed()) / n / 1e3);
            fflush(stdout);
            _exit(0);
        } else if (w.startsWith(QLatin1String("switch="))) {
            // For profilers: many theme switches of one form.
            BarForm f(w.mid(7).toInt());
            for (int i = 0; i < 60; ++i) {
                manager->setThemeNumber(i % 6 + 1);
                f.form->repaint();
            }
            fflush(stdout);
            _exit(0);
        } else if (w == QLatin1String("theme")) {
            themeSwitch(manager, 50);
            themeSwitch(manager, 3000);
        } else if (w == QLatin1String("add")) {
            adding();
        } else if (w == QLatin1String("memory")) {
            memory();
        }
    }
    printf("cached pictures: %d\n", PictureCache::size());
    return 0;
}
