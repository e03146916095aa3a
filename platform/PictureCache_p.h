#pragma once
// The one store of decoded pictures. Every picture widget and container draws from it, so a
// picture that many buttons show is decoded once. The widgets keep a copy of the picture they
// show, and a copy shares the cache's pixels: a picture whose pixels only the cache holds is one
// nothing shows.
//
// The store keeps to a budget of bytes (limit()): past it, the pictures nothing shows go, least
// recently used first; a picture on screen never goes, even when those alone exceed the budget.
// dropUnused() lets every unshown decoded picture go at once; a theme switch does not (the theme
// before stays decoded within the budget, for switching back); clear() drops everything (the
// manager's teardown does).
//
// Files are read without blocking (a pipe or a device at a picture's name is refused, not waited
// on) and only when they are regular files. In a confined folder (the themes' folder, which
// others may be able to write to) a symbolic link is not followed either: it is refused. A refused
// file gives a null picture and one warning.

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
// The picture stretched to a size (logical pixels) for a pixel ratio as a painter with smooth
// transformation draws it stretched (from the picture for that ratio alone), drawn once and kept as
// scaled() keeps its pictures: copied 1:1, it gives the pixels a stretched paint gives.
QPixmap stretched(const QString &fileName, const QSize &size, qreal devicePixelRatio);
// How many pictures scaled() has drawn since the start (or the last reset of the library state).
quint64 scaleCount();
// Drops every decoded picture that no one but the cache holds; returns how many went. Scaled
// pictures stay: they go by the budget alone.
int dropUnused();
void clear();
// Drops everything the cache holds of one file (both ratios, every size), as when the file is
// about to be deleted; the same name given as written before. Returns how many entries went.
int remove(const QString &fileName);

// The budget in bytes (pixels at their depth, and each entry's bookkeeping); 64 MiB by default.
qint64 limit();
// A budget of 0 bytes or less is refused with a warning (false), the old one kept. A smaller
// budget drops what is over it at once.
bool setLimit(qint64 bytes);
qint64 bytes(); // what the entries take now

// Pictures in folder, or below it, are read without following symbolic links, from now on.
void confineFolder(const QString &folder);

// A file read by the cache's rules, for code that reads pictures itself (the zoom bar's reflections):
// through one handle opened without waiting, which must be a regular file; with confined, a
// symbolic link at path is refused rather than followed.
struct FileBytes {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    QByteArray bytes; // when Read
    QString error;    // when Refused: why ("it is not a regular file")
    bool isRead() const { return status == Status::Read; }
};
FileBytes readFile(const QString &path, bool confined);
// Whether path lies in a confined folder, or below it (its files are read with confined = true).
bool isConfined(const QString &path);

// How many files the cache has decoded since the start (or the last reset of the library state).
quint64 decodeCount();

int size(); // number of decoded pictures cached, for tests and benchmarks
int entries(); // number of entries, decoded and scaled
QStringList fileNames(); // the files of the decoded pictures cached, for tests

} // namespace corvane::PictureCache
