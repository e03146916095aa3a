#include "SafeFile_p.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <cstdlib>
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

bool identify(const QString &path, quint64 *device, quint64 *inode)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *device = quint64(st.st_dev);
    *inode = quint64(st.st_ino);
    return true;
}

bool removeIfSame(const QString &path, quint64 device, quint64 inode, const QByteArray &sha1)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || quint64(st.st_dev) != device || quint64(st.st_ino) != inode)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        hash.addData(QByteArrayView(buffer, n));
    }
    if (hash.result() != sha1)
        return false;
    return ::unlink(name.constData()) == 0;
}

bool isDirectlyInside(const QString &path, const QString &folder)
{
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return QDir::cleanPath(fi.absolutePath()) == QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

namespace {

// The failing call and the cause the system gave for it, e.g. "write failed: File too large".
QString systemError(const char *call, int code)
{
    return QStringLiteral("%1 failed: %2").arg(QLatin1String(call), QString::fromLocal8Bit(std::strerror(code)));
}

} // namespace

Result writeNew(const QString &path, const QByteArray &bytes, QString *error)
{
    // Plain system calls rather than a QFile: a failure is reported with the cause the system gave
    // for the call that failed ("No space left on device", "File too large"), which a buffered
    // QFile has lost by the time it flushes.
    const QFileInfo target(path);
    QByteArray temp = QFile::encodeName(target.absolutePath()) + "/.corvane-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC); // a new name, mode 0600
    if (fd < 0) {
        *error = systemError("creating a temporary file", errno);
        return Result::Failed;
    }
    auto fail = [&](const char *call, int code) {
        *error = systemError(call, code);
        ::unlink(temp.constData());
        return Result::Failed;
    };
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : EIO;
            ::close(fd);
            return fail("write", code);
        }
        p += n;
        left -= qsizetype(n);
    }
    if (::close(fd) != 0) // some file systems report a full disk only here
        return fail("close", errno);

    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    // renameat2 with RENAME_NOREPLACE neither replaces nor follows whatever is at the target.
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return Result::Written;
    Result result;
    if (errno == EEXIST) {
        result = Result::AlreadyExists;
    } else if (errno == EINVAL || errno == ENOSYS) {
        // File systems without it: a hard link fails on any existing entry just the same.
        if (::link(temp.constData(), to.constData()) == 0)
            result = Result::Written;
        else if (errno == EEXIST)
            result = Result::AlreadyExists;
        else
            return fail("link", errno);
    } else {
        return fail("rename", errno);
    }
    ::unlink(temp.constData());
    return result;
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
