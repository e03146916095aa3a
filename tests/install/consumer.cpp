// Opens its own main window with a navigation bar, picks theme 2 in the theme chooser and checks
// that the bar took it. Exit status 0 when it did.
#include "controls/navbar/CorvaneNavBar.h"
#include "corvane_version.h"
#include "theme/ThemesManager.h"
#include "theme/ThemesPanel.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *bar = new corvane::ThemedCorvaneNavBar;
    bar->panes()->setPageCount(2);
    corvane::initialise(bar);
    (new QVBoxLayout(bar->panes()->pane(1)))->addWidget(new QListWidget);
    window.setCentralWidget(bar);
    window.show();

    corvane::ThemesManager *manager = corvane::ThemesManager::ensure();
    manager->setThemesXMLFile(QStringLiteral(CORVANE_DATA_DIR "/Themes.xml"));
    manager->LoadThemes();
    if (manager->Themes().count() != 6) {
        std::fprintf(stderr, "expected 6 themes, got %d\n", manager->Themes().count());
        return 1;
    }
    const int before = bar->BorderColor();
    // Choose the second theme in the chooser and press OK, as a user would.
    QTimer::singleShot(0, [] {
        auto *panel = qobject_cast<corvane::ThemesPanel *>(QApplication::activeModalWidget());
        if (!panel)
            return;
        // Six themes, after "Automatic" where that is offered.
        panel->lstThemes()->setCurrentRow(panel->lstThemes()->count() - 6 + 1);
        panel->cmdOk()->click();
    });
    manager->ShowPanel();
    const int expected = manager->GetMember(QStringLiteral("CorvaneNavBar.BorderColor")).toInt();
    std::printf("Corvane Controls %s: theme %d, border %d -> %d (expected %d)\n", CORVANE_VERSION_STRING,
                manager->ThemeNumber(), before, bar->BorderColor(), expected);
    return manager->ThemeNumber() == 2 && bar->BorderColor() == expected && before != expected ? 0 : 1;
}
