/*
 * Ties a container's border to the theme. Init, or the start-up made on a show, leads through
 * InitThemedControl to ChangeTheme, which sets the border colour.
 */
#include "ThemedContainer.h"

#include "platform/ClassRegistry.h"
#include "platform/StartUp_p.h"
#include "theme/ThemeKeyIds_p.h"

namespace corvane {


ThemedContainer::ThemedContainer(QWidget *parent) : Container(parent) { markStartsUpOnShow(this); }

void ThemedContainer::showEvent(QShowEvent *event)
{
    Container::showEvent(event);
    startUpOnShow(this);
}

bool ThemedContainer::Init()
{
    InitThemedControl();
    return true;
}

void ThemedContainer::ChangeTheme() { setBorderColor(themeColour(kContainerBorderColor)); }

} // namespace corvane
