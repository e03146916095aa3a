// Loading the themes file at a warm start (every picture already extracted in TempFolder), printed
// as ratios against reading the same file's bytes (QFile::readAll) in the same run: a cold load,
// warm loads that read the file in full (as before the index; and the first one, which writes the
// index), and warm loads from the index: one that looks at every picture (the folder changed
// moments ago) and one that finds the folder in the state the index recorded (the usual warm start).
//
//   bench_load [runs=51]

#include "BenchSupport.h"
#include "BenchThemes.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemesIndex_p.h"
#include "theme/ThemesManager.h"
#include "platform/HostWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace corvane;

namespace {

using bench::Clock;
using bench::median;

volatile long long g_sink = 0;

bool sameCatalogue(const ThemeCatalogue &a, const ThemeCatalogue &b)
{
    if (a.names() != b.names())
        return false;
    for (int t = 1; t <= a.count(); ++t)
        if (a.theme(t)->members != b.theme(t)->members)
            return false;
    return true;
}

void line(const char *what, double seconds, const char *unit = "ms", double scale = 1e3)
{
    std::printf("  %-66s %10.3f %s\n", what, seconds * scale, unit);
}

void ratio(const char *what, double a, double b) { std::printf("  %-66s %10.2f x\n", what, a / b); }

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false"));
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 51;

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QByteArray xml = bench::artThemesFile();
    bench::writeFile(QStringLiteral("Themes.xml"), xml);
    // A warm start comes long after the themes file was written; a file changed moments before a
    // load is never indexed (its time stamp could not tell a second change from the first).
    const struct timespec anHourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, "Themes.xml", anHourAgo, 0);
    std::printf("themes file: 6 themes x %d members, %.1f MiB\n", themeKeyCount(), xml.size() / 1048576.0);

    ThemesManager *manager = ThemesManager::ensure();
    const QString temp = manager->TempFolder();
    const QString indexPath = ThemesIndex(temp).path();
    auto emptyTemp = [&] {
        QDir d(temp);
        for (const QString &f : d.entryList(QDir::Files | QDir::Hidden))
            d.remove(f);
    };
    auto dropIndex = [&] { QFile::remove(indexPath); };

    const double tRead = median(runs, [&] {
        QFile f(QStringLiteral("Themes.xml"));
        f.open(QIODevice::ReadOnly);
        g_sink = g_sink + f.readAll().size();
    });
    const double tCold = median(std::max(3, runs / 7), [&] { manager->LoadThemes(); }, emptyTemp);
    // As before the index: a folder at its name keeps it from being read or written.
    dropIndex();
    if (!QDir().mkdir(indexPath)) {
        std::printf("cannot block the index's name\n");
        return 1;
    }
    const double tWarmBefore = median(std::max(3, runs / 4), [&] { manager->LoadThemes(); });
    QDir().rmdir(indexPath);
    const double tWarmFull = median(std::max(3, runs / 4), [&] { manager->LoadThemes(); }, dropIndex);
    const ThemeCatalogue full = manager->Themes();
    if (!QFileInfo::exists(indexPath)) {
        std::printf("no index was written; nothing to measure\n");
        return 1;
    }
    // Right after the pictures were written the folder is not yet settled: each load looks at
    // every picture.
    const double tWarmChecked = median(runs, [&] { manager->LoadThemes(); });
    if (!sameCatalogue(full, manager->Themes())) {
        std::printf("the catalogue from the index differs from the full load's\n");
        return 1;
    }
    // A later start finds the folder quiet; its first load records the folder's state, the next
    // ones only compare it.
    std::this_thread::sleep_for(std::chrono::nanoseconds(ThemesIndex::kSettleNs + 200'000'000));
    manager->LoadThemes();
    const double tWarmIndex = median(runs, [&] { manager->LoadThemes(); });
    if (!sameCatalogue(full, manager->Themes())) {
        std::printf("the catalogue from the index differs from the full load's\n");
        return 1;
    }
    // The share of the warm load that checks the pictures: one fstatat per picture.
    QStringList pictures;
    for (int t = 1; t <= full.count(); ++t)
        for (const QVariant &v : full.theme(t)->members)
            if (v.typeId() == QMetaType::QString)
                pictures.append(QFileInfo(v.toString()).fileName());
    std::vector<QByteArray> names;
    for (const QString &p : std::as_const(pictures))
        names.push_back(QFile::encodeName(p));
    const double tStats = median(runs, [&] {
        const int d = ::open(QFile::encodeName(temp).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st;
        long long s = 0;
        for (const QByteArray &n : names)
            s += ::fstatat(d, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
        ::close(d);
        g_sink = g_sink + s;
    });

    std::printf("\nLoadThemes (%lld pictures per load, medians of up to %d runs)\n", (long long)pictures.size(), runs);
    line("QFile::readAll of the themes file (baseline)", tRead);
    line("LoadThemes cold (empty TempFolder)", tCold);
    line("LoadThemes warm, full load as before (no index possible)", tWarmBefore);
    line("LoadThemes warm, no index yet (full load, writes the index)", tWarmFull);
    line("LoadThemes warm from the index, every picture looked at", tWarmChecked);
    line("  the picture checks alone (one fstatat each)", tStats);
    line("LoadThemes warm from the index, folder as recorded", tWarmIndex);
    ratio("cold / readAll", tCold, tRead);
    ratio("warm, full load as before / readAll", tWarmBefore, tRead);
    ratio("warm, no index yet / readAll", tWarmFull, tRead);
    ratio("warm from the index, pictures looked at / readAll", tWarmChecked, tRead);
    ratio("warm from the index, folder as recorded / readAll (goal: <= 2)", tWarmIndex, tRead);
    ratio("warm, full load as before / warm from the index", tWarmBefore, tWarmIndex);

    HostWindow *host = HostWindow::instance();
    host->removeNamedObject(QStringLiteral("ThemesManager"));
    delete host;
    return 0;
}
