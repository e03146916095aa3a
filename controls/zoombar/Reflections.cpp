// Reflection files: the mirrored, faded copy of an icon's picture that the zoom bar's reflected row
// shows. The temporary folder they go to may be shared with others, so they are written through
// SafeFile (a planted name or link is never written through nor replaced), and only the very file
// that was written is ever deleted. Each file notes the picture it was made from, so that another
// picture of the same name, in this run or a later one, gets a file of its own.

#include "ZoomNavBar_p.h"

#include "platform/LibraryState_p.h"
#include "platform/Logging_p.h"
#include "platform/PictureCache_p.h"
#include "platform/SafeFile_p.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <utility>

namespace corvane::reflections {

namespace {
constexpr QLatin1String kSourceKey("Corvane-Source");
constexpr int kMaxVariants = 1000;

// A reflection file the zoom bar wrote, shared by the twins that show it.
struct ReflectionFile {
    QString source;     // the absolute picture it was made from
    int twins = 0;      // twins showing it; the last one deletes it
    quint64 device = 0; // what was written, so that only that very file is deleted
    quint64 inode = 0;
    QByteArray sha1;    // of the content written
    // Its "@2x" sibling, written from the picture's @2x file when there is one; empty when not.
    QString large;
    quint64 largeDevice = 0;
    quint64 largeInode = 0;
    QByteArray largeSha1;
};

// The reflection files written in this process, by absolute path.
QHash<QString, ReflectionFile> &registry()
{
    static QHash<QString, ReflectionFile> files;
    return files;
}

std::function<void(const QString &)> &beforeRead()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

QString keyOf(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The high-density sibling of a picture, as the picture cache looks for it: "name@2x.ext".
QString largeName(const QString &path)
{
    const QFileInfo fi(path);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QLatin1String("@2x.") + fi.suffix();
}

// The reflection of an image as PNG bytes, noting the source; empty (with *error) when it cannot
// be encoded.
QByteArray encode(const QImage &picture, const QString &noted, QString *error)
{
    QImage reflection = reflect(picture);
    reflection.setText(kSourceKey, noted);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png"); // PNG whatever the name's extension says
    if (!writer.write(reflection)) {
        *error = QStringLiteral("encoding failed: %1").arg(writer.errorString());
        return {};
    }
    return bytes;
}

// The reflection of source as PNG bytes, noting the source; empty (with *error) when it cannot
// be read.
QByteArray reflectionBytes(const QString &source, const QString &noted, QString *error)
{
    const QImage picture = readPicture(source, error);
    return picture.isNull() ? QByteArray() : encode(picture, noted, error);
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    switch (SafeFile::writeNew(path, bytes, error)) {
    case SafeFile::Result::Written:
        return true;
    case SafeFile::Result::AlreadyExists:
        *error = QStringLiteral("something is already there");
        return false;
    case SafeFile::Result::Failed:
        return false;
    }
    return false;
}

// The picture the reflection file at path says it was made from (empty when it says nothing: not
// ours). Read through one handle that follows no link and must be a regular file: what was looked
// at before may have been swapped since. False when there is no such file any more.
bool sourceNoted(const QString &path, QString *noted)
{
    PictureCache::FileBytes file = PictureCache::readFile(path, true);
    if (!file.isRead())
        return false;
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    *noted = reader.text(kSourceKey);
    return true;
}
} // namespace

QImage readPicture(const QString &path, QString *error, bool *missing)
{
    PictureCache::FileBytes file = PictureCache::readFile(path, PictureCache::isConfined(path));
    if (missing)
        *missing = file.status == PictureCache::FileBytes::Status::Missing;
    if (!file.isRead()) {
        *error = file.status == PictureCache::FileBytes::Status::Missing
            ? QStringLiteral("%1 is missing").arg(path)
            : QStringLiteral("%1 is not read: %2").arg(path, file.error);
        return {};
    }
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        *error = QStringLiteral("reading %1 failed: %2").arg(path, reader.errorString());
    return picture;
}

QImage largePicture(const QString &path)
{
    bool missing = false;
    QString error;
    const QImage large = readPicture(largeName(keyOf(path)), &error, &missing);
    if (large.isNull() && !missing)
        qCWarning(lcControls).noquote() << "the @2x drawing is left out of the reflection:" << error;
    return large;
}

QImage reflect(const QImage &source)
{
    QImage out = source.convertToFormat(QImage::Format_ARGB32).mirrored(false, true);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgba(qRed(c), qGreen(c), qBlue(c), qRound(qAlpha(c) * 0.3));
        }
    }
    return out;
}

