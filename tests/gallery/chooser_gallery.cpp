// Renders the theme chooser for review: left to right, then the same dialog turned right to left
// (the layouts and the previews mirrored), in the given themes, in the user's language
// (LC_ALL=de_DE.UTF-8 or ar_EG.UTF-8 for the German or Arabic catalogue).
// Usage: chooser_gallery <Themes.xml> <out-folder> [theme numbers...]
// Run with QT_SCALE_FACTOR=2 (or 1.25, 1.5) for the high-density renderings.

#include "platform/HostWindow.h"
#include "platform/Initialisation.h"
#include "theme/ThemesManager.h"
#include "theme/ThemesPanel.h"
#include "theme/Translations.h"
#include "GallerySupport.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace corvane;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<gallery::Arguments> args = gallery::Arguments::parse(app.arguments(), "chooser_gallery");
    if (!args)
        return 2;
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
    installTranslations(QLocale());
    ThemesManager *manager = gallery::loadThemes(*args);
    const qreal dpr = app.devicePixelRatio();
    for (int theme : args->themes) {
        manager->setThemeNumber(theme);
        ThemesPanel panel(manager->Themes(), HostWindow::instance());
        initialise(&panel);
        panel.show();
        QApplication::processEvents();
        QList<QPixmap> shots;
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            panel.setLayoutDirection(direction);
            QApplication::processEvents();
            shots << panel.grab();
        }
        gallery::saveSheet(shots, *args, "chooser", theme, dpr);
    }
    return 0;
}
