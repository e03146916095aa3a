/*
 * Builds the start mode from two environment variables, lets the arguments override them in order,
 * and then drops a project home that cannot be used.
 */
#include "DevEnvironment_p.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {

StartMode StartMode::detect(const QStringList &arguments)
{
    StartMode mode;
    mode.insideDevelopmentEnvironment = qEnvironmentVariableIntValue("CORVANE_DEV_ENV") != 0;
    mode.projectHome = qEnvironmentVariable("CORVANE_PROJECT_HOME");
    for (const QString &a : arguments) {
        if (a == QLatin1String("--dev"))
            mode.insideDevelopmentEnvironment = true;
        else if (a.startsWith(QLatin1String("--project="))) {
            mode.insideDevelopmentEnvironment = true;
            mode.projectHome = a.mid(10);
        }
    }
    if (!mode.projectHome.isEmpty()) {
        const QFileInfo home(mode.projectHome);
        // A path that is not an existing folder counts as no project; a relative one becomes
        // absolute against the current directory.
        mode.projectHome = home.isDir() ? QDir::cleanPath(home.absoluteFilePath()) : QString();
    }
    if (!mode.insideDevelopmentEnvironment)
        mode.projectHome.clear();
    return mode;
}

} // namespace corvane
