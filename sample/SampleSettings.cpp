/*
 * Keeps the theme number and the bar's saved state in QSettings, behind one process-wide switch.
 * With the switch off, both restoring and remembering return before they touch the settings, so it
 * has to be set before the form is shown. The theme goes through whichever theme manager is
 * current at the call.
 */
#include "SampleSettings.h"

#include "controls/navbar/CorvaneNavBar.h"
#include "platform/Logging_p.h"
#include "theme/ThemesManager.h"

#include <QSettings>

namespace corvane::sample {

// The extern declarations in the header make these constants visible elsewhere; a const at
// namespace scope is otherwise local to its source file.
const char *const kRememberedBarKey = "NavigationBar/State";
const char *const kRememberedThemeKey = "Theme/Number";

namespace {
bool &remembering()
{
    static bool on = true;
    return on;
}
} // namespace

void setRememberingState(bool on) { remembering() = on; }
bool rememberingState() { return remembering(); }

void restoreRememberedState(CorvaneNavBar *bar)
{
    if (!remembering())
        return;
    const QSettings settings;
    // The theme first: the bar's notifications of the restored selection then see it.
    if (settings.contains(QLatin1String(kRememberedThemeKey))) {
        bool ok = false;
        const int theme = settings.value(QLatin1String(kRememberedThemeKey)).toInt(&ok);
        ThemesManager *manager = ThemesManager::current();
        // Stored settings can be edited or damaged: "abc" fails the conversion and 7 is out of
        // range. Either keeps the present theme, and the bar is still restored.
        if (!ok || theme < 0 || theme > 6)
            qCWarning(lcPlatform, "the remembered theme \"%s\" is not a theme number; the theme stays as it is",
                      qPrintable(settings.value(QLatin1String(kRememberedThemeKey)).toString()));
        else if (manager)
            manager->setThemeNumber(theme);
    }
    if (bar && settings.contains(QLatin1String(kRememberedBarKey)))
        bar->restoreState(settings.value(QLatin1String(kRememberedBarKey)).toByteArray()); // says why it refuses
}

void rememberState(const CorvaneNavBar *bar)
{
    if (!remembering())
        return;
    QSettings settings;
    if (bar)
        settings.setValue(QLatin1String(kRememberedBarKey), bar->saveState());
    // Without a manager, the theme number stored earlier stays untouched.
    if (const ThemesManager *manager = ThemesManager::current())
        settings.setValue(QLatin1String(kRememberedThemeKey), manager->ThemeNumber());
    // Writes the values out now; otherwise status() could not yet report a failed write.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qCWarning(lcPlatform, "the sample's state cannot be remembered in %s", qPrintable(settings.fileName()));
}

} // namespace corvane::sample
