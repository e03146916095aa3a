// Renders the zoom bar left to right and right to left for review, side by side: an icon
// magnified with its balloon tip, then the stack of another icon open above it, first with the
// bar reading left to right, then with its direction turned at run time.
// Usage: zoombar_rtl_gallery <Themes.xml> <out-folder> [theme numbers...]
// Run with QT_SCALE_FACTOR=2 for the high-density rendering.

#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/StackContainer.h"
#include "controls/zoombar/ZoomBarParts_p.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/BalloonTip_p.h"
#include "platform/HostWindow.h"
#include "platform/Pointer_p.h"
#include "theme/ThemesManager.h"
#include "GallerySupport.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

namespace {
QString iconFile(const char *name) { return QStringLiteral(CORVANE_TEST_ICONS "/") + QLatin1String(name) + QStringLiteral(".png"); }

// The bar and what stands above it on the form, the tip's window drawn where it stands.
QPixmap shot(ThemedForm *form, ZoomNavBar *bar)
{
    const QRect area = bar->geometry().adjusted(-10, -150, 10, 6) & form->rect();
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
    QApplication app(argc, argv);
    const std::optional<gallery::Arguments> args = gallery::Arguments::parse(app.arguments(), "zoombar_rtl_gallery");
    if (!args)
        return 2;
    QTemporaryDir scratch; // the reflections are written to the current folder's Temp
    QDir::setCurrent(scratch.path());
    ThemesManager *manager = gallery::loadThemes(*args);
    HostWindow::instance()->resize(760, 560);

    auto *form = new ThemedForm;
    form->resize(520, 330);
    auto *bar = new ThemedZoomNavBar(form);
    bar->setGeometry(10, 170, 500, 150);
    const char *icons[] = {"Mail", "Contacts", "Calendar", "Separator", "Photos", "Music", "Notes"};
    for (const char *name : icons)
        bar->AddButton(QLatin1String(name), QLatin1String(name), iconFile(name));
    bar->AddStackButton(QStringLiteral("Contacts"), QStringLiteral("New"), QStringLiteral("New contact"), iconFile("Contacts"));
    bar->AddStackButton(QStringLiteral("Contacts"), QStringLiteral("Find"), QStringLiteral("Find"), iconFile("Search"));
    bar->AddStackButton(QStringLiteral("Contacts"), QStringLiteral("Groups"), QStringLiteral("Groups and lists"), iconFile("Chat"));
    form->Show();
    QApplication::setActiveWindow(form->window());
    ZoomImage *tipped = bar->icon(QStringLiteral("Calendar"));
    ZoomImage *stacked = bar->icon(QStringLiteral("Contacts"));
    // The tip marks the control under the pointer when it appears; no real pointer here.
    Pointer::setWidgetAtOverride([&](const QPoint &) -> QWidget * { return tipped; });
    BalloonTip *tip = ZoomBarParts::balloonTip(bar);
    const int dpr = qRound(app.devicePixelRatio());
    for (int theme : args->themes) {
        manager->setThemeNumber(theme);
        QList<QPixmap> shots;
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            bar->setLayoutDirection(direction);
            Pointer::enter(tipped);
            QTest::qWait(tip->ShowDelay() + 400); // shown and faded in
            shots << shot(form, bar);
            Pointer::leave(tipped);
            if (!QTest::qWaitFor([&] { return !tip->tipWindow(); }))
                qWarning("the tip did not fade out");
            Pointer::enter(stacked);
            bar->clickIcon(stacked);
            app.processEvents();
            shots << shot(form, bar);
            stacked->Stack()->hide();
            Pointer::enter(bar->shpMouseHandler());
            app.processEvents();
        }
        gallery::saveSheet(shots, *args, "zoombar-rtl", theme, dpr);
    }
    return 0;
}
