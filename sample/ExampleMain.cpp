#include "ExampleMain.h"

#include "CorvaneNavBarExample.h"
#include "platform/ClassRegistry.h"
#include "platform/DevEnvironment_p.h"
#include "platform/HostWindow.h"
#include "platform/Initialisation.h"
#include "platform/Logging_p.h"
#include "platform/SearchPath_p.h"
#include "theme/ThemesFileLocation_p.h"
#include "theme/ThemesManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImageReader>
#include <QPointer>

#include <cstdlib>

namespace corvane::sample {

namespace {
const QString kManagerName = QStringLiteral("ThemesManager");

QPointer<QEventLoop> &loop()
{
    static QPointer<QEventLoop> l;
    return l;
}

void done(const char *step)
{
    if (const auto &hook = exampleHooks().afterStep)
        hook(QString::fromLatin1(step));
}

// Every event loop is left, so the program runs back out of main; the application object and
// the windows are then destroyed in order, which an exit from inside an event handler would skip.
void terminateApplication()
{
    if (const auto &hook = exampleHooks().terminate)
        hook();
    else
        QCoreApplication::exit(EXIT_SUCCESS);
}

void openSampleForm()
{
    RegisterSampleClasses();
    QObject *o = ClassRegistry::construct(QStringLiteral("CorvaneNavBarExample"), nullptr);
    auto *form = qobject_cast<CorvaneNavBarExample *>(o);
    if (!form) {
        qCCritical(lcPlatform, "the sample form CorvaneNavBarExample cannot be created");
        delete o;
        return;
    }
    form->Show();
}
} // namespace

ExampleHooks &exampleHooks()
{
    static ExampleHooks hooks;
    return hooks;
}

void StartImagingLibrary()
{
    // QImage needs no start; what the pictures need is that their formats can be read.
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char *format : {"png", "bmp"})
        if (!formats.contains(format))
            qCWarning(lcPlatform, "pictures in %s format cannot be read on this system", format);
}

void RunEventLoop()
{
    QEventLoop l;
    loop() = &l;
    l.exec();
    loop() = nullptr;
}

void EndEventLoop()
{
    if (loop())
        loop()->exit(0);
}

bool eventLoopRunning() { return loop() && loop()->isRunning(); }

void AppendImagesFolders(const QString &home)
{
    SearchPath::append(QDir(home).filePath(QStringLiteral("Images")));
    // Started from another folder, the sample still finds its pictures beside the program or in
    // the installed data folder, after the home folder's own.
    SearchPath::append(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Images")));
    for (const QString &folder : installedDataFolders())
        SearchPath::append(QDir(folder).filePath(QStringLiteral("Images")));
}

void ExampleMain()
{
    HostWindow *host = HostWindow::instance();
    host->setShutdownHandler(CloseApplication);
    done("InstallShutdownHandler");

    host->removeNamedObject(kManagerName);
    done("RemoveOldThemesManager");

    StartImagingLibrary();
    done("StartImagingLibrary");

    // Before the current folder changes: the manager's Temp folder and themes file are found in
    // the folder the program was started in.
    ThemesManager::ensure();
    done("CreateThemesManager");

    const StartMode mode = StartMode::detect(QCoreApplication::arguments());
    QString home = QDir::currentPath();
    if (mode.developmentMode()) {
        home = mode.projectHome;
        SearchPath::append(QDir(home).filePath(controlLibraryFolderName()));
    }
    done("ChooseHomeFolder");

    AppendImagesFolders(home);
    done("AppendImagesFolder");

    if (!QDir::setCurrent(home))
        qCWarning(lcPlatform, "cannot make %s the current folder", qPrintable(home));
    done("SetCurrentFolder");

    openSampleForm();
    done("OpenSampleForm");

    RunEventLoop();
    done("RunEventLoop");

    CloseApplication();
}

void CloseApplication()
{
    HostWindow *host = HostWindow::existing();
    if (host)
        host->removeNamedObject(kManagerName);
    done("RemoveThemesManager");

    if (host)
        host->clearShutdownHandler();
    done("ClearShutdownHandler");

    EndEventLoop();
    done("EndEventLoop");

    // The start mode cannot change while the program runs; asking again costs nothing.
    if (StartMode::detect(QCoreApplication::arguments()).standAlone()) {
        done("Terminate");
        terminateApplication();
    }
}

} // namespace corvane::sample
