#include "platform/LibraryClasses_p.h"

#include "ThemedToolBoxTbr.h"
#include "ToolBox.h"
#include "platform/ClassRegistry.h"

namespace corvane {

// The toolbox's own page frame, page and title, under names apart from the navigation bar's.
void registerToolBoxClasses()
{
    using ClassRegistry::registerClass;
    registerClass<ToolBox>("ToolBox");
    registerClass<ThemedToolBox>("ThemedToolBox");
    registerClass<ThemedToolBoxTbr>("ThemedToolBoxTbr");
    registerClass<toolbox::Panes>("ToolBoxPanes");
    registerClass<toolbox::Pane>("ToolBoxPane");
    registerClass<toolbox::Title>("ToolBoxTitle");
}

} // namespace corvane
