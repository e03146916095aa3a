#include "Translations.h"

#include "ThemesFileLocation_p.h"
#include "platform/Logging_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTranslator>

namespace corvane {

namespace {
// The catalogue installTranslations() put in place, owned by the application.
QPointer<QTranslator> &installedCatalogue()
{
    static QPointer<QTranslator> catalogue;
    return catalogue;
}

// Qt reads the layout direction from this entry of the installed catalogues: a catalogue of a
// right-to-left language turns the application's layout right-to-left.
[[maybe_unused]] const char *const kLayoutDirection =
    //: "LTR" for a language written left to right, "RTL" for one written right to left (Arabic, Hebrew).
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");
} // namespace

QStringList translationFolders()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders.append(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("translations")));
    for (const QString &data : installedDataFolders())
        folders.append(QDir(data).absoluteFilePath(QStringLiteral("translations")));
    folders.removeDuplicates();
    return folders;
}

bool installTranslations(const QLocale &locale)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        qCWarning(lcPlatform, "no application: the library's translations are not installed");
        return false;
    }
    auto *catalogue = new QTranslator(app);
    QString found;
    for (const QString &folder : translationFolders())
        if (catalogue->load(locale, QStringLiteral("corvane"), QStringLiteral("_"), folder)) {
            found = catalogue->filePath();
            break;
        }
    if (QTranslator *earlier = installedCatalogue()) {
        QCoreApplication::removeTranslator(earlier);
        delete earlier;
    }
    if (found.isEmpty()) {
        delete catalogue;
        qCDebug(lcPlatform, "no catalogue of the library for %s: its texts stay in English",
                qPrintable(locale.name()));
        return false;
    }
    QCoreApplication::installTranslator(catalogue);
    installedCatalogue() = catalogue;
    qCDebug(lcPlatform, "the library's texts come from %s", qPrintable(QDir::toNativeSeparators(found)));
    return true;
}

} // namespace corvane
