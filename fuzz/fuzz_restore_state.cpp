// Feeds arbitrary bytes as a saved state to each of the four controls that keep one: the
// navigation bar, the explorer bar, the toolbox and the zoom bar, made once on a shown form (six
// panes, three groups and another control, four pages, icons with a separator) on the offscreen
// platform. Besides the sanitizers it checks what restoreState promises: a refused state changes
// nothing that the control shows or would save, and an accepted one leaves a state that saveState
// writes and that restores to itself.
//
// The controls keep what an accepted input gave them, so that later inputs start from states the
// fuzzer reached. The seeds (fuzz/corpus-state) are the controls' own states as they start.

#include "controls/basics/ThemedForm.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/PaneButtons_p.h"
#include "controls/navbar/SplitterHorizontal_p.h"
#include "controls/toolbox/ToolBox.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/HostWindow.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace corvane;

namespace {

void check(bool condition, const char *control, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_restore_state: %s: %s\n", control, what);
    std::abort();
}

// One control: how to save and restore its state, and what it shows that a state may change.
struct Target {
    const char *name;
    std::function<QByteArray()> save;
    std::function<bool(const QByteArray &)> restore;
    std::function<QList<int>()> look;
};

std::vector<Target> *g_targets = nullptr;
QTemporaryDir *g_scratch = nullptr; // the icons and the theme manager's Temp
ThemedForm *g_form = nullptr;

QList<int> geometry(const QWidget *w) { return {w->x(), w->y(), w->width(), w->height(), w->isVisibleTo(w->parentWidget())}; }

void setUp()
{
    QTemporaryDir *scratch = g_scratch = new QTemporaryDir; // lives as long as the process
    QDir::setCurrent(scratch->path()); // no themes file here: the controls draw without pictures
    ThemesManager::ensure();
    const QString icon = scratch->filePath(QStringLiteral("icon.png"));
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    picture.save(icon);

    ThemedForm *form = g_form = new ThemedForm;
    form->resize(900, 700);

    auto *nav = new ThemedCorvaneNavBar;
    nav->setParent(form);
    nav->setGeometry(10, 10, 200, 500);
    nav->panes()->setPageCount(6);
    for (int n = 1; n <= 6; ++n)
        nav->panes()->pane(n)->setCaption(QStringLiteral("Pane %1").arg(n));

    auto *explorer = new ThemedExplorerBar;
    explorer->setParent(form);
    explorer->setGeometry(220, 10, 220, 300); // shorter than its groups: the scroll bar shows
    QList<ExplorerGroup *> groups;
    for (int i = 0; i < 3; ++i) {
        auto *g = new ThemedExplorerGroup(explorer);
        g->resize(200, 160);
        g->lblTitle()->setText(QStringLiteral("Group %1").arg(i + 1));
        groups.append(g);
    }
    new QLabel(QStringLiteral("other"), explorer);

    auto *box = new ThemedToolBox;
    box->setParent(form);
    box->setGeometry(450, 10, 200, 400);
    box->panes()->setPageCount(4);
    for (int n = 1; n <= 4; ++n)
        box->panes()->pane(n)->setCaption(QStringLiteral("Page %1").arg(n));

    auto *zoom = new ThemedZoomNavBar(form);
    zoom->setGeometry(10, 560, 600, zoom->height());

    HostWindow::instance()->show();
    form->Show();
    explorer->Reposition(true);
    for (int k = 1; k <= 4; ++k) {
        if (k == 3)
            zoom->AddButton(QStringLiteral("Separator"), {}, {});
        else
            zoom->AddButton(QStringLiteral("Icon%1").arg(k), QStringLiteral("Tip %1").arg(k), icon);
    }
    QCoreApplication::processEvents();

    g_targets = new std::vector<Target>{
        {"CorvaneNavBar", [nav] { return nav->saveState(); }, [nav](const QByteArray &s) { return nav->restoreState(s); },
         [nav] {
             QList<int> l{nav->SelectedButton(), nav->ShowedButtons(), nav->isShrunk(), nav->panes()->ActivePage()};
             return l + geometry(nav) + geometry(nav->panel()) + geometry(nav->splitter());
         }},
        {"ExplorerBar", [explorer] { return explorer->saveState(); },
         [explorer](const QByteArray &s) { return explorer->restoreState(s); },
         [explorer, groups] {
             QList<int> l{explorer->scrollBar()->value(), explorer->scrollBar()->isHidden()};
             for (ExplorerGroup *g : groups)
                 l << g->State() << geometry(g);
             return l;
         }},
        {"ToolBox", [box] { return box->saveState(); }, [box](const QByteArray &s) { return box->restoreState(s); },
         [box] { return QList<int>{box->ActivePage()}; }},
        {"ZoomNavBar", [zoom] { return zoom->saveState(); }, [zoom](const QByteArray &s) { return zoom->restoreState(s); },
         [zoom] { return QList<int>{zoom->Magnify(), zoom->Stretch()}; }},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    new QApplication(qtArgc, qtArgv); // lives as long as the process
    // Refused states are reported with a warning each; the checks here are what matters.
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*=false"));
    const QString start = QDir::currentPath();
    setUp();
    QDir::setCurrent(start); // libFuzzer's relative paths (corpus, artifacts)
    // CORVANE_FUZZ_WRITE_SEEDS=<folder>: each control's own state as it starts, the seeds in
    // fuzz/corpus-state.
    if (const QString seeds = qEnvironmentVariable("CORVANE_FUZZ_WRITE_SEEDS"); !seeds.isEmpty()) {
        for (const Target &t : *g_targets) {
            QFile f(QDir(seeds).filePath(QString::fromLatin1(t.name)));
            check(f.open(QIODevice::WriteOnly) && f.write(t.save()) > 0, t.name, "cannot write its seed");
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const Target &t : *g_targets) {
        const QByteArray before = t.save();
        const QList<int> lookBefore = t.look();
        const bool accepted = t.restore(input);
        QCoreApplication::processEvents();
        if (!accepted) {
            check(t.save() == before, t.name, "a refused state changed the saved state");
            check(t.look() == lookBefore, t.name, "a refused state changed what the control shows");
            continue;
        }
        const QByteArray saved = t.save();
        const QList<int> look = t.look();
        check(t.restore(saved), t.name, "the state saved after an accepted one is refused");
        QCoreApplication::processEvents();
        check(t.save() == saved, t.name, "the saved state does not restore to itself");
        check(t.look() == look, t.name, "restoring the saved state changed what the control shows");
    }
    return 0;
}
