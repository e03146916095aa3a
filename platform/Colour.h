#pragma once
// Colours travel as one whole number, blue * 65536 + green * 256 + red, as the themes file stores them.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace corvane {

/// The opaque QColor of a whole-number colour bgr (blue * 65536 + green * 256 + red).
inline QColor toQColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

/// The whole-number colour (blue * 65536 + green * 256 + red) of c; its alpha is dropped.
inline int fromQColor(const QColor &c)
{
    return c.red() + c.green() * 256 + c.blue() * 65536;
}

/// The text colour of a label (its palette's window text).
/// bgr is a whole-number colour.
inline void setTextColour(QWidget *w, int bgr)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, toQColor(bgr));
    w->setPalette(pal);
}

} // namespace corvane
