/*
 * Runs the sample from its command line. The arguments are parsed into options and the language is
 * chosen before the first window is made; then either the toolbar alone runs under the
 * application's own event loop, or ExampleMain runs the whole form. Theme changes, the chooser and
 * screenshots need a running event loop, so they are queued as zero timers that fire once the loop
 * turns. A screenshot run closes itself, and a failed capture reaches the caller through one
 * shared exit status.
 */
#include "SampleProgram.h"

#include "CorvaneNavBarExample.h"
#include "ExampleMain.h"
#include "SampleSettings.h"
#include "ToolbarLauncher.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "platform/HostWindow.h"
#include "platform/Logging_p.h"
#include "theme/ThemesManager.h"
#include "theme/Translations.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace corvane::sample {

namespace {
// Shared by both ways of running: saveScreenshot sets it deep inside an event handler, where no
// return value could reach the caller, and the run returns it after its loop has ended.
int &exitStatus()
{
    static int status = EXIT_SUCCESS;
    return status;
}

// Finds the form by its type among the main window's sub-windows. Null when there is no main
// window or no such form is open, so callers must check.
CorvaneNavBarExample *sampleForm()
{
    HostWindow *host = HostWindow::existing();
    if (!host)
        return nullptr;
    const QList<QMdiSubWindow *> subs = host->mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs)
        if (auto *form = qobject_cast<CorvaneNavBarExample *>(sub->widget()))
            return form;
    return nullptr;
}

