// Start-up: from main to the first paint of a window holding a navigation bar of five panes,
// against the same window holding a QToolBox of five pages, each a fresh process
// (startup_window, built beside this program) started in turn in the same folder, with the
// shipped themes file and its pictures already extracted and indexed (a warm start, as every start
// after the first one). The themes file is dated an hour back, as an installed one is: the index is
// written only for a file that has stood still for a while (ThemesIndex::kSettleNs), and a file
// written a moment ago would have every start read it whole. Times are medians of the child's own clock (main to the end of the first paint);
// instructions are counted by callgrind over the same span, when valgrind is there.
//
//   bench_startup [runs=21] [callgrind=1]

#include "BenchThemes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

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
    {
        QFile f(themes);
        if (!f.open(QIODevice::ReadWrite)
            || !f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime))
            return 1;
    }
    // The first start extracts the pictures and writes the index. Once the picture folder has
    // stood still as long, a start records its state in the index, and every later one takes the
    // index without looking at each picture.
    for (const char *kind : kKinds)
        if (runChild(folder, window, {QLatin1String(kind)}) < 0)
            return 1;
    QThread::msleep(3500);
    for (const char *kind : kKinds)
        if (runChild(folder, window, {QLatin1String(kind)}) < 0)
            return 1;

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
