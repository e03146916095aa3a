#include "ThemesIndex_p.h"

#include "ThemesManager.h"
#include "platform/Logging_p.h"
#include "platform/SafeFile_p.h"

#include <QFile>
#include <QSet>
#include <QStringBuilder>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr char kMagic[8] = {'C', 'V', 'T', 'H', 'I', 'D', 'X', '\n'};
// Magic 8, version 4 and five key fields of 8 bytes make 52; with the 40 bytes of folder state the
// body starts at 92.
constexpr qsizetype kHeaderSize = 8 + 4 + 5 * 8;
static_assert(kHeaderSize == ThemesIndex::kFolderStateOffset);
constexpr qsizetype kBodyOffset = kHeaderSize + ThemesIndex::kFolderStateSize;
constexpr qsizetype kChecksumSize = 8;
constexpr qsizetype kMaxThemeName = 64 * 1024; // bytes; far beyond any real theme name
constexpr int kMaxKey = 128;                    // as for member names in the themes file
constexpr int kMaxPictureName = 255;            // one file name
// Counts are believed for room only this far: a damaged count must not claim much memory.
constexpr qsizetype kReserveAtMost = 1024;

// One value for the whole process: settled() and write() read it, so setSettleNs changes it for
// every ThemesIndex.
qint64 g_settleNs = ThemesIndex::kSettleNs;

// Owns one descriptor and closes it when the scope ends, which covers the many early returns in
// read(). Copying is deleted because two owners would close the same number twice.
class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

