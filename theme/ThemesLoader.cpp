#include "ThemesLoader_p.h"

#include "ThemeKeys.h"
#include "ThemesFile_p.h"
#include "ThemesFileLocation_p.h"
#include "ThemesIndex_p.h"
#include "ThemesManager.h"
#include "platform/SafeFile_p.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <limits>

namespace corvane::ThemesLoader {

namespace {

// The folder for the pictures when "Temp" is refused: the user's own, in the application's cache.
// The application's (not the cache shared by all applications): pictures already there are reused
// by name and the index is keyed by one themes file, so two applications whose themes files name
// their themes alike would otherwise show each other's pictures and rewrite each other's index.
QString privateFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QLatin1String("/corvane-themes");
}

// The first problem of the rows, checked before anything is written so that a broken file changes
// nothing; empty when every row is sound.
QString firstBadRow(const ThemesFile &file, const QString &path)
{
    for (const ThemesFile::DetailRow &row : file.details()) {
        if (!row.imageBase64.empty()) {
            if (!ThemesFile::isBase64(row.imageBase64)) // checked, not decoded: a warm start decodes nothing
                return QStringLiteral("themes file %1 not loaded: member %2 holds a picture that is not base64")
                    .arg(path, row.memberName.trimmed());
            continue;
        }
        bool ok = false;
        const QString value = row.memberValue.trimmed();
        const qlonglong number = value.toLongLong(&ok);
        ok = ok && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        if (!ok && !value.isEmpty())
            return QStringLiteral("themes file %1 not loaded: member %2 has the value \"%3\", not a number")
                .arg(path, row.memberName.trimmed(), value.left(40));
    }
    return QString();
}

// Writes the pictures of one load into the folder it holds open.
class PictureWriter
{
public:
    PictureWriter(const SafeFile::Folder &folder, const QString &path, QStringList *reports)
        : m_folder(folder), m_path(path), m_reports(reports)
    {
    }

    // Writes a picture row of theme to target unless a file of ours alone is there already;
    // whether target can be used.
    bool place(const QString &theme, const QString &target, const ThemesFile::DetailRow &row, const QString &member)
    {
        if (!m_folder.isOpen())
            return false;
        if (!SafeFile::isDirectlyInside(target, m_path)) {
            report(QStringLiteral("theme \"%1\": picture %2 would lie outside %3; skipped").arg(theme, member, m_path));
            return false;
        }
        const QString name = QFileInfo(target).fileName();
        const SafeFile::Folder::Entry entry = m_folder.inspect(name);
        switch (entry) {
        case SafeFile::Folder::Entry::OwnFile:
            return true; // extracted by an earlier run: reused as it is
        case SafeFile::Folder::Entry::Missing:
        case SafeFile::Folder::Entry::UnusableFile:
            return write(theme, target, name, row, member, entry == SafeFile::Folder::Entry::UnusableFile);
        case SafeFile::Folder::Entry::SymbolicLink:
        case SafeFile::Folder::Entry::Other:
            report(QStringLiteral("theme \"%1\": %2 is not a plain file; it is neither used nor written").arg(theme, target));
            return false;
        }
        return false;
    }

private:
    bool write(const QString &theme, const QString &target, const QString &name, const ThemesFile::DetailRow &row,
               const QString &member, bool unusable)
    {
        QByteArray bytes;
        QString writeError;
        if (!ThemesFile::decodeBase64(row.imageBase64, &bytes)) {
            report(QStringLiteral("theme \"%1\": picture %2 is not base64").arg(theme, member));
            return false;
        }
        if (unusable) {
            // Someone else's file, or one others may write: never used, replaced by ours (renamed
            // over its name, so nothing is written into it).
            if (!m_folder.replace(name, bytes, &writeError)) {
                report(QStringLiteral("theme \"%1\": cannot write %2: %3").arg(theme, target, writeError));
                return false;
            }
            report(QStringLiteral("theme \"%1\": %2 belonged to another user or others could write it; "
                                  "it is written anew").arg(theme, target));
            return true;
        }
        const SafeFile::Result r = m_folder.writeNew(name, bytes, &writeError);
        if (r == SafeFile::Result::Failed) {
            report(QStringLiteral("theme \"%1\": cannot write %2: %3").arg(theme, target, writeError));
            return false;
        }
        if (r == SafeFile::Result::AlreadyExists && m_folder.inspect(name) != SafeFile::Folder::Entry::OwnFile) {
            report(QStringLiteral("theme \"%1\": %2 appeared as something other than a file of ours").arg(theme, target));
            return false;
        }
        return true;
    }
    void report(const QString &text) { m_reports->append(text); }

