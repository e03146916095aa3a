// Soak: memory growth of long sessions on a form holding a navigation bar with a few panes.
//   - 10,000 theme switches (cycling through six themes),
//   - 100,000 hovers (pointer enter and leave over the large and small pane buttons),
//   - 10,000 splitter moves (ShowLess / ShowMore, one step each),
//   - 2,000 zoom bars rebuilt: a bar of twelve icons (48 px, @2x sources) made, painted with the
//     pointer over an icon, and deleted, each time from pictures of new files (as an application
//     showing pictures it fetched) that are deleted with the bar; what the picture cache keeps of
//     them stays within its budget (64 MiB), so after the warm-up the row is flat,
// each operation followed by the event loop, which paints it (the shipped themes' art), after a
// warm-up of the same count (caches, hash tables and the allocator's free lists fill up during
// it). The floor is the same count of plain child widgets made, placed and deleted
// on the bar, measured the same way: what the allocator's own churn looks like when nothing leaks.
// Growth is printed from /proc/self/statm (RSS) and from the allocator's bytes in use, per phase
// and per operation, for the warm-up and for the run after it. After the warm-up every phase
// must stay flat; the program exits with 1 when one does not.
//
//   bench_soak [scale=1] [phase]   (scale multiplies every count; a phase's name runs it alone)

#include "BenchThemes.h"
#include "controls/basics/ThemedForm.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/PaneButtons_p.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/Initialisation.h"
#include "platform/PictureCache_p.h"
#include "platform/Pointer_p.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <unistd.h>

using namespace corvane;

namespace {

constexpr int kThemes = 6;
constexpr int kPanes = 6;
// Bytes per operation that still count as flat: allocator and page rounding, not a leak.
constexpr double kFlatBytesPerOp = 8.0;
// A picture cache at its budget holds, at any one moment, a few of its largest pictures (96 x 96
// at 4 bytes, with their bookkeeping) more or less than at another: the heap of the zoom bar's
// row moves by that much from one sample to the next, around a flat line.
constexpr long kPictureSlack = 128 * 1024;

long rssBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

long heapBytes()
{
    return long(mallinfo2().uordblks);
}

struct Sample {
    long rss, heap;
    static Sample now()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return {rssBytes(), heapBytes()};
    }
};

// Runs op count times, each followed by the event loop, which paints what the operation changed:
// a session's painting is part of what it keeps in memory.
void repeat(int count, const std::function<void(int)> &op)
{
    for (int i = 0; i < count; ++i) {
        op(i);
        QApplication::processEvents();
    }
}

double perOp(long bytes, int count) { return count ? double(bytes) / count : 0; }

const char *g_only = nullptr; // the one phase to run, or all

