#include "ThemesManager.h"

#include "platform/Logging.h"

namespace corvane {

void ThemesManager::ShowPanel(const QString &className, const QString &libraryName)
{
    Q_UNUSED(libraryName);
    qCWarning(lcTheme, "no theme chooser %s available", qPrintable(className.isEmpty() ? QStringLiteral("ThemesPanel") : className));
}

} // namespace corvane
