// Zoom bar hover, the control's hot path, with twelve icons (48 px, @2x sources), each figure
// beside a baseline measured in the same run:
//  - rescales: how many pictures the bar scaled in the first pass of the pointer along the row,
//    and in the passes after it (every picture, size and pixel ratio is scaled once);
//  - against the baseline of smoothly scaling the pictures that one enter shows (the icons and
//    their reflections at their sizes, from the decoded pictures), which a bar without the scaled
//    pictures would do at every enter: the same pictures taken from the scaled ones, as the
//    bar's painting does; one step of the pointer to the next icon (the leave and the enter: the
//    state, the layout of both rows twice, the balloon tip's settings); the same step through
//    the event loop until the bar is painted, also against the floor of one repaint of the bar.
//
//   bench_zoombar [passes=N]        (QT_SCALE_FACTOR=2 for high density)

#include "BenchSupport.h"
#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "controls/zoombar/ZoomNavBar_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureCache_p.h"
#include "platform/Pointer_p.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QDir>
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
    const auto next = [&] {
        auto *icon = qobject_cast<ZoomImage *>(bar->item(k % n + 1));
        if (auto *last = qobject_cast<ZoomImage *>(bar->item((k + n - 1) % n + 1)))
            Pointer::leave(last);
        Pointer::enter(icon);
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

    // The baseline: the pictures of one enter, smoothly scaled from their decoded pixmaps.
    QList<QPixmap> sources;
    QList<QSize> targets;
    for (int i = 1; i <= n; ++i)
        for (QWidget *w : {bar->item(i), bar->twin(i)}) {
            const QString file = w->property("Picture").toString();
            sources.append(PictureCache::pixmap(file, dpr > 1 ? dpr : 2.0)); // the @2x source, as the bar uses it
            targets.append(w->size() * dpr);
        }
    const auto rescale = [&] {
        qint64 pixels = 0;
        for (int i = 0; i < sources.size(); ++i)
            pixels += sources[i].scaled(targets[i], Qt::IgnoreAspectRatio, Qt::SmoothTransformation).width();
        return pixels;
    };

    // What the bar's painting does for the same pictures: take each from what it has drawn before.
    std::vector<ZoomPictureSlots> drawn(size_t(2 * n));
    QList<QString> files;
    QList<QSize> sizes;
    for (int i = 1; i <= n; ++i)
        for (QWidget *w : {bar->item(i), bar->twin(i)}) {
            files.append(w->property("Picture").toString());
            sizes.append(w->size());
        }
    const auto cached = [&] {
        qint64 pixels = 0;
        for (int i = 0; i < files.size(); ++i)
            pixels += drawnPicture(drawn[size_t(i)], files[i], sizes[i], dpr).width();
        return pixels;
    };

    qint64 sink = 0;
    const double baseline = bench::median(passes, [&] { sink += rescale(); });
    const double lookups = bench::median(passes, [&] {
        for (int r = 0; r < 100; ++r)
            sink += cached();
    }) / 100;
    const double enter = bench::median(passes, [&] {
        for (int i = 0; i < n; ++i)
            next();
    }) / n;
    const double painted = bench::medianPainted(passes, watch, "enter", next);
    // The floor: one repaint of the same bar, nothing changed, through the event loop.
    const double floor = bench::medianPainted(passes, watch, "repaint", [&] { form->update(bar->geometry()); });

    printf("zoom bar with %d icons at device pixel ratio %.0f:\n", n, dpr);
    printf("  rescales: first pass %llu, next two passes %llu\n", static_cast<unsigned long long>(firstPass),
           static_cast<unsigned long long>(laterPasses));
    printf("  baseline, smooth rescale of one enter's %d pictures: %.3f ms\n", int(sources.size()), baseline * 1e3);
    printf("  the same pictures as the bar's painting takes them: %.4f ms; ratio %.4f\n", lookups * 1e3,
           lookups / baseline);
    printf("  one step to the next icon (a leave and an enter: state, two layouts of both rows, tip): %.4f ms; "
           "ratio %.4f\n", enter * 1e3, enter / baseline);
    printf("  the same step painted through the event loop: %.3f ms; ratio %.3f\n", painted * 1e3, painted / baseline);
    printf("  floor, one repaint of the bar's area of the form through the event loop: %.3f ms; the painted step is %.2fx it\n",
           floor * 1e3, painted / floor);
    fflush(stdout);
    delete form->parentWidget();
    QApplication::processEvents();
    return sink == 0 ? 1 : 0;
}
