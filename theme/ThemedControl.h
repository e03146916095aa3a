#pragma once
// The interface of every themed control. ChangeTheme() fetches each themed value through the
// theme manager and applies it; it runs when the control initialises and again at every theme
// change, so it sets every value each time.

#include <QString>

namespace corvane {

class ThemedControl
{
public:
    virtual ~ThemedControl();
    virtual void ChangeTheme() = 0;
    // Makes sure a theme manager exists, then applies the current theme.
    void InitThemedControl();
};

// Lookups through the main window's theme manager; the harmless value of the key's kind when
// there is no manager or no such member.
int themeColour(const char *key);
int themePixels(const char *key);
QString themePicture(const char *key);

} // namespace corvane
