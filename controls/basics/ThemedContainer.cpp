/*
 * Takes the border colour from the theme's Container.BorderColor entry whenever ChangeTheme runs;
 * Init only hands over to InitThemedControl.
 */
#include "ThemedContainer.h"

#include "platform/ClassRegistry.h"

namespace corvane {


ThemedContainer::ThemedContainer(QWidget *parent) : Container(parent) {}

bool ThemedContainer::Init()
{
    InitThemedControl();
    return true;
}

void ThemedContainer::ChangeTheme() { setBorderColor(themeColour("Container.BorderColor")); }

} // namespace corvane
