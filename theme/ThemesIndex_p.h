#pragma once
// A record of the catalogue built from a themes file, kept in TempFolder next to the pictures, so
// that a start whose pictures are all extracted builds the catalogue without reading the themes
// file. It is keyed by what the file system says of the themes file (size, times, inode, device);
// anything off about it (another key, another version, damage, a link, another owner, write access
// for others, a picture that is missing or not a plain file of the user's alone) makes the caller load the file in full.
//
// The folder may be shared, so the index is read as strictly as the themes file: every count and
// length is bounded, every name checked, and every picture must be the file a full load would use
// for that theme and member, directly in the folder and a regular file of the current user that
// neither its group nor others may write.
//
// Looking at every picture costs more than reading the themes file, so the index also records
// the state of the folder (times, inode, device) in which all its pictures were last found to be
// regular files. A picture can be removed, replaced or turned into a link only through the folder,
// which changes its times, so while the folder is in the recorded state the pictures need no
// second look. The state is recorded only for a folder that had been quiet for kSettleNs before its
// pictures were looked at, so that no change can share its time stamp with the recorded one. It is
// the one part of the index written in place (it has its own checksum).
//
// File layout (little-endian):
//   magic "CVTHIDX\n", u32 version,
//   key: i64 size, i64 mtime ns, i64 ctime ns, u64 inode, u64 device,
//   folder state: i64 mtime ns, i64 ctime ns, u64 inode, u64 device, u64 checksum(those 32 bytes),
//   u32 theme count, per theme: u32 name length + UTF-8 name, u32 member count, per member:
//     u8 key length + key (upper-case identifier), u8 kind (0 number, 1 picture),
//     then i32 number, or u16 file name length + UTF-8 file name (in the folder),
//   u64 checksum(every byte before it but the folder state).

#include "ThemeCatalogue.h"
#include "platform/SafeFile_p.h"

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

    // The file's form, open so that tests can build any index, good or bad.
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
    static constexpr qsizetype kFolderStateOffset = 52;
    static constexpr qsizetype kFolderStateSize = 40;
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
    // A themes file changed less than this before it was read may change again within the same
    // time stamp; no index is written for it, as the key could not tell the two apart. The same
    // holds for the folder state. Time stamps of some file systems are as coarse as 2 s.
    static constexpr qint64 kSettleNs = 3'000'000'000;
    // Tests shorten the wait (0 allowed); a negative value restores kSettleNs.
    static void setSettleNs(qint64 ns);

    explicit ThemesIndex(const QString &folder);

    static QString fileName() { return QStringLiteral(".corvane-themes.index"); }
    QString path() const;

    // What the file system says of the themes file now (following links, as reading it does).
    static std::optional<Key> keyOf(const QString &themesFile);

    // The catalogue recorded for key, or nothing (the reason logged at debug level). Everything is
    // looked at through folder, the folder given at construction as the load holds it open.
    std::optional<ThemeCatalogue> read(const SafeFile::Folder &folder, const Key &key) const;
    // Records a catalogue that a full load built from the file with this key. Catalogues with a
    // picture that could not be placed, and files changed just before the load, are not recorded.
    // An index that cannot be written is worth a warning: logged, or handed to warning if given.
    bool write(const SafeFile::Folder &folder, const Key &key, const ThemeCatalogue &catalogue,
               QString *warning = nullptr) const;

    static QByteArray encode(const Key &key, const QVector<Theme> &themes, quint32 version = kVersion);
    // The catalogue of an index's bytes, with pictures as paths in the folder; refused (with the
    // reason) when anything is out of bounds or not what a full load would have produced. Files
    // are not looked at.
    std::optional<ThemeCatalogue> decode(const QByteArray &bytes, const Key &key, QString *why) const;
    static quint64 checksum(const char *data, qsizetype size, quint64 seed = 0);
    // The checksum of an index: every byte before its last eight but the folder state.
    static quint64 indexChecksum(const QByteArray &bytes);

private:
    QString m_folder;      // as given
    QString m_folderSlash; // with one trailing "/", the prefix of every picture path
};

} // namespace corvane
