#pragma once
// The interface of every themed control. ChangeTheme() fetches each themed value through the
// theme manager and applies it; it runs when the control initialises and again at every theme
// change, so it sets every value each time.

#include "corvane_export.h"
#include <QString>

namespace corvane {

class CORVANE_EXPORT ThemedControl
{
public:
    virtual ~ThemedControl();
    virtual void ChangeTheme() = 0;
    // Makes sure a theme manager exists, then applies the current theme.
    void InitThemedControl();
};

// Lookups by key text through the main window's theme manager, for an application's own themed
// controls; the harmless value of the key's kind when there is no manager or no such member. The
// library's controls look up by typed key instead (theme/ThemeKeyIds_p.h).
CORVANE_EXPORT int themeColour(const char *key);
CORVANE_EXPORT int themePixels(const char *key);
CORVANE_EXPORT QString themePicture(const char *key);

} // namespace corvane
