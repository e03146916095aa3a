#include "ToolbarLauncher.h"

#include "CorvaneNavBarExample.h"

#include "platform/ClassRegistry.h"
#include "platform/HostWindow.h"
#include "platform/DirectionWatch_p.h"
#include "platform/Logging_p.h"

namespace corvane::sample {

namespace {
// The edge the toolbar window docks at: the one the main window's reading starts from.
Qt::DockWidgetArea startArea(bool rightToLeft) { return rightToLeft ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea; }

// A change of direction takes the window, docked at the edge it started from, to the other one;
// one moved elsewhere or floating stays where the user put it.
void followDirection(HostWindow *host, QDockWidget *toolbar)
{
    const bool rtl = toolbar->isRightToLeft();
    if (toolbar->isFloating() || host->dockWidgetArea(toolbar) != startArea(!rtl))
        return;
    const int width = toolbar->width();
    host->addDockWidget(startArea(rtl), toolbar);
    host->resizeDocks({toolbar}, {width}, Qt::Horizontal);
}
} // namespace

void RunCorvaneNavBarToolbar()
{
    const QString slot = QStringLiteral("oCorvaneNavBar");
    HostWindow *host = HostWindow::instance();
    host->addSlot(slot);
    host->emptySlot(slot);

    QObject *o = ClassRegistry::construct(QStringLiteral("ThemedCorvaneNavBarTbr"), host);
    auto *toolbar = qobject_cast<ThemedCorvaneNavBarTbr *>(o);
    if (!toolbar) {
        qCCritical(lcControls, "the toolbar window ThemedCorvaneNavBarTbr cannot be created");
        delete o;
        return;
    }
    host->setSlotContent(slot, toolbar);
    DeclareSamplePanes(toolbar->control()); // the panes of the sample form, declared before start-up
    const int width = toolbar->control()->width();
    toolbar->Show(startArea(host->isRightToLeft())); // docks it at the starting edge and shows it
    // A dock starts at its content's size hint; the bar has its own design width instead.
    host->resizeDocks({toolbar}, {width}, Qt::Horizontal);
    new DirectionWatch(toolbar, [host, toolbar] { followDirection(host, toolbar); });
}

} // namespace corvane::sample
