// Built through the CamelCase headers alone: a toolbox of two pages on the shipped themes, theme 3
// chosen in code. Exit status 0 when the six themes loaded, theme 3 is active and the toolbox has
// its first title.
#include <Corvane/Component>
#include <Corvane/ThemedToolBox>
#include <Corvane/ThemesManager>
#include <Corvane/ToolBoxPanes>
#include <Corvane/ToolBoxTitle>

#include <QApplication>
#include <QMainWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *toolbox = new corvane::ThemedToolBox;
    toolbox->panes()->setPageCount(2);
    window.setCentralWidget(toolbox);
    corvane::ThemesManager *manager = corvane::ThemesManager::ensure();
    manager->setThemesXMLFile(QStringLiteral(CORVANE_DATA_DIR "/Themes.xml"));
    manager->LoadThemes();
    if (!corvane::initialise(toolbox))
        return 1;
    window.show();
    manager->setThemeNumber(3);
    manager->ChangeTheme();
    corvane::toolbox::Title *title = toolbox->title(1);
    std::printf("CamelCase headers: %d themes, theme %d, title %s\n", manager->Themes().count(),
                manager->ActiveTheme(), title ? "present" : "missing");
    return manager->Themes().count() == 6 && manager->ActiveTheme() == 3 && title ? 0 : 1;
}