// Prints one phase; true when its run after the warm-up stayed flat. slack is what the phase may
// hold more at its end in all, beyond the bytes per operation: a cache of pictures within its
// budget ends a picture or two above or below where it started.
bool phase(const char *name, int count, const std::function<void(int)> &op, long slack = 0)
{
    if (g_only && qstrcmp(g_only, name) != 0)
        return true;
    const int warmUp = count;
    const Sample start = Sample::now();
    repeat(warmUp, op);
    const Sample warm = Sample::now();
    QElapsedTimer timer;
    timer.start();
    repeat(count, [&](int i) { op(warmUp + i); });
    const double ns = double(timer.nsecsElapsed());
    const Sample end = Sample::now();
    const double rssPerOp = perOp(end.rss - warm.rss, count);
    const double heapPerOp = perOp(end.heap - warm.heap, count);
    const double allowed = kFlatBytesPerOp + perOp(slack, count);
    const bool flat = rssPerOp <= allowed && heapPerOp <= allowed;
    printf("%-14s %7d ops %8.2f us/op | warm-up: RSS %+7.1f KiB %+7.1f B/op, heap %+7.1f KiB %+7.1f B/op"
           " | after: RSS %+7.1f KiB %+6.2f B/op, heap %+7.1f KiB %+6.2f B/op  %s\n",
           name, count, ns / count / 1e3, (warm.rss - start.rss) / 1024.0, perOp(warm.rss - start.rss, warmUp),
           (warm.heap - start.heap) / 1024.0, perOp(warm.heap - start.heap, warmUp), (end.rss - warm.rss) / 1024.0,
           rssPerOp, (end.heap - warm.heap) / 1024.0, heapPerOp, flat ? "flat" : "GROWS");
    fflush(stdout);
    return flat;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int scale = argc > 1 ? qMax(1, atoi(argv[1])) : 1;
    g_only = argc > 2 ? argv[2] : nullptr;
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false"));
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    bench::useShippedThemes(dir.filePath(QStringLiteral("Themes.xml"))); // the art the controls really draw
    HostWindow::instance()->show();
    ThemesManager *manager = ThemesManager::ensure();
    manager->setThemeNumber(1);

    auto *form = new ThemedForm;
    form->resize(400, 700);
    auto *bar = new ThemedCorvaneNavBar(form);
    bar->resize(220, 680);
    bar->panes()->setPageCount(kPanes);
    form->Show();
    QApplication::processEvents();

    QList<HitArea *> hits;
    for (QWidget *w : childWidgets(bar->panel()))
        if (auto *b = qobject_cast<PanelButton *>(w))
            hits.append(b->shpTransparent());
    for (QWidget *w : childWidgets(bar->overflowPanel()))
        if (auto *b = qobject_cast<OverflowPanelButton *>(w))
            hits.append(b->shpTransparent());
    if (hits.isEmpty() || !bar->splitter()) {
        fprintf(stderr, "the bar has no pane buttons or no splitter\n");
        return 2;
    }
    printf("form with a %d-pane bar, %d themes, %lld pane buttons; RSS at start %.1f MiB\n", kPanes, kThemes,
           qlonglong(hits.size()), rssBytes() / 1048576.0);

    bool flat = true;
    flat &= phase("floor", 10000 * scale, [&](int i) {
        auto *w = new QWidget(bar);
        w->setGeometry(i % 50, 0, 20, 20);
        delete w;
    });
    flat &= phase("theme switch", 10000 * scale, [&](int i) { manager->setThemeNumber(i % kThemes + 1); });
    flat &= phase("hover", 100000 * scale, [&](int i) {
        HitArea *hit = hits[i % hits.size()];
        Pointer::enter(hit);
        Pointer::leave(hit);
    });
    // One step down and back up: the splitter stays in the bar's range however long it runs.
    flat &= phase("splitter move", 10000 * scale, [&](int i) {
        if (i % 2)
            bar->ShowMore();
        else
            bar->ShowLess();
    });
    // The zoom bar's pictures: one picture pair per icon, copied under a new name per bar.
    QList<QByteArray> icons, largeIcons;
    for (const char *name : {"Mail", "Calendar", "Contacts", "Notes", "Tasks", "Files", "Search", "Settings", "Music",
                             "Photos", "Chat", "Trash"}) {
        QFile small(QStringLiteral(CORVANE_BENCH_ICONS "/%1.png").arg(QLatin1String(name)));
        QFile large(QStringLiteral(CORVANE_BENCH_ICONS "/%1@2x.png").arg(QLatin1String(name)));
        if (!small.open(QIODevice::ReadOnly) || !large.open(QIODevice::ReadOnly)) {
            fprintf(stderr, "the zoom bar's icons are missing\n");
            return 2;
        }
        icons.append(small.readAll());
        largeIcons.append(large.readAll());
    }
    QDir().mkdir(QStringLiteral("fetched"));
    const long cacheStart = heapBytes();
    flat &= phase("zoom rebuild", 2000 * scale, [&](int i) {
        auto *zoom = new ThemedZoomNavBar(form);
        zoom->setGeometry(0, 0, 400, zoom->height());
        QStringList files;
        for (int k = 0; k < icons.size(); ++k) {
            const QString file = dir.filePath(QStringLiteral("fetched/%1-%2.png").arg(i).arg(k));
            bench::writeFile(file, icons[k]);
            bench::writeFile(dir.filePath(QStringLiteral("fetched/%1-%2@2x.png").arg(i).arg(k)), largeIcons[k]);
            files.append(file);
            zoom->AddButton(QStringLiteral("Icon%1").arg(k), QString(), file);
        }
        zoom->show();
        Pointer::enter(zoom->item(i % icons.size() + 1));
        zoom->grab(); // paints the icons and their reflections at their sizes
        delete zoom;
        for (const QString &file : std::as_const(files)) {
            QFile::remove(file);
            QFile::remove(file.chopped(4) + QLatin1String("@2x.png"));
        }
    }, kPictureSlack);
    printf("zoom rebuilds: heap %+.1f MiB from the start of the phase; the picture cache holds %d entries, %.1f of "
           "%.1f MiB\n",
           (heapBytes() - cacheStart) / 1048576.0, PictureCache::entries(), PictureCache::bytes() / 1048576.0,
           PictureCache::limit() / 1048576.0);
    printf("RSS at end %.1f MiB: %s\n", rssBytes() / 1048576.0, flat ? "flat after warm-up" : "memory grows");
    delete form;
    return flat ? 0 : 1;
}
