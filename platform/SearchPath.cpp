/*
 * Turns a file name into the absolute path of an existing file. Relative names are tried exactly
 * in the current folder and then in the library state's search folders, and only after that
 * without regard to case, one path component at a time.
 */
#include "SearchPath_p.h"

#include "LibraryState_p.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::SearchPath {

namespace {
QStringList &entries() { return libraryState().searchFolders; }

QString caseInsensitiveMatch(const QDir &dir, const QString &relative)
{
    // Walk the relative path one component at a time.
    QDir current = dir;
    const QStringList parts = QDir::fromNativeSeparators(relative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        // The listing below leaves these two out, so they are followed directly. A name ending in
        // one names no file and yields the empty result.
        if (parts[i] == QLatin1String(".") || parts[i] == QLatin1String("..")) {
            if (!current.cd(parts[i]))
                return {};
            continue;
        }
        const QStringList names = current.entryList(
            (last ? QDir::Files : QDir::Dirs) | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        QString found;
        // Of two names differing only in case, the first listed wins.
        for (const QString &n : names)
            if (n.compare(parts[i], Qt::CaseInsensitive) == 0) {
                found = n;
                break;
            }
        if (found.isEmpty())
            return {};
        if (last)
            return current.absoluteFilePath(found);
        if (!current.cd(found))
            return {};
    }
    return {};
}
} // namespace

void append(const QString &folder)
{
    // Made absolute and clean, "pics" and "./pics/" count as one entry, and a later change of
    // current folder does not move it.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!entries().contains(clean))
        entries().append(clean);
}

QStringList folders() { return entries(); }
void clear() { entries().clear(); }

QString resolve(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QFileInfo direct(name);
    if (direct.isAbsolute())
        return direct.isFile() ? direct.absoluteFilePath() : QString();
    QStringList dirs{QDir::currentPath()};
    dirs += entries();
    for (const QString &d : dirs) {
        const QFileInfo candidate(QDir(d), name);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    // A separate pass, so an exact match in the last folder beats a case-insensitive one in the
    // first.
    for (const QString &d : dirs) {
        const QString match = caseInsensitiveMatch(QDir(d), name);
        if (!match.isEmpty())
            return match;
    }
    return {};
}

} // namespace corvane::SearchPath
