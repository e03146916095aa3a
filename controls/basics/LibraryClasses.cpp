/*
 * Registers the controls' classes with ClassRegistry under string names. registerLibraryClasses
 * runs one function per folder of controls and then adds ThemesPanel itself; the function for the
 * basic controls is defined here as well.
 */
#include "platform/LibraryClasses_p.h"

#include "ThemedContainer.h"
#include "ThemedForm.h"
#include "TitleBars.h"
#include "platform/ClassRegistry.h"
#include "theme/ThemesPanel.h"

namespace corvane {

// Every class the controls create by name at run time, and the ones an application names.
void registerLibraryClasses()
{
    // Plain function pointers in a braced list, called in the order written.
    for (void (*registerFolder)() : {registerBasicsClasses, registerNavBarClasses, registerExplorerBarClasses,
                                     registerToolBoxClasses, registerZoomBarClasses})
        registerFolder();
    ClassRegistry::registerClass<ThemesPanel>("ThemesPanel");
}

void registerBasicsClasses()
{
    using ClassRegistry::registerClass;
    // Each string repeats the C++ class name without its namespace.
    registerClass<ThemedForm>("ThemedForm");
    registerClass<ThemedContainer>("ThemedContainer");
    registerClass<ThemedTitleContainer>("ThemedTitleContainer");
    registerClass<ThemedTitlePage>("ThemedTitlePage");
    registerClass<ThemedTitlePageFrame>("ThemedTitlePageFrame");
    registerClass<Title>("Title");
}

} // namespace corvane
