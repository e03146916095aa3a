#pragma once
// Resolution of relative file names (pictures, forms): the current folder first, then the folders
// appended to the search path, in order. A name that matches no file exactly falls back to a
// case-insensitive match in the same folders, since pictures are often named in mixed case.

#include <QString>
#include <QStringList>

namespace corvane::SearchPath {

void append(const QString &folder); // appends only; an entry already present is not repeated
QStringList folders();
void clear();                        // for tests
// The absolute path of an existing file, or the empty text when none is found.
QString resolve(const QString &name);

} // namespace corvane::SearchPath