    const SafeFile::Folder &m_folder;
    const QString m_path;
    QStringList *m_reports;
};

// One theme of a file that reads cleanly: its members, its pictures placed through writer.
class RecordBuilder
{
public:
    RecordBuilder(const ThemesFile &file, const QString &folder, PictureWriter *writer, QStringList *reports)
        : m_details(file.details()), m_writer(writer), m_reports(reports), m_folderSlash(folder)
    {
        for (int i = 0; i < m_details.size(); ++i)
            m_detailsById[m_details[i].themeId].append(i);
        if (!m_folderSlash.endsWith(QLatin1Char('/')))
            m_folderSlash += QLatin1Char('/');
    }

    ThemeRecord build(const ThemesFile::HeaderRow &header, const QString &name)
    {
        ThemeRecord record;
        record.name = name;
        const QString filePrefix = m_folderSlash + ThemesManager::pathSafeName(record.name) + QLatin1Char('_');
        QHash<QString, int> doubleSize; // upper-case plain member -> its last double-size row
        for (int i : m_detailsById.value(header.themeId)) {
            const ThemesFile::DetailRow &row = m_details[i];
            const QString member = row.memberName.trimmed();
            if (!ThemesManager::isIdentifier(member)) {
                const QString base = doubleSizeBase(member);
                if (!base.isEmpty()) {
                    if (!row.imageBase64.empty())
                        doubleSize.insert(base.toUpper(), i);
                    continue;
                }
                m_reports->append(QStringLiteral("theme \"%1\": member name \"%2\" is not an identifier and is skipped")
                                      .arg(record.name, member.left(60)));
                continue;
            }
            QVariant value;
            if (row.imageBase64.empty()) {
                value = int(row.memberValue.trimmed().toLongLong());
            } else {
                const QString target = filePrefix + member
                    + (ThemesFile::imageIsBmp(row.imageBase64) ? QLatin1String(".bmp") : QLatin1String(".png"));
                value = m_writer->place(record.name, target, row, member) ? target : QString();
            }
            record.members.insert(member.toUpper(), value);
        }
        placeDoubleSize(record, doubleSize);
        return record;
    }

private:
    // A double-size picture goes beside the plain picture file that the member names, as the
    // picture cache looks for it: same name and extension, "@2x" before the extension. Without a
    // plain picture there is nothing to stand beside.
    void placeDoubleSize(const ThemeRecord &record, const QHash<QString, int> &doubleSize)
    {
        for (auto it = doubleSize.constBegin(); it != doubleSize.constEnd(); ++it) {
            const QVariant plainValue = record.members.value(it.key());
            const QString plain = plainValue.typeId() == QMetaType::QString ? plainValue.toString() : QString();
            if (plain.isEmpty())
                continue;
            const QFileInfo fi(plain);
            const QString target = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QLatin1String(kDoubleSizeSuffix)
                + QLatin1Char('.') + fi.suffix();
            m_writer->place(record.name, target, m_details[*it], it.key() + QLatin1String(kDoubleSizeSuffix));
        }
    }

