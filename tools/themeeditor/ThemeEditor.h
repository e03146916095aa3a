#pragma once
// corvane-theme-editor's window: the recipe of a made theme (name, accent, optional second accent,
// light or dark, corner radius) on the left, the four controls, an ordinary form and a table on the
// right, all wearing the theme as it is picked, and the themes tool's check of it as a list of
// warnings. The window wears the theme too: the theme manager wears the recipe in the System
// theme's place (ThemeKeyLookup::wearRecipe) and walks every window, this one included. Saving adds
// the theme to a themes file through the work of "corvane-themes new" (addMadeThemeToFile): a
// taken name is refused and the file left as it was.

#include "theme/ThemeMaker_p.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace corvane {
class CorvaneNavBar;
class ExplorerBar;
class ThemedForm;
class ToolBox;
class ZoomNavBar;
}

namespace corvane::themeeditor {

class ThemeEditor : public QMainWindow
{
    Q_OBJECT
public:
    // into: the themes file Save adds to; empty: Save asks for one first.
    explicit ThemeEditor(const QString &into = QString(), QWidget *parent = nullptr);
    ~ThemeEditor() override;

    // The recipe as the fields hold it (its accent invalid while the field holds no colour).
    ThemeMaker::Recipe recipe() const;
    // Fills the fields (as typing would) and wears the recipe at once.
    void setRecipe(const ThemeMaker::Recipe &recipe);
    // The warnings shown, one a line (empty: none).
    QStringList warnings() const;
    QString targetFile() const { return m_target; }

    // Wears what the fields hold now rather than after the pause that gathers quick picks.
    void wearNow();
    // Adds the theme to the target file (asking for one when there is none); false, with the
    // reason in the window, when nothing was written.
    bool save();
    // Asks for a file, then saves into it.
    bool saveAs();

    // The preview's parts, for tests and screenshots.
    CorvaneNavBar *navBar() const { return m_navBar; }
    ExplorerBar *explorerBar() const { return m_explorer; }
    ToolBox *toolBox() const { return m_toolBox; }
    ZoomNavBar *zoomBar() const { return m_zoomBar; }
    QWidget *preview() const { return m_preview; }

Q_SIGNALS:
    // The window wears the fields' recipe and the warnings are up to date.
    void recipeWorn();
    // The theme went into the file as theme number.
    void saved(const QString &file, int number);

private:
    QLayout *buildRecipePanel();
    QWidget *buildPreview();
    void buildMenus();
    void fillZoomBar();
    void fieldsChanged();
    void chooseColour(QLineEdit *field, const QString &title);
    void showSwatch(QLineEdit *field, QPushButton *button);
    void showWarnings(const QStringList &warnings);
    void showStatus(const QString &text, bool problem);

    QString m_target;
    QTemporaryDir m_icons;
    QTimer m_pause;
    QStringList m_warnings;
    ThemeMaker::Recipe m_worn;

    ThemedForm *m_form = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_accent = nullptr;
    QPushButton *m_accentButton = nullptr;
    QLineEdit *m_second = nullptr;
    QPushButton *m_secondButton = nullptr;
    QCheckBox *m_dark = nullptr;
    QSpinBox *m_corner = nullptr;
    QListWidget *m_warningList = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_file = nullptr;

    QWidget *m_preview = nullptr;
    CorvaneNavBar *m_navBar = nullptr;
    ExplorerBar *m_explorer = nullptr;
    ToolBox *m_toolBox = nullptr;
    ZoomNavBar *m_zoomBar = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace corvane::themeeditor
