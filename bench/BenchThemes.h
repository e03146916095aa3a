#pragma once
// Themes files the benchmarks load: six themes (or as many as asked) with every member of the key table, in the
// dataset layout. artThemesFile() carries pictures of the sizes the controls show (what a load and
// a switch really decode); simpleThemesFile() one small picture size for all (what a control's
// own benchmark needs).

#include "theme/ThemeKeys.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace corvane::bench {

inline QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The size of a member's picture as the controls draw it.
inline QSize artSize(const QString &member)
{
    if (member == QLatin1String("FORM_BACKGROUND"))
        return {1024, 768};
    if (member == QLatin1String("EXPLORERBAR_BACKGROUND"))
        return {256, 1024};
    if (member == QLatin1String("ZOOMNAVBAR_BAR"))
        return {800, 48};
    if (member.startsWith(QLatin1String("SIGNS_")))
        return {9, 9};
    if (member.startsWith(QLatin1String("SHRINKBUTTON_")))
        return {22, 22};
    if (member.contains(QLatin1String("HIGHLIGHT")))
        return {24, 24};
    if (member == QLatin1String("OVERFLOWPANEL_MENUBUTTON"))
        return {16, 16};
    if (member == QLatin1String("SPLITTER_GRIPPER"))
        return {36, 5};
    return {200, 32};
}

// Diagonal, so rows differ as in real button art; a highlight line on top. Every theme's hue
// differs (67 and 360 share no factor), so no two themes' pictures are alike, also at 48 themes.
inline QByteArray artPng(QSize size, int theme, int member)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width() / 3.0, size.height());
    g.setColorAt(0, QColor::fromHsv((theme * 67 + member * 5) % 360, 90, 250));
    g.setColorAt(0.45, QColor::fromHsv((theme * 67 + member * 5) % 360, 160, 210));
    g.setColorAt(1, QColor::fromHsv((theme * 67 + member * 5 + 20) % 360, 200, 150));
    p.fillRect(image.rect(), g);
    p.setPen(QColor(255, 255, 255, 80));
    p.drawLine(0, 0, size.width(), 0);
    p.end();
    return pngBytes(image);
}

// Numbers are theme * 100000 + member index, pictures artPng at artSize.
inline QByteArray artThemesFile(int themes = 6)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<ThemesData>\n";
    for (int t = 1; t <= themes; ++t)
        xml += "  <ThemesHeader><ThemeID>" + QByteArray::number(t) + "</ThemeID><ThemeName>Theme " + QByteArray::number(t)
            + "</ThemeName></ThemesHeader>\n";
    for (int t = 1; t <= themes; ++t) {
        for (int i = 0; i < themeKeyCount(); ++i) {
            const ThemeKey &k = themeKeys()[i];
            xml += "  <ThemesDetails><ThemeID>" + QByteArray::number(t) + "</ThemeID><MemberName>" + k.member
                + "</MemberName>";
            if (k.kind == MemberKind::Picture)
                xml += "<MemberValue>0</MemberValue><MemberImage>"
                    + artPng(artSize(QString::fromLatin1(k.member)), t, i).toBase64() + "</MemberImage>";
            else
                xml += "<MemberValue>" + QByteArray::number(t * 100000 + i) + "</MemberValue><MemberImage></MemberImage>";
            xml += "</ThemesDetails>\n";
        }
    }
    return xml + "</ThemesData>\n";
}

enum class Fill { Flat, Gradient };

// Colours are theme * 1000 + member index, pixel members 0, every picture one size: flat, or a
// top-to-bottom gradient of the same hue.
inline QByteArray simpleThemesFile(QSize pictureSize, Fill fill)
{
    auto picture = [&](QColor c) {
        QImage image(pictureSize, QImage::Format_ARGB32);
        if (fill == Fill::Flat) {
            image.fill(c);
        } else {
            QPainter p(&image);
            QLinearGradient g(0, 0, 0, pictureSize.height());
            g.setColorAt(0, c.lighter(130));
            g.setColorAt(1, c.darker(110));
            p.fillRect(image.rect(), g);
        }
        return pngBytes(image);
    };
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ThemesData>\n";
    for (int t = 1; t <= 6; ++t)
        xml += "<ThemesHeader><ThemeID>" + QByteArray::number(t) + "</ThemeID><ThemeName>T" + QByteArray::number(t)
            + "</ThemeName></ThemesHeader>\n";
    for (int t = 1; t <= 6; ++t)
        for (int i = 0; i < themeKeyCount(); ++i) {
            const ThemeKey &k = themeKeys()[i];
            QByteArray image, value = "0";
            if (k.kind == MemberKind::Picture)
                image = picture(QColor::fromHsv((t * 50 + i * 5) % 360, 120, 220)).toBase64();
            else if (k.kind == MemberKind::Colour)
                value = QByteArray::number(t * 1000 + i);
            xml += "<ThemesDetails><ThemeID>" + QByteArray::number(t) + "</ThemeID><MemberName>" + k.member
                + "</MemberName><MemberValue>" + value + "</MemberValue><MemberImage>" + image
                + "</MemberImage></ThemesDetails>\n";
        }
    return xml + "</ThemesData>\n";
}

// A benchmark that cannot write its input has nothing to measure.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

// The shipped themes file as the build made it (themes/ into Themes.xml): the art the controls
// really draw. A benchmark without it would measure something else, so it stops.
inline QByteArray shippedThemesFile()
{
    QFile f(QStringLiteral(CORVANE_SHIPPED_THEMES));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no shipped themes file at %s (build the sample first)\n", CORVANE_SHIPPED_THEMES);
        std::exit(2);
    }
    return f.readAll();
}

inline void useShippedThemes(const QString &path) { writeFile(path, shippedThemesFile()); }

} // namespace corvane::bench
