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
    // The places are looked at in order, each only while none before it had the file: the
    // installed folders are worked out only when the current folder and the program's lack it.
    QStringList places;
    auto has = [&places](const QString &place) {
        if (places.contains(place))
            return false;
        places.append(place);
        return QFileInfo(place).isFile();
    };
    auto found = [&](const QString &place) {
        if (tried)
            *tried = places;
        return place;
    };
    if (const QString here = QDir::current().absoluteFilePath(name); has(here))
        return found(here);
    if (QDir::isRelativePath(name)) {
        if (QCoreApplication::instance())
            if (const QString beside = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name); has(beside))
                return found(beside);
        for (const QString &folder : installedDataFolders())
            if (const QString installed = QDir(folder).absoluteFilePath(name); has(installed))
                return found(installed);
    }
    return found(QString());
}

} // namespace corvane
