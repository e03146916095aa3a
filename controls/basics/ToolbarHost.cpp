#include "ToolbarHost.h"

namespace corvane {

ToolbarHostBase::ToolbarHostBase(QWidget *parent) : QDockWidget(parent)
{
    setWindowTitle(tr("Toolbar1"));
    setObjectName(QStringLiteral("Toolbar1"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
}

void ToolbarHostBase::Show(Qt::DockWidgetArea area)
{
    // A notification of the start-up may delete the window.
    const QPointer<ToolbarHostBase> self(this);
    initialise(this);
    if (self)
        HostWindow::instance()->openToolbar(this, area);
}

} // namespace corvane
