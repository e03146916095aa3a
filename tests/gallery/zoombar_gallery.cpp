// Renders the zoom bar for review on its themed form: the row at rest, the row magnified around
// one icon, and the same with its balloon tip once the tip's show delay has passed (when the tip
// has a window), in the given themes. Twelve icons in three groups, with separators.
// Usage: zoombar_gallery <Themes.xml> <out-folder> [theme numbers...]
// Run with QT_SCALE_FACTOR=2 for the high-density rendering.

#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/ZoomBarParts_p.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/BalloonTip_p.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/Pointer_p.h"
#include "theme/ThemesManager.h"
#include "GallerySupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QPainter>
#include <QTest>

using namespace corvane;

namespace {
const char *const kItems[] = {"Mail", "Calendar", "Contacts", "Notes", "Separator", "Tasks", "Files",
                              "Search", "Settings", "Separator", "Music", "Photos", "Chat", "Trash"};

// The bar on its form with room above for the tip, and the tip's window where it stands.
QPixmap shot(ThemedForm *form, ZoomNavBar *bar)
{
    const QRect area = bar->geometry().adjusted(-10, -80, 10, 10);
    QPixmap pm = form->grab(area);
    if (QWidget *tip = ZoomBarParts::balloonTip(bar)->tipWindow(); tip && tip->isVisible()) {
        QPainter p(&pm);
        p.drawPixmap(tip->mapToGlobal(QPoint(0, 0)) - form->mapToGlobal(area.topLeft()), tip->grab());
    }
    return pm;
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        // A screen wide enough for the form also at QT_SCALE_FACTOR=2 (forms open maximised).
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        config.open(QIODevice::WriteOnly);
        config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2400, "height": 1200,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    }
    QApplication app(argc, argv);
    const std::optional<gallery::Arguments> args = gallery::Arguments::parse(app.arguments(), "zoombar_gallery");
    if (!args)
        return 2;
    ThemesManager *manager = gallery::loadThemes(*args);

    auto *form = new ThemedForm;
    form->resize(860, 300);
    auto *bar = new ThemedZoomNavBar(form);
    bar->setGeometry(10, 90, 800, bar->height());
    form->Show();
    for (const char *item : kItems) {
        const QString name = QString::fromLatin1(item);
        bar->AddButton(name, name == QLatin1String("Mail") ? QStringLiteral("Mail: 3 unread messages") : name,
                       QStringLiteral(CORVANE_TEST_ICONS "/%1.png").arg(name));
    }
    app.processEvents();
    const qreal dpr = app.devicePixelRatio();
    ZoomImage *active = bar->icon(QStringLiteral("Files"));
    // The tip marks the control under the pointer when it appears; no real pointer here, so the
    // lookup answers with the icon the pointer is said to be on.
    Pointer::setWidgetAtOverride([&](const QPoint &) -> QWidget * { return active; });
    for (int theme : args->themes) {
        manager->setThemeNumber(theme);
        Pointer::enter(bar->shpMouseHandler());
        app.processEvents();
        const QPixmap rest = shot(form, bar);
        Pointer::enter(active);
        app.processEvents();
        const QPixmap magnified = shot(form, bar);
        QTest::qWait(ZoomBarParts::balloonTip(bar)->ShowDelay() + 400); // shown and faded in
        const QPixmap tip = shot(form, bar);
        Pointer::leave(active);
        if (!QTest::qWaitFor([&] { return !ZoomBarParts::balloonTip(bar)->tipWindow(); })) // faded out
            qWarning("the tip did not fade out");
        gallery::saveSheet({rest, magnified, tip}, *args, "zoombar", theme, dpr);
    }
    return 0;
}
