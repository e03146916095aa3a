#include "PictureCache_p.h"

#include "LibraryState_p.h"
#include "SearchPath_p.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>

#include <utility>

namespace corvane::PictureCache {

namespace {
QHash<QString, QPixmap> &store() { return libraryState().pictures; }

QPixmap load(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
} // namespace

QPixmap pixmap(const QString &fileName, qreal devicePixelRatio)
{
    if (fileName.isEmpty())
        return {};
    const bool hiDpi = devicePixelRatio > 1.0;
    const QString key = hiDpi ? fileName + QLatin1String("\n2x") : fileName;
    auto &cache = store();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QPixmap result;
    const QString path = SearchPath::resolve(fileName);
    if (!path.isEmpty()) {
        if (hiDpi) {
            const QFileInfo fi(path);
            const QString twice = fi.path() + QLatin1Char('/') + fi.completeBaseName()
                + QLatin1String("@2x.") + fi.suffix();
            if (QFileInfo::exists(twice)) {
                result = load(twice);
                result.setDevicePixelRatio(2.0);
            }
        }
        if (result.isNull())
            result = load(path);
    }
    cache.insert(key, result);
    return result;
}

int dropUnused()
{
    // Null entries (files that did not load) are cheap to ask again; shared ones are shown.
    return int(store().removeIf([](std::pair<const QString &, QPixmap &> entry) {
        return entry.second.isNull() || entry.second.isDetached();
    }));
}

QPixmap scaled(const QString &fileName, const QSize &size, qreal devicePixelRatio)
{
    if (fileName.isEmpty() || size.isEmpty())
        return {};
    auto &state = libraryState();
    const ScaledPictureKey key{fileName, size, qRound(devicePixelRatio * 100)};
    const auto it = state.scaledPictures.constFind(key);
    if (it != state.scaledPictures.constEnd())
        return *it;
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
            result = source; // a copy that shares the pixels
            result.detach();
        } else {
            result = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            ++state.pictureScales;
        }
        result.setDevicePixelRatio(devicePixelRatio);
    }
    state.scaledPictures.insert(key, result);
    return result;
}

quint64 scaleCount() { return libraryState().pictureScales; }

void clear()
{
    store().clear();
    libraryState().scaledPictures.clear();
    QPixmapCache::clear();
}

int remove(const QString &fileName)
{
    auto &state = libraryState();
    int removed = int(state.pictures.remove(fileName)) + int(state.pictures.remove(fileName + QLatin1String("\n2x")));
    removed += int(state.scaledPictures.removeIf([&fileName](auto it) { return it.key().fileName == fileName; }));
    return removed;
}

int size() { return int(store().size()); }

QStringList fileNames()
{
    QStringList names;
    for (auto it = store().cbegin(); it != store().cend(); ++it) {
        QString name = it.key();
        name.chop(name.endsWith(QLatin1String("\n2x")) ? 3 : 0);
        names.append(name);
    }
    return names;
}

} // namespace corvane::PictureCache
