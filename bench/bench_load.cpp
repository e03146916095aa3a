// Loading the themes file as an application's start does it, each figure a ratio against the
// first read of the same file's bytes (QFile::readAll) in that same start. Every start is a child
// process of this program (this program again, as "child"), run in a fresh folder beside a
// themes file written for it. The file is left to settle first, as an installed one has: an index
// is recorded only for a file that had not changed for ThemesIndex::kSettleNs. The first start
// extracts the pictures and records the index (cold); the second, right after it, builds the
// catalogue from the index and looks at every picture (warm); once the folder has been quiet as
// long, a third start records the folder's state and the fourth, measured, looks only at the
// folder (quiet), as every later start does. Nothing is faked: neither the file's times nor the
// waits.
//
// Files: 6 and 48 themes with pictures of the sizes the controls show, and the shipped themes
// file as it is (every picture also at double size) against the same file without the
// double-size rows (the file as it was before they came).
//
//   bench_load [sets=9] [shipped Themes.xml]        medians of that many sets of starts
//   bench_load child                                 one start in the current folder, for the above

#include "BenchSupport.h"
#include "BenchThemes.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemesIndex_p.h"
#include "theme/ThemesManager.h"
#include "platform/HostWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace corvane;

namespace {

using bench::Clock;

volatile long long g_sink = 0;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// One start: the first read of the themes file, then the theme engine's first load.
int child()
{
    HostWindow::instance(); // the window the manager joins is not part of the load
    auto start = Clock::now();
    {
        QFile f(QStringLiteral("Themes.xml"));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        g_sink = g_sink + f.readAll().size();
    }
    const double read = seconds(start);
    start = Clock::now();
    ThemesManager *manager = ThemesManager::ensure(); // loads the themes file
    const double load = seconds(start);
    if (manager->Themes().count() < 1)
        return 1;
    std::printf("%.9f %.9f %lld\n", read, load, (long long)QDir(manager->TempFolder()).entryList(QDir::Files).size());
    HostWindow *host = HostWindow::instance();
    host->removeNamedObject(QStringLiteral("ThemesManager"));
    delete host;
    return 0;
}

struct Start {
    double read = 0, load = 0;
    int files = 0;
};

Start runStart(const QString &folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "a start failed: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 3) {
        std::fprintf(stderr, "a start said nothing\n");
        std::exit(1);
    }
    return {parts[0].toDouble(), parts[1].toDouble(), parts[2].toInt()};
}

struct Figures {
    double readKiB = 0;
    double cold = 0, warm = 0, quiet = 0;                // seconds, medians
    double coldRatio = 0, warmRatio = 0, quietRatio = 0; // medians of load / read of the same start
    int files = 0;
};

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Longer than a themes file or a folder must stay unchanged before the index records it.
void waitToSettle() { QThread::msleep(ThemesIndex::kSettleNs / 1'000'000 + 250); }

// Sets of starts, each in a fresh folder with the file written anew.
Figures measure(const QByteArray &xml, int sets)
{
    std::vector<double> cold, warm, quiet, coldRatio, warmRatio, quietRatio;
    Figures f;
    f.readKiB = xml.size() / 1024.0;
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    for (int i = 0; i < sets; ++i) {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        bench::writeFile(dirs.back()->filePath(QStringLiteral("Themes.xml")), xml);
    }
    waitToSettle();
    for (const auto &dir : dirs) {
        const Start first = runStart(dir->path());
        if (!QFileInfo::exists(dir->filePath(QStringLiteral("Temp/") + ThemesIndex::fileName()))) {
            std::fprintf(stderr, "the first start recorded no index: the warm start would read the file\n");
            std::exit(1);
        }
        const Start second = runStart(dir->path());
        cold.push_back(first.load);
        warm.push_back(second.load);
        coldRatio.push_back(first.load / first.read);
        warmRatio.push_back(second.load / second.read);
        f.files = second.files;
    }
    waitToSettle();
    for (const auto &dir : dirs) {
        runStart(dir->path()); // records the folder's state
        const Start fourth = runStart(dir->path());
        quiet.push_back(fourth.load);
        quietRatio.push_back(fourth.load / fourth.read);
    }
    f.cold = medianOf(cold);
    f.warm = medianOf(warm);
    f.quiet = medianOf(quiet);
    f.coldRatio = medianOf(coldRatio);
    f.warmRatio = medianOf(warmRatio);
    f.quietRatio = medianOf(quietRatio);
    return f;
}

void print(const char *what, const Figures &f)
{
    std::printf("  %-30s %7.1f KiB %5d pictures | cold %7.2f ms, %6.2f x read | warm %6.2f ms, %5.2f x read"
                " | quiet %6.2f ms, %5.2f x read\n",
                what, f.readKiB, f.files, f.cold * 1e3, f.coldRatio, f.warm * 1e3, f.warmRatio, f.quiet * 1e3,
                f.quietRatio);
}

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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false\nqt.qpa.*=false"));
    if (argc > 1 && qstrcmp(argv[1], "child") == 0)
        return child();
    const int sets = argc > 1 ? std::max(3, std::atoi(argv[1])) : 9;

    std::printf("Starts loading the themes file (medians of %d sets of starts; ratios against the first read of the "
                "file in the same start)\n", sets);
    print("6 themes", measure(bench::artThemesFile(6), sets));
    print("48 themes", measure(bench::artThemesFile(48), sets));
    const QString shipped = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(CORVANE_SHIPPED_THEMES);
    QFile shippedFile(shipped);
    if (!shippedFile.open(QIODevice::ReadOnly)) {
        std::printf("no shipped themes file at %s; the double-size pictures are not measured\n", qPrintable(shipped));
        return 0;
    }
    const QByteArray withDoubles = shippedFile.readAll();
    const Figures before = measure(withoutDoubleSize(withDoubles), sets);
    const Figures after = measure(withDoubles, sets);
    print("shipped, without double size", before);
    print("shipped, as it is", after);
    std::printf("  %-30s cold %6.2f x, warm %6.2f x, quiet %6.2f x\n", "shipped, as it is / without",
                after.cold / before.cold, after.warm / before.warm, after.quiet / before.quiet);
    return 0;
}
