// The gallery: the navigation bar, the explorer bar, the toolbox and the zoom bar with real
// content, in every theme. See GalleryWindow.h for what it shows and Screenshots.h for
// --screenshots.

#include "GalleryDatabase.h"
#include "GalleryIcons.h"
#include "GalleryWindow.h"
#include "Screenshots.h"

#include "platform/HostWindow.h"
#include "theme/ThemesManager.h"
#include "theme/Translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char *const kUsage =
    "Usage: corvane-gallery [options]\n"
    "  --theme=<n>              start in theme n (0 Automatic, 1 to 6)\n"
    "  --lang=<de|ar|en>        show the texts in that language (default: the user's; English for\n"
    "                           --screenshots)\n"
    "  --screenshots=<folder>   render every control in every theme at scale 1 and 2 into the folder\n"
    "                           (<control>-theme<n>@<scale>x.png, grid@<scale>x.png) and end; the\n"
    "                           user's settings and database are not touched\n"
    "  --check-database         open the database as the gallery does (made on the first run), say\n"
    "                           whether it can be used, and end (status 1 when it cannot)\n"
    "  --help                   this text\n"
    "The database lives in the gallery's data folder; the theme chosen is remembered.\n";

const char *const kThemeKey = "Theme/Number";

struct Options {
    QString screenshots; // absolute
    int scale = 0;       // the pass of a screenshot run; 0: the first, which runs the others
    int theme = -1;
    bool help = false;
    bool checkDatabase = false;
    QString language; // empty: the user's
    QStringList errors;
};

// Read before the application exists: the screenshot mode decides the platform and the scale.
Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const auto number = [&a, &o](int from, int low, int high) {
            bool ok = false;
            const int n = a.mid(from).toInt(&ok);
            if (ok && n >= low && n <= high)
                return n;
            o.errors << QStringLiteral("%1 needs a number from %2 to %3").arg(a.left(from - 1)).arg(low).arg(high);
            return -1;
        };
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            o.help = true;
        else if (a == QLatin1String("--check-database"))
            o.checkDatabase = true;
        else if (a.startsWith(QLatin1String("--screenshots=")) && a.size() > 14)
            o.screenshots = QFileInfo(a.mid(14)).absoluteFilePath();
        else if (a.startsWith(QLatin1String("--scale=")))
            o.scale = qMax(0, number(8, 1, 2));
        else if (a.startsWith(QLatin1String("--theme=")))
            o.theme = number(8, 0, 99);
        else if (a.startsWith(QLatin1String("--lang=")) && a.size() > 7 && QLocale(a.mid(7)).language() != QLocale::C)
            o.language = a.mid(7);
        else if (a.startsWith(QLatin1String("--lang=")))
            o.errors << QStringLiteral("--lang needs a language such as de, ar or en, not \"%1\"").arg(a.mid(7));
        else if (a.startsWith(QLatin1String("--")))
            o.errors << QStringLiteral("unknown option \"%1\"").arg(a);
        // the rest is Qt's own (-platform, -style, ...): QApplication takes it
    }
    return o;
}

void setNames()
{
    // Where the database and the remembered theme live.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvane Controls gallery"));
}

// The catalogues of the language (Qt's own, the library's, the gallery's), installed before any
// control is made: a control takes its default texts when it is made. The screenshots are in
// English unless a language is asked for, so they come out the same wherever they are taken.
void useLanguage(const Options &options)
{
    const QLocale locale = !options.language.isEmpty() ? QLocale(options.language)
                           : options.screenshots.isEmpty() ? QLocale()
                                                           : QLocale(QLocale::English);
    QLocale::setDefault(locale);
    const auto install = [&locale](const QString &name, const QString &folder) {
        auto *catalogue = new QTranslator(QCoreApplication::instance());
        if (!catalogue->load(locale, name, QStringLiteral("_"), folder) || !QCoreApplication::installTranslator(catalogue))
            delete catalogue;
    };
    install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    corvane::installTranslations(locale);
    install(QStringLiteral("corvane-gallery"), QStringLiteral(":/i18n"));
}

