/*
 * Shows the theme chooser modally and keeps it for the next call. ShowPanel() first asks the host
 * window's slot for a dialog; only when the slot is empty does createChooser() construct one by
 * class name, hand it the themes and initialise it, and the slot then holds it. While a chooser is
 * held, the class name of a later call is therefore not used, and the themes are not handed over
 * again.
 */
#include "ThemesManager.h"
#include "ThemeKeyIds_p.h"

#include "platform/ClassRegistry.h"
#include "platform/HostWindow.h"
#include "platform/Initialisation.h"
#include "platform/Logging_p.h"

#include <QDialog>
#include <QMetaProperty>

namespace corvane {

namespace {
constexpr QLatin1String kPanelSlot("ThemesPanel");

// Loading code from a library named at run time would let any caller run any code; choosers come
// from the class registry, which every library fills as it is loaded.
void reportLibraryNotLoaded(const QString &libraryName, const QString &className)
{
    qCWarning(lcTheme, "theme chooser libraries are not loaded (\"%s\"); %s is looked up among the registered classes",
              qPrintable(libraryName), qPrintable(className));
}

// Yields either an initialised dialog or null with the reason logged. An object that fails a check
// is deleted here, so the caller has nothing to clean up.
QDialog *createChooser(const QString &className, const ThemeCatalogue &themes)
{
    QObject *object = ClassRegistry::construct(className, HostWindow::instance());
    if (!object) {
        qCWarning(lcTheme, "no theme chooser class %s is registered; nothing is shown", qPrintable(className));
        return nullptr;
    }
    auto *dialog = qobject_cast<QDialog *>(object);
    if (!dialog) {
        qCWarning(lcTheme, "class %s is not a dialog and cannot serve as the theme chooser", qPrintable(className));
        delete object;
        return nullptr;
    }
    const QMetaObject *mo = dialog->metaObject();
    const int index = mo->indexOfProperty("AvailableThemes");
    if (index >= 0 && mo->property(index).isWritable())
        dialog->setProperty("AvailableThemes", QVariant::fromValue(themes));
    else
        qCWarning(lcTheme, "theme chooser %s has no AvailableThemes property; it gets no themes", qPrintable(className));
    // Init() fills the list from AvailableThemes, so the property has to be set before this call.
    if (!initialise(dialog)) {
        qCWarning(lcTheme, "theme chooser %s could not be created", qPrintable(className));
        delete dialog;
        return nullptr;
    }
    return dialog;
}
} // namespace

void ThemesManager::ShowPanel(const QString &className, const QString &libraryName)
{
    const QString cls = className.isEmpty() ? QStringLiteral("ThemesPanel") : className;
    if (!libraryName.isEmpty())
        reportLibraryNotLoaded(libraryName, cls);

    HostWindow *host = HostWindow::instance();
    host->addSlot(kPanelSlot);
    QObject *held = host->slotContent(kPanelSlot);
    if (!held) {
        held = createChooser(cls, ThemeKeyLookup::offered(*this));
        if (!held)
            return;
        host->setSlotContent(kPanelSlot, held);
    }
    auto *dialog = qobject_cast<QDialog *>(held);
    if (!dialog) {
        qCWarning(lcTheme, "the ThemesPanel slot holds %s, not a dialog; nothing is shown",
                  held->metaObject()->className());
        return;
    }
    if (dialog->isVisible()) {
        // Already open (a call from inside its own modal loop): bring it forward only.
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    // Blocks until the dialog is closed. It is not deleted afterwards but stays in the slot.
    dialog->exec();
}

} // namespace corvane
