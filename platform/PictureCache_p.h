#pragma once
// The one store of decoded pictures. Every picture widget and container draws from it, so a
// picture that many buttons show is decoded once. The widgets keep a copy of the picture they
// show, so a picture only the cache still holds is one nothing shows: dropUnused() lets those go
// (the theme manager does after a theme switch, when the old theme's pictures fall out of use);
// clear() drops everything at once (the manager's teardown does).

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace corvane::PictureCache {

// The picture of a file name (relative names go through the search path). A file "name@2x.ext"
// beside it is used on high-density screens. A null pixmap when nothing can be loaded.
QPixmap pixmap(const QString &fileName, qreal devicePixelRatio = 1.0);
// The picture drawn at a size (logical pixels) for a pixel ratio, smoothly scaled once from the
// picture (its @2x source on high-density screens) and kept: drawing it again costs no scaling.
QPixmap scaled(const QString &fileName, const QSize &size, qreal devicePixelRatio);
// How many pictures scaled() has drawn since the start (or the last reset of the library state).
quint64 scaleCount();
// Drops every picture that no one but the cache holds; returns how many went. Scaled pictures
// stay: the controls that use them hold none between paints.
int dropUnused();
void clear();
// Drops everything the cache holds of one file (both ratios, every size), as when the file is
// about to be deleted; the same name given as written before. Returns how many entries went.
int remove(const QString &fileName);
int size(); // number of cached entries, for tests and benchmarks
QStringList fileNames(); // the files of the cached entries, for tests

} // namespace corvane::PictureCache
