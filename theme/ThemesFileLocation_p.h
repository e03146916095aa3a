#pragma once
// Where a themes file is looked for: the name as given (relative names from the current folder),
// then, for a relative name, beside the program, then in the installed data folder.

#include <QString>
#include <QStringList>

namespace corvane {

// The installed data folder (".../share/corvane"): found from where the library itself lies, so
// an installed tree can move; the folder the build was configured to install into comes second.
QStringList installedDataFolders();

// The first existing file among the places; empty when there is none. *tried receives every
// place looked at, in order (the places after the one that has the file are not looked at).
QString locateThemesFile(const QString &name, QStringList *tried = nullptr);

} // namespace corvane
