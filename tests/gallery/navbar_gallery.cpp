// Renders the navigation bar for review: seven panes (five large buttons in view, one selected,
// one hovered, the rest in the overflow strip), in the given themes, at full width and shrunk,
// and its pane menu with the pointer on an entry;
// and a second sheet with the keyboard's focus rectangle on each kind of item (the selected and
// an idle large button, a small button, the menu button, the shrink button, and a large button
// of the shrunk bar).
// Usage: navbar_gallery <Themes.xml> <out-folder> [theme numbers...] [-reverse]
// Run with QT_SCALE_FACTOR=2 for the high-density rendering, with -reverse (or
// CORVANE_LAYOUT_DIRECTION=rtl) for the right-to-left one.

#include "controls/basics/ThemedForm.h"
#include "controls/navbar/NavBarParts_p.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/NavBarAccess_p.h"
#include "controls/navbar/PaneButtons_p.h"
#include "platform/Anchoring_p.h"
#include "platform/ControlItems_p.h"
#include "platform/HostWindow.h"
#include "platform/Pointer_p.h"
#include "platform/HitArea_p.h"
#include "theme/ThemesManager.h"
#include "GallerySupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>

#include <memory>

using namespace corvane;

int main(int argc, char **argv)
{
    QApplication app(argc, argv); // takes -reverse itself
    if (qEnvironmentVariable("CORVANE_LAYOUT_DIRECTION").compare(QLatin1String("rtl"), Qt::CaseInsensitive) == 0)
        QApplication::setLayoutDirection(Qt::RightToLeft);
    const std::optional<gallery::Arguments> args = gallery::Arguments::parse(app.arguments(), "navbar_gallery");
    if (!args)
        return 2;

    ThemesManager *manager = gallery::loadThemes(*args);

    auto *form = new ThemedForm;
    form->resize(520, 560);
    auto makeBar = [form](int x) {
        auto *bar = new ThemedCorvaneNavBar(form);
        bar->move(x, 10);
        bar->resize(220, 520);
        bar->panes()->setPageCount(7);
        const char *names[] = {"Mail", "Calendar", "Contacts", "Tasks", "Notes", "Folders", "Journal"};
        for (int n = 1; n <= 7; ++n) {
            Pane *p = bar->panes()->pane(n);
            p->setCaption(QString::fromLatin1(names[n - 1]));
            p->setPicture16(QStringLiteral("Tasks16.PNG"));
            p->setPicture24(QStringLiteral("Tasks24.PNG"));
            auto *label = new QLabel(QStringLiteral("Contents of %1").arg(QString::fromLatin1(names[n - 1])), p);
            label->setGeometry(10, 10, 190, 20);
        }
        return bar;
    };
    CorvaneNavBar *bar = makeBar(10);
    CorvaneNavBar *shrunk = makeBar(250);
    form->Show();
    bar->setSelectedButton(2);
    shrunk->setSelectedButton(3);
    shrunk->ChangeViewMode();
    const qreal dpr = app.devicePixelRatio();
    QApplication::setActiveWindow(HostWindow::instance());
    // The bar with the keyboard's focus on one item: entered by Tab, then marked.
    const auto grabFocused = [](CorvaneNavBar *b, int item) {
        b->clearFocus();
        b->setFocus(Qt::TabFocusReason);
        ItemFocus::of(b)->setMarked(item);
        const QPixmap shot = b->grab();
        b->clearFocus();
        return shot;
    };
    for (int theme : args->themes) {
        manager->setThemeNumber(theme);
        // After the theme change, which paints every button as not hovered.
        auto *hovered = qobject_cast<PanelButton *>(childByName(bar->panel(), QStringLiteral("Button4")));
        if (hovered)
            Pointer::enter(hovered->shpTransparent());
        auto *hoveredSmall = qobject_cast<OverflowPanelButton *>(childByName(bar->overflowPanel(), QStringLiteral("Button7")));
        if (hoveredSmall)
            Pointer::enter(hoveredSmall->shpTransparent());
        const QPixmap a = bar->grab();
        const QPixmap b = shrunk->grab();
        std::unique_ptr<QMenu> menu(NavBarParts::overflowPanel(bar)->MenuButton()->createMenu());
        QPixmap m;
        if (menu) {
            menu->resize(menu->sizeHint());
            menu->setActiveAction(menu->actions().value(4));
            m = menu->grab();
        }
        gallery::saveSheet({a, b, m}, *args, "navbar", theme, dpr);
        if (hovered)
            Pointer::leave(hovered->shpTransparent());
        if (hoveredSmall)
            Pointer::leave(hoveredSmall->shpTransparent());

        auto *items = static_cast<NavBarAccess *>(ItemFocus::of(bar)->items());
        const QList<QPixmap> focused{
            grabFocused(bar, items->paneItem(2)),  grabFocused(bar, items->paneItem(3)),
            grabFocused(bar, items->paneItem(6)),  grabFocused(bar, items->menuItem()),
            grabFocused(bar, NavBarAccess::ShrinkItem), grabFocused(shrunk, items->paneItem(3)),
        };
        gallery::saveSheet(focused, *args, "navbar-focus", theme, dpr);
    }
    return 0;
}
