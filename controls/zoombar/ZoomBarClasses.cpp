/*
 * Enters the zoom bar's widget classes in the class registry under text names, through which the
 * bar later constructs its row children.
 */
#include "platform/LibraryClasses_p.h"

#include "StackContainer.h"
#include "ThemedZoomNavBarTbr.h"
#include "ZoomNavBar.h"
#include "ZoomNavBar_p.h"
#include "platform/ClassRegistry.h"

namespace corvane {

void registerZoomBarClasses()
{
    using ClassRegistry::registerClass;
    registerClass<ZoomNavBar>("ZoomNavBar");
    registerClass<ThemedZoomNavBar>("ThemedZoomNavBar");
    registerClass<ThemedZoomNavBarTbr>("ThemedZoomNavBarTbr");
    // AddButton makes icons, separators and twins by this name and the next two; when construction
    // yields no object of the expected type, it adds no item and returns false.
    registerClass<ZoomImage>("ZoomImage");
    registerClass<SeparatorImage>("SeparatorImage");
    registerClass<ReflectedImage>("ReflectedImage");
    registerClass<StackContainer>("StackContainer");
    registerClass<StackButton>("StackButton");
    // The bar's reflection files are its own; the library's state reports them.
    reflections::registerWithLibraryState();
}

} // namespace corvane