// --check-database: no window, only the database the gallery would use.
int checkDatabase(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    setNames();
    gallery::GalleryDatabase database;
    if (!database.open(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)))
        return EXIT_FAILURE; // the reason has been logged
    std::printf("%s: the gallery's database, %s\n", qPrintable(QDir::toNativeSeparators(database.path())),
                database.created() ? "made with sample rows"
                : database.isReadOnly() ? "read-only (it can be browsed, not changed)"
                                        : "in use");
    return EXIT_SUCCESS;
}

int run(const Options &options)
{
    const bool screenshots = !options.screenshots.isEmpty();
    // The run's own folder: the pictures drawn for the controls and, for screenshots, a data
    // folder and a working folder (the theme manager puts its pictures under the working folder)
    // that stand in for the user's.
    QTemporaryDir runFolder;
    if (!runFolder.isValid()) {
        qCCritical(lcGallery, "cannot make a temporary folder: %s", qPrintable(runFolder.errorString()));
        return EXIT_FAILURE;
    }
    const QString icons = runFolder.filePath(QStringLiteral("icons"));
    if (!QDir().mkpath(icons) || !gallery::GalleryIcons::drawAll(icons, {16, 24, 48, 96})) {
        qCCritical(lcGallery, "cannot draw the gallery's pictures into %s", qPrintable(icons));
        return EXIT_FAILURE;
    }
    QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString startFolder = QDir::currentPath();
    if (screenshots) {
        dataFolder = runFolder.filePath(QStringLiteral("data"));
        const QString work = runFolder.filePath(QStringLiteral("work"));
        QDir().mkpath(work);
        QDir::setCurrent(work);
    }

    int status = EXIT_SUCCESS;
    gallery::GalleryDatabase database;
    database.open(dataFolder); // a database that cannot be used has been reported; the gallery runs on
    // The theme manager keeps its pictures in a folder under the working folder: the gallery's
    // own data folder rather than wherever the gallery was started from.
    if (!screenshots && QFileInfo(dataFolder).isDir())
        QDir::setCurrent(dataFolder);
    {
        gallery::GalleryWindow window(&database, icons);
        corvane::ThemesManager *manager = corvane::ThemesManager::ensure();
        const int themes = manager->Themes().count();
        if (!screenshots) {
            QSettings settings;
            const QVariant saved = settings.value(QString::fromLatin1(kThemeKey));
            bool ok = false;
            const int number = saved.toInt(&ok);
            if (saved.isValid() && (!ok || number < 0 || number > themes))
                qCWarning(lcGallery, "the remembered theme \"%s\" is not one of the %d themes; it is left aside",
                          qPrintable(saved.toString()), themes);
            else if (saved.isValid())
                manager->setThemeNumber(number);
            QObject::connect(&window, &gallery::GalleryWindow::themeChosen, &window, [](int n) {
                QSettings().setValue(QString::fromLatin1(kThemeKey), n);
            });
        }
        if (options.theme >= 0)
            manager->setThemeNumber(options.theme);
        window.syncThemeMenu();
        // The pictures do not depend on the screen: a top-level window's first size would be
        // bounded by it (the offscreen screen is 800 x 600 device pixels, 400 x 300 at scale 2).
        window.resize(window.defaultSize(!screenshots));
        window.show();
        if (screenshots) {
            QApplication::processEvents();
            status = gallery::renderScreenshots(window, options.screenshots, qMax(1, options.scale));
        } else {
            status = QApplication::exec();
        }
    }
    delete corvane::HostWindow::existing(); // the theme manager's owner
    QDir::setCurrent(startFolder);
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    const Options options = parse(argc, argv);
    if (options.help) {
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    }
    for (const QString &e : options.errors)
        std::fprintf(stderr, "corvane-gallery: %s\n", qPrintable(e));
    if (!options.errors.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.checkDatabase)
        return checkDatabase(argc, argv);
    if (!options.screenshots.isEmpty()) {
        // Pictures need no display, and the first pass is at scale 1 whatever the user has set.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (options.scale == 0) {
            qputenv("QT_SCALE_FACTOR", "1");
            qunsetenv("QT_SCREEN_SCALE_FACTORS");
        }
    }
    QApplication app(argc, argv);
    setNames();
    useLanguage(options);
    int status = run(options);
    if (status == EXIT_SUCCESS && !options.screenshots.isEmpty() && options.scale == 0)
        status = gallery::runScalePass(options.screenshots, 2, options.language);
    return status;
}
