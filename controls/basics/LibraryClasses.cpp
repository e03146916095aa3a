/*
 * Fills the class registry with the library's forms, containers, bars, panes and images, so that
 * code holding only a class name can reach the type. A single function makes the registrations,
 * one call for each pair of type and name, and it has to run before the first lookup that relies
 * on them. The names are mostly the bare class names; the toolbox's inner classes are the
 * exception.
 */
#include "platform/LibraryClasses_p.h"

#include "controls/basics/ThemedContainer.h"
#include "controls/basics/ThemedForm.h"
#include "controls/basics/TitleBars.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/PaneButtons_p.h"
#include "controls/navbar/ShrinkMode_p.h"
#include "controls/navbar/SplitterHorizontal_p.h"
#include "controls/navbar/ThemedCorvaneNavBarTbr.h"
#include "controls/toolbox/ThemedToolBoxTbr.h"
#include "controls/toolbox/ToolBox.h"
#include "controls/zoombar/ThemedZoomNavBarTbr.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/ClassRegistry.h"
#include "theme/ThemesPanel.h"

namespace corvane {

// Every class the controls create by name at run time, and the ones an application names.
void registerLibraryClasses()
{
    using ClassRegistry::registerClass;
    // The template argument picks the type and the string is the name it is found under. The
    // compiler does not compare the two, so a misspelt string still builds and the class is then
    // missing under its real name. A renamed class needs both changed, along with any code that
    // uses the old name.
    registerClass<ThemedForm>("ThemedForm");
    registerClass<ThemedContainer>("ThemedContainer");
    registerClass<ThemedTitleContainer>("ThemedTitleContainer");
    registerClass<ThemedTitlePage>("ThemedTitlePage");
    registerClass<ThemedTitlePageFrame>("ThemedTitlePageFrame");
    registerClass<Title>("Title");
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
    registerClass<ExplorerGroup>("ExplorerGroup");
    registerClass<ThemedExplorerGroup>("ThemedExplorerGroup");
    registerClass<ExplorerBar>("ExplorerBar");
    registerClass<ThemedExplorerBar>("ThemedExplorerBar");
    registerClass<ThemesPanel>("ThemesPanel");
    // The toolbox's own page frame, page and title, under names apart from the navigation bar's.
    registerClass<ToolBox>("ToolBox");
    registerClass<ThemedToolBox>("ThemedToolBox");
    registerClass<ThemedToolBoxTbr>("ThemedToolBoxTbr");
    // Here string and type differ on purpose: "Panes" above stands for corvane::Panes,
    // "ToolBoxPanes" for toolbox::Panes. Code that creates the toolbox's parts by name must use
    // the prefixed form, or it gets the other type.
    registerClass<toolbox::Panes>("ToolBoxPanes");
    registerClass<toolbox::Pane>("ToolBoxPane");
    registerClass<toolbox::Title>("ToolBoxTitle");
    registerClass<ZoomNavBar>("ZoomNavBar");
    registerClass<ThemedZoomNavBar>("ThemedZoomNavBar");
    registerClass<ThemedZoomNavBarTbr>("ThemedZoomNavBarTbr");
    registerClass<ZoomImage>("ZoomImage");
    registerClass<SeparatorImage>("SeparatorImage");
    registerClass<ReflectedImage>("ReflectedImage");
}

} // namespace corvane
