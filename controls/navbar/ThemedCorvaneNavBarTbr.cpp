/*
 * Passes the bar's name and the parent to ToolbarHost, adding no setup itself.
 */
#include "ThemedCorvaneNavBarTbr.h"

#include "platform/ClassRegistry.h"

namespace corvane {


ThemedCorvaneNavBarTbr::ThemedCorvaneNavBarTbr(QWidget *parent)
    : ToolbarHost<ThemedCorvaneNavBar>("ThemedCorvaneNavBar", parent)
{
}

} // namespace corvane
