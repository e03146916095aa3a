#include "ThemesIndex.h"

#include "ThemesManager.h"
#include "platform/Logging.h"
#include "platform/SafeFile.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr char kMagic[8] = {'C', 'V', 'T', 'H', 'I', 'D', 'X', '\n'};
constexpr qsizetype kHeaderSize = 8 + 4 + 5 * 8;
constexpr qsizetype kChecksumSize = 8;
constexpr qsizetype kMaxThemeName = 64 * 1024; // bytes; far beyond any real theme name
constexpr int kMaxKey = 128;                    // as for member names in the themes file
constexpr int kMaxPictureName = 255;            // one file name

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

bool isKeyByte(unsigned char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isIdentifierByte(unsigned char c) { return isKeyByte(c) || (c >= 'a' && c <= 'z'); }

// Bounds-checked reading; every failure leaves a reason and stops all later reads.
class Reader
{
public:
    Reader(const char *data, qsizetype size) : m_p(data), m_end(data + size) {}
    qsizetype remaining() const { return m_end - m_p; }
    const char *position() const { return m_p; }
    bool failed() const { return m_failed; }

    template <typename T> T value()
    {
        if (!need(qsizetype(sizeof(T))))
            return T();
        const T v = qFromLittleEndian<T>(m_p);
        m_p += sizeof(T);
        return v;
    }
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
        if (m_failed || n < 0 || n > remaining()) {
            m_failed = true;
            return false;
        }
        return true;
    }
    const char *m_p;
    const char *m_end;
    bool m_failed = false;
};

template <typename T> void put(QByteArray *out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian<T>(v, b);
    out->append(b, qsizetype(sizeof(T)));
}

std::optional<QString> strictUtf8(const char *p, qsizetype n)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = decoder.decode(QByteArrayView(p, n));
    if (decoder.hasError())
        return std::nullopt;
    return s;
}

struct PictureName {
    const char *data;
    qsizetype size;
};

