// Start-up: from main to the first paint of a window holding a navigation bar of five panes,
// against the same window holding a QToolBox of five pages, each a fresh process
// (startup_window, built beside this program) started in turn in the same folder, with the
// shipped themes file and its pictures already extracted and indexed: a warm start, as every start
// of a user who has started the program before. The index takes a file or a folder only once it has
// stood still for a while (ThemesIndex::kSettleNs), so the bench starts the two windows in turn, as
// such a user has, until the folder has stood still through that long a run of starts; the file's
// times are not touched and the bench does not sleep. Times are medians of the child's own clock (main to the end of the
// first paint); instructions are counted by callgrind over the same span, when valgrind is there.
//
//   bench_startup [runs=21] [callgrind=1]

#include "BenchThemes.h"
#include "theme/ThemesIndex_p.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char *const kKinds[] = {"navbar", "toolbox"};

QProcessEnvironment childEnvironment(const QString &folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache")); // its own cache folder
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("corvane.*.warning=false"));
    return env;
}

// The child's output (its time in ns), or -1 when it failed.
qint64 runChild(const QString &folder, const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessEnvironment(childEnvironment(folder));
    p.start(program, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed: %s\n", qPrintable(program), qPrintable(arguments.join(' ')),
                     p.readAllStandardError().constData());
        return -1;
    }
    bool ok = false;
    const qint64 ns = p.readAllStandardOutput().trimmed().split('\n').last().toLongLong(&ok);
    return ok ? ns : -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The instructions callgrind counts inside the child's start-up (its function startUpToFirstPaint).
double instructions(const QString &folder, const QString &window, const char *kind)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return -1;
    const QString out = folder + QStringLiteral("/callgrind.%1").arg(QLatin1String(kind));
    if (runChild(folder, valgrind,
                 {QStringLiteral("--tool=callgrind"), QStringLiteral("--toggle-collect=*startUpToFirstPaint*"),
                  QStringLiteral("--callgrind-out-file=") + out, window, QLatin1String(kind)})
        < 0)
        return -1;
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression totals(QStringLiteral("^(?:summary|totals): (\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = totals.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// Every file under folder with its size and modification time: what a start may change.
QByteArray folderState(const QString &folder)
{
    QList<QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        files.append(fi.filePath().toUtf8() + ' ' + QByteArray::number(fi.size()) + ' '
                     + QByteArray::number(fi.lastModified().toMSecsSinceEpoch()));
    }
    std::sort(files.begin(), files.end());
    return files.join('\n');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const bool counting = argc > 2 ? std::atoi(argv[2]) != 0 : true;
    const QString window = QStringLiteral(CORVANE_STARTUP_WINDOW);

    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString themes = folder + QStringLiteral("/Themes.xml");
    corvane::bench::writeFile(themes, corvane::bench::shippedThemesFile());
    // The first start extracts the pictures; the index takes the file, and then the picture
    // folder's state, at the first start after each has stood still long enough. Once the folder
    // has not changed through that long a run of starts, nothing is left to record: every later
    // start is the warm start measured.
    const QString index = folder + QStringLiteral("/Temp/") + corvane::ThemesIndex::fileName();
    const qint64 settleMs = corvane::ThemesIndex::kSettleNs / 1'000'000;
    QElapsedTimer warming, still;
    warming.start();
    still.start();
    for (QByteArray before = folderState(folder);;) {
        for (const char *kind : kKinds)
            if (runChild(folder, window, {QLatin1String(kind)}) < 0)
                return 1;
        const QByteArray after = folderState(folder);
        if (after != before) {
            before = after;
            still.restart();
        } else if (still.elapsed() > settleMs + 250 && QFileInfo::exists(index)) {
            break;
        }
        if (warming.elapsed() > 10 * settleMs) {
            std::fprintf(stderr, "the folder never came to rest, or no index was written\n");
            return 1;
        }
    }

    std::vector<double> t[2];
    for (int r = 0; r < runs; ++r)
        for (int k = 0; k < 2; ++k) { // in turn, so that the machine's other work weighs on both alike
            const qint64 ns = runChild(folder, window, {QLatin1String(kKinds[k])});
            if (ns < 0)
                return 1;
            t[k].push_back(double(ns));
        }
    const double navbar = median(t[0]), toolbox = median(t[1]);
    std::printf("Start-up, main to the first paint, warm (median of %d processes each, offscreen)\n", runs);
    std::printf("  %-56s %10.2f ms\n", "form with a navigation bar of 5 panes", navbar / 1e6);
    std::printf("  %-56s %10.2f ms\n", "the same form with a QToolBox of 5 pages (baseline)", toolbox / 1e6);
    std::printf("  %-56s %10.2f x\n", "navigation bar / QToolBox, time", navbar / toolbox);
    if (counting) {
        const double in = instructions(folder, window, "navbar"), it = instructions(folder, window, "toolbox");
        if (in > 0 && it > 0) {
            std::printf("  %-56s %10.2f M\n", "instructions, navigation bar (callgrind)", in / 1e6);
            std::printf("  %-56s %10.2f M\n", "instructions, QToolBox (callgrind)", it / 1e6);
            std::printf("  %-56s %10.2f x\n", "navigation bar / QToolBox, instructions", in / it);
        } else {
            std::printf("  (no instruction counts: valgrind is missing or failed)\n");
        }
    }
    return 0;
}
