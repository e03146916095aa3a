/*
 * Pairs the navigation bar's classes with their names in ClassRegistry, one registration for a
 * class.
 */
#include "platform/LibraryClasses_p.h"

#include "CorvaneNavBar.h"
#include "PaneButtons_p.h"
#include "ShrinkMode_p.h"
#include "SplitterHorizontal_p.h"
#include "ThemedCorvaneNavBarTbr.h"
#include "platform/ClassRegistry.h"

namespace corvane {

void registerNavBarClasses()
{
    using ClassRegistry::registerClass;
    // The text has to equal the name passed to createRunTimeChild, as PaneButtons.cpp does for
    // PanelButton and OverflowPanelButton; changing it on one side alone leaves the two apart.
    registerClass<SplitterHorizontal>("SplitterHorizontal");
    registerClass<ShrinkButton>("ShrinkButton");
    registerClass<PanelVertical>("PanelVertical");
    registerClass<ThemedCorvaneNavBarTbr>("ThemedCorvaneNavBarTbr");
    registerClass<Panel>("Panel");
    registerClass<PanelButton>("PanelButton");
    registerClass<OverflowPanel>("OverflowPanel");
    registerClass<OverflowPanelButton>("OverflowPanelButton");
    registerClass<CorvaneNavBar>("CorvaneNavBar");
    registerClass<ThemedCorvaneNavBar>("ThemedCorvaneNavBar");
    registerClass<Pane>("Pane");
    registerClass<Panes>("Panes");
}

} // namespace corvane