qint64 nanoseconds(const struct timespec &t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

qint64 wallClockNs()
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

inline bool isKeyByte(char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Accepts 1 to 128 bytes of A-Z, 0-9 and underscore that do not begin with a digit: "BG_2" passes,
// "2BG" and "bg" do not. The test for zero length stands first because p[0] must not be read then.
bool isKey(const char *p, int n)
{
    if (n == 0 || n > kMaxKey || (p[0] >= '0' && p[0] <= '9'))
        return false;
    for (int i = 0; i < n; ++i)
        if (!isKeyByte(p[i]))
            return false;
    return true;
}

// The width written is the width of T, so callers spell T out. Left to deduction, a literal such
// as 1 would be an int and take four bytes where the layout has one.
template <typename T> void put(QByteArray *out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian<T>(v, b);
    out->append(b, qsizetype(sizeof(T)));
}

// Bounds-checked reading; after the first failure every read fails.
class Reader
{
public:
    Reader(const char *data, qsizetype size) : m_p(data), m_end(data + size) {}
    qsizetype remaining() const { return m_end - m_p; }
    bool failed() const { return m_failed; }

    // Returns zero when too few bytes are left, which looks like a real zero. A caller may read
    // several values in a row, but must ask failed() before it relies on them.
    template <typename T> T value()
    {
        if (!need(qsizetype(sizeof(T))))
            return T();
        const T v = qFromLittleEndian<T>(m_p);
        m_p += sizeof(T);
        return v;
    }
    // Points into the caller's buffer without copying; the bytes have no terminator, and the
    // result is null after a failure.
    const char *bytes(qsizetype n)
    {
        if (!need(n))
            return nullptr;
        const char *p = m_p;
        m_p += n;
        return p;
    }

private:
    bool need(qsizetype n)
    {
        // Compares lengths rather than forming m_p + n, so a huge n cannot carry the pointer past
        // the end of the buffer.
        if (m_failed || n < 0 || n > remaining())
            m_failed = true;
        return !m_failed;
    }
    const char *m_p;
    const char *m_end;
    bool m_failed = false;
};

// The decoder puts replacement characters in place of bad bytes, so hasError() is what keeps an
// altered name from being accepted. Stateless makes a sequence cut short at the end an error
// instead of the start of more input.
std::optional<QString> strictUtf8(const char *p, qsizetype n)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = decoder.decode(QByteArrayView(p, n));
    if (decoder.hasError())
        return std::nullopt;
    return s;
}

// The folder's identity and times as fstat gave them. The stored form is never decoded: read()
// encodes the present state and compares the bytes.
struct FolderState {
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;

    static FolderState of(const struct stat &st)
    {
        return {nanoseconds(st.st_mtim), nanoseconds(st.st_ctim), quint64(st.st_ino), quint64(st.st_dev)};
    }
    QByteArray encoded() const
    {
        QByteArray out;
        put<qint64>(&out, mtimeNs);
        put<qint64>(&out, ctimeNs);
        put<quint64>(&out, inode);
        put<quint64>(&out, device);
        // Runs over the 32 bytes appended so far and brings the result to the 40 of
        // kFolderStateSize.
        put<quint64>(&out, ThemesIndex::checksum(out.constData(), out.size()));
        return out;
    }
};

// A view into the index's bytes, valid only while that array lives unmodified.
struct PictureName {
    const char *data;
    qsizetype size;
};

struct Decoded {
    ThemeCatalogue catalogue;
    QVector<PictureName> pictures; // where the picture names lie in the index's bytes
    QByteArray folderState;        // as stored
};

// The frame of an index: size, magic, version, key and checksum; the reason when it is refused.
bool frameFits(const QByteArray &bytes, const ThemesIndex::Key &key, QString *why)
{
    const qsizetype size = bytes.size();
    if (size < kBodyOffset + 4 + kChecksumSize) {
        *why = QStringLiteral("it is %1 bytes, too short for an index").arg(size);
        return false;
    }
    if (std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0) {
        *why = QStringLiteral("it is not a themes index");
        return false;
    }
    Reader header(bytes.constData() + sizeof kMagic, kHeaderSize - qsizetype(sizeof kMagic));
    const quint32 version = header.value<quint32>();
    if (version != ThemesIndex::kVersion) {
        *why = QStringLiteral("it has version %1, not %2").arg(version).arg(ThemesIndex::kVersion);
        return false;
    }
    ThemesIndex::Key stored;
    stored.size = header.value<qint64>();
    stored.mtimeNs = header.value<qint64>();
    stored.ctimeNs = header.value<qint64>();
    stored.inode = header.value<quint64>();
    stored.device = header.value<quint64>();
    if (stored != key) {
        *why = QStringLiteral("it is stale: the themes file has changed since");
        return false;
    }
    if (qFromLittleEndian<quint64>(bytes.constData() + size - kChecksumSize) != ThemesIndex::indexChecksum(bytes)) {
        *why = QStringLiteral("it is damaged (checksum)");
        return false;
    }
    return true;
}

// The body of an index whose frame fits: its themes, each checked as it is read. Every step
// gives false, with the reason in why, at the first thing off.
class BodyDecoder
{
public:
    BodyDecoder(const QByteArray &bytes, const QString &folderSlash, QString *why)
        : r(bytes.constData(), bytes.size() - kChecksumSize), m_folderSlash(folderSlash), m_why(why)
    {
        r.bytes(kBodyOffset);
    }

    bool themes(Decoded *out)
    {
        const quint32 themeCount = r.value<quint32>();
        if (themeCount > quint64(r.remaining()) / 8) // each theme takes at least its two counts
            return fail(QStringLiteral("it claims %1 themes").arg(themeCount));
        m_names.reserve(qMin<qsizetype>(themeCount, kReserveAtMost));
        for (quint32 t = 0; t < themeCount; ++t)
            if (!theme(t + 1, out))
                return false;
        if (r.failed() || r.remaining() != 0)
            return fail(QStringLiteral("%1 bytes follow the last theme").arg(r.remaining()));
        return true;
    }

private:
    bool fail(const QString &reason)
    {
        *m_why = reason;
        return false;
    }

    // Theme number t (from 1).
    bool theme(quint32 t, Decoded *out)
    {
        const quint32 nameSize = r.value<quint32>();
        if (r.failed() || nameSize > quint64(kMaxThemeName) || nameSize > quint64(r.remaining()))
            return fail(QStringLiteral("theme %1: a name of %2 bytes").arg(t).arg(nameSize));
        std::optional<QString> name = strictUtf8(r.bytes(nameSize), nameSize);
        if (!name || *name != name->trimmed() || m_names.contains(*name))
            return fail(QStringLiteral("theme %1: a name that a themes file cannot give").arg(t));
        m_names.insert(*name);
        // A full load names a picture <safe theme name>_<member as written>.<png|bmp>.
        const QString prefix = ThemesManager::pathSafeName(*name) + QLatin1Char('_');
        m_prefixBytes = prefix.toUtf8();
        m_pathPrefix = m_folderSlash + prefix;
        if (m_prefixBytes.contains('/') || m_prefixBytes.contains('\0'))
            return fail(QStringLiteral("theme %1: its pictures would not lie in the folder").arg(t));

        const quint32 memberCount = r.value<quint32>();
        if (r.failed() || memberCount > quint64(r.remaining()) / 7) // key length, key, kind, number
            return fail(QStringLiteral("theme %1: it claims %2 members").arg(t).arg(memberCount));
        ThemeRecord record;
        record.name = std::move(*name);
        record.members.reserve(qMin<qsizetype>(memberCount, kReserveAtMost));
        for (quint32 m = 0; m < memberCount; ++m)
            if (!member(t, m, &record, out))
                return false;
        out->catalogue.append(std::move(record));
        return true;
    }

    // Member m (from 0) of theme t.
    bool member(quint32 t, quint32 m, ThemeRecord *record, Decoded *out)
    {
        const quint8 keySize = r.value<quint8>();
        const char *keyBytes = r.bytes(keySize);
        const quint8 kind = r.value<quint8>();
        if (r.failed())
            return fail(QStringLiteral("it ends inside theme %1").arg(t));
        // Themes mostly share their members, written in key order: a key equal to the one at the
        // same place in the theme before shares its string (and was checked already).
        const QByteArrayView keyView(keyBytes, keySize);
        if (m >= quint32(m_keys.size())) {
            m_keys.resize(m + 1);
            m_keyBytes.resize(m + 1);
        }
        if (keySize == 0 || m_keyBytes[m] != keyView) {
            if (!isKey(keyBytes, keySize))
                return fail(QStringLiteral("theme %1: member %2 has no upper-case identifier").arg(t).arg(m + 1));
            m_keys[m] = QString::fromLatin1(keyView);
            m_keyBytes[m] = keyView;
        }
        const QString &memberKey = m_keys[m];
        QVariant value;
        if (kind == 0) {
            value = QVariant(int(r.value<qint32>()));
            if (r.failed())
                return fail(QStringLiteral("it ends inside theme %1").arg(t));
        } else if (kind == 1) {
            if (!picture(t, memberKey, keyBytes, keySize, &value, out))
                return false;
        } else {
            return fail(QStringLiteral("theme %1: member %2 of kind %3").arg(t).arg(memberKey).arg(kind));
        }
        const qsizetype before = record->members.size();
        record->members.emplace(memberKey, std::move(value));
        if (record->members.size() == before)
            return fail(QStringLiteral("theme %1: member %2 twice").arg(t).arg(memberKey));
        return true;
    }

    // A picture member's file name, which must be the very one a full load would use: the
    // theme's prefix, the member as written (the key but for the case of letters), the extension.
    bool picture(quint32 t, const QString &memberKey, const char *keyBytes, quint8 keySize, QVariant *value,
                 Decoded *out)
    {
        const quint16 fileSize = r.value<quint16>();
        const char *file = r.bytes(fileSize);
        if (r.failed())
            return fail(QStringLiteral("it ends inside theme %1").arg(t));
        const QByteArrayView name(file, fileSize);
        bool named = fileSize <= kMaxPictureName && fileSize == m_prefixBytes.size() + keySize + 4
            && name.startsWith(m_prefixBytes) && (name.endsWith(".png") || name.endsWith(".bmp"));
        const char *written = file + m_prefixBytes.size();
        for (int i = 0; named && i < keySize; ++i) {
            const char k = keyBytes[i];
            named = written[i] == k || (k >= 'A' && k <= 'Z' && written[i] == (k | 0x20));
        }
        if (!named)
            return fail(QStringLiteral("theme %1: member %2 names a picture \"%3\" that a full load would not use")
                            .arg(t).arg(memberKey, QString::fromUtf8(file, fileSize).left(80)));
        out->pictures.append({file, fileSize});
        // The path: the folder, the prefix, and the rest, which is ASCII (one allocation).
        *value = QVariant(QString(m_pathPrefix % QLatin1StringView(written, keySize + 4)));
        return true;
    }

    Reader r;
    const QString &m_folderSlash;
    QString *m_why;
    QSet<QString> m_names;
    QVector<QString> m_keys;   // the keys of the theme before, by place
    QVector<QByteArrayView> m_keyBytes; // and where they lie in the index's bytes
    QByteArray m_prefixBytes;  // the current theme's picture prefix
    QString m_pathPrefix;      // and the folder before it
};

std::optional<Decoded> decodeIndex(const QByteArray &bytes, const ThemesIndex::Key &key, const QString &folderSlash,
                                   QString *why)
{
    if (!frameFits(bytes, key, why))
        return std::nullopt;
    Decoded out;
    out.folderState = bytes.mid(ThemesIndex::kFolderStateOffset, ThemesIndex::kFolderStateSize);
    if (!BodyDecoder(bytes, folderSlash, why).themes(&out))
        return std::nullopt;
    return out;
}

// Whether a folder's state was taken long enough after its last change that no later change can
// carry the same time stamps.
bool settled(const struct stat &folder, qint64 takenAtNs)
{
    // With the default of 3 s, a folder changed at second 10 and looked at in second 12 is not
    // settled (10 < 9 fails), but in second 14 it is (10 < 11). A time stamp in the future never
    // counts as settled.
    return std::max(nanoseconds(folder.st_mtim), nanoseconds(folder.st_ctim)) < takenAtNs - g_settleNs;
}

} // namespace

