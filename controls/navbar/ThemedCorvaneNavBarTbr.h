#pragma once
/// \class corvane::ThemedCorvaneNavBarTbr
/// The navigation bar's toolbar host: the dockable toolbar window "Toolbar1" whose one child is a
/// ThemedCorvaneNavBar named so. The bar finds out that its window is a toolbar window and grows
/// its panel for its panes at start-up instead of at pane creation.

#include "corvane_export.h"
#include "CorvaneNavBar.h"
#include "controls/basics/ToolbarHost.h"

namespace corvane {

class CORVANE_EXPORT ThemedCorvaneNavBarTbr : public ToolbarHost<ThemedCorvaneNavBar>
{
    Q_OBJECT
public:
    /// Makes the window and its navigation bar.
    explicit ThemedCorvaneNavBarTbr(QWidget *parent = nullptr);
};

} // namespace corvane
