/*
 * Examines, writes and deletes files through plain system calls, working on the entry at the last
 * step of a path rather than on what a link there points to. New content goes to a temporary file
 * in the target's folder and takes its final name only when complete, so a half-written file does
 * not appear under that name. Folder keeps a directory descriptor open and its file operations are
 * relative to it, so they stay in that directory even if its path is renamed. Both forms of
 * writeNew() end in writeNewAt(), which leaves an existing entry alone, while Folder::replace()
 * shares the temporary file step but overwrites.
 */
#include "SafeFile_p.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace corvane::SafeFile {

Kind inspect(const QString &path)
{
    struct stat st;
    // lstat describes a link itself, so a link to a regular file gives SymbolicLink. Any failure
    // counts as Missing, a folder that may not be searched included.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Kind::Missing;
    if (S_ISLNK(st.st_mode))
        return Kind::SymbolicLink;
    if (S_ISREG(st.st_mode))
        return Kind::RegularFile;
    return Kind::Other;
}

// Device and inode together tell a file apart whatever its name; removeIfSame() takes them back
// later. On false the outputs are left untouched.
bool identify(const QString &path, quint64 *device, quint64 *inode)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *device = quint64(st.st_dev);
    *inode = quint64(st.st_ino);
    return true;
}

// Deletes the file only if it is still the one identify() saw, with the same content. The type,
// identity and content checks all go through one descriptor, so they concern one file. sha1 is the
// raw 20-byte digest, not its hexadecimal text.
bool removeIfSame(const QString &path, quint64 device, quint64 inode, const QByteArray &sha1)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW makes the open fail at a link, and O_NONBLOCK keeps it from waiting on a pipe
    // that has no writer; fstat then refuses the pipe.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || quint64(st.st_dev) != device || quint64(st.st_ino) != inode)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    char buffer[16384];
    // Hashed in pieces, so memory use does not grow with the file. A read error leaves the file in
    // place.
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

// Compares cleaned absolute paths as text, without resolving links: "/a/b/../c.png" is directly
// inside "/a", "/a/b/c.png" is not. A path ending in a slash has no file name and is refused.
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

std::function<void()> &beforeWriteHook()
{
    // A local static, so the hook exists from the first call on and is the same one for
    // beforeWrite() and the setter.
    static std::function<void()> hook;
    return hook;
}

void beforeWrite()
{
    if (const std::function<void()> &hook = beforeWriteHook())
        hook();
}

// One file name: not empty, not "." or "..", no separator.
bool isFileName(QByteArrayView name)
{
    // The names go to calls relative to a directory descriptor; a separator or ".." would lead
    // them out of that directory.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/');
}

// Creates a temporary file of a new name in dir (mode 0600, never through a link) and writes
// bytes to it; its name goes to *temp. Plain system calls rather than a QFile: a failure is
// reported with the cause the system gave for the call that failed ("No space left on device",
// "File too large"), which a buffered QFile has lost by the time it flushes. On failure nothing
// is left behind.
bool writeTemporary(int dir, const QByteArray &bytes, QByteArray *temp, QString *error)
{
    int fd = -1;
    // Only a name already taken leads to another try, up to 16 in all; any other error ends the
    // loop with its errno intact for the report below.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        *temp = ".corvane-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::openat(dir, temp->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = systemError("creating a temporary file", errno);
        return false;
    }
    // The cause comes in as an argument because errno may have changed by the time this runs.
    auto fail = [&](const char *call, int code) {
        *error = systemError(call, code);
        ::unlinkat(dir, temp->constData(), 0);
        return false;
    };
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        // Interrupted before anything was written: the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Kept before close(), which may set errno itself. A write of 0 bytes sets none, so
            // EIO is reported for it.
            const int code = n < 0 ? errno : EIO;
            ::close(fd);
            return fail("write", code);
        }
        // A write may take only a part: of 10000 bytes with 4096 taken, the next round offers the
        // remaining 5904.
        p += n;
        left -= qsizetype(n);
    }
    if (::close(fd) != 0) // some file systems report a full disk only here
        return fail("close", errno);
    return true;
}

