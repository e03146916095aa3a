// A navigation bar in an application's own main window, with a theme chooser button.
#include "controls/navbar/CorvaneNavBar.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *central = new QWidget;
    auto *bar = new corvane::ThemedCorvaneNavBar;
    // Panes are numbered from 1 here, so a count of 2 gives pane(1) and pane(2).
    bar->panes()->setPageCount(2); // panes declared before the bar starts up
    bar->panes()->pane(1)->setCaption(QStringLiteral("Mail"));
    bar->panes()->pane(2)->setCaption(QStringLiteral("Calendar"));
    corvane::initialise(bar);
    (new QHBoxLayout(bar->panes()->pane(1)))->addWidget(new QListWidget);
    (new QHBoxLayout(bar->panes()->pane(2)))->addWidget(new QCalendarWidget);
    auto *chooser = new QPushButton(QStringLiteral("Change Theme"));
    // The lambda captures nothing, so it depends on no local that might be gone when the button is
    // clicked.
    QObject::connect(chooser, &QPushButton::clicked, [] { corvane::ThemesManager::ensure()->ShowPanel(); });
    auto *layout = new QHBoxLayout(central);
    layout->addWidget(bar);
    layout->addWidget(chooser, 0, Qt::AlignTop);
    // The layout has already made bar and chooser children of central; the window now takes
    // central, so destroying the window deletes them all.
    window.setCentralWidget(central);
    window.show();
    return app.exec();
}
