#pragma once
// Writing files that others may have planted names for: a file is written to a temporary name in
// the same folder and then moved to its name only if nothing, not even a symbolic link, is there.

#include <QByteArray>
#include <QString>

#include <functional>

namespace corvane::SafeFile {

enum class Kind { Missing, RegularFile, SymbolicLink, Other };
// What is at the path, without following a symbolic link.
Kind inspect(const QString &path);

enum class Result { Written, AlreadyExists, Failed };
// On Failed, *error names the call that failed and the system's cause ("write failed: No space
// left on device"); nothing is left behind, not even the temporary file.
Result writeNew(const QString &path, const QByteArray &bytes, QString *error);

// The identity (device and inode) of the regular file at path, without following a symbolic link;
// false when no regular file is there.
bool identify(const QString &path, quint64 *device, quint64 *inode);
// Deletes path only while it is still the file we wrote: the regular file of that identity with
// that content (its SHA-1). A file put in its place (which may get the same inode again), or a
// link, stays. True when it was deleted.
bool removeIfSame(const QString &path, quint64 device, quint64 inode, const QByteArray &sha1);

// Whether path names an entry directly inside folder (no sub-folder, no way out of it).
bool isDirectlyInside(const QString &path, const QString &folder);

// A folder of the current user's own, held open for a run of reads and writes. Every step is
// relative to the folder as it was opened and checked, so a folder renamed or swapped for a link
// meanwhile sends nothing elsewhere. Names given to it are single file names, never paths.
class Folder
{
public:
    enum class Status {
        Open,
        Unavailable,      // missing, not a folder, or it cannot be opened or made
        SymbolicLink,     // never followed
        AnotherUser,      // it belongs to someone else
        WritableByOthers, // its group or others may write in it
    };

    Folder() = default;
    ~Folder();
    Folder(Folder &&other) noexcept;
    Folder &operator=(Folder &&other) noexcept;
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // Opens the folder at path without following a link at its last step, and keeps it open only
    // when it is a folder of the current user that neither its group nor others may write. On
    // refusal, *why says why ("it is a symbolic link").
    static Folder open(const QString &path, QString *why = nullptr);
    // As open, making the folder first (its parents as needed) with mode (less the umask) when
    // nothing is at path.
    static Folder make(const QString &path, unsigned mode, QString *why = nullptr);

    Status status() const { return m_status; }
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    QString path() const { return m_path; }
    // Whether path still names the very folder that was opened (not a link, not another folder).
    bool isStillAtItsPath() const;

    enum class Entry {
        Missing,
        OwnFile,      // a regular file of the current user that neither its group nor others may write
        UnusableFile, // any other regular file
        SymbolicLink,
        Other,
    };
    // What is at name in the folder, without following a link.
    Entry inspect(QByteArrayView encodedName) const;
    Entry inspect(const QByteArray &encodedName) const { return inspect(QByteArrayView(encodedName)); }
    Entry inspect(const QString &name) const;

    // As the free writeNew, relative to the folder.
    Result writeNew(const QString &name, const QByteArray &bytes, QString *error) const;
    // Replaces what is at name with bytes in one step (a temporary file in the folder, created
    // afresh and renamed over the name), so a reader finds the old content or the new, never a
    // part. A missing entry or any regular file is replaced, whoever it belongs to (the folder is
    // ours alone, so such a file is one that no one else may put there now); a symbolic link, a
    // folder or anything else stays as it is and the call fails. The new file is readable by its
    // owner only. The content is not forced to disk: after a crash the file may be old or empty,
    // so readers check what they read.
    bool replace(const QString &name, const QByteArray &bytes, QString *error) const;

private:
    int m_fd = -1;
    Status m_status = Status::Unavailable;
    QString m_path;
};

namespace testing {
// Called right before every write into a folder (the free writeNew's included), after the folder
// was checked: tests change the folder underneath there. Empty to remove.
void setBeforeWrite(std::function<void()> hook);
} // namespace testing

} // namespace corvane::SafeFile
