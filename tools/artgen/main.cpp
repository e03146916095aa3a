// corvane-artgen <out-themes-folder>: draws the six shipped themes into theme folders, the form
// that corvane-themes builds into Themes.xml. Theme folders already in the target are replaced.

#include "ThemeArt.h"

#include <QCoreApplication>

#include <cstdio>

using namespace corvane;

int main(int argc, char **argv)
{
    // Raster drawing into images only: no GUI platform, so the pixels depend on nothing outside.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fputs("usage: corvane-artgen <out-themes-folder>\n", stderr);
        return 2;
    }
    const themestool::ThemeSet set = artgen::drawThemes();
    QString error;
    if (!themestool::writeThemeFolders(set, args[1], themestool::FolderMode::ReplaceThemes, &error)) {
        std::fprintf(stderr, "corvane-artgen: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s: %d themes drawn\n", qPrintable(args[1]), int(set.themes.size()));
    return 0;
}
