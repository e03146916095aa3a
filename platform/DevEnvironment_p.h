#pragma once
// Whether the program runs inside its development environment, and the home folder of the open
// project there. Our development environment is a shell with CORVANE_DEV_ENV=1 (and
// CORVANE_PROJECT_HOME=<folder> for an open project), or the sample's --dev and --project=<folder>.

#include <QString>
#include <QStringList>

namespace corvane {

struct StartMode {
    bool insideDevelopmentEnvironment = false;
    QString projectHome; // empty: no project open

    bool developmentMode() const { return insideDevelopmentEnvironment && !projectHome.isEmpty(); }
    bool standAlone() const { return !insideDevelopmentEnvironment; }

    // From the environment, then overridden by the command line.
    static StartMode detect(const QStringList &arguments = {});
};

// The sub-folder of the project's home folder that holds the control libraries.
inline QString controlLibraryFolderName() { return QStringLiteral("lib"); }

} // namespace corvane
