#pragma once
// The interface of every themed control. ChangeTheme() fetches each themed value through the
// theme manager and applies it; it runs when the control initialises and again at every theme
// change, so it sets every value each time.

#include "corvane_export.h"
#include <QString>

namespace corvane {

/// The interface of every themed control. ChangeTheme() fetches each themed value through the theme
/// manager and applies it; it runs when the control initialises and again at every theme change, so
/// it sets every value each time.
class CORVANE_EXPORT ThemedControl
{
public:
    /// Destroys the control's themed part.
    virtual ~ThemedControl();
    /// Fetches and applies every themed value of the active theme.
    virtual void ChangeTheme() = 0;
    /// Makes sure a theme manager exists, then applies the current theme.
    void InitThemedControl();
};

/// Lookups by key text through the main window's theme manager, for an application's own themed
/// controls; the harmless value of the key's kind when there is no manager or no such member. The
/// library's controls look up by typed key instead (theme/ThemeKeyIds_p.h).
/// A whole-number colour of the active theme.
CORVANE_EXPORT int themeColour(const char *key);
/// A length in pixels of the active theme.
CORVANE_EXPORT int themePixels(const char *key);
/// A picture file of the active theme; empty for none.
CORVANE_EXPORT QString themePicture(const char *key);

} // namespace corvane
