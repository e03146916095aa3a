#pragma once
/// \class corvane::ThemedZoomNavBarTbr
/// The zoom bar's toolbar host: the dockable toolbar window "Toolbar1" whose one child is a
/// ThemedZoomNavBar named so. In it the bar sets its own width from its number of items
/// (48 per item, room for the magnified icon and its neighbours, the background's margins) and
/// offers no stacks.

#include "corvane_export.h"
#include "ZoomNavBar.h"
#include "controls/basics/ToolbarHost.h"

namespace corvane {

class CORVANE_EXPORT ThemedZoomNavBarTbr : public ToolbarHost<ThemedZoomNavBar>
{
    Q_OBJECT
public:
    /// Makes the window and its zoom bar.
    explicit ThemedZoomNavBarTbr(QWidget *parent = nullptr);
};

} // namespace corvane
