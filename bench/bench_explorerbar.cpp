// Explorer bar costs with 200 groups, each printed beside its floor measured in the same run,
// everything through the event loop (the change, then the event loop until the form and the bar
// have been painted):
//  - Reposition: one page of scrolling, which moves every group, against one forced repaint of
//    the same form;
//  - a theme switch of the form, against the same repaint.
//
//   bench_explorerbar [groups=N]

#include "BenchSupport.h"
#include "BenchThemes.h"
#include "controls/basics/ThemedForm.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "platform/HostWindow.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>

using namespace corvane;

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

    int groups = 200;
    for (const QString &a : app.arguments().mid(1))
        if (a.startsWith(QLatin1String("groups=")))
            groups = a.mid(7).toInt();

    auto *form = new ThemedForm;
    form->resize(400, 700);
    auto *bar = new ThemedExplorerBar(form);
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

    bench::PaintWatch watch({form, bar});
    QScrollBar *sb = bar->scrollBar();
    int theme = manager->ThemeNumber();
    bool down = false;
    const std::vector<double> t = bench::mediansPainted(
        15, watch,
        {{"scroll", [&] { sb->setValue((down = !down) ? sb->pageStep() : 0); }},
         {"switch", [&] { manager->setThemeNumber(theme = theme % 6 + 1); }},
         {"repaint", [&] { form->update(); }}});
    printf("explorer bar with %d groups (column %d px):\n", groups, bar->columnHeight());
    printf("  scroll one page (Reposition moves every group): %.2f ms; repaint floor %.2f ms; ratio %.2f\n",
           t[0] * 1e3, t[2] * 1e3, t[0] / t[2]);
    printf("  theme switch: %.2f ms; repaint floor %.2f ms; ratio %.2f\n", t[1] * 1e3, t[2] * 1e3, t[1] / t[2]);
    fflush(stdout);
    delete (form->parentWidget() ? form->parentWidget() : static_cast<QWidget *>(form));
    QApplication::processEvents();
    return 0;
}
