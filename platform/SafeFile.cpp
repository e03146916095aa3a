#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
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

bool replace(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo target(path);
    const QByteArray name = QFile::encodeName(target.fileName());
    if (name.isEmpty() || name == "." || name == "..") {
        *error = QStringLiteral("%1 does not name a file").arg(path);
        return false;
    }
    auto failed = [error](const char *what) {
        *error = QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    // Every step below is relative to the folder as opened here, so a folder renamed or swapped
    // meanwhile cannot send the temporary file and the rename to two different places.
    const int dir = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return failed("cannot open the folder");
    const auto closeDir = qScopeGuard([dir] { ::close(dir); });

    struct stat st;
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        const char *refusal = S_ISLNK(st.st_mode) ? "it is a symbolic link"
            : !S_ISREG(st.st_mode)                 ? "it is not a regular file"
            : st.st_uid != ::geteuid()             ? "it belongs to another user"
                                                   : nullptr;
        if (refusal) {
            *error = QStringLiteral("%1 is not replaced: %2").arg(path, QString::fromLatin1(refusal));
            return false;
        }
    } else if (errno != ENOENT) {
        return failed("cannot examine the file");
    }
    // A link planted after the check is no danger: rename replaces the link itself and never
    // writes through it.

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = ".corvane-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::openat(dir, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return failed("cannot create a temporary file");
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            break;
        }
        written += n;
    }
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (written != bytes.size() || !closed) {
        if (written != bytes.size())
            errno = writeErrno;
        ::unlinkat(dir, temp.constData(), 0);
        return failed("cannot write the temporary file");
    }
    if (::renameat(dir, temp.constData(), dir, name.constData()) != 0) {
        const int renameErrno = errno;
        ::unlinkat(dir, temp.constData(), 0);
        errno = renameErrno;
        return failed("cannot rename the temporary file");
    }
    return true;
}

} // namespace corvane::SafeFile
