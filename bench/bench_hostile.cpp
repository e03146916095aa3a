// Work on hostile themes files must grow in step with the input. Each case is timed at a size n and
// at 2n; the printed ratio t(2n) / t(n) is about 2 for linear work and about 4 for quadratic work.
//
//   bench_hostile [name-length=40000] [themes=2048] [refused-themes=81920]
//
// Cases: making a long theme name path-safe (the name is cut to a bounded file name), loading a
// file of many themes whose names share a long prefix (the duplicate-name check), and a file of far
// more themes than the loader accepts (refused as a whole; timed once, against reading the file).

#include "BenchSupport.h"
#include "BenchThemes.h"
#include "platform/HostWindow.h"
#include "theme/ThemesFile_p.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace corvane;

namespace {

using bench::median;
using bench::writeFile;

volatile long long g_sink = 0;

void pair(const char *what, long long n, double tn, double t2n)
{
    std::printf("  %-44s n=%-8lld %10.3f ms   2n: %10.3f ms   ratio %5.2f\n", what, n, tn * 1e3, t2n * 1e3,
                t2n / tn);
}

// Themes whose names all have the same length and differ only at their end, each with one value.
QByteArray manyThemes(int count)
{
    const QString prefix(80, QLatin1Char('p'));
    QByteArray rows;
    for (int i = 0; i < count; ++i)
        rows += "<ThemesHeader><ThemeID>" + QByteArray::number(i) + "</ThemeID><ThemeName>"
            + (prefix + QString::number(i).rightJustified(8, QLatin1Char('0'))).toUtf8()
            + "</ThemeName></ThemesHeader>\n";
    for (int i = 0; i < count; ++i)
        rows += "<ThemesDetails><ThemeID>" + QByteArray::number(i)
            + "</ThemeID><MemberName>TITLE_FONTCOLOR</MemberName><MemberValue>1</MemberValue></ThemesDetails>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ThemesData>\n" + rows + "</ThemesData>\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false"));
    const int nameLength = argc > 1 ? std::atoi(argv[1]) : 40000;
    const int themes = argc > 2 ? std::atoi(argv[2]) : 2048;
    const int refused = argc > 3 ? std::atoi(argv[3]) : 81920;

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    ThemesManager *manager = ThemesManager::ensure();

    std::printf("hostile input: time at n and at 2n (ratio ~2 linear, ~4 quadratic)\n");

    auto safeName = [&](int length) {
        const QString name(length, QChar(0x00e9)); // two UTF-8 bytes each: cut at 48 characters
        return median(5, [&] { g_sink = g_sink + ThemesManager::pathSafeName(name).size(); });
    };
    pair("pathSafeName, long name", nameLength, safeName(nameLength), safeName(2 * nameLength));

    auto load = [&](int count) {
        writeFile(QStringLiteral("Themes.xml"), manyThemes(count));
        return median(5, [&] {
            manager->LoadThemes();
            g_sink = g_sink + manager->Themes().count();
        });
    };
    const double tThemes = load(themes);
    const double tThemes2 = load(2 * themes);
    pair("LoadThemes, themes sharing a long prefix", themes, tThemes, tThemes2);
    std::printf("  (%d themes loaded from the 2n file)\n", manager->Themes().count());

    // Far over the bound: refused whole. Baseline: reading the same file without loading it.
    const QByteArray big = manyThemes(refused);
    writeFile(QStringLiteral("Big.xml"), big);
    manager->setThemesXMLFile(QStringLiteral("Big.xml"));
    const double tBig = median(3, [&] { manager->LoadThemes(); });
    const double tRead = median(3, [&] {
        ThemesFile file;
        QString error;
        g_sink = g_sink + file.read(QStringLiteral("Big.xml"), &error);
    });
    std::printf("  %-44s n=%-8d %10.3f ms   reading alone %10.3f ms   ratio %5.2f\n",
                "LoadThemes, file over the theme bound", refused, tBig * 1e3, tRead * 1e3, tBig / tRead);
    std::printf("  (%d themes kept)\n", manager->Themes().count());

    HostWindow::instance()->removeNamedObject(QStringLiteral("ThemesManager"));
    return 0;
}
