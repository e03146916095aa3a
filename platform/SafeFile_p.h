#pragma once
// Writing files that others may have planted names for: a file is written to a temporary name in
// the same folder and then moved to its name only if nothing, not even a symbolic link, is there.

#include <QByteArray>
#include <QString>

namespace corvane::SafeFile {

enum class Kind { Missing, RegularFile, SymbolicLink, Other };
// What is at the path, without following a symbolic link.
Kind inspect(const QString &path);

enum class Result { Written, AlreadyExists, Failed };
// On Failed, *error names the call that failed and the system's cause ("write failed: No space
// left on device"); nothing is left behind, not even the temporary file.
Result writeNew(const QString &path, const QByteArray &bytes, QString *error);

// Replaces the file at path with bytes in one step (a temporary file in the same folder, created
// afresh and renamed over the name), so a reader finds the old content or the new, never a part.
// Only a missing entry or a regular file of the current user is replaced; a symbolic link, a folder
// or another user's file stays as it is and the call fails. The new file is readable by its owner
// only. The content is not forced to disk: after a crash the file may be old or empty, so readers
// check what they read.
bool replace(const QString &path, const QByteArray &bytes, QString *error);

// The identity (device and inode) of the regular file at path, without following a symbolic link;
// false when no regular file is there.
bool identify(const QString &path, quint64 *device, quint64 *inode);
// Deletes path only while it is still the file we wrote: the regular file of that identity with
// that content (its SHA-1). A file put in its place (which may get the same inode again), or a
// link, stays. True when it was deleted.
bool removeIfSame(const QString &path, quint64 device, quint64 inode, const QByteArray &sha1);

// Whether path names an entry directly inside folder (no sub-folder, no way out of it).
bool isDirectlyInside(const QString &path, const QString &folder);

} // namespace corvane::SafeFile
