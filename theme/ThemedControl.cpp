#include "ThemedControl.h"

#include "ThemesManager.h"

namespace corvane {

ThemedControl::~ThemedControl() = default;

void ThemedControl::InitThemedControl()
{
    ThemesManager::ensure();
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

} // namespace corvane
