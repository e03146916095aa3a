// corvane-themes: builds, takes apart, checks and shows themes files. The work is in ThemesTool.cpp.

#include "ThemesTool.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <memory>

#include <cstdio>

using namespace corvane::themestool;

namespace {

const char kUsage[] =
    "usage: corvane-themes <command> ...\n"
    "  build <themes-folder> <out.xml>     theme folders \"<n>-<Name>\" into one themes file\n"
    "  extract <themes.xml> <out-folder>   a themes file back into theme folders (new or empty folder)\n"
    "  check [-v] <themes.xml>             completeness, kinds, names, pictures (and their @2x drawings),\n"
    "                                      caption contrast, hover and selection apart in every button family\n"
    "  sheet [--2x] <themes.xml> <out.png> a contact sheet of every picture, for review (--2x: for\n"
    "                                      screens of twice the density, with the @2x pictures)\n"
    "  compare <a> <b>                     whether two themes files or folders hold the same themes\n"
    "  new --name <name> --accent '#RRGGBB' [--dark] [--into <themes.xml>]\n"
    "                                      makes a theme of that accent and adds it to the themes file\n"
    "                                      (default Themes.xml; made when it does not exist yet)\n";

// Exit status 2 marks a command line that was not understood; work that was understood but did not
// succeed ends in 1, so a calling script can tell the two apart.
int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "corvane-themes: %s\n", qPrintable(message));
    return 1;
}

// A folder is read as theme folders, anything else as a themes file.
bool readEither(const QString &path, ThemeSet *set, QString *error)
{
    // A path that does not exist is no folder either, so it goes to readThemesFile and the error
    // comes from there.
    return QFileInfo(path).isDir() ? readThemeFolders(path, set, error) : readThemesFile(path, set, error);
}

// new --name N --accent '#RRGGBB' [--dark] [--into file]: the file is written through the safe
// writer once the theme is made, or not at all.
int makeNew(const QStringList &args)
{
    corvane::ThemeMaker::Recipe recipe;
    QString accentText, into = QStringLiteral("Themes.xml");
    // Kept apart from the name itself, so an empty name given with --name counts as given and goes
    // on to addMadeThemeToFile, while an empty accent counts as missing.
    bool named = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // An option that needs a value but comes last fails this test and falls through to
        // usage(). The value is taken whatever it looks like: "--name --dark" names the theme
        // "--dark" and leaves recipe.dark alone.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--dark")) {
            recipe.dark = true;
        } else if (a == QLatin1String("--name") && hasValue) {
            // The extra step of i consumes the value, so the loop does not read it as an option.
            // When an option is repeated, its last value wins.
            recipe.name = args[++i];
            named = true;
        } else if (a == QLatin1String("--accent") && hasValue) {
            accentText = args[++i];
        } else if (a == QLatin1String("--into") && hasValue) {
            into = args[++i];
        } else {
            return usage();
        }
    }
    if (!named || accentText.isEmpty())
        return usage();
    // A malformed accent such as "red" ends in status 1 with a message, not in the usage text, and
    // before the themes file is touched.
    if (!parseAccent(accentText, &recipe.accent))
        return fail(QStringLiteral("the accent %1 is not a colour written #RRGGBB").arg(accentText));
    QString error;
    int number = 0;
    if (!addMadeThemeToFile(into, recipe, &number, &error))
        return fail(error);
    std::printf("%s: theme %d \"%s\" added\n", qPrintable(QDir::cleanPath(into)), number,
                qPrintable(recipe.name));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Only the sheet draws text, which needs a GUI platform (though no screen); the other commands
    // stay clear of one.
    const bool sheet = argc > 1 && qstrcmp(argv[1], "sheet") == 0;
    // This has to come before the application object is made, because Qt picks its platform plugin
    // in that constructor. A platform already set in the environment is kept.
    if (sheet && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(sheet ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
    // Read from the application and not from argv, since Qt takes out the options it handles
    // itself. The test for "sheet" above looks at raw argv[1], so the command must come first,
    // before any Qt option.
    QStringList args = app->arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    QString error;
    ThemeSet set;

    // The argument count is part of each condition: "build" with one argument matches no branch
    // and ends in the usage text at the bottom.
    if (command == QLatin1String("build") && args.size() == 2) {
        // The write runs only when the read succeeded, so error holds the message of whichever
        // step failed.
        if (!readThemeFolders(args[0], &set, &error) || !writeThemesFile(set, args[1], &error))
            return fail(error);
        std::printf("%s: %d themes\n", qPrintable(QDir::cleanPath(args[1])), int(set.themes.size()));
        return 0;
    }
    if (command == QLatin1String("extract") && args.size() == 2) {
        if (!readThemesFile(args[0], &set, &error)
            || !writeThemeFolders(set, args[1], FolderMode::NewOnly, &error))
            return fail(error);
        std::printf("%s: %d theme folders\n", qPrintable(QDir::cleanPath(args[1])), int(set.themes.size()));
        return 0;
    }
    if (command == QLatin1String("check") && (args.size() == 1 || (args.size() == 2 && args[0] == QLatin1String("-v")))) {
        const bool verbose = args.size() == 2;
        const QString file = args.last();
        if (!readThemesFile(file, &set, &error)) {
            // Unlike the other commands, check reports an unreadable file on standard output, so
            // the report there is complete in itself.
            std::printf("%s: not readable as a themes file: %s\nFAILED\n", qPrintable(file), qPrintable(error));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
        const CheckResult r = check(set, verbose);
        for (const QString &line : r.lines)
            std::printf("%s\n", qPrintable(line));
        // Only errors decide the status; a file with nothing but warnings gives 0.
        return r.ok() ? 0 : 1;
    }
    if (command == QLatin1String("sheet") && (args.size() == 2 || (args.size() == 3 && args[0] == QLatin1String("--2x")))) {
        const int scale = args.size() == 3 ? 2 : 1;
        // With the option gone, args[0] is the input and args[1] the output at either scale.
        if (scale == 2)
            args.removeFirst();
        if (!readThemesFile(args[0], &set, &error))
            return fail(error);
        const QString title = QFileInfo(args[0]).fileName() + (scale == 2 ? QStringLiteral(", at scale 2") : QString());
        const QImage sheet = contactSheet(set, title, scale);
        // The format is fixed, so the output is PNG whatever suffix the path has.
        if (!sheet.save(args[1], "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(args[1]));
        std::printf("%s: %dx%d\n", qPrintable(args[1]), sheet.width(), sheet.height());
        return 0;
    }
    if (command == QLatin1String("compare") && args.size() == 2) {
        ThemeSet other;
        if (!readEither(args[0], &set, &error) || !readEither(args[1], &other, &error))
            return fail(error);
        const QStringList diffs = compareThemeSets(set, other);
        for (const QString &d : diffs)
            std::printf("differs: %s\n", qPrintable(d));
        if (!diffs.isEmpty()) {
            std::printf("%s and %s differ in %d places\n", qPrintable(args[0]), qPrintable(args[1]), int(diffs.size()));
            // Differences give the same status 1 as an unreadable input; the "differs:" lines on
            // standard output tell them apart from an error on standard error.
            return 1;
        }
        std::printf("%s and %s hold the same %d themes\n", qPrintable(args[0]), qPrintable(args[1]), int(set.themes.size()));
        return 0;
    }
    // No count is checked here, as makeNew parses its own options and prints the usage text
    // itself.
    if (command == QLatin1String("new"))
        return makeNew(args);
    return usage();
}
