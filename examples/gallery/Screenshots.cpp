/*
 * Walks the themes, grabs the window's controls in each as PNG files, and composes the same
 * pictures into one sheet. renderScreenshots drives a pass: it switches the theme manager, lets
 * the window catch up, and collects a ThemeShots per theme, which grid then arranges. tileSize
 * measures a tile and paintTile draws it, so the two must keep the same layout. runScalePass
 * repeats the work in a child process, because Qt takes its scale factor from the environment when
 * the application starts.
 */
#include "Screenshots.h"

#include "GalleryDatabase.h"
#include "GalleryWindow.h"

#include "controls/zoombar/ZoomNavBar.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

namespace gallery {

namespace {
constexpr int kGap = 10;
const QColor kGround(90, 90, 90);

// The pictures keep their device pixel ratio, so layout code must ask for their device-independent
// size: at scale 2, a picture 400 pixels wide counts as 200.
struct ThemeShots {
    int number = 0;
    QString name;
    QList<QPair<QString, QPixmap>> shots; // control, picture
};

// One theme: its name above the navigation bar, explorer bar and toolbox in a row, the zoom bar
// under them. Sizes in logical pixels.
QSize tileSize(const ThemeShots &theme, int label)
{
    // Widths of 200, 180 and 150 add up to 550 with two gaps; a zoom bar 600 wide then makes the
    // tile 600. The zoom bar has to come last in the list, since its width is compared with the
    // row summed so far.
    int width = 0, height = 0, below = 0;
    for (const auto &shot : theme.shots) {
        const QSize s = shot.second.deviceIndependentSize().toSize();
        if (shot.first == QLatin1String("zoombar")) {
            below = s.height() + kGap;
            width = qMax(width, s.width());
        } else {
            width += (width ? kGap : 0) + s.width();
            height = qMax(height, s.height());
        }
    }
    return {width, label + height + below};
}

void paintTile(QPainter &p, const ThemeShots &theme, QPoint at, int label)
{
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(at, QSize(400, label)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1  %2").arg(theme.number).arg(theme.name));
    // Two passes over the pictures: the zoom bar's place depends on the tallest control of the
    // row, known only after the first.
    int x = at.x(), rowHeight = 0;
    for (const auto &shot : theme.shots) {
        if (shot.first == QLatin1String("zoombar"))
            continue;
        p.drawPixmap(x, at.y() + label, shot.second);
        const QSize s = shot.second.deviceIndependentSize().toSize();
        x += s.width() + kGap;
        rowHeight = qMax(rowHeight, s.height());
    }
    for (const auto &shot : theme.shots)
        if (shot.first == QLatin1String("zoombar"))
            p.drawPixmap(at.x(), at.y() + label + rowHeight + kGap, shot.second);
}

// The themes two to a row.
QPixmap grid(const QList<ThemeShots> &themes, int scale)
{
    const int label = QFontMetrics(QApplication::font()).height() + 8;
    QSize tile;
    // Every tile gets the largest width and height found, so rows and columns line up.
    for (const ThemeShots &t : themes)
        tile = tile.expandedTo(tileSize(t, label));
    // The list must not be empty, or the next line would divide by zero; renderScreenshots returns
    // early when there are no themes. Rows round up: five themes in two columns give (5 + 1) / 2 =
    // 3.
    const int columns = qMin(2, int(themes.size()));
    const int rows = (int(themes.size()) + columns - 1) / columns;
    const QSize logical(kGap + columns * (tile.width() + 2 * kGap), kGap + rows * (tile.height() + kGap));
    QPixmap sheet(logical * scale);
    // Set before the painter is made, so that it draws in logical coordinates on a sheet allocated
    // in device pixels.
    sheet.setDevicePixelRatio(scale);
    sheet.fill(kGround);
    QPainter p(&sheet);
    for (int i = 0; i < themes.size(); ++i) {
        const int column = i % columns, row = i / columns;
        const QPoint at(2 * kGap + column * (tile.width() + 2 * kGap), kGap + row * (tile.height() + kGap));
        paintTile(p, themes[i], at, label);
    }
    p.end();
    return sheet;
}

// The zoom bar as it looks in use: the keyboard on it, its fifth icon magnified with its tip.
void magnify(GalleryWindow &window)
{
    QWidget *bar = window.zoomBar();
    if (!bar)
        return;
    window.activateWindow();
    bar->setFocus(Qt::TabFocusReason);
    // On along the reading direction: Left right to left.
    const Qt::Key next = bar->isRightToLeft() ? Qt::Key_Left : Qt::Key_Right;
    // sendEvent delivers each key before it returns; the processEvents call afterwards handles
    // what the keys left queued, before the picture is taken.
    for (int i = 0; i < 4; ++i) {
        QKeyEvent press(QEvent::KeyPress, next, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, next, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &press);
        QCoreApplication::sendEvent(bar, &release);
    }
    QApplication::processEvents();
}

bool save(const QPixmap &picture, const QString &file)
{
    if (!picture.save(file, "PNG")) {
        qCCritical(lcGallery, "cannot write %s", qPrintable(QDir::toNativeSeparators(file)));
        return false;
    }
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
    return true;
}
} // namespace

int renderScreenshots(GalleryWindow &window, const QString &folder, int scale)
{
    const qreal ratio = window.devicePixelRatioF();
    // Checked before anything is written, since the file names carry the requested scale and would
    // otherwise mislabel the pictures.
    if (!qFuzzyCompare(ratio, qreal(scale))) {
        qCCritical(lcGallery,
                   "the pictures for scale %d would come out at a device pixel ratio of %g (the screen's own "
                   "ratio times QT_SCALE_FACTOR); run the screenshots on the offscreen platform",
                   scale, ratio);
        return EXIT_FAILURE;
    }
    if (!QDir().mkpath(folder)) {
        qCCritical(lcGallery, "cannot make the folder %s", qPrintable(QDir::toNativeSeparators(folder)));
        return EXIT_FAILURE;
    }
    corvane::ThemesManager *manager = corvane::ThemesManager::ensure();
    const corvane::ThemeCatalogue themes = manager->Themes();
    if (themes.isEmpty()) {
        qCCritical(lcGallery, "no themes are loaded (is Themes.xml beside the program?); nothing to render");
        return EXIT_FAILURE;
    }
    QList<ThemeShots> all;

    bool ok = true;
    // Theme numbers start at 1 here; 0, the automatic choice, gets no pictures of its own.
    for (int n = 1; n <= themes.count(); ++n) {
        manager->setThemeNumber(n);
        window.syncThemeMenu();
        QApplication::processEvents();
        ThemeShots theme{n, themes.theme(n)->name, {}};
        magnify(window);
        for (const auto &control : window.controls()) {
            // From the form, so that a control that leaves its background to the form (the zoom
            // bar) shows on the form's picture.
            QWidget *w = control.second;
            const QPixmap shot = w->parentWidget() ? w->parentWidget()->grab(w->geometry()) : w->grab();
            theme.shots.append({control.first, shot});
            const QString name = QStringLiteral("%1-theme%2@%3x.png").arg(control.first).arg(n).arg(scale);
            // save stands to the left of &&, so it runs even after an earlier failure: one
            // unwritable file costs only itself, yet the run still ends with a failure status.
            ok = save(shot, QDir(folder).filePath(name)) && ok;
        }
        all.append(theme);
        // Without this, setFocus in the next round would do nothing, as the bar would already have
        // the focus.
        if (QWidget *bar = window.zoomBar())
            bar->clearFocus();
    }
    ok = save(grid(all, scale), QDir(folder).filePath(QStringLiteral("grid@%1x.png").arg(scale))) && ok;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

namespace {
// The scale passed on is what stops the child from starting a further pass: main does so only when
// the scale is 0.
QStringList scalePassArguments(const QString &folder, int scale, const QString &language)
{
    QStringList arguments{QStringLiteral("--screenshots=%1").arg(folder), QStringLiteral("--scale=%1").arg(scale)};
    if (!language.isEmpty())
        arguments << QStringLiteral("--lang=%1").arg(language);
    return arguments;
}
} // namespace

int runScalePass(const QString &folder, int scale, const QString &language)
{
    QProcess pass;
    pass.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    // Per-screen factors would multiply with QT_SCALE_FACTOR and spoil the ratio that
    // renderScreenshots checks.
    env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    pass.setProcessEnvironment(env);
    // The child writes to the same output, so lines still buffered here would otherwise appear
    // after its own.
    std::fflush(stdout);
    pass.start(QCoreApplication::applicationFilePath(), scalePassArguments(folder, scale, language));
    // The limit is 300000 ms, five minutes. On a timeout the child is killed and waited for, so
    // that the QProcess is not destroyed while it runs; the error text is read before the kill can
    // change it.
    if (!pass.waitForStarted() || !pass.waitForFinished(300000)) {
        qCCritical(lcGallery, "the pass at scale %d did not run: %s", scale, qPrintable(pass.errorString()));
        pass.kill();
        pass.waitForFinished();
        return EXIT_FAILURE;
    }
    // After a crash the exit code means nothing, so it is replaced by a failure status.
    return pass.exitStatus() == QProcess::NormalExit ? pass.exitCode() : EXIT_FAILURE;
}

} // namespace gallery