void ThemesIndex::setSettleNs(qint64 ns) { g_settleNs = ns < 0 ? kSettleNs : ns; }

ThemesIndex::ThemesIndex(const QString &folder) : m_folder(folder), m_folderSlash(folder)
{
    if (!m_folderSlash.endsWith(QLatin1Char('/')))
        m_folderSlash += QLatin1Char('/');
}

QString ThemesIndex::path() const { return m_folderSlash + fileName(); }

std::optional<ThemesIndex::Key> ThemesIndex::keyOf(const QString &themesFile)
{
    // The clock is read before the file is examined, so a delay between the two can only make the
    // file seem more recently changed, never more settled.
    const qint64 now = wallClockNs();
    struct stat st;
    if (::stat(QFile::encodeName(themesFile).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    Key key;
    key.size = qint64(st.st_size);
    key.mtimeNs = nanoseconds(st.st_mtim);
    key.ctimeNs = nanoseconds(st.st_ctim);
    key.inode = quint64(st.st_ino);
    key.device = quint64(st.st_dev);
    key.takenAtNs = now;
    return key;
}

// Takes whole 8-byte words first and the rest byte by byte: 20 bytes are two words and four single
// bytes. The size is mixed into the start value, and a nonzero seed chains the result of an
// earlier range. Words are read as little-endian, so the result does not depend on the machine.
quint64 ThemesIndex::checksum(const char *data, qsizetype size, quint64 seed)
{
    // Not a defence against anyone (the owner check is): it tells a damaged index from a sound one.
    quint64 h = (seed ? seed : 0xcbf29ce484222325ULL) ^ quint64(size);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        h ^= qFromLittleEndian<quint64>(data + i);
        h *= 0x100000001b3ULL;
        // Multiplication carries a changed bit only upward; the shift brings high bits down again
        // so that later steps spread them.
        h ^= h >> 29;
    }
    for (; i < size; ++i) {
        h ^= uchar(data[i]);
        h *= 0x100000001b3ULL;
    }
    return h ^ (h >> 32);
}

// Sums bytes 0 to 51 and uses the result as the seed for the body from byte 92, so the folder
// state can change without touching this checksum. Bytes too short to hold both parts give 0.
quint64 ThemesIndex::indexChecksum(const QByteArray &bytes)
{
    if (bytes.size() < kBodyOffset + kChecksumSize)
        return 0;
    const quint64 head = checksum(bytes.constData(), kFolderStateOffset);
    return checksum(bytes.constData() + kBodyOffset, bytes.size() - kBodyOffset - kChecksumSize, head);
}

// Writes what it is given without checking it, and narrows each length to the width of its field.
// write() therefore decodes the result before storing it.
QByteArray ThemesIndex::encode(const Key &key, const QVector<Theme> &themes, quint32 version)
{
    QByteArray out(kMagic, sizeof kMagic);
    put<quint32>(&out, version);
    put<qint64>(&out, key.size);
    put<qint64>(&out, key.mtimeNs);
    put<qint64>(&out, key.ctimeNs);
    put<quint64>(&out, key.inode);
    put<quint64>(&out, key.device);
    out.append(kFolderStateSize, '\0'); // no folder state recorded yet (its checksum does not match)
    put<quint32>(&out, quint32(themes.size()));
    for (const Theme &theme : themes) {
        const QByteArray name = theme.name.toUtf8();
        put<quint32>(&out, quint32(name.size()));
        out.append(name);
        put<quint32>(&out, quint32(theme.members.size()));
        for (const Member &m : theme.members) {
            const QByteArray k = m.key.toLatin1();
            put<quint8>(&out, quint8(k.size()));
            out.append(k);
            put<quint8>(&out, m.picture ? 1 : 0);
            if (m.picture) {
                const QByteArray file = m.fileName.toUtf8();
                put<quint16>(&out, quint16(file.size()));
                out.append(file);
            } else {
                put<qint32>(&out, m.number);
            }
        }
    }
    // indexChecksum leaves out the last eight bytes, so room for them has to be there before it
    // runs.
    out.append(kChecksumSize, '\0');
    qToLittleEndian<quint64>(indexChecksum(out), out.data() + out.size() - kChecksumSize);
    return out;
}

std::optional<ThemeCatalogue> ThemesIndex::decode(const QByteArray &bytes, const Key &key, QString *why) const
{
    std::optional<Decoded> decoded = decodeIndex(bytes, key, m_folderSlash, why);
    if (!decoded)
        return std::nullopt;
    // The catalogue holds its own strings, while the picture views into bytes are dropped here.
    return std::move(decoded->catalogue);
}

namespace {

// The bytes of the index file in folder, when it may be used: a regular file of the user's that
// no one else may write, within the size bound, read whole; its state in st. Why not, at debug level.
std::optional<QByteArray> readIndexFile(const SafeFile::Folder &folder, const QByteArray &name, const QString &path,
                                        const QString &folderPath, struct stat *st)
{
    // O_NOFOLLOW: a link at the index's name is refused, not followed; O_NONBLOCK: a planted pipe
    // does not hang the start.
    const Fd fd(::openat(folder.fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.ok()) {
        if (errno == ENOENT)
            qCDebug(lcTheme, "themes index: none in %s", qPrintable(folderPath));
        else
            qCDebug(lcTheme, "themes index %s not used: %s", qPrintable(path),
                    errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return std::nullopt;
    }
    const char *refusal = nullptr;
    if (::fstat(fd.get(), st) != 0)
        refusal = "it cannot be examined";
    else if (!S_ISREG(st->st_mode))
        refusal = "it is not a regular file";
    else if (st->st_uid != ::geteuid())
        refusal = "it belongs to another user";
    else if (st->st_mode & (S_IWGRP | S_IWOTH))
        refusal = "others may write it";
    else if (st->st_size > ThemesIndex::kMaxFileSize)
        refusal = "it is too large";
    if (refusal) {
        qCDebug(lcTheme, "themes index %s not used: %s", qPrintable(path), refusal);
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(st->st_size) + 1, Qt::Uninitialized); // one more, to see it has not grown
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            qCDebug(lcTheme, "themes index %s not used: %s", qPrintable(path), std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got != st->st_size) {
        qCDebug(lcTheme, "themes index %s not used: it changed while it was read", qPrintable(path));
        return std::nullopt;
    }
    bytes.truncate(got);
    return bytes;
}

// Whether every picture of the index is what a full load would use as it stands: a regular file
// of ours alone (a full load extracts a missing one and writes an unusable one anew).
bool picturesInPlace(const SafeFile::Folder &folder, const QVector<PictureName> &pictures, const QString &path)
{
    for (const PictureName &p : pictures) {
        const SafeFile::Folder::Entry entry = folder.inspect(QByteArrayView(p.data, p.size));
        if (entry != SafeFile::Folder::Entry::OwnFile) {
            qCDebug(lcTheme, "themes index %s not used: the picture %s is %s", qPrintable(path),
                    QByteArray(p.data, p.size).constData(),
                    entry == SafeFile::Folder::Entry::Missing    ? "missing"
                        : entry == SafeFile::Folder::Entry::UnusableFile ? "another user's or writable by others"
                                                                          : "not a plain file");
            return false;
        }
    }
    return true;
}

// Records the folder's state in place, into the index file just read (not whatever may have taken
// its name since): a new file would itself change the folder.
void recordFolderState(const SafeFile::Folder &folder, const QByteArray &name, const struct stat &indexStat,
                       const QByteArray &folderState, const QString &path)
{
    struct stat st;
    const Fd out(::openat(folder.fd(), name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (out.ok() && ::fstat(out.get(), &st) == 0 && st.st_ino == indexStat.st_ino && st.st_dev == indexStat.st_dev
        && ::pwrite(out.get(), folderState.constData(), size_t(folderState.size()), ThemesIndex::kFolderStateOffset)
            == folderState.size())
        qCDebug(lcTheme, "themes index %s: its pictures are in place; the folder's state is recorded", qPrintable(path));
}

} // namespace

std::optional<ThemeCatalogue> ThemesIndex::read(const SafeFile::Folder &folder, const Key &key) const
{
    if (!folder.isOpen())
        return std::nullopt;
    // The folder's state is taken before anything in it is looked at: a change after this point
    // gives the folder other times than the ones seen here.
    const qint64 takenAt = wallClockNs();
    struct stat folderStat;
    if (::fstat(folder.fd(), &folderStat) != 0)
        return std::nullopt;

    const QByteArray name = QFile::encodeName(fileName());
    struct stat indexStat;
    const std::optional<QByteArray> bytes = readIndexFile(folder, name, path(), m_folder, &indexStat);
    if (!bytes)
        return std::nullopt;
    QString why;
    std::optional<Decoded> decoded = decodeIndex(*bytes, key, m_folderSlash, &why);
    if (!decoded) {
        qCDebug(lcTheme, "themes index %s not used: %s", qPrintable(path()), qPrintable(why));
        return std::nullopt;
    }
    const QByteArray folderState = FolderState::of(folderStat).encoded();
    if (decoded->folderState == folderState)
        return std::move(decoded->catalogue); // nothing in the folder has changed since its pictures were seen
    if (!picturesInPlace(folder, decoded->pictures, path()))
        return std::nullopt;
    if (settled(folderStat, takenAt))
        recordFolderState(folder, name, indexStat, folderState, path());
    return std::move(decoded->catalogue);
}

bool ThemesIndex::write(const SafeFile::Folder &folder, const Key &key, const ThemeCatalogue &catalogue,
                        QString *warning) const
{
    if (key.mtimeNs >= key.takenAtNs - g_settleNs) {
        qCDebug(lcTheme, "themes index not written: the themes file changed just before it was read");
        return false;
    }
    QVector<Theme> themes;
    themes.reserve(catalogue.count());
    for (int t = 1; t <= catalogue.count(); ++t) {
        const ThemeRecord &record = *catalogue.theme(t);
        Theme theme{record.name, {}};
        theme.members.reserve(record.members.size());
        for (auto it = record.members.cbegin(); it != record.members.cend(); ++it) {
            Member m;
            m.key = it.key();
            if (it.value().typeId() == QMetaType::Int) {
                m.number = it.value().toInt();
            } else {
                const QString picture = it.value().toString();
                if (it.value().typeId() != QMetaType::QString || !picture.startsWith(m_folderSlash)) {
                    qCDebug(lcTheme, "themes index not written: theme \"%s\" has no picture file for %s",
                            qPrintable(record.name), qPrintable(m.key));
                    return false;
                }
                m.picture = true;
                m.fileName = picture.mid(m_folderSlash.size());
            }
            theme.members.append(std::move(m));
        }
        std::sort(theme.members.begin(), theme.members.end(),
                  [](const Member &a, const Member &b) { return a.key < b.key; });
        themes.append(std::move(theme));
    }
    const QByteArray bytes = encode(key, themes);
    // Only an index that reads back is worth writing: the same checks decide both.
    QString why;
    if (!decode(bytes, key, &why)) {
        qCDebug(lcTheme, "themes index not written: %s", qPrintable(why));
        return false;
    }
    QString error;
    if (!folder.replace(fileName(), bytes, &error)) {
        const QString text =
            QStringLiteral("themes index %1 not written, every start reads the whole themes file: %2").arg(path(), error);
        if (warning)
            *warning = text;
        else
            qCWarning(lcTheme, "%s", qPrintable(text));
        return false;
    }
    return true;
}

} // namespace corvane
