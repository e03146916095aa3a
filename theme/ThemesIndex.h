#pragma once
// A record of the catalogue built from a themes file, kept in TempFolder next to the pictures, so
// that a start whose pictures are all extracted builds the catalogue without reading the themes
// file. It is keyed by what the file system says of the themes file (size, times, inode, device);
// anything off about it (another key, another version, damage, a link, another owner, write access
// for others, a picture that is missing or not a plain file) makes the caller load the file in full.
//
// The folder may be shared, so the index is read as strictly as the themes file: every count and
// length is bounded, every name checked, and every picture must be the file a full load would use
// for that theme and member, directly in the folder and a regular file.
//
// File layout (little-endian):
//   magic "CVTHIDX\n", u32 version,
//   key: i64 size, i64 mtime ns, i64 ctime ns, u64 inode, u64 device,
//   u32 theme count, per theme: u32 name length + UTF-8 name, u32 member count, per member:
//     u8 key length + key (upper-case identifier), u8 kind (0 number, 1 picture),
//     then i32 number, or u16 file name length + UTF-8 file name (in the folder),
//   u64 checksum(every byte before it).

#include "ThemeCatalogue.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace corvane {

class ThemesIndex
{
public:
    struct Key {
        qint64 size = 0;
        qint64 mtimeNs = 0;
        qint64 ctimeNs = 0;
        quint64 inode = 0;
        quint64 device = 0;
        qint64 takenAtNs = 0; // wall clock when the file was looked at; not stored
        bool operator==(const Key &o) const
        {
            return size == o.size && mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs && inode == o.inode
                && device == o.device;
        }
        bool operator!=(const Key &o) const { return !(*this == o); }
    };

    // The file's form, open to tests and the fuzzer so that they can build any index, good or bad.
    struct Member {
        QString key;      // upper-case member name
        bool picture = false;
        int number = 0;   // when not a picture
        QString fileName; // when a picture: its name in the folder
    };
    struct Theme {
        QString name;
        QVector<Member> members;
    };

    static constexpr quint32 kVersion = 1;
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
    // A themes file changed less than this before it was read may change again within the same
    // time stamp; no index is written for it, as the key could not tell the two apart.
    static constexpr qint64 kSettleNs = 3'000'000'000;

    explicit ThemesIndex(const QString &folder);

    static QString fileName() { return QStringLiteral(".corvane-themes.index"); }
    QString path() const;

    // What the file system says of the themes file now (following links, as reading it does).
    static std::optional<Key> keyOf(const QString &themesFile);

    // The catalogue recorded for key, or nothing (the reason logged at debug level).
    std::optional<ThemeCatalogue> read(const Key &key) const;
    // Records a catalogue that a full load built from the file with this key. Catalogues with a
    // picture that could not be placed, and files changed just before the load, are not recorded.
    bool write(const Key &key, const ThemeCatalogue &catalogue) const;

    static QByteArray encode(const Key &key, const QVector<Theme> &themes, quint32 version = kVersion);
    // The catalogue of an index's bytes, with pictures as paths in the folder; refused (with the
    // reason) when anything is out of bounds or not what a full load would have produced. Files
    // are not looked at.
    std::optional<ThemeCatalogue> decode(const QByteArray &bytes, const Key &key, QString *why) const;
    static quint64 checksum(const char *data, qsizetype size);

private:
    QString m_folder;      // as given
    QString m_folderSlash; // with one trailing "/", the prefix of every picture path
};

} // namespace corvane
