// A theme switch of a realistic form, through the event loop until painted, with the shipped themes
// file's art: a navigation bar of 20 panes of 100 ordinary widgets each, or as many as asked (labels,
// line edits, check boxes, a table), an explorer bar and a toolbox, shown. Against one repaint of the same form:
//  - the switch with ThemesManager::ApplicationPalette on (the theme's palette goes to every
//    ordinary widget of the application) and off (our own part: the controls take the theme);
//  - Qt's own QApplication::setPalette of the theme's palette, as Qt hands it down to the same
//    widgets (from each window, once the event loop has the notice Qt posts it), and the same with
//    each window told at once, as the library does: the least that giving the application the
//    theme's palette costs;
//  - plain Qt giving the same ordinary widgets the same colours with setPalette, each in turn.
// Each round has its own repaint; a widget given a palette of its own no longer follows the
// application's, so the rounds that change the application's palette come first.
//
//   bench_form [runs=15] [perPane=100] [profile=on|off|qt|qtnow|repaint]   (perPane=300: about 6,000 widgets)
//
// For callgrind: valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*profiled*'
// bench_form profile=off

#include "BenchSupport.h"
#include "BenchThemes.h"
#include "controls/basics/ThemedForm.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/toolbox/ToolBox.h"
#include "platform/HostWindow.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace corvane;

namespace {

// n ordinary widgets in rows: labels, line edits and check boxes in turn, and a table.
void fillPane(QWidget *pane, int n, QList<QWidget *> &ordinary)
{
    for (int i = 0; i < n - 1; ++i) {
        QWidget *w = nullptr;
        switch (i % 3) {
        case 0: w = new QLabel(QStringLiteral("Field %1").arg(i / 3 + 1), pane); break;
        case 1: w = new QLineEdit(QStringLiteral("value %1").arg(i), pane); break;
        default: w = new QCheckBox(QStringLiteral("Option %1").arg(i / 3 + 1), pane); break;
        }
        w->setGeometry(8 + (i % 3) * 110, 8 + (i / 3) * 24, 104, 22);
        ordinary.append(w);
    }
    auto *table = new QTableWidget(12, 4, pane);
    table->setGeometry(8, 8 + (n / 3) * 24, 330, 200);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 4; ++c)
            table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    ordinary.append(table);
}

struct Form {
    ThemedForm *form = new ThemedForm;
    ThemedCorvaneNavBar *nav = nullptr;
    ThemedExplorerBar *explorer = nullptr;
    ToolBox *toolbox = nullptr;
    QList<QWidget *> ordinary;

    explicit Form(int perPane)
    {
        form->resize(1200, 900);
        nav = new ThemedCorvaneNavBar(form);
        nav->setGeometry(0, 0, 380, 880);
        nav->panes()->setPageCount(20);
        for (int p = 1; p <= 20; ++p)
            fillPane(nav->panes()->pane(p), perPane, ordinary);
        explorer = new ThemedExplorerBar(form);
        explorer->setGeometry(390, 0, 240, 880);
        for (int i = 0; i < 12; ++i) {
            auto *g = new ThemedExplorerGroup(explorer);
            g->resize(220, 110);
            g->lblTitle()->setText(QStringLiteral("Group %1").arg(i + 1));
            for (int k = 0; k < 3; ++k) {
                auto *l = new QLabel(QStringLiteral("Task %1").arg(k + 1), g->cntUserControls());
                l->setGeometry(10, 6 + k * 22, 150, 20);
                ordinary.append(l);
            }
        }
        toolbox = new ThemedToolBox;
        toolbox->setParent(form);
        toolbox->setGeometry(640, 0, 260, 880);
        for (int i = 0; i < 6; ++i) {
            auto *page = new QWidget;
            page->setWindowTitle(QStringLiteral("Page %1").arg(i + 1));
            for (int k = 0; k < 4; ++k) {
                auto *c = new QCheckBox(QStringLiteral("Item %1").arg(k + 1), page);
                c->setGeometry(8, 8 + k * 24, 200, 22);
                ordinary.append(c);
            }
            toolbox->addPage(page);
        }
        form->Show();
        QApplication::processEvents();
    }
    ~Form() { delete (form->parentWidget() ? form->parentWidget() : static_cast<QWidget *>(form)); }
};

[[gnu::noinline]] void profiled(int runs, bench::PaintWatch &watch, const std::function<void()> &change)
{
    for (int i = 0; i < runs; ++i) {
        change();
        bench::untilPainted(watch, "profiled");
    }
}

