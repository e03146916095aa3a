#pragma once
// The library's catalogue of translations. As with Qt's own libraries, the application chooses
// the language and when it is loaded: it calls installTranslations() once its QApplication exists
// and before it makes controls, since a control takes its default texts (captions, menu entries)
// when it is made. Texts an application sets itself are never translated by the library.

#include "corvane_export.h"

#include <QLocale>
#include <QStringList>

namespace corvane {

/// Loads the library's catalogue for the locale (its uiLanguages() in order, so "de-AT" falls back
/// to "de") from the first of translationFolders() that has one, and installs it in the running
/// application in place of the one an earlier call installed. Returns true when a catalogue was
/// installed. Returns false, and leaves the library's texts in English (the language they are
/// written in, which has no catalogue), when there is no catalogue for the locale's languages; an
/// earlier call's catalogue is removed then too. Without a QCoreApplication nothing is installed.
CORVANE_EXPORT bool installTranslations(const QLocale &locale = QLocale());

/// Where the catalogues (corvane_<language>.qm) are looked for, in order: the folder translations
/// beside the program, then share/corvane/translations of the installed library.
CORVANE_EXPORT QStringList translationFolders();

} // namespace corvane
