#pragma once
// The one store of decoded pictures. Every picture widget and container draws from it, so a
// picture that many buttons show is decoded once; clear() drops everything at once (the theme
// manager's teardown does).

#include <QPixmap>
#include <QString>

namespace corvane::PictureCache {

// The picture of a file name (relative names go through the search path). A file "name@2x.ext"
// beside it is used on high-density screens. A null pixmap when nothing can be loaded.
QPixmap pixmap(const QString &fileName, qreal devicePixelRatio = 1.0);
void clear();
int size(); // number of cached entries, for tests and benchmarks

} // namespace corvane::PictureCache
