#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

} // namespace corvane::SafeFile
