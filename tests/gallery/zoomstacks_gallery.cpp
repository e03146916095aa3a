// Renders an open icon stack for review: a zoom bar on a form, its second icon magnified and its
// stack of four entries open above it, the keyboard's mark on one entry (its hover look), then the
// left button down on the top entry (its pressed look), in the given themes.
// Usage: zoomstacks_gallery <Themes.xml> <out-folder> [theme numbers...]
// Run with QT_SCALE_FACTOR=2 for the high-density rendering.

#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/StackContainer.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/Pointer_p.h"
#include "theme/ThemesManager.h"
#include "GallerySupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

namespace {
QString iconFile(const char *name) { return QStringLiteral(CORVANE_TEST_ICONS "/") + QLatin1String(name) + QStringLiteral(".png"); }
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<gallery::Arguments> args = gallery::Arguments::parse(app.arguments(), "zoomstacks_gallery");
    if (!args)
        return 2;
    QTemporaryDir scratch; // the reflections are written to the current folder's Temp
    QDir::setCurrent(scratch.path());
    ThemesManager *manager = gallery::loadThemes(*args);
    HostWindow::instance()->resize(760, 560); // room for the whole form at any scale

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
    bar->AddStackButton(QStringLiteral("Contacts"), QStringLiteral("Export"), QStringLiteral("Export"), iconFile("Files"));
    form->Show();
    QApplication::setActiveWindow(form->window());
    // The pointer's crossings into the new window come first: arriving while the stack is open,
    // they would close it as the pointer going elsewhere.
    app.processEvents();
    ZoomImage *icon = bar->icon(QStringLiteral("Contacts"));
    StackContainer *stack = icon->Stack();
    const qreal dpr = app.devicePixelRatio();
    for (int theme : args->themes) {
        manager->setThemeNumber(theme);
        // Opened with the keyboard from the bar, the mark moved up one entry.
        bar->setFocus(Qt::TabFocusReason);
        Pointer::enter(icon);
        bar->clickIcon(icon);
        app.processEvents();
        QTest::keyClick(stack, Qt::Key_Up);
        app.processEvents();
        const QRect area = stack->geometry().united(bar->geometry()).adjusted(-8, -8, 8, 0) & form->rect();
        const QPixmap shot = form->grab(area);
        // The pointer's left button down on the top entry: its pressed look.
        QWidget *hit = stack->shpMouseHandler();
        const QPoint top = stack->entries().constFirst()->geometry().center();
        QTest::mouseMove(hit, top);
        QTest::mousePress(hit, Qt::LeftButton, {}, top);
        app.processEvents();
        const QPixmap pressed = form->grab(area);
        stack->hide();
        Pointer::enter(bar->shpMouseHandler());
        app.processEvents();
        gallery::saveSheet({shot, pressed}, *args, "zoomstacks", theme, dpr);
    }
    return 0;
}
