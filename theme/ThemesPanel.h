#pragma once
// The theme chooser: a modal dialog listing the themes of the catalogue. Every selection is applied
// at once, so the open windows change while the dialog is still up; "Cancel" goes back to the theme
// that was selected when the dialog was created (not when it was last shown).
//
// ThemesManager::ShowPanel() constructs the dialog by class name, hands it the catalogue through
// the AvailableThemes property and initialises it; Init() then fills the list. A replacement
// chooser registered under another class name follows the same protocol.

#include "corvane_export.h"
#include "ThemeCatalogue.h"
#include "platform/Initialisation.h"

#include <QDialog>

#include <memory>

class QKeyEvent;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace corvane {

/// The theme chooser: a modal dialog listing the themes of the catalogue. Every selection is applied
/// at once, so the open windows change while the dialog is still up; "Cancel" goes back to the theme
/// that was selected when the dialog was created (not when it was last shown).
///
/// ThemesManager::ShowPanel() constructs the dialog by class name, hands it the catalogue through the
/// AvailableThemes property and initialises it; Init() then fills the list. A replacement chooser
/// registered under another class name follows the same protocol.
class CORVANE_EXPORT ThemesPanel : public QDialog, public Component
{
    Q_OBJECT
    /// The themes the list shows; none (HasAvailableThemes false) once the dialog is destroyed.
    Q_PROPERTY(corvane::ThemeCatalogue AvailableThemes READ AvailableThemes WRITE setAvailableThemes NOTIFY availableThemesChanged)
    /// Whether AvailableThemes holds a catalogue.
    Q_PROPERTY(bool HasAvailableThemes READ HasAvailableThemes NOTIFY hasAvailableThemesChanged)
    /// The theme "Cancel" restores: the manager's ThemeNumber when the dialog was created.
    Q_PROPERTY(int OldTheme READ OldTheme WRITE setOldTheme NOTIFY oldThemeChanged)

public:
    /// Makes a chooser without themes; OldTheme is the manager's ThemeNumber now.
    explicit ThemesPanel(QWidget *parent = nullptr);
    /// Makes a chooser of the themes of catalogue; OldTheme is the manager's ThemeNumber now.
    ThemesPanel(const ThemeCatalogue &catalogue, QWidget *parent = nullptr);
    /// Destroys the dialog; AvailableThemes is emptied first.
    ~ThemesPanel() override;

    /// Returns the AvailableThemes property.
    ThemeCatalogue AvailableThemes() const;
    /// Sets the AvailableThemes property.
    void setAvailableThemes(const ThemeCatalogue &catalogue);
    /// Returns the HasAvailableThemes property.
    bool HasAvailableThemes() const;
    /// Returns the OldTheme property.
    int OldTheme() const;
    /// Sets the OldTheme property.
    void setOldTheme(int theme);

    /// Fills the list from AvailableThemes and selects the current theme.
    bool Init() override;
    /// Assigns the theme of the selected item to the manager's ThemeNumber.
    Q_INVOKABLE void ApplyTheme();

    /// The list of themes.
    QListWidget *lstThemes() const;
    /// The "Apply" button: applies the selected theme.
    QPushButton *cmdApply() const;
    /// The "OK" button: applies the selected theme and closes.
    QPushButton *cmdOk() const;
    /// The "Cancel" button: restores OldTheme and closes.
    QPushButton *cmdCancel() const;

Q_SIGNALS:
    /// Sent when AvailableThemes changes, with the new value.
    void availableThemesChanged(const corvane::ThemeCatalogue &themes);
    /// Sent when HasAvailableThemes changes, with the new value.
    void hasAvailableThemesChanged(bool has);
    /// Sent when OldTheme changes, with the new value.
    void oldThemeChanged(int theme);

protected:
    /// Centres the dialog over the main window while it is on screen, otherwise on the screen.
    void showEvent(QShowEvent *event) override;
    /// Draws a clear ring around the focused control.
    void paintEvent(QPaintEvent *event) override;
    /// Escape is "Cancel": the theme goes back (the close box keeps the theme, as it does).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onSelectionChanged();
    void onDoubleClicked(QListWidgetItem *item);
    void onCancel();
    void showPreview();
    bool automaticOffered() const;

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