void ratio(const char *what, double a, double b) { std::printf("  %-58s %8.2f x\n", what, a / b); }

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false\nqt.qpa.*=false"));
    int runs = 15;
    int perPane = 100;
    QString profile;
    for (const QString &a : app.arguments().mid(1)) {
        if (a.startsWith(QLatin1String("runs=")))
            runs = qMax(1, a.mid(5).toInt());
        else if (a.startsWith(QLatin1String("perPane=")))
            perPane = qMax(2, a.mid(8).toInt());
        else if (a.startsWith(QLatin1String("profile=")))
            profile = a.mid(8);
    }
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    bench::useShippedThemes(dir.filePath(QStringLiteral("Themes.xml")));
    HostWindow::instance()->resize(1280, 960);
    HostWindow::instance()->show();
    ThemesManager *manager = ThemesManager::ensure();
    manager->setThemeNumber(1);

    Form f(perPane);
    // Painted means: the form, the first and the last widget of the pane shown, the explorer bar,
    // the toolbox.
    QList<QWidget *> shown;
    for (int i = 0; i < 20 * perPane; ++i)
        if (f.ordinary[i]->isVisible() && f.ordinary[i]->visibleRegion().boundingRect().height() > 0)
            shown.append(f.ordinary[i]);
    if (shown.isEmpty()) {
        std::fprintf(stderr, "no pane shows its widgets\n");
        return 1;
    }
    bench::PaintWatch watch({f.form, shown.first(), shown.last(), f.explorer, f.toolbox});
    f.form->update();
    bench::untilPainted(watch, "first showing");

    // The theme's palettes, as the manager gives them to the application.
    QPalette palettes[2];
    for (int t = 1; t <= 2; ++t) {
        manager->setThemeNumber(t);
        bench::untilPainted(watch, "palette");
        palettes[t - 1] = QApplication::palette();
    }
    int theme = 2;
    const auto next = [&] { manager->setThemeNumber(theme = 3 - theme); };
    int qtPalette = 0;
    const auto qtSetPalette = [&] { QApplication::setPalette(palettes[qtPalette ^= 1]); };
    const auto qtSetPaletteNow = [&] {
        QApplication::setPalette(palettes[qtPalette ^= 1]);
        QEvent event(QEvent::ApplicationPaletteChange);
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows)
            QCoreApplication::sendEvent(w, &event);
    };
    // The explorer bar paints itself opaque, so an update of the form leaves it out: the repaint of the
    // same form updates both, as a switch repaints both.
    const auto repaint = [&] {
        f.form->update();
        f.explorer->update();
    };
    if (!profile.isEmpty()) {
        const bool follow = profile == QLatin1String("on");
        if (manager->ApplicationPalette() != follow) {
            manager->setApplicationPalette(follow);
            bench::untilPainted(watch, "palette");
        }
        profiled(runs, watch,
                 profile == QLatin1String("qt")            ? std::function<void()>(qtSetPalette)
                     : profile == QLatin1String("qtnow")   ? std::function<void()>(qtSetPaletteNow)
                     : profile == QLatin1String("repaint") ? std::function<void()>(repaint)
                                                           : std::function<void()>(next));
        return 0;
    }

    const std::vector<double> on = bench::mediansPainted(runs, watch, {{"repaint", repaint}, {"switch", next}});
    manager->setApplicationPalette(false);
    bench::untilPainted(watch, "palette given back");
    const std::vector<double> off = bench::mediansPainted(
        runs, watch,
        {{"repaint", repaint},
         {"switch, ApplicationPalette off", next},
         {"QApplication::setPalette", qtSetPalette},
         {"QApplication::setPalette, windows told at once", qtSetPaletteNow}});
    int plain = 0;
    const std::vector<double> own = bench::mediansPainted(
        runs, watch,
        {{"repaint", repaint},
         {"setPalette", [&] {
              const QPalette &p = palettes[plain ^= 1];
              for (QWidget *w : std::as_const(f.ordinary))
                  w->setPalette(p);
          }}});

    std::printf("realistic form: %lld widgets, %lld ordinary ones given a palette, through the event loop\n",
                (long long)QApplication::allWidgets().size(), (long long)f.ordinary.size());
    std::printf("  one repaint of the form %.2f ms (%.2f, %.2f ms in the second and third rounds)\n", on[0] * 1e3,
                off[0] * 1e3, own[0] * 1e3);
    std::printf("  switch, ApplicationPalette on %.2f ms; off %.2f ms\n", on[1] * 1e3, off[1] * 1e3);
    std::printf("  Qt's QApplication::setPalette %.2f ms (windows told at once %.2f ms); plain setPalette of each %.2f ms\n",
                off[2] * 1e3, off[3] * 1e3, own[1] * 1e3);
    ratio("switch, ApplicationPalette on / repaint", on[1], on[0]);
    ratio("switch, ApplicationPalette off / repaint", off[1], off[0]);
    ratio("Qt's QApplication::setPalette / repaint", off[2], off[0]);
    ratio("Qt's QApplication::setPalette, windows told at once / repaint", off[3], off[0]);
    ratio("plain Qt setPalette of the ordinary widgets / repaint", own[1], own[0]);
    // Measured in two rounds: each against its own round's repaint.
    ratio("switch, ApplicationPalette on / Qt's QApplication::setPalette", on[1] / on[0], off[2] / off[0]);
    ratio("switch, ApplicationPalette on / the same, windows told at once", on[1] / on[0], off[3] / off[0]);
    std::fflush(stdout);
    return 0;
}