// A chooser that still sits in its slot but is hidden counts as closed, so the result is null for
// it too.
QDialog *openChooser()
{
    HostWindow *host = HostWindow::existing();
    auto *dialog = host ? qobject_cast<QDialog *>(host->slotContent(QStringLiteral("ThemesPanel"))) : nullptr;
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Lets the windows be mapped and painted before they are captured.
void settle()
{
    // The wait is bounded because a window may never be exposed, for instance when another one
    // covers it; after three seconds the capture goes ahead regardless.
    QDeadlineTimer exposed(3000);
    const auto allExposed = [] {
        const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
        for (const QWindow *w : windows)
            if (w->isVisible() && !w->isExposed())
                return false;
        return true;
    };
    while (!allExposed() && !exposed.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Exposed does not yet mean painted, so events are handled for another 250 ms to let the paint
    // events through.
    QElapsedTimer painted;
    painted.start();
    while (painted.elapsed() < 250)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Handles events while it waits, so other timers and handlers can run before it returns. An empty
// grab and a failed write both end in a failure status.
void saveScreenshot(const QString &path)
{
    settle();
    const QImage image = grabMainWindow();
    if (image.isNull() || !image.save(path, "PNG")) {
        qCCritical(lcPlatform, "cannot write the screenshot %s", qPrintable(path));
        exitStatus() = EXIT_FAILURE;
        return;
    }
    // Printed only after a successful save and flushed at once, so that a program reading the
    // output through a pipe can rely on the file being there.
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
}

// Runs once the event loop of ExampleMain has started.
void exampleScript(const SampleOptions &options)
{
    CorvaneNavBarExample *form = sampleForm();
    applyStartOptions(options, form ? form->ctrThemedCorvaneNavBar() : nullptr);
    const bool shoot = !options.screenshot.isEmpty();
    if (options.showChooser && form) {
        // Queued before the click, since the click does not return while the chooser is open: the
        // timer fires inside the chooser's own loop, takes the picture and presses OK, which lets
        // the click return.
        if (shoot)
            QTimer::singleShot(0, [path = options.screenshot] {
                saveScreenshot(path);
                if (QDialog *dialog = openChooser())
                    if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk")))
                        ok->click();
            });
        form->cmdChangeTheme()->click(); // returns when the chooser is put away
    } else if (shoot) {
        saveScreenshot(options.screenshot);
    }
    // Ends the loop ExampleMain is waiting in. ExampleMain then calls CloseApplication a second
    // time, which it allows.
    if (shoot)
        CloseApplication();
}

int runToolbarOnly(const SampleOptions &options)
{
    AppendImagesFolders(QDir::currentPath()); // the panes' pictures, as the form finds them
    RunCorvaneNavBarToolbar();
    HostWindow *host = HostWindow::instance();
    // What a reader names the window by, as its title bar does (the library's window comes titled
    // with the program's name, which a test runner has in place of the sample's).
    host->setWindowTitle(QCoreApplication::translate("SampleProgram", "Corvane Controls sample"));
    host->show();
    // Deferred until exec runs, because QCoreApplication::exit has no effect before the loop has
    // started.
    QTimer::singleShot(0, [options, host] {
        auto *toolbar = qobject_cast<ThemedCorvaneNavBarTbr *>(host->slotContent(QStringLiteral("oCorvaneNavBar")));
        applyStartOptions(options, toolbar ? toolbar->control() : nullptr);
        if (options.showChooser)
            if (ThemesManager *manager = ThemesManager::current()) {
                // As with the form, the capture is queued ahead of ShowPanel so that it can happen
                // while the chooser is up; that is why no second picture is taken below.
                if (!options.screenshot.isEmpty())
                    QTimer::singleShot(0, [path = options.screenshot] {
                        saveScreenshot(path);
                        if (QDialog *dialog = openChooser())
                            dialog->accept();
                    });
                manager->ShowPanel();
                host->emptySlot(QStringLiteral("ThemesPanel"));
            }
        if (!options.screenshot.isEmpty()) {
            if (!options.showChooser)
                saveScreenshot(options.screenshot);
            QCoreApplication::exit(exitStatus());
        }
    });
    const int status = QApplication::exec();
    // The window must go while the application object still exists, as widgets cannot outlive it.
    delete HostWindow::existing();
    return status == EXIT_SUCCESS ? exitStatus() : status;
}
} // namespace

// A negative theme means none was asked for, while 0 is a real choice. The bar may be null, in
// which case only the theme is applied.
void applyStartOptions(const SampleOptions &options, CorvaneNavBar *bar)
{
    if (options.theme >= 0) {
        if (ThemesManager *manager = ThemesManager::current())
            manager->setThemeNumber(options.theme);
    }
    if (options.shrink && bar && !bar->isShrunk()) // a toggle would expand a bar the last run left shrunk
        bar->ChangeViewMode();
}

// Starts at index 1 to skip the program's name. Bad input never stops the parsing: it is reported
// if errors is given, and a repeated option overrides the earlier one.
SampleOptions SampleOptions::parse(const QStringList &arguments, QStringList *errors)
{
    SampleOptions o;
    const auto report = [errors](const QString &text) {
        if (errors)
            errors->append(text);
    };
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--toolbar")) {
            o.toolbar = true;
        } else if (a.startsWith(QLatin1String("--screenshot="))) {
            // The numbers given to mid are the prefix lengths: 13 for "--screenshot=", 8 for
            // "--theme=", 7 for "--lang=". So "--theme=3" yields "3".
            o.screenshot = a.mid(13);
            if (o.screenshot.isEmpty())
                report(QStringLiteral("--screenshot needs a file name"));
        } else if (a.startsWith(QLatin1String("--theme="))) {
            bool ok = false;
            const int n = a.mid(8).toInt(&ok);
            if (ok && n >= 0)
                o.theme = n;
            else
                report(QStringLiteral("--theme needs a theme number, not \"%1\"").arg(a.mid(8)));
        } else if (a == QLatin1String("--show-chooser")) {
            o.showChooser = true;
        } else if (a.startsWith(QLatin1String("--lang="))) {
            const QString code = a.mid(7);
            // QLocale falls back to the C locale for a code it does not know, which is how an
            // unknown language is recognised.
            if (!code.isEmpty() && QLocale(code).language() != QLocale::C)
                o.language = code;
            else
                report(QStringLiteral("--lang needs a language such as de, ar or en, not \"%1\"").arg(code));
        } else if (a == QLatin1String("--shrink")) {
            o.shrink = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--dev") || a.startsWith(QLatin1String("--project="))) {
            // the start mode reads these itself
        } else {
            report(QStringLiteral("unknown option \"%1\" is ignored").arg(a));
        }
    }
    return o;
}

