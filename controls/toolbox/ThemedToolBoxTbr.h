#pragma once
/// \class corvane::ThemedToolBoxTbr
/// The toolbox's toolbar host: the dockable toolbar window "Toolbar1" whose one child is a
/// ThemedToolBox named so. In it a click keeps the focus on the clicked title.

#include "corvane_export.h"
#include "ToolBox.h"
#include "controls/basics/ToolbarHost.h"

namespace corvane {

class CORVANE_EXPORT ThemedToolBoxTbr : public ToolbarHost<ThemedToolBox>
{
    Q_OBJECT
public:
    /// Makes the window and its toolbox.
    explicit ThemedToolBoxTbr(QWidget *parent = nullptr);
};

} // namespace corvane