// Gives bytes the name in dir only if nothing has that name. An existing entry gives AlreadyExists
// with *error untouched. The file keeps the temporary file's mode, at most 0600.
Result writeNewAt(int dir, const QByteArray &name, const QByteArray &bytes, QString *error)
{
    if (!isFileName(name)) {
        *error = QStringLiteral("\"%1\" is not a file name").arg(QFile::decodeName(name));
        return Result::Failed;
    }
    // Runs before anything is created, so whatever the hook puts at the target is met by the
    // rename below.
    beforeWrite();
    QByteArray temp;
    if (!writeTemporary(dir, bytes, &temp, error))
        return Result::Failed;
    auto fail = [&](const char *call, int code) {
        *error = systemError(call, code);
        ::unlinkat(dir, temp.constData(), 0);
        return Result::Failed;
    };
    // renameat2 with RENAME_NOREPLACE neither replaces nor follows whatever is at the target.
    if (::renameat2(dir, temp.constData(), dir, name.constData(), RENAME_NOREPLACE) == 0)
        return Result::Written;
    // Cases that set result go on to the unlink at the end: after a link the file has two names
    // and loses the temporary one, and after AlreadyExists the unused temporary file goes. The
    // failing cases unlink it themselves.
    Result result;
    if (errno == EEXIST) {
        result = Result::AlreadyExists;
    } else if (errno == EINVAL || errno == ENOSYS) {
        // File systems without it: a hard link fails on any existing entry just the same.
        if (::linkat(dir, temp.constData(), dir, name.constData(), 0) == 0)
            result = Result::Written;
        else if (errno == EEXIST)
            result = Result::AlreadyExists;
        else
            return fail("link", errno);
    } else {
        return fail("rename", errno);
    }
    ::unlinkat(dir, temp.constData(), 0);
    return result;
}

} // namespace

// The folder must exist already. Unlike Folder::open(), this accepts a link to a folder and does
// not look at owner or mode.
Result writeNew(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo target(path);
    // The temporary file and the rename go to the folder as opened here, whatever happens to its
    // path meanwhile.
    const int dir = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        *error = systemError("opening the folder", errno);
        return Result::Failed;
    }
    const auto closeDir = qScopeGuard([dir] { ::close(dir); });
    return writeNewAt(dir, QFile::encodeName(target.fileName()), bytes, error);
}

Folder::~Folder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs to
// this object.
Folder::Folder(Folder &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_status(std::exchange(other.m_status, Status::Unavailable)),
      m_path(std::move(other.m_path))
{
}

Folder &Folder::operator=(Folder &&other) noexcept
{
    // Without this check, assigning a folder to itself would close the descriptor it goes on
    // holding.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_status = std::exchange(other.m_status, Status::Unavailable);
        m_path = std::move(other.m_path);
    }
    return *this;
}

// Opens a folder only if it is a real directory, belongs to the effective user and is not writable
// by group or others: mode 0755 passes, 0775 does not. A refused folder is still returned, with
// its path and status but no descriptor, and *why is set only then.
Folder Folder::open(const QString &path, QString *why)
{
    Folder folder;
    // Without a trailing separator, which would make the last step follow a link.
    folder.m_path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    auto refuse = [&](Status status, const QString &reason) {
        folder.m_status = status;
        if (why)
            *why = reason;
        // folder is captured, not local to the lambda, so returning it plainly would ask for a
        // copy.
        return std::move(folder);
    };
    if (path.isEmpty())
        return refuse(Status::Unavailable, QStringLiteral("no folder is named"));
    const QByteArray name = QFile::encodeName(folder.m_path);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Kept before lstat, which may overwrite it. The code alone need not tell a link from a
        // plain file, so lstat decides that first.
        const int code = errno;
        struct stat st;
        if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return refuse(Status::SymbolicLink, QStringLiteral("it is a symbolic link"));
        if (code == ENOTDIR)
            return refuse(Status::Unavailable, QStringLiteral("it is not a folder"));
        return refuse(Status::Unavailable, systemError("opening it", code));
    }
    struct stat st;
    // Examined through the descriptor, so owner and mode are those of the folder actually opened.
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return refuse(Status::Unavailable, systemError("examining it", code));
    }
    if (st.st_uid != ::geteuid()) {
        ::close(fd);
        return refuse(Status::AnotherUser, QStringLiteral("it belongs to another user"));
    }
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        ::close(fd);
        return refuse(Status::WritableByOthers, QStringLiteral("others may write in it"));
    }
    folder.m_fd = fd;
    folder.m_status = Status::Open;
    return folder;
}

