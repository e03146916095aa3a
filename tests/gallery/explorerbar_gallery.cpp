// Renders the explorer bar for review: three groups (a special one with an icon and real
// controls, a collapsed one, a normal one with an icon and controls), the first header hovered and
// holding the keyboard focus, in the given themes; beside it the same bar scrolled to its end.
// Usage: explorerbar_gallery <Themes.xml> <out-folder> [theme numbers...]
// Run with QT_SCALE_FACTOR=2 for the high-density rendering.
// Right-to-left: run it with Qt's -reverse option (docs/gallery/rtl/).

#include "controls/basics/ThemedForm.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureWidget.h"
#include "platform/Pointer_p.h"
#include "theme/ThemesManager.h"
#include "GallerySupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

using namespace corvane;

namespace {

ExplorerGroup *addGroup(ExplorerBar *bar, const QString &caption, int height, int type, const QString &icon)
{
    auto *g = new ThemedExplorerGroup(bar);
    g->resize(200, height);
    g->setType(type);
    g->lblTitle()->setText(caption);
    if (!icon.isEmpty())
        g->imgPicture()->setPicture(icon);
    return g;
}

void addLink(ExplorerGroup *g, const QString &text, int y)
{
    auto *link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), g->cntUserControls());
    link->setGeometry(12, y, 170, 20);
}

ExplorerBar *makeBar(QWidget *form, int x, const QString &images)
{
    auto *bar = new ThemedExplorerBar(form);
    bar->move(x, 10);
    bar->resize(220, 330);
    ExplorerGroup *tasks = addGroup(bar, QStringLiteral("System Tasks"), 150, 1, images + QStringLiteral("/Tasks24.PNG"));
    addLink(tasks, QStringLiteral("View system information"), 8);
    addLink(tasks, QStringLiteral("Add or remove programs"), 30);
    auto *check = new QCheckBox(QStringLiteral("Show hidden files"), tasks->cntUserControls());
    check->setGeometry(12, 54, 170, 22);
    check->setChecked(true);
    auto *button = new QPushButton(QStringLiteral("Apply"), tasks->cntUserControls());
    button->setGeometry(12, 78, 80, 24);

    ExplorerGroup *places = addGroup(bar, QStringLiteral("Other Places"), 110, 0, QString());
    places->setState(1);
    addLink(places, QStringLiteral("My Documents"), 8);

    ExplorerGroup *details = addGroup(bar, QStringLiteral("Details"), 170, 0, images + QStringLiteral("/Shield24.png"));
    auto *name = new QLineEdit(QStringLiteral("Quarterly report"), details->cntUserControls());
    name->setGeometry(12, 8, 170, 24);
    auto *info = new QLabel(QStringLiteral("Modified: 3 May\nSize: 24 KB\nOwner: finance"), details->cntUserControls());
    info->setGeometry(12, 38, 170, 60);
    info->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return bar;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<gallery::Arguments> args = gallery::Arguments::parse(app.arguments(), "explorerbar_gallery");
    if (!args)
        return 2;
    // The sample's pictures lie beside the themes file in the build tree.
    const QString images = QFileInfo(args->themesFile).absolutePath() + QStringLiteral("/Images");

    ThemesManager *manager = gallery::loadThemes(*args);

    auto *form = new ThemedForm;
    form->resize(480, 360);
    ExplorerBar *bar = makeBar(form, 10, images);
    ExplorerBar *scrolled = makeBar(form, 250, images);
    form->Show();
    HostWindow::instance()->activateWindow();
    QApplication::setActiveWindow(HostWindow::instance());
    QApplication::processEvents();
    const QList<QWidget *> groups = bar->groups();
    auto *first = qobject_cast<ExplorerGroup *>(groups.value(0));
    const qreal dpr = app.devicePixelRatio();
    for (int theme : args->themes) {
        manager->setThemeNumber(theme);
        // After the theme change, which draws every header not highlighted.
        if (first)
            Pointer::enter(first->shpMouseHandler());
        if (first) {
            first->cmdFocus()->setFocus();
            // The style draws focus rectangles once the keyboard has moved the focus.
            first->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        scrolled->scrollBar()->setValue(scrolled->scrollBar()->maximum());
        QApplication::processEvents();
        const QPixmap a = bar->grab();
        const QPixmap b = scrolled->grab();
        gallery::saveSheet({a, b}, *args, "explorerbar", theme, dpr);
        if (first)
            Pointer::leave(first->shpMouseHandler());
    }
    return 0;
}
