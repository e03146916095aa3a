#pragma once
// Reading the themes, apart from the manager that selects among them. A load locates the themes
// file, takes the catalogue from the index when the index is current, else reads the file, checks
// every row, extracts the pictures through the pictures' folder (held open for the whole load) and
// records the index for the next start. It keeps no state and logs no warning of its own: what it
// found wrong comes back with the result, in the order it arose, for the manager to log.

#include "ThemeCatalogue.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::ThemesLoader {

struct FolderChoice {
    QString folder; // empty when no folder can take the pictures
    QStringList reports;
};
// The folder for the pictures: "Temp" under currentFolder, made if missing, when it is a folder of
// the user's that no one else may write; otherwise the user's private one in the application's
// cache (mode 0700, held to the same rules); otherwise none.
FolderChoice choosePictureFolder(const QString &currentFolder);

struct Loaded {
    std::optional<ThemeCatalogue> catalogue; // nothing: the catalogue held before stays
    QStringList reports;
};
// Loads fileName (located as locateThemesFile does) with its pictures in pictureFolder (may be
// empty: the themes then come without pictures).
Loaded load(const QString &fileName, const QString &pictureFolder);

} // namespace corvane::ThemesLoader
