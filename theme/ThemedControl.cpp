#include "ThemedControl.h"

#include "ThemesManager.h"

namespace corvane {

ThemedControl::~ThemedControl() = default;

void ThemedControl::InitThemedControl()
{
    ThemesManager::ensure();
    ChangeTheme();
}

static QVariant lookup(const char *key)
{
    ThemesManager *manager = ThemesManager::current();
    const QString k = QString::fromLatin1(key);
    return manager ? manager->GetMember(k) : harmlessValue(memberKind(normaliseThemeKey(k)));
}

int themeColour(const char *key) { return lookup(key).toInt(); }
int themePixels(const char *key) { return lookup(key).toInt(); }
QString themePicture(const char *key) { return lookup(key).toString(); }

} // namespace corvane