// The parse behind decode(); also hands back where the picture names lie in bytes.
std::optional<ThemeCatalogue> decodeIndex(const QByteArray &bytes, const ThemesIndex::Key &key,
                                          const QString &folderSlash, QString *why,
                                          QVector<PictureName> *pictures)
{
    const qsizetype size = bytes.size();
    if (size < kHeaderSize + kChecksumSize) {
        *why = QStringLiteral("it is %1 bytes, too short for an index").arg(size);
        return std::nullopt;
    }
    if (std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0) {
        *why = QStringLiteral("it is not a themes index");
        return std::nullopt;
    }
    Reader r(bytes.constData() + sizeof kMagic, size - qsizetype(sizeof kMagic) - kChecksumSize);
    const quint32 version = r.value<quint32>();
    if (version != ThemesIndex::kVersion) {
        *why = QStringLiteral("it has version %1, not %2").arg(version).arg(ThemesIndex::kVersion);
        return std::nullopt;
    }
    ThemesIndex::Key stored;
    stored.size = r.value<qint64>();
    stored.mtimeNs = r.value<qint64>();
    stored.ctimeNs = r.value<qint64>();
    stored.inode = r.value<quint64>();
    stored.device = r.value<quint64>();
    if (stored != key) {
        *why = QStringLiteral("it is stale: the themes file has changed since");
        return std::nullopt;
    }
    const quint64 sum = qFromLittleEndian<quint64>(bytes.constData() + size - kChecksumSize);
    if (sum != ThemesIndex::checksum(bytes.constData(), size - kChecksumSize)) {
        *why = QStringLiteral("it is damaged (checksum)");
        return std::nullopt;
    }

    auto fail = [why](const QString &reason) {
        *why = reason;
        return std::nullopt;
    };
    const quint32 themeCount = r.value<quint32>();
    if (r.failed() || themeCount > quint64(r.remaining()) / 8) // each theme takes at least its two counts
        return fail(QStringLiteral("it claims %1 themes").arg(themeCount));
    ThemeCatalogue catalogue;
    QSet<QString> names;
    names.reserve(qsizetype(themeCount));
    pictures->clear();
    for (quint32 t = 0; t < themeCount; ++t) {
        const quint32 nameSize = r.value<quint32>();
        if (r.failed() || nameSize > quint64(kMaxThemeName) || nameSize > quint64(r.remaining()))
            return fail(QStringLiteral("theme %1: a name of %2 bytes").arg(t + 1).arg(nameSize));
        const char *nameBytes = r.bytes(nameSize);
        std::optional<QString> name = strictUtf8(nameBytes, nameSize);
        if (!name || *name != name->trimmed() || names.contains(*name))
            return fail(QStringLiteral("theme %1: a name that a themes file cannot give").arg(t + 1));
        names.insert(*name);
        // The picture names a full load gives this theme: <safe name>_<member as written>.<png|bmp>
        const QByteArray prefix = ThemesManager::pathSafeName(*name).toUtf8() + '_';

        const quint32 memberCount = r.value<quint32>();
        if (r.failed() || memberCount > quint64(r.remaining()) / 7) // key length, 1 byte, kind, 4 bytes
            return fail(QStringLiteral("theme %1: it claims %2 members").arg(t + 1).arg(memberCount));
        ThemeRecord record;
        record.name = std::move(*name);
        record.members.reserve(qsizetype(memberCount));
        for (quint32 m = 0; m < memberCount; ++m) {
            const quint8 keySize = r.value<quint8>();
            const char *keyBytes = r.bytes(keySize);
            const quint8 kind = r.value<quint8>();
            if (r.failed() || keySize == 0 || keySize > kMaxKey || (keyBytes[0] >= '0' && keyBytes[0] <= '9')
                || !std::all_of(keyBytes, keyBytes + keySize, [](char c) { return isKeyByte(uchar(c)); }))
                return fail(QStringLiteral("theme %1: member %2 has no upper-case identifier").arg(t + 1).arg(m + 1));
            const QString memberKey = QString::fromLatin1(keyBytes, keySize);
            if (record.members.contains(memberKey))
                return fail(QStringLiteral("theme %1: member %2 twice").arg(t + 1).arg(memberKey));
            if (kind == 0) {
                const qint32 number = r.value<qint32>();
                if (r.failed())
                    return fail(QStringLiteral("it ends inside theme %1").arg(t + 1));
                record.members.insert(memberKey, QVariant(int(number)));
                continue;
            }
            if (kind != 1)
                return fail(QStringLiteral("theme %1: member %2 of kind %3").arg(t + 1).arg(memberKey).arg(kind));
            const quint16 fileSize = r.value<quint16>();
            const char *file = r.bytes(fileSize);
            if (r.failed() || fileSize > kMaxPictureName)
                return fail(QStringLiteral("theme %1: member %2 has a picture name of %3 bytes")
                                .arg(t + 1).arg(memberKey).arg(fileSize));
            // Only the very name a full load would use, which is a plain name directly in the folder.
            const QByteArrayView fv(file, fileSize);
            const qsizetype middle = fileSize - prefix.size() - 4;
            const QByteArrayView written = middle > 0 ? fv.sliced(prefix.size(), middle) : QByteArrayView();
            const bool named = middle == keySize && fv.startsWith(prefix)
                && (fv.endsWith(".png") || fv.endsWith(".bmp")) && !fv.contains('/') && !fv.contains('\0')
                && std::all_of(written.begin(), written.end(), [](char c) { return isIdentifierByte(uchar(c)); })
                && written.compare(QByteArrayView(keyBytes, keySize), Qt::CaseInsensitive) == 0;
            if (!named)
                return fail(QStringLiteral("theme %1: member %2 names a picture \"%3\" that a full load would not use")
                                .arg(t + 1).arg(memberKey, QString::fromUtf8(file, fileSize).left(80)));
            pictures->append({file, fileSize});
            record.members.insert(memberKey, QVariant(folderSlash + QString::fromUtf8(file, fileSize)));
        }
        catalogue.append(std::move(record));
    }
    if (r.remaining() != 0)
        return fail(QStringLiteral("%1 bytes follow the last theme").arg(r.remaining()));
    return catalogue;
}

} // namespace

ThemesIndex::ThemesIndex(const QString &folder) : m_folder(folder), m_folderSlash(folder)
{
    if (!m_folderSlash.endsWith(QLatin1Char('/')))
        m_folderSlash += QLatin1Char('/');
}

QString ThemesIndex::path() const { return m_folderSlash + fileName(); }

