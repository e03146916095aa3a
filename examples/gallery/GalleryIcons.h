#pragma once
// The gallery's pictures: simple glyphs on a coloured tile, drawn with QPainter at the size they are
// shown and again at twice that size ("name@2x.png"), so that they stay sharp on high-density
// screens. They are drawn into a folder of the run's own (a temporary one), never into the user's.

#include <QString>
#include <QStringList>

namespace gallery {

class GalleryIcons
{
public:
    // The glyphs there are, in a fixed order.
    static const QStringList &names();
    // Draws every glyph at each of the sizes into folder; false when a file cannot be written.
    static bool drawAll(const QString &folder, const QList<int> &sizes);
    // The file of a glyph at a size, as drawAll names it.
    static QString file(const QString &folder, const QString &name, int size);
};

} // namespace gallery
