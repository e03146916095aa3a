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

// Whether path names an entry directly inside folder (no sub-folder, no way out of it).
bool isDirectlyInside(const QString &path, const QString &folder);

} // namespace corvane::SafeFile
