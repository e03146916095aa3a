#pragma once
// The gallery's main window: the four controls of the library side by side on one themed form,
// with real content. The navigation bar's panes hold the tables of the gallery's database and a
// form that adds to it; the explorer bar's groups hold links and fields that drive the panes; the
// toolbox's pages hold tools for the tables; the zoom bar runs along the bottom. The Theme menu
// lists every theme of the themes file and opens the theme chooser.

#include <QList>
#include <QMainWindow>
#include <QPair>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QSortFilterProxyModel;
class QSqlTableModel;
class QTableView;

namespace corvane {
class CorvaneNavBar;
class ExplorerBar;
class ThemedForm;
class ToolBox;
class ZoomNavBar;
} // namespace corvane

namespace gallery {

class GalleryDatabase;

class GalleryWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The database may be closed (its error() is shown where the tables would be); icons is the
    // folder GalleryIcons drew into.
    GalleryWindow(GalleryDatabase *database, const QString &icons, QWidget *parent = nullptr);
    ~GalleryWindow() override;

    corvane::CorvaneNavBar *navBar() const { return m_bar; }
    corvane::ExplorerBar *explorerBar() const { return m_explorer; }
    corvane::ToolBox *toolBox() const { return m_toolbox; }
    corvane::ZoomNavBar *zoomBar() const { return m_zoomBar; }
    // The size the window opens at: room for the tables beside the side panels, never below the
    // window's minimum (below which its controls would overlap), within the screen if asked.
    QSize defaultSize(bool withinScreen = true) const;
    // The library's controls as the screenshots show them: file name stem and widget.
    QList<QPair<QString, QWidget *>> controls() const;
    QMenu *themeMenu() const { return m_themeMenu; }

    // Ticks the Theme menu's entry of the theme manager's ThemeNumber.
    void syncThemeMenu();

Q_SIGNALS:
    // A theme was chosen in the menu or the chooser.
    void themeChosen(int number);

private:
    corvane::CorvaneNavBar *buildNavBar();
    corvane::ExplorerBar *buildExplorerBar();
    corvane::ToolBox *buildToolBox();
    corvane::ZoomNavBar *buildZoomBar();
    void fillZoomBar();
    void buildMenus();
    QWidget *tablePane(int table);
    QWidget *formPane();
    QWidget *aboutPane();
    QTableView *currentTable() const;
    QSqlTableModel *modelOf(QTableView *view) const;
    void refreshTables();
    void showMessage(const QString &text);
    void selectPane(int number);

    GalleryDatabase *m_db;
    QString m_icons;
    corvane::ThemedForm *m_form = nullptr;
    corvane::CorvaneNavBar *m_bar = nullptr;
    corvane::ExplorerBar *m_explorer = nullptr;
    corvane::ToolBox *m_toolbox = nullptr;
    corvane::ZoomNavBar *m_zoomBar = nullptr;
    QLineEdit *m_find = nullptr;
    QMenu *m_themeMenu = nullptr;
    QActionGroup *m_themeActions = nullptr;
    QLabel *m_databaseState = nullptr;
    QList<QSqlTableModel *> m_models;     // one per table, in table order
    QList<QTableView *> m_views;          // likewise
    QSortFilterProxyModel *m_customerFilter = nullptr;
};

} // namespace gallery
