/*
 * Hands ToolbarHost the bar's type and name; the constructor adds nothing.
 */
#include "ThemedZoomNavBarTbr.h"

namespace corvane {

ThemedZoomNavBarTbr::ThemedZoomNavBarTbr(QWidget *parent) : ToolbarHost<ThemedZoomNavBar>("ThemedZoomNavBar", parent) {}

} // namespace corvane
