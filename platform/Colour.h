#pragma once
// Colours travel as one whole number, blue * 65536 + green * 256 + red, as the themes file stores them.
#include <QColor>

namespace corvane {

inline QColor toQColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline int fromQColor(const QColor &c)
{
    return c.red() + c.green() * 256 + c.blue() * 65536;
}

} // namespace corvane
