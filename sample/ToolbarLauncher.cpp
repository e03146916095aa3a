#include "ToolbarLauncher.h"

#include "CorvaneNavBarExample.h"

#include "platform/ClassRegistry.h"
#include "platform/HostWindow.h"
#include "platform/Logging_p.h"

namespace corvane::sample {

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
    toolbar->Show(Qt::LeftDockWidgetArea); // docks it at the left edge and shows it
    // A dock starts at its content's size hint; the bar has its own design width instead.
    host->resizeDocks({toolbar}, {width}, Qt::Horizontal);
}

} // namespace corvane::sample
