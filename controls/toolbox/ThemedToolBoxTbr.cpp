/*
 * Leaves the toolbox host's construction to ToolbarHost, given the child's name.
 */
#include "ThemedToolBoxTbr.h"

namespace corvane {

ThemedToolBoxTbr::ThemedToolBoxTbr(QWidget *parent) : ToolbarHost<ThemedToolBox>("ThemedToolBox", parent) {}

} // namespace corvane
