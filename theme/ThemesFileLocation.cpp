#include "ThemesFileLocation_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace corvane {

QStringList installedDataFolders()
{
    QStringList folders;
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&installedDataFolders), &info) && info.dli_fname) {
        // <prefix>/lib[/<multiarch>]/libcorvane.so -> <prefix>/share/corvane
        QString self = QString::fromLocal8Bit(info.dli_fname);
        // Linked into the program, the name is the program's as it was started ("./sample"),
        // relative to a working folder the program may have left since: the program's real path.
        if (QDir::isRelativePath(self)) {
            const QFileInfo program(QStringLiteral("/proc/self/exe"));
            if (program.isSymLink() && program.symLinkTarget().endsWith(QLatin1Char('/') + QFileInfo(self).fileName()))
                self = program.symLinkTarget();
        }
        QDir dir = QFileInfo(self).absoluteDir();
        for (int up = 0; up < 3; ++up) {
            const QString candidate = dir.absoluteFilePath(QStringLiteral("share/corvane"));
            if (QFileInfo(candidate).isDir()) {
                folders.append(QDir::cleanPath(candidate));
                break;
            }
            if (!dir.cdUp())
                break;
        }
    }
#ifdef CORVANE_INSTALL_DATADIR
    const QString configured = QDir::cleanPath(QStringLiteral(CORVANE_INSTALL_DATADIR "/corvane"));
    if (!folders.contains(configured))
        folders.append(configured);
#endif
    return folders;
}

QString locateThemesFile(const QString &name, QStringList *tried)
{
    QStringList places;
    places.append(QDir::current().absoluteFilePath(name));
    if (QDir::isRelativePath(name)) {
        if (QCoreApplication::instance())
            places.append(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name));
        for (const QString &folder : installedDataFolders())
            places.append(QDir(folder).absoluteFilePath(name));
    }
    places.removeDuplicates();
    if (tried)
        *tried = places;
    for (const QString &place : places)
        if (QFileInfo(place).isFile())
            return place;
    return {};
}

} // namespace corvane
