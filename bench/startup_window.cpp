// A program that shows one window and stops at its first paint, for bench_startup: a form holding
// a navigation bar of five panes ("navbar"), or the same form holding a QToolBox of five pages
// ("toolbox"). It prints the nanoseconds from the start of main to the end of the first paint of
// the whole window, and exits there. Run it in a folder holding Themes.xml.
//
//   startup_window navbar|toolbox
//   valgrind --tool=callgrind --toggle-collect='*startUpToFirstPaint*' startup_window navbar

#include "controls/basics/ThemedForm.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "platform/HostWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QToolBox>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace corvane;

namespace {

QElapsedTimer g_clock;

// Sees the window's expose and update requests (each repaints the whole window at once) and stops
// the program after the first one in which the watched control was painted.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *control) { control->installEventFilter(this); }
    void watchWindow(QWindow *window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            m_painted = true;
        } else if (o->isWindowType() && (e->type() == QEvent::Expose || e->type() == QEvent::UpdateRequest)) {
            o->removeEventFilter(this);
            o->event(e); // the repaint of the whole window
            o->installEventFilter(this);
            if (m_painted) {
                std::printf("%lld\n", (long long)g_clock.nsecsElapsed());
                std::fflush(stdout);
                ::_exit(0);
            }
            return true;
        }
        return false;
    }

private:
    bool m_painted = false;
};

const char *const kCaptions[] = {"Mail", "Calendar", "Contacts", "Tasks", "Notes"};

Q_NEVER_INLINE int startUpToFirstPaint(int argc, char **argv, bool navbar)
{
    QApplication app(argc, argv);
    auto *form = new ThemedForm;
    form->resize(400, 600);
    QWidget *control = nullptr;
    if (navbar) {
        auto *bar = new ThemedCorvaneNavBar(form);
        bar->move(10, 10);
        bar->panes()->setPageCount(5);
        for (int n = 1; n <= 5; ++n)
            bar->panes()->pane(n)->setCaption(QString::fromLatin1(kCaptions[n - 1]));
        control = bar;
    } else {
        auto *box = new QToolBox(form);
        box->setGeometry(10, 10, 220, 560);
        for (const char *caption : kCaptions)
            box->addItem(new QWidget, QString::fromLatin1(caption));
        control = box;
    }
    FirstPaint watch(control);
    HostWindow::instance()->show();
    form->Show();
    watch.watchWindow(control->window()->windowHandle());
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    g_clock.start();
    if (argc < 2 || (std::strcmp(argv[1], "navbar") != 0 && std::strcmp(argv[1], "toolbox") != 0)) {
        std::fprintf(stderr, "usage: startup_window navbar|toolbox\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return startUpToFirstPaint(argc, argv, std::strcmp(argv[1], "navbar") == 0);
}
