// Zoom bar hover, the control's hot path, with twelve icons (48 px, @2x sources), the pointer
// moved by real events (a leave for the icon it leaves, an enter and a mouse move for the one it
// reaches, sent as the window would), each figure beside the floor of one repaint of the bar's
// area through the event loop, measured in the same run:
//  - rescales: how many pictures the bar scaled in the first pass of the pointer along the row,
//    and in the passes after it (every picture, size and pixel ratio is scaled once);
//  - one step of the pointer to the next icon (the events, the state, the layout of both rows
//    twice, the balloon tip's settings), unpainted and then through the event loop until the bar
//    is painted.
//
//   bench_zoombar [passes=N]        (QT_SCALE_FACTOR=2 for high density)

#include "BenchSupport.h"
#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "controls/zoombar/ZoomNavBar_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureCache_p.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>

using namespace corvane;

namespace {
const char *const kIcons[] = {"Mail", "Calendar", "Contacts", "Notes", "Tasks", "Files",
                              "Search", "Settings", "Music", "Photos", "Chat", "Trash"};
}

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        // A screen wide enough for the whole bar also at QT_SCALE_FACTOR=2: icons off the screen
        // are never painted, and would not count.
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        config.open(QIODevice::WriteOnly);
        config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2400, "height": 1200,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    }
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false\nqt.qpa.*=false"));
    QDir::setCurrent(dir.path());
    int passes = 30;
    for (const QString &a : app.arguments().mid(1))
        if (a.startsWith(QLatin1String("passes=")))
            passes = qMax(3, a.mid(7).toInt());

    HostWindow::instance()->show();
    ThemesManager::ensure();
    auto *form = new ThemedForm;
    form->resize(900, 300);
    auto *bar = new ThemedZoomNavBar(form);
    bar->setGeometry(10, 10, 860, bar->height());
    form->Show();
    for (const char *name : kIcons)
        bar->AddButton(QString::fromLatin1(name), QString::fromLatin1(name),
                       QStringLiteral(CORVANE_BENCH_ICONS "/%1.png").arg(QLatin1String(name)));
    QApplication::processEvents();
    const int n = bar->itemCount();
    const qreal dpr = bar->devicePixelRatioF();

    bench::PaintWatch watch({bar});
    int k = 0;
    // The pointer leaves the icon it is on and reaches the next one, at its middle.
    const auto next = [&] {
        auto *icon = bar->item(k % n + 1);
        if (QWidget *last = bar->item((k + n - 1) % n + 1)) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(last, &leave);
        }
        const QPointF local(icon->width() / 2.0, icon->height() / 2.0);
        const QPointF scene = icon->mapTo(icon->window(), local);
        const QPointF global = icon->mapToGlobal(local);
        QEnterEvent enter(local, scene, global);
        QApplication::sendEvent(icon, &enter);
        QMouseEvent move(QEvent::MouseMove, local, scene, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(icon, &move);
        ++k;
    };

    // Rescales along the row: the first pass, then the later ones.
    const quint64 before = PictureCache::scaleCount();
    for (int i = 0; i < n; ++i) {
        next();
        bench::untilPainted(watch, "first pass");
    }
    const quint64 firstPass = PictureCache::scaleCount() - before;
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < n; ++i) {
            next();
            bench::untilPainted(watch, "later pass");
        }
    const quint64 laterPasses = PictureCache::scaleCount() - before - firstPass;

    // The floor: one repaint of the same bar's area, nothing changed, through the event loop.
    const std::vector<double> t = bench::mediansPainted(
        passes, watch, {{"repaint", [&] { form->update(bar->geometry()); }}, {"enter", next}});
    const double floor = t[0], painted = t[1];
    const double enter = bench::median(passes, [&] {
        for (int i = 0; i < n; ++i)
            next();
    }) / n;
    QApplication::processEvents();

    printf("zoom bar with %d icons at device pixel ratio %.0f:\n", n, dpr);
    printf("  rescales: first pass %llu, next two passes %llu\n", static_cast<unsigned long long>(firstPass),
           static_cast<unsigned long long>(laterPasses));
    printf("  floor, one repaint of the bar's area of the form through the event loop: %.3f ms\n", floor * 1e3);
    printf("  one step to the next icon (leave, enter and move events: state, two layouts of both rows, tip), "
           "unpainted: %.4f ms; ratio %.2f\n", enter * 1e3, enter / floor);
    printf("  the same step painted through the event loop: %.3f ms; ratio %.2f\n", painted * 1e3, painted / floor);
    fflush(stdout);
    delete form->parentWidget();
    QApplication::processEvents();
    return firstPass == 0 ? 1 : 0; // no picture scaled: the pointer never reached an icon
}
