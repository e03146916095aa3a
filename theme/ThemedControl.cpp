/*
 * Brings a control under the current theme and answers lookups of themed values. Each lookup asks
 * ThemesManager::current() afresh, so it follows whichever manager is there at the time. Without
 * one, text keys give the harmless value of the key's own kind, and typed keys give 0 or an empty
 * string.
 */
#include "ThemedControl.h"

#include "ThemeKeyIds_p.h"
#include "ThemesManager.h"

#include <QWidget>

namespace corvane {

ThemedControl::~ThemedControl() = default;

// ChangeTheme() is virtual, so call this from the finished class's constructor or later: during a
// base class's constructor the override would not run yet.
void ThemedControl::InitThemedControl()
{
    ThemesManager *manager = ThemesManager::ensure();
    // Controls in an application's own windows are re-themed too: the manager remembers where.
    if (auto *widget = dynamic_cast<QWidget *>(this))
        manager->noteWindow(widget->window());
    ChangeTheme();
}

static QVariant harmless(const char *key)
{
    return harmlessValue(memberKind(normaliseThemeKey(QString::fromLatin1(key))));
}

int themeColour(const char *key)
{
    ThemesManager *manager = ThemesManager::current();
    return manager ? manager->memberNumber(key) : harmless(key).toInt();
}

int themePixels(const char *key) { return themeColour(key); }

QString themePicture(const char *key)
{
    ThemesManager *manager = ThemesManager::current();
    return manager ? manager->memberPicture(key) : harmless(key).toString();
}

int themeColour(ColourKey key)
{
    ThemesManager *manager = ThemesManager::current();
    return manager ? ThemeKeyLookup::number(*manager, key.index()) : 0;
}

int themePixels(PixelsKey key)
{
    ThemesManager *manager = ThemesManager::current();
    return manager ? ThemeKeyLookup::number(*manager, key.index()) : 0;
}

QString themePicture(PictureKey key)
{
    ThemesManager *manager = ThemesManager::current();
    return manager ? ThemeKeyLookup::picture(*manager, key.index()) : QString();
}

} // namespace corvane
