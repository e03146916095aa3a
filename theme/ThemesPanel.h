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

class CORVANE_EXPORT ThemesPanel : public QDialog, public Component
{
    Q_OBJECT
    // The themes the list shows; none (HasAvailableThemes false) once the dialog is destroyed.
    Q_PROPERTY(corvane::ThemeCatalogue AvailableThemes READ AvailableThemes WRITE setAvailableThemes NOTIFY availableThemesChanged)
    Q_PROPERTY(bool HasAvailableThemes READ HasAvailableThemes NOTIFY hasAvailableThemesChanged)
    // The theme "Cancel" restores: the manager's ThemeNumber when the dialog was created.
    Q_PROPERTY(int OldTheme READ OldTheme WRITE setOldTheme NOTIFY oldThemeChanged)

public:
    explicit ThemesPanel(QWidget *parent = nullptr);
    ThemesPanel(const ThemeCatalogue &catalogue, QWidget *parent = nullptr);
    ~ThemesPanel() override;

    ThemeCatalogue AvailableThemes() const;
    void setAvailableThemes(const ThemeCatalogue &catalogue);
    bool HasAvailableThemes() const;
    int OldTheme() const;
    void setOldTheme(int theme);

    // Fills the list from AvailableThemes and selects the current theme.
    bool Init() override;
    // Assigns the theme of the selected item to the manager's ThemeNumber.
    Q_INVOKABLE void ApplyTheme();

    QListWidget *lstThemes() const;
    QPushButton *cmdApply() const;
    QPushButton *cmdOk() const;
    QPushButton *cmdCancel() const;

Q_SIGNALS:
    void availableThemesChanged(const corvane::ThemeCatalogue &themes);
    void hasAvailableThemesChanged(bool has);
    void oldThemeChanged(int theme);

protected:
    void showEvent(QShowEvent *event) override;
    // Draws a clear ring around the focused control.
    void paintEvent(QPaintEvent *event) override;
    // Escape is "Cancel": the theme goes back (the close box keeps the theme, as it does).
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
