#include "PictureCache_p.h"

#include "LibraryState_p.h"
#include "Logging_p.h"
#include "SafeFile_p.h"
#include "SearchPath_p.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <utility>

namespace corvane::PictureCache {

namespace {
using Entry = PictureStore::Entry;

PictureStore &store() { return libraryState().pictures; }

PictureCacheKey decodedKey(const QString &fileName, bool hiDpi) { return {fileName, QSize(), hiDpi ? 200 : 100}; }
bool isDecoded(const PictureCacheKey &key) { return key.size.isEmpty(); }

// A picture shown somewhere: a widget's copy shares its pixels, so the cache's copy is not the
// only one. A null picture holds nothing.
bool isShown(const QPixmap &pm) { return !pm.isNull() && !pm.isDetached(); }

qint64 costOf(const PictureCacheKey &key, const QPixmap &pm)
{
    // The list node, the hash node and the name, roughly; a file that did not load costs this alone.
    const qint64 bookkeeping = 128 + 2 * qint64(key.fileName.size());
    return bookkeeping + (pm.isNull() ? 0 : qint64(pm.width()) * pm.height() * pm.depth() / 8);
}

void erase(PictureStore &s, std::list<Entry>::iterator it)
{
    s.bytes -= it->bytes;
    s.index.remove(it->key);
    s.entries.erase(it);
}

// Lets the least recently used pictures that nothing shows go until the store is within its
// budget. The most recent entry stays: it is the one being handed out.
void trim(PictureStore &s)
{
    if (s.bytes <= s.limit || s.entries.size() < 2)
        return;
    auto it = std::prev(s.entries.end());
    while (s.bytes > s.limit && it != s.entries.begin()) {
        const auto older = std::prev(it);
        if (!isShown(it->pixmap))
            erase(s, it);
        it = older;
    }
}

// The entry under key, now the most recently used; nullptr when there is none.
const QPixmap *find(const PictureCacheKey &key)
{
    PictureStore &s = store();
    const auto it = s.index.constFind(key);
    if (it == s.index.constEnd())
        return nullptr;
    s.entries.splice(s.entries.begin(), s.entries, *it);
    return &(*it)->pixmap;
}

void insert(const PictureCacheKey &key, const QPixmap &pm)
{
    PictureStore &s = store();
    if (const auto it = s.index.constFind(key); it != s.index.constEnd())
        erase(s, *it);
    const qint64 cost = costOf(key, pm);
    s.entries.push_front(Entry{key, pm, cost});
    s.index.insert(key, s.entries.begin());
    s.bytes += cost;
    trim(s);
}

} // namespace

bool isConfined(const QString &path)
{
    const QStringList &folders = store().confinedFolders;
    if (folders.isEmpty())
        return false;
    const auto within = [&](const QString &p) {
        for (const QString &f : folders)
            if (p.startsWith(f) && (f.endsWith(QLatin1Char('/')) || p.size() == f.size() || p.at(f.size()) == QLatin1Char('/')))
                return true;
        return false;
    };
    const QFileInfo fi(path);
    if (within(QDir::cleanPath(fi.absoluteFilePath())))
        return true;
    // Reached another way: through a link to the folder, or to one of its parents.
    const QString realFolder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return !realFolder.isEmpty() && within(realFolder + QLatin1Char('/') + fi.fileName());
}

namespace {
enum class Read { Done, Missing, Refused };

// The bytes of the regular file at path, read through one handle that was opened without waiting
// (a pipe at the name is not waited on) and, unless followLinks, without following a symbolic link.
Read readFile(const QString &path, bool followLinks, QByteArray *bytes, QString *why)
{
#ifdef Q_OS_UNIX
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (!followLinks)
        flags |= O_NOFOLLOW;
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(name.constData(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return Read::Missing;
        *why = !followLinks && (error == ELOOP || error == EMLINK)
            ? QStringLiteral("it is a symbolic link, which is not followed here")
            : QString::fromLocal8Bit(std::strerror(error));
        return Read::Refused;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *why = QStringLiteral("it is not a regular file");
        return Read::Refused;
    }
    bytes->clear();
    bytes->reserve(qsizetype(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            bytes->append(chunk, qsizetype(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            *why = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return Read::Refused;
        }
    }
    ::close(fd);
    return Read::Done;
#else
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return Read::Missing;
    if (!followLinks && fi.isSymLink()) {
        *why = QStringLiteral("it is a symbolic link, which is not followed here");
        return Read::Refused;
    }
    if (!fi.isFile()) {
        *why = QStringLiteral("it is not a regular file");
        return Read::Refused;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return Read::Refused;
    }
    *bytes = file.readAll();
    return Read::Done;
#endif
}

QPixmap decode(QByteArray bytes)
{
    ++store().decodes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void warnRefused(const QString &path, const QString &why)
{
    qCWarning(lcPlatform, "the picture %s is not read: %s", qPrintable(path), qPrintable(why));
}

// The picture of the file at path; a null one, silently, when there is no file, and with a
// warning when what is there is refused.
QPixmap load(const QString &path, bool followLinks, bool *missing = nullptr)
{
    QByteArray bytes;
    QString why;
    switch (readFile(path, followLinks, &bytes, &why)) {
    case Read::Done:
        return decode(std::move(bytes));
    case Read::Missing:
        if (missing)
            *missing = true;
        return {};
    case Read::Refused:
        warnRefused(path, why);
        return {};
    }
    return {};
}

QPixmap loadPicture(const QString &fileName, bool hiDpi)
{
    const QString path = SearchPath::resolve(fileName);
    if (path.isEmpty()) {
        // Something that is not a file stands at the name: say why nothing is shown.
        if (QFileInfo(fileName).isAbsolute() && SafeFile::inspect(fileName) != SafeFile::Kind::Missing)
            warnRefused(fileName, QStringLiteral("it is not a regular file"));
        return {};
    }
    const bool followLinks = !isConfined(path);
    if (!followLinks && SafeFile::inspect(path) == SafeFile::Kind::SymbolicLink) {
        warnRefused(path, QStringLiteral("it is a symbolic link, which is not followed here"));
        return {};
    }
    if (hiDpi) {
        const QFileInfo fi(path);
        const QString twice = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QLatin1String("@2x.") + fi.suffix();
        QPixmap large = load(twice, followLinks);
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    return load(path, followLinks);
}
} // namespace

QPixmap pixmap(const QString &fileName, qreal devicePixelRatio)
{
    if (fileName.isEmpty())
        return {};
    const PictureCacheKey key = decodedKey(fileName, devicePixelRatio > 1.0);
    if (const QPixmap *cached = find(key))
        return *cached;
    const QPixmap result = loadPicture(fileName, devicePixelRatio > 1.0);
    insert(key, result);
    return result;
}

int dropUnused()
{
    PictureStore &s = store();
    int dropped = 0;
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        const auto next = std::next(it);
        if (isDecoded(it->key) && !isShown(it->pixmap)) {
            erase(s, it);
            ++dropped;
        }
        it = next;
    }
    return dropped;
}

QPixmap scaled(const QString &fileName, const QSize &size, qreal devicePixelRatio)
{
    if (fileName.isEmpty() || size.isEmpty())
        return {};
    const PictureCacheKey key{fileName, size, qRound(devicePixelRatio * 100)};
    if (const QPixmap *cached = find(key))
        return *cached;
    const QSize target = (QSizeF(size) * devicePixelRatio).toSize();
    QPixmap source = pixmap(fileName, devicePixelRatio);
    // A picture drawn larger than its file (a magnified icon) starts from its @2x source when
    // there is one, also on an ordinary screen: scaling the small one up only blurs it.
    if (!source.isNull() && source.devicePixelRatio() < 2.0
        && (target.width() > source.width() || target.height() > source.height())) {
        const QPixmap larger = pixmap(fileName, 2.0);
        if (!larger.isNull() && larger.width() > source.width())
            source = larger;
    }
    QPixmap result;
    if (!source.isNull()) {
        if (source.size() == target) {
            result = source;
            result.detach(); // its own pixels: the ratio set below must not change the source's
        } else {
            result = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            ++store().scales;
        }
        result.setDevicePixelRatio(devicePixelRatio);
    }
    insert(key, result);
    return result;
}

QPixmap stretched(const QString &fileName, const QSize &size, qreal devicePixelRatio)
{
    if (fileName.isEmpty() || size.isEmpty())
        return {};
    const PictureCacheKey key{fileName, size, qRound(devicePixelRatio * 100), true};
    if (const QPixmap *cached = find(key))
        return *cached;
    const QPixmap source = pixmap(fileName, devicePixelRatio);
    QPixmap result;
    if (!source.isNull()) {
        // Drawn onto nothing, as a stretched paint draws it.
        result = QPixmap((QSizeF(size) * devicePixelRatio).toSize());
        result.setDevicePixelRatio(devicePixelRatio);
        result.fill(source.hasAlphaChannel() ? QColor(Qt::transparent) : QColor(Qt::black));
        QPainter p(&result);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRectF(QPointF(0, 0), QSizeF(size)), source, QRectF(source.rect()));
    }
    insert(key, result);
    return result;
}

quint64 scaleCount() { return store().scales; }
quint64 decodeCount() { return store().decodes; }

FileBytes readFile(const QString &path, bool confined)
{
    FileBytes file;
    switch (readFile(path, !confined, &file.bytes, &file.error)) {
    case Read::Done:
        file.status = FileBytes::Status::Read;
        break;
    case Read::Missing:
        file.status = FileBytes::Status::Missing;
        break;
    case Read::Refused:
        file.status = FileBytes::Status::Refused;
        file.bytes.clear();
        break;
    }
    return file;
}

void clear()
{
    PictureStore &s = store();
    s.entries.clear();
    s.index.clear();
    s.bytes = 0;
    QPixmapCache::clear();
}

int remove(const QString &fileName)
{
    PictureStore &s = store();
    int removed = 0;
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        const auto next = std::next(it);
        if (it->key.fileName == fileName) {
            erase(s, it);
            ++removed;
        }
        it = next;
    }
    return removed;
}

qint64 limit() { return store().limit; }

bool setLimit(qint64 bytes)
{
    if (bytes <= 0) {
        qCWarning(lcPlatform, "the picture cache's budget cannot be %lld bytes; it stays %lld bytes", qlonglong(bytes),
                  qlonglong(store().limit));
        return false;
    }
    store().limit = bytes;
    trim(store());
    return true;
}

qint64 bytes() { return store().bytes; }

void confineFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    QStringList &folders = store().confinedFolders;
    for (const QString &f : {QDir::cleanPath(QFileInfo(folder).absoluteFilePath()), QFileInfo(folder).canonicalFilePath()})
        if (!f.isEmpty() && !folders.contains(f))
            folders.append(f);
}

int size()
{
    int n = 0;
    for (const Entry &e : store().entries)
        n += isDecoded(e.key) ? 1 : 0;
    return n;
}

int entries() { return int(store().entries.size()); }

QStringList fileNames()
{
    QStringList names;
    for (const Entry &e : store().entries)
        if (isDecoded(e.key))
            names.append(e.key.fileName);
    return names;
}

} // namespace corvane::PictureCache
