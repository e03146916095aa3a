/*
 * Enters the plain and themed group and bar classes in the class registry by name.
 */
#include "platform/LibraryClasses_p.h"

#include "ExplorerBar.h"
#include "platform/ClassRegistry.h"

namespace corvane {

void registerExplorerBarClasses()
{
    using ClassRegistry::registerClass;
    // The names omit the corvane:: prefix that Qt's metaObject()->className() includes.
    registerClass<ExplorerGroup>("ExplorerGroup");
    registerClass<ThemedExplorerGroup>("ThemedExplorerGroup");
    registerClass<ExplorerBar>("ExplorerBar");
    registerClass<ThemedExplorerBar>("ThemedExplorerBar");
}

} // namespace corvane