QString SampleOptions::usage()
{
    return QStringLiteral(
        "Usage: corvane-sample [options]\n"
        "  --toolbar             dock the navigation bar as a toolbar window only\n"
        "  --theme=<n>           select theme n (0 Automatic, 1 to 6) once running\n"
        "  --show-chooser        open the theme chooser at once\n"
        "  --shrink              shrink the navigation bar at once\n"
        "  --lang=<de|ar|en>     show the texts in that language (default: the user's)\n"
        "  --screenshot=<png>    render the main window to a PNG, print its path and end\n"
        "                        (without the theme and bar state remembered from earlier runs)\n"
        "  --dev                 run as inside the development environment\n"
        "  --project=<folder>    ... with that project open (its Images and lib folders)\n");
}

// Gives a null image without a main window; a screen grab that comes back null falls through to
// drawing the windows.
QImage grabMainWindow()
{
    HostWindow *host = HostWindow::existing();
    if (!host)
        return {};
    QDialog *chooser = openChooser();
    // Where there is a real screen, take what the user sees; the offscreen platform has no
    // screen contents, so the windows are drawn one over the other instead.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        if (QScreen *screen = host->screen()) {
            const QRect frame = host->frameGeometry();
            const QPixmap shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            if (!shot.isNull())
                return shot.toImage();
        }
    QImage image = host->grab().toImage();
    if (chooser) {
        QPainter p(&image);
        // Both positions are on the screen, so their difference is the place in the image: a
        // window at (100, 80) and a chooser at (300, 200) give (200, 120).
        const QPoint at = chooser->geometry().topLeft() - host->geometry().topLeft();
        p.drawPixmap(at, chooser->grab());
        p.setPen(QColor(60, 60, 60));
        // drawRect paints one pixel beyond the rectangle's width and height, so moving only the
        // top left corner out puts the outline just around the dialog and covers none of it.
        p.drawRect(QRect(at, chooser->size()).adjusted(-1, -1, 0, 0));
    }
    return image;
}

// A language given explicitly wins. Otherwise a screenshot is in English, so that it does not
// depend on the user's settings.
QLocale runLocale(const SampleOptions &options)
{
    if (!options.language.isEmpty())
        return QLocale(options.language);
    return options.screenshot.isEmpty() ? QLocale() : QLocale(QLocale::English);
}

void useLanguage(const QLocale &locale)
{
    QLocale::setDefault(locale);
    // Each catalogue replaces the one an earlier call installed; English needs none.
    static QPointer<QTranslator> qtCatalogue, sampleCatalogue;
    const auto replace = [&locale](QPointer<QTranslator> &slot, const QString &name, const QString &folder) {
        // Deleting also clears the guarded pointer, so when the new catalogue fails to load the
        // slot stays empty and the old language does not linger.
        delete slot; // a deleted translator is removed from the application
        auto *catalogue = new QTranslator(QCoreApplication::instance());
        if (catalogue->load(locale, name, QStringLiteral("_"), folder) && QCoreApplication::installTranslator(catalogue))
            slot = catalogue;
        else
            delete catalogue;
    };
    replace(qtCatalogue, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installTranslations(locale);
    // Installed last because Qt asks the most recently installed translator first.
    replace(sampleCatalogue, QStringLiteral("corvane-sample"), QStringLiteral(":/i18n"));
}

int RunSampleProgram(const QStringList &arguments)
{
    QStringList errors;
    const SampleOptions options = SampleOptions::parse(arguments, &errors);
    for (const QString &e : errors)
        qCWarning(lcPlatform, "%s", qPrintable(e));
    if (options.help) {
        std::fputs(qPrintable(SampleOptions::usage()), stdout);
        return EXIT_SUCCESS;
    }
    useLanguage(runLocale(options));
    // A screenshot shows the sample as it starts, whatever earlier runs left behind.
    setRememberingState(options.remembersState());
    if (options.toolbar)
        return runToolbarOnly(options);

    // Theme 0 counts as a request here, hence the comparison with zero.
    const bool scripted = options.theme >= 0 || options.shrink || options.showChooser || !options.screenshot.isEmpty();
    if (scripted)
        exampleHooks().afterStep = [options](const QString &step) {
            // This step is reported just before ExampleMain enters its loop, so the form exists by
            // then and the timer fires as soon as the loop runs.
            if (step == QLatin1String("OpenSampleForm"))
                QTimer::singleShot(0, [options] { exampleScript(options); });
        };
    ExampleMain();
    delete HostWindow::existing();
    return exitStatus();
}

} // namespace corvane::sample
