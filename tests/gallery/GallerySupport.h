#pragma once
// What the review galleries share: their command line, loading the themes file to review, and a
// sheet of renderings side by side on a grey ground, saved and its path printed.
//   <gallery> <Themes.xml> <out-folder> [theme numbers...]   (QT_SCALE_FACTOR=2 for high density)

#include "platform/HostWindow.h"
#include "theme/ThemesManager.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPainter>
#include <QImage>
#include <QPixmap>
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace corvane::gallery {

struct Arguments {
    QString themesFile; // absolute
    QString out;        // absolute, made if missing
    QList<int> themes;  // all six when none are named

    static std::optional<Arguments> parse(const QStringList &args, const char *program)
    {
        if (args.size() < 3) {
            std::fprintf(stderr, "usage: %s <Themes.xml> <out-folder> [themes...]\n", program);
            return std::nullopt;
        }
        Arguments a{QFileInfo(args[1]).absoluteFilePath(), QFileInfo(args[2]).absoluteFilePath(), {}};
        QDir().mkpath(a.out);
        for (int i = 3; i < args.size(); ++i)
            a.themes << args[i].toInt();
        if (a.themes.isEmpty())
            a.themes = {1, 2, 3, 4, 5, 6};
        return a;
    }
};

// Shows the main window and loads the themes file under review into its theme manager. With
// CORVANE_GALLERY_DESKTOP="#window,#highlight" the application starts with that palette, as a
// desktop would give it: the System theme (the file's theme count + 1) is made from it.
inline ThemesManager *loadThemes(const Arguments &args)
{
    const QStringList desktop = qEnvironmentVariable("CORVANE_GALLERY_DESKTOP").split(QLatin1Char(','));
    if (desktop.size() == 2 && QColor::isValidColorName(desktop[0]) && QColor::isValidColorName(desktop[1])) {
        QPalette palette{QColor::fromString(desktop[0]), QColor::fromString(desktop[0])};
        palette.setColor(QPalette::Highlight, QColor::fromString(desktop[1]));
        QApplication::setPalette(palette);
    }
    HostWindow::instance()->show();
    ThemesManager *manager = ThemesManager::ensure();
    manager->setThemesXMLFile(args.themesFile);
    manager->LoadThemes();
    return manager;
}

// The shots in a row, 10 logical pixels apart and from the edges, at the device pixel ratio dpr
// (a fraction such as 1.25 too); saved under <out>/<name>-theme<theme>@<dpr>x.png, whose path is
// printed. Each grab is copied pixel for pixel, never resampled, so the sheet shows what the
// control painted at that ratio.
inline void saveSheet(const QList<QPixmap> &shots, const Arguments &args, const char *name, int theme, qreal dpr)
{
    const int gap = qRound(10 * dpr);
    int width = gap, height = 0;
    for (const QPixmap &shot : shots) {
        width += shot.width() + gap;
        height = qMax(height, shot.height());
    }
    QImage sheet(QSize(width, height + 2 * gap), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(90, 90, 90));
    QPainter p(&sheet);
    int x = gap;
    for (const QPixmap &shot : shots) {
        QImage pixels = shot.toImage();
        pixels.setDevicePixelRatio(1.0);
        p.drawImage(x, gap, pixels);
        x += shot.width() + gap;
    }
    p.end();
    const QString file = QStringLiteral("%1/%2-theme%3@%4x.png")
                             .arg(args.out, QString::fromLatin1(name))
                             .arg(theme)
                             .arg(QString::number(dpr, 'g', 3));
    sheet.save(file);
    std::printf("%s\n", qPrintable(file));
}

} // namespace corvane::gallery
