#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::SafeFile {

Kind inspect(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Kind::Missing;
    if (S_ISLNK(st.st_mode))
        return Kind::SymbolicLink;
    if (S_ISREG(st.st_mode))
        return Kind::RegularFile;
    return Kind::Other;
}

bool isDirectlyInside(const QString &path, const QString &folder)
{
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return QDir::cleanPath(fi.absolutePath()) == QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

Result writeNew(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QLatin1String("/.corvane-XXXXXX"));
    if (!temp.open()) {
        *error = temp.errorString();
        return Result::Failed;
    }
    if (temp.write(bytes) != bytes.size() || !temp.flush()) {
        *error = temp.errorString();
        return Result::Failed;
    }
    temp.close();
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    // renameat2 with RENAME_NOREPLACE neither replaces nor follows whatever is at the target.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        temp.setAutoRemove(false);
        return Result::Written;
    }
    if (errno == EEXIST)
        return Result::AlreadyExists;
    if (errno == EINVAL || errno == ENOSYS) {
        // File systems without it: a hard link fails on any existing entry just the same.
        if (::link(from.constData(), to.constData()) == 0)
            return Result::Written; // the temporary name is removed with temp
        if (errno == EEXIST)
            return Result::AlreadyExists;
    }
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return Result::Failed;
}

} // namespace corvane::SafeFile
