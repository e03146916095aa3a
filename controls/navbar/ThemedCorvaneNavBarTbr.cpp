#include "ThemedCorvaneNavBarTbr.h"

#include "platform/ClassRegistry.h"

namespace corvane {

CORVANE_REGISTER_CLASS(ThemedCorvaneNavBarTbr);

ThemedCorvaneNavBarTbr::ThemedCorvaneNavBarTbr(QWidget *parent)
    : ToolbarHost<ThemedCorvaneNavBar>("ThemedCorvaneNavBar", parent)
{
}

} // namespace corvane