QString defaultName(const QString &folder, const QString &picture, int variant)
{
    const QFileInfo fi(picture);
    QString name = folder;
    if (!name.endsWith(QLatin1Char('/')) && !name.endsWith(QDir::separator()))
        name += QLatin1Char('/');
    name += fi.completeBaseName();
    if (variant > 1)
        name += QLatin1Char('~') + QString::number(variant);
    return name + QLatin1String("_Reflected.") + fi.suffix();
}

Choice choose(const QString &picture, const QString &requested, const QString &folder)
{
    const QString source = keyOf(picture);
    if (!requested.isEmpty()) {
        // The caller's name: an existing file is shown as it is, whatever made it.
        const QString path = keyOf(requested);
        const auto it = registry().constFind(path);
        if (it != registry().constEnd())
            return {path, false, it->source == source};
        return {path, SafeFile::inspect(path) == SafeFile::Kind::Missing, false};
    }
    for (int variant = 1; variant <= kMaxVariants; ++variant) {
        const QString path = keyOf(defaultName(folder, picture, variant));
        const auto it = registry().constFind(path);
        if (it != registry().constEnd()) {
            if (it->source == source)
                return {path, false, true};
            continue; // made from another picture of the same name
        }
        switch (SafeFile::inspect(path)) {
        case SafeFile::Kind::Missing:
            // Its @2x name too: what lies there would be shown for our reflection.
            if (SafeFile::inspect(largeName(path)) != SafeFile::Kind::Missing)
                continue;
            return {path, true, false};
        case SafeFile::Kind::RegularFile: {
            if (beforeRead())
                beforeRead()(path);
            // Left by an earlier run, or put there by someone: shown as it is, and never deleted,
            // unless it says it was made from another picture.
            QString noted;
            if (!sourceNoted(path, &noted))
                continue; // no longer a regular file: passed over
            if (noted.isEmpty() || noted == source)
                return {path, false, false};
            continue;
        }
        case SafeFile::Kind::SymbolicLink:
        case SafeFile::Kind::Other:
            continue; // nothing we show or write through
        }
    }
    return {keyOf(defaultName(folder, picture)), false, false};
}

bool write(const QString &source, const QString &target, bool record, QString *error)
{
    const QString sourcePath = keyOf(source);
    const QByteArray bytes = reflectionBytes(source, sourcePath, error);
    const QString path = keyOf(target);
    if (bytes.isEmpty() || !writeBytes(path, bytes, error))
        return false;
    // The picture's @2x drawing makes a sharper reflection for the magnified sizes and high-density
    // screens; without it, or when its name is taken, the one reflection serves.
    QString large;
    QByteArray largeBytes;
    if (const QImage largeSource = largePicture(sourcePath); !largeSource.isNull()) {
        QString ignored;
        largeBytes = encode(largeSource, sourcePath, &ignored);
        if (!largeBytes.isEmpty() && writeBytes(largeName(path), largeBytes, &ignored))
            large = largeName(path);
    }
    if (record) {
        ReflectionFile file;
        file.source = sourcePath;
        SafeFile::identify(path, &file.device, &file.inode);
        file.sha1 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        if (!large.isEmpty()) {
            file.large = large;
            SafeFile::identify(large, &file.largeDevice, &file.largeInode);
            file.largeSha1 = QCryptographicHash::hash(largeBytes, QCryptographicHash::Sha1);
        }
        registry().insert(path, file);
    }
    return true;
}

void addTwin(const QString &path)
{
    const auto it = registry().find(keyOf(path));
    if (it != registry().end())
        ++it->twins;
}

bool releaseTwin(const QString &path)
{
    const auto it = registry().find(keyOf(path));
    if (it == registry().end())
        return false;
    return --it->twins <= 0;
}

void deleteFile(const QString &path)
{
    const QString key = keyOf(path);
    const auto it = registry().constFind(key);
    if (it == registry().constEnd())
        return;
    const ReflectionFile file = *it;
    registry().erase(it);
    SafeFile::removeIfSame(key, file.device, file.inode, file.sha1);
    if (!file.large.isEmpty())
        SafeFile::removeIfSame(file.large, file.largeDevice, file.largeInode, file.largeSha1);
}

void testing::setBeforeRead(std::function<void(const QString &)> hook) { beforeRead() = std::move(hook); }

int twins(const QString &path)
{
    const auto it = registry().constFind(keyOf(path));
    return it == registry().constEnd() ? 0 : it->twins;
}

void registerWithLibraryState()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    // Live twins depend on the files: a reset of the library's state leaves them.
    libraryState().addHolding(
        {[] { return QStringLiteral("reflection files: %1").arg(registry().size()); }, nullptr});
}

} // namespace corvane::reflections
