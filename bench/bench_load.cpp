// Loading the themes file at a warm start (every picture already extracted in TempFolder), printed
// as ratios against reading the same file's bytes (QFile::readAll) in the same run: a cold load,
// warm loads that read the file in full (as before the index; and the first one, which writes the
// index), and warm loads from the index: one that looks at every picture (the folder changed
// moments ago) and one that finds the folder in the state the index recorded (the usual warm start).
//
// Then the shipped themes file as it is, with every picture also at double size, against the same
// file with the double-size rows taken out (the file as it was before they came): cold loads (the
// extraction), warm full loads and warm loads from the index, each as a ratio of the two.
//
//   bench_load [runs=51] [shipped Themes.xml]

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

// The themes file without its double-size rows.
QByteArray withoutDoubleSize(const QByteArray &xml)
{
    QByteArray out;
    out.reserve(xml.size());
    qsizetype at = 0;
    for (;;) {
        const qsizetype start = xml.indexOf("<ThemesDetails>", at);
        if (start < 0)
            break;
        const qsizetype end = xml.indexOf("</ThemesDetails>", start);
        if (end < 0)
            break;
        const qsizetype stop = end + qsizetype(sizeof("</ThemesDetails>") - 1);
        const QByteArray row = xml.mid(start, stop - start);
        const qsizetype name = row.indexOf("<MemberName>");
        const qsizetype nameEnd = row.indexOf("</MemberName>");
        const bool twice = name >= 0 && nameEnd > name && row.mid(name, nameEnd - name).endsWith(kDoubleSizeSuffix);
        out += xml.mid(at, start - at);
        if (!twice)
            out += row;
        at = stop;
    }
    out += xml.mid(at);
    return out;
}

struct LoadFigures {
    double read = 0, cold = 0, warmFull = 0, warmIndex = 0;
    int files = 0; // in TempFolder after a load
};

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

    const QString shipped = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(CORVANE_SHIPPED_THEMES);
    QFile shippedFile(shipped);
    if (!shippedFile.open(QIODevice::ReadOnly)) {
        std::printf("\nno shipped themes file at %s; the double-size pictures are not measured\n", qPrintable(shipped));
    } else {
        const QByteArray withDoubles = shippedFile.readAll();
        const QByteArray plainOnly = withoutDoubleSize(withDoubles);
        const QString plainName = QStringLiteral("Shipped-plain.xml"), doubleName = QStringLiteral("Shipped-2x.xml");
        bench::writeFile(plainName, plainOnly);
        bench::writeFile(doubleName, withDoubles);
        for (const QString &n : {plainName, doubleName})
            ::utimensat(AT_FDCWD, QFile::encodeName(n).constData(), anHourAgo, 0);
        auto measure = [&](const QString &file) {
            LoadFigures f;
            manager->setThemesXMLFile(file);
            f.read = median(runs, [&] {
                QFile in(file);
                in.open(QIODevice::ReadOnly);
                g_sink = g_sink + in.readAll().size();
            });
            f.cold = median(std::max(3, runs / 7), [&] { manager->LoadThemes(); }, emptyTemp);
            f.files = int(QDir(temp).entryList(QDir::Files).size());
            dropIndex();
            QDir().mkdir(indexPath);
            f.warmFull = median(std::max(3, runs / 4), [&] { manager->LoadThemes(); });
            QDir().rmdir(indexPath);
            manager->LoadThemes(); // writes the index
            std::this_thread::sleep_for(std::chrono::nanoseconds(ThemesIndex::kSettleNs + 200'000'000));
            manager->LoadThemes(); // records the folder
            f.warmIndex = median(runs, [&] { manager->LoadThemes(); });
            emptyTemp();
            return f;
        };
        const LoadFigures before = measure(plainName);
        const LoadFigures after = measure(doubleName);
        std::printf("\nThe shipped themes with and without double-size pictures (medians of up to %d runs)\n", runs);
        std::printf("  %-66s %10.1f KiB\n", "file without them (before)", plainOnly.size() / 1024.0);
        std::printf("  %-66s %10.1f KiB\n", "file with them (after)", withDoubles.size() / 1024.0);
        std::printf("  %-66s %10d\n", "picture files extracted, before", before.files);
        std::printf("  %-66s %10d\n", "picture files extracted, after", after.files);
        line("before: readAll", before.read);
        line("before: LoadThemes cold (extraction)", before.cold);
        line("before: LoadThemes warm, full load", before.warmFull);
        line("before: LoadThemes warm from the index", before.warmIndex);
        line("after: readAll", after.read);
        line("after: LoadThemes cold (extraction)", after.cold);
        line("after: LoadThemes warm, full load", after.warmFull);
        line("after: LoadThemes warm from the index", after.warmIndex);
        ratio("cold, after / before", after.cold, before.cold);
        ratio("warm full load, after / before", after.warmFull, before.warmFull);
        ratio("warm from the index, after / before", after.warmIndex, before.warmIndex);
        ratio("cold after / readAll after", after.cold, after.read);
        ratio("warm from the index after / readAll after", after.warmIndex, after.read);
    }

    HostWindow *host = HostWindow::instance();
    host->removeNamedObject(QStringLiteral("ThemesManager"));
    delete host;
    return 0;
}