// Makes the folder if nothing is at path, then leaves the verdict to open(). mode, less the umask,
// applies to the last folder only, and one that exists keeps its own.
Folder Folder::make(const QString &path, unsigned mode, QString *why)
{
    if (!path.isEmpty()) {
        const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        const QByteArray name = QFile::encodeName(clean);
        struct stat st;
        if (::lstat(name.constData(), &st) != 0 && errno == ENOENT) {
            QDir().mkpath(QFileInfo(clean).absolutePath());
            // EEXIST means it appeared since the lstat, and open() judges it like any other. If
            // the parents could not be made, that shows as this call's error.
            if (::mkdir(name.constData(), mode_t(mode)) != 0 && errno != EEXIST) {
                Folder folder;
                folder.m_path = clean;
                if (why)
                    *why = systemError("making it", errno);
                return folder;
            }
        }
    }
    return open(path, why);
}

// False once the folder was moved, deleted or replaced, even by a link leading back to it, since
// lstat then reports the link.
bool Folder::isStillAtItsPath() const
{
    struct stat here;
    struct stat there;
    return m_fd >= 0 && ::fstat(m_fd, &here) == 0 && ::lstat(QFile::encodeName(m_path).constData(), &there) == 0
        && S_ISDIR(there.st_mode) && here.st_dev == there.st_dev && here.st_ino == there.st_ino;
}

Folder::Entry Folder::inspect(QByteArrayView encodedName) const
{
    // One name is at most NAME_MAX bytes; it is ended with a zero in place, not copied to the heap.
    char name[NAME_MAX + 1];
    // The length must be checked before the copy; a name of exactly NAME_MAX bytes still fits with
    // its zero.
    if (m_fd < 0 || !isFileName(encodedName) || encodedName.size() > NAME_MAX)
        return Entry::Missing;
    std::memcpy(name, encodedName.data(), size_t(encodedName.size()));
    name[encodedName.size()] = '\0';
    struct stat st;
    if (::fstatat(m_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Entry::Missing;
    if (S_ISLNK(st.st_mode))
        return Entry::SymbolicLink;
    if (!S_ISREG(st.st_mode))
        return Entry::Other;
    // With the same owner, mode 0644 gives OwnFile and 0664 gives UnusableFile.
    return st.st_uid == ::geteuid() && !(st.st_mode & (S_IWGRP | S_IWOTH)) ? Entry::OwnFile : Entry::UnusableFile;
}

Folder::Entry Folder::inspect(const QString &name) const { return inspect(QFile::encodeName(name)); }

Result Folder::writeNew(const QString &name, const QByteArray &bytes, QString *error) const
{
    if (m_fd < 0) {
        *error = QStringLiteral("the folder is not open");
        return Result::Failed;
    }
    return writeNewAt(m_fd, QFile::encodeName(name), bytes, error);
}

// Puts bytes under name, whether or not a regular file is there yet. The result is a new file with
// the temporary one's mode, so the old file's mode is not kept, and whoever has the old one open
// goes on reading the old content.
bool Folder::replace(const QString &name, const QByteArray &bytes, QString *error) const
{
    const QByteArray encoded = QFile::encodeName(name);
    const QString where = QDir(m_path).filePath(name);
    if (m_fd < 0) {
        *error = QStringLiteral("%1 is not replaced: the folder is not open").arg(where);
        return false;
    }
    if (!isFileName(encoded)) {
        *error = QStringLiteral("\"%1\" is not a file name").arg(name);
        return false;
    }
    struct stat st;
    if (::fstatat(m_fd, encoded.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode)) {
            *error = QStringLiteral("%1 is not replaced: %2")
                         .arg(where, S_ISLNK(st.st_mode) ? QStringLiteral("it is a symbolic link")
                                                         : QStringLiteral("it is not a regular file"));
            return false;
        }
    } else if (errno != ENOENT) {
        *error = systemError("examining the file", errno);
        return false;
    }
    // A link planted after the check is no danger: rename replaces the link itself and never
    // writes through it.
    beforeWrite();
    QByteArray temp;
    if (!writeTemporary(m_fd, bytes, &temp, error))
        return false;
    // The name passes from the old file to the new one in a single step; if that fails, the old
    // file is still there.
    if (::renameat(m_fd, temp.constData(), m_fd, encoded.constData()) != 0) {
        *error = systemError("rename", errno);
        ::unlinkat(m_fd, temp.constData(), 0);
        return false;
    }
    return true;
}

namespace testing {
// The hook stays set for later writes by writeNew() and replace() until another is given; an empty
// function turns it off.
void setBeforeWrite(std::function<void()> hook) { beforeWriteHook() = std::move(hook); }
} // namespace testing

} // namespace corvane::SafeFile