std::optional<ThemesIndex::Key> ThemesIndex::keyOf(const QString &themesFile)
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat st;
    if (::stat(QFile::encodeName(themesFile).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    Key key;
    key.size = qint64(st.st_size);
    key.mtimeNs = nanoseconds(st.st_mtim);
    key.ctimeNs = nanoseconds(st.st_ctim);
    key.inode = quint64(st.st_ino);
    key.device = quint64(st.st_dev);
    key.takenAtNs = nanoseconds(now);
    return key;
}

quint64 ThemesIndex::checksum(const char *data, qsizetype size)
{
    // Not a defence against anyone (the owner check is): it tells a damaged index from a sound one.
    quint64 h = 0xcbf29ce484222325ULL ^ quint64(size);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        h ^= qFromLittleEndian<quint64>(data + i);
        h *= 0x100000001b3ULL;
        h ^= h >> 29;
    }
    for (; i < size; ++i) {
        h ^= uchar(data[i]);
        h *= 0x100000001b3ULL;
    }
    return h ^ (h >> 32);
}

QByteArray ThemesIndex::encode(const Key &key, const QVector<Theme> &themes, quint32 version)
{
    QByteArray out(kMagic, sizeof kMagic);
    put<quint32>(&out, version);
    put<qint64>(&out, key.size);
    put<qint64>(&out, key.mtimeNs);
    put<qint64>(&out, key.ctimeNs);
    put<quint64>(&out, key.inode);
    put<quint64>(&out, key.device);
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
    put<quint64>(&out, checksum(out.constData(), out.size()));
    return out;
}

std::optional<ThemeCatalogue> ThemesIndex::decode(const QByteArray &bytes, const Key &key, QString *why) const
{
    QVector<PictureName> pictures;
    return decodeIndex(bytes, key, m_folderSlash, why, &pictures);
}

std::optional<ThemeCatalogue> ThemesIndex::read(const Key &key) const
{
    const Fd folder(::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.ok()) {
        qCDebug(lcTheme, "themes index: cannot open %s: %s", qPrintable(m_folder), std::strerror(errno));
        return std::nullopt;
    }
    const QByteArray name = QFile::encodeName(fileName());
    // O_NOFOLLOW: a link at the index's name is refused, not followed; O_NONBLOCK: a planted pipe
    // does not hang the start.
    const Fd fd(::openat(folder.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.ok()) {
        if (errno == ENOENT)
            qCDebug(lcTheme, "themes index: none in %s", qPrintable(m_folder));
        else
            qCDebug(lcTheme, "themes index %s not used: %s", qPrintable(path()),
                    errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return std::nullopt;
    }
    struct stat st;
    const char *refusal = nullptr;
    if (::fstat(fd.get(), &st) != 0)
        refusal = "cannot be examined";
    else if (!S_ISREG(st.st_mode))
        refusal = "it is not a regular file";
    else if (st.st_uid != ::geteuid())
        refusal = "it belongs to another user";
    else if (st.st_mode & (S_IWGRP | S_IWOTH))
        refusal = "others may write it";
    else if (st.st_size > kMaxFileSize)
        refusal = "it is too large";
    if (refusal) {
        qCDebug(lcTheme, "themes index %s not used: %s", qPrintable(path()), refusal);
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized); // one more, to see it has not grown
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            qCDebug(lcTheme, "themes index %s not used: %s", qPrintable(path()), std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got != st.st_size) {
        qCDebug(lcTheme, "themes index %s not used: it changed while it was read", qPrintable(path()));
        return std::nullopt;
    }
    bytes.truncate(got);

    QString why;
    QVector<PictureName> pictures;
    std::optional<ThemeCatalogue> catalogue = decodeIndex(bytes, key, m_folderSlash, &why, &pictures);
    if (!catalogue) {
        qCDebug(lcTheme, "themes index %s not used: %s", qPrintable(path()), qPrintable(why));
        return std::nullopt;
    }
    // A full load uses an existing picture only when it is a regular file, and extracts a missing one.
    char file[kMaxPictureName + 1];
    for (const PictureName &p : std::as_const(pictures)) {
        std::memcpy(file, p.data, size_t(p.size));
        file[p.size] = '\0';
        const bool found = ::fstatat(folder.get(), file, &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!found || !S_ISREG(st.st_mode)) {
            qCDebug(lcTheme, "themes index %s not used: the picture %s is %s", qPrintable(path()), file,
                    !found && errno == ENOENT ? "missing" : "not a plain file");
            return std::nullopt;
        }
    }
    return catalogue;
}

bool ThemesIndex::write(const Key &key, const ThemeCatalogue &catalogue) const
{
    if (key.mtimeNs >= key.takenAtNs - kSettleNs) {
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
    if (!SafeFile::replace(path(), bytes, &error)) {
        qCWarning(lcTheme, "themes index %s not written, every start reads the whole themes file: %s",
                  qPrintable(path()), qPrintable(error));
        return false;
    }
    return true;
}

} // namespace corvane
