// corvane-theme-editor: picks a made theme's colours with the controls wearing it, and adds it to a
// themes file. See ThemeEditor.h.

#include "ThemeEditor.h"

#include "themestool/ThemesTool.h"
#include "theme/ThemesManager.h"
#include "theme/Translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <cstdio>

namespace {

// Goes to stdout for --help and to stderr below the errors, so a script can tell the two apart by
// stream as well as by exit code (0 or 2).
const char *const kUsage =
    "Usage: corvane-theme-editor [options]\n"
    "  --into=<themes.xml>      the themes file Save adds the theme to (default: asked at the first save;\n"
    "                           made when it does not exist)\n"
    "  --name=<name>            the theme's name to start with\n"
    "  --accent=<#RRGGBB>       the accent to start with\n"
    "  --dark                   start with a dark theme\n"
    "  --lang=<de|ar|en>        show the texts in that language (default: the user's; English for\n"
    "                           --screenshot)\n"
    "  --screenshot=<png>       render the window into the file and end\n"
    "  --help                   this text\n";

// An empty text stands for an option that was not given. Errors are gathered rather than ending
// the parse, so one run reports them together.
struct Options {
    QString into, name, accent, language, screenshot;
    bool dark = false;
    bool help = false;
    QStringList errors;
};

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // Takes the text behind "--option=": "--name=Sea" stores "Sea". "--name" without the
        // equals sign does not match and ends as an unknown option.
        const auto value = [&a](const char *option, QString *out) {
            const QString prefix = QLatin1String(option) + QLatin1Char('=');
            if (!a.startsWith(prefix))
                return false;
            *out = a.mid(prefix.size());
            return true;
        };
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            o.help = true;
        else if (a == QLatin1String("--dark"))
            o.dark = true;
        else if (value("--into", &o.into) || value("--name", &o.name) || value("--accent", &o.accent)
                 || value("--screenshot", &o.screenshot) || value("--lang", &o.language))
            continue;
        else if (a.startsWith(QLatin1String("--")))
            o.errors << QStringLiteral("unknown option \"%1\"").arg(a);
        // the rest is Qt's own (-platform, -style, -reverse, ...): QApplication takes it
    }
    // QLocale falls back to the C locale for a name it does not know, which is how a mistyped
    // language is noticed here.
    if (!o.language.isEmpty() && QLocale(o.language).language() == QLocale::C)
        o.errors << QStringLiteral("--lang needs a language such as de, ar or en, not \"%1\"").arg(o.language);
    // Only tests the text; main() parses it again into the recipe, and can ignore the result there
    // because a bad accent has already ended the program.
    QColor accent;
    if (!o.accent.isEmpty() && !corvane::themestool::parseAccent(o.accent, &accent))
        o.errors << QStringLiteral("the accent %1 is not a colour written #RRGGBB").arg(o.accent);
    return o;
}

// The catalogues of the language, installed before any control is made (a control takes its
// default texts when it is made).
void useLanguage(const Options &options)
{
    // An explicit language wins. Without one a screenshot is taken in English, so the picture does
    // not depend on the user's settings, and a normal window follows the user's locale.
    const QLocale locale = !options.language.isEmpty() ? QLocale(options.language)
                           : options.screenshot.isEmpty() ? QLocale()
                                                          : QLocale(QLocale::English);
    QLocale::setDefault(locale);
    const auto install = [&locale](const QString &name, const QString &folder) {
        auto *catalogue = new QTranslator(QCoreApplication::instance());
        // A catalogue that cannot be loaded or installed is deleted at once; an installed one
        // lives as long as the application, its parent.
        if (!catalogue->load(locale, name, QStringLiteral("_"), folder) || !QCoreApplication::installTranslator(catalogue))
            delete catalogue;
    };
    // Qt searches the translator installed last first, so the order puts the editor's own texts
    // before the library's and Qt's.
    install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    corvane::installTranslations(locale);
    install(QStringLiteral("corvane-theme-editor"), QStringLiteral(":/i18n"));
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options.errors.isEmpty()) {
        for (const QString &e : options.errors)
            std::fprintf(stderr, "corvane-theme-editor: %s\n", qPrintable(e));
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Qt picks its platform while QApplication is constructed, so this has to come before it. A
    // platform set in the environment is kept.
    if (!options.screenshot.isEmpty() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useLanguage(options);

    corvane::themeeditor::ThemeEditor editor(options.into);
    // Starts from what the editor's fields hold, so options that were not given leave its own
    // defaults in place.
    corvane::ThemeMaker::Recipe recipe = editor.recipe();
    if (!options.name.isEmpty())
        recipe.name = options.name;
    if (!options.accent.isEmpty())
        corvane::themestool::parseAccent(options.accent, &recipe.accent);
    // --dark can only switch dark on; without it the editor's own choice stays.
    recipe.dark = recipe.dark || options.dark;
    editor.setRecipe(recipe);
    editor.resize(editor.sizeHint().expandedTo(QSize(1100, 700)));

    if (!options.screenshot.isEmpty()) {
        editor.show();
        // Lets the pending show and layout events run, so grab() gets the window in its final
        // layout.
        QApplication::processEvents();
        const QPixmap shot = editor.grab();
        if (!shot.save(options.screenshot, "PNG")) {
            std::fprintf(stderr, "corvane-theme-editor: cannot write %s\n", qPrintable(options.screenshot));
            return 1;
        }
        std::printf("%s: %dx%d\n", qPrintable(options.screenshot), shot.width(), shot.height());
        return 0;
    }
    editor.show();
    return app.exec();
}