    const QVector<ThemesFile::DetailRow> &m_details;
    PictureWriter *m_writer;
    QStringList *m_reports;
    QString m_folderSlash;
    QHash<QString, QVector<int>> m_detailsById;
};

// The catalogue with every picture left empty, for a folder that no longer lies at its path.
ThemeCatalogue withoutPictures(const ThemeCatalogue &catalogue)
{
    ThemeCatalogue out;
    for (int t = 1; t <= catalogue.count(); ++t) {
        ThemeRecord record = *catalogue.theme(t);
        for (QVariant &value : record.members)
            if (value.typeId() == QMetaType::QString)
                value = QString();
        out.append(std::move(record));
    }
    return out;
}

// The full load of a located file, its pictures written through folder; nothing when the file
// does not read cleanly. placed tells whether the pictures lie where the catalogue says.
std::optional<ThemeCatalogue> readFile(const QString &path, const SafeFile::Folder &folder, const QString &folderPath,
                                       bool *placed, QStringList *reports)
{
    ThemesFile file;
    QString error;
    if (!file.read(path, &error)) {
        reports->append(QStringLiteral("themes file %1 not loaded, the themes already loaded stay: %2").arg(path, error));
        return std::nullopt;
    }
    if (const QString bad = firstBadRow(file, path); !bad.isEmpty()) {
        reports->append(bad);
        return std::nullopt;
    }
    PictureWriter writer(folder, folderPath, reports);
    RecordBuilder builder(file, folderPath, &writer, reports);
    ThemeCatalogue catalogue;
    QSet<QString> names; // the catalogue's names, for a duplicate check that stays linear
    for (const ThemesFile::HeaderRow &header : file.headers()) {
        const QString name = header.themeName.trimmed();
        if (names.contains(name)) {
            reports->append(QStringLiteral("themes file %1: a second theme named \"%2\" is skipped").arg(path, name));
            continue;
        }
        catalogue.append(builder.build(header, name));
        names.insert(name);
    }
    // The pictures were written into the folder as opened; its path names them. A folder moved or
    // swapped (for a link, say) meanwhile would make the paths name other files.
    *placed = folder.isOpen();
    if (*placed && !folder.isStillAtItsPath()) {
        reports->append(QStringLiteral("%1 was moved or replaced while the themes loaded; the themes load without "
                                       "their pictures").arg(folderPath));
        *placed = false;
        return withoutPictures(catalogue);
    }
    return catalogue;
}

} // namespace

FolderChoice choosePictureFolder(const QString &currentFolder)
{
    FolderChoice choice;
    QString folder = currentFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    folder += QLatin1String("Temp");
    QString why;
    SafeFile::Folder temp = SafeFile::Folder::make(folder, 0755, &why);
    if (temp.isOpen()) {
        choice.folder = folder;
        return choice;
    }
    const QString fallback = privateFolder();
    QString fallbackWhy = QStringLiteral("no cache folder is known");
    const bool usable = !fallback.isEmpty() && SafeFile::Folder::make(fallback, 0700, &fallbackWhy).isOpen();
    // A "Temp" that simply cannot be made is no news; one refused for safety is.
    if (temp.status() != SafeFile::Folder::Status::Unavailable) {
        if (usable)
            choice.reports.append(QStringLiteral("%1 is not used for the theme pictures: %2; they go to %3")
                                      .arg(folder, why, fallback));
        else
            choice.reports.append(QStringLiteral("%1 is not used for the theme pictures: %2").arg(folder, why));
    }
    if (usable) {
        choice.folder = fallback;
        return choice;
    }
    choice.reports.append(
        QStringLiteral("no folder for the theme pictures: %1 is not used: %2; the themes load without their pictures")
            .arg(fallback.isEmpty() ? QStringLiteral("the cache folder") : fallback, fallbackWhy));
    return choice;
}

Loaded load(const QString &fileName, const QString &pictureFolder)
{
    Loaded loaded;
    QStringList tried;
    const QString path = locateThemesFile(fileName, &tried);
    if (path.isEmpty()) {
        loaded.reports.append(QStringLiteral("no themes file %1: looked at %2").arg(fileName, tried.join(QLatin1String(", "))));
        return loaded;
    }
    // Looked at before the file is read, so that a change during the read shows as another key.
    const std::optional<ThemesIndex::Key> key = ThemesIndex::keyOf(path);
    // Held for the whole load: every look and every write goes to the folder as checked here.
    QString folderWhy;
    const SafeFile::Folder folder =
        pictureFolder.isEmpty() ? SafeFile::Folder() : SafeFile::Folder::open(pictureFolder, &folderWhy);
    if (!pictureFolder.isEmpty() && !folder.isOpen())
        loaded.reports.append(QStringLiteral("%1 is not used for the theme pictures: %2; the themes load without their "
                                             "pictures").arg(pictureFolder, folderWhy));
    const ThemesIndex index(pictureFolder);
    if (std::optional<ThemeCatalogue> indexed = key ? index.read(folder, *key) : std::nullopt) {
        loaded.catalogue = std::move(indexed);
        return loaded;
    }
    bool placed = false;
    loaded.catalogue = readFile(path, folder, pictureFolder, &placed, &loaded.reports);
    QString indexWarning;
    if (loaded.catalogue && key && placed && !index.write(folder, *key, *loaded.catalogue, &indexWarning)
        && !indexWarning.isEmpty())
        loaded.reports.append(indexWarning);
    return loaded;
}

} // namespace corvane::ThemesLoader
