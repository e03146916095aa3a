#include "PictureCache_p.h"

#include "LibraryState_p.h"
#include "SearchPath_p.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>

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
    auto &cache = store();
    int dropped = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        // Null entries (files that did not load) are cheap to ask again; shared ones are shown.
        if (it->isNull() || it->isDetached()) {
            it = cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void clear()
{
    store().clear();
    QPixmapCache::clear();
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
