// Renders the toolbox for review: three pages with real controls, the second open and its title
// focused, beside a toolbox with its last page open, in the given themes.
// Usage: toolbox_gallery <Themes.xml> <out-folder> [theme numbers...]
// Run with QT_SCALE_FACTOR=2 for the high-density rendering.
// Right-to-left: run it with Qt's -reverse option (docs/gallery/rtl/).

#include "controls/basics/ThemedForm.h"
#include "controls/toolbox/ToolBox.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "theme/ThemesManager.h"
#include "GallerySupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using namespace corvane;

namespace {
// Builds one three-page box as a child of form; each control is a child of its page, so it shows
// only while that page is open and is deleted with it. Both boxes get the same content, so main
// tells them apart only by the page it opens.
ToolBox *makeBox(QWidget *form, int x)
{
    auto *box = new ThemedToolBox(form);
    box->setGeometry(x, 10, 220, 340);
    // The pages must exist before pane(n) is asked for; panes count from 1, captions from 0.
    box->panes()->setPageCount(3);
    const char *captions[] = {"Search", "Filters", "Display"};
    for (int n = 1; n <= 3; ++n)
        box->panes()->pane(n)->setCaption(QString::fromLatin1(captions[n - 1]));

    QWidget *search = box->panes()->pane(1);
    (new QLabel(QStringLiteral("Find customers by name:"), search))->setGeometry(10, 10, 196, 20);
    auto *edit = new QLineEdit(search);
    edit->setPlaceholderText(QStringLiteral("Name or number"));
    edit->setGeometry(10, 34, 196, 24);
    (new QPushButton(QStringLiteral("Search"), search))->setGeometry(116, 66, 90, 28);

    QWidget *filters = box->panes()->pane(2);
    const char *options[] = {"Open orders only", "Overdue invoices", "Key accounts", "Added this month"};
    // Rows are 26 apart: the last starts at 10 + 26 * 3 = 88 and ends at 110, above the combo box
    // at 122. Rows 0 and 2 are checked, so both states are drawn.
    for (int i = 0; i < 4; ++i) {
        auto *check = new QCheckBox(QString::fromLatin1(options[i]), filters);
        check->setGeometry(10, 10 + 26 * i, 196, 22);
        check->setChecked(i % 2 == 0);
    }
    auto *region = new QComboBox(filters);
    region->addItems({QStringLiteral("All regions"), QStringLiteral("North"), QStringLiteral("South")});
    region->setGeometry(10, 122, 196, 26);

    QWidget *display = box->panes()->pane(3);
    const char *views[] = {"List", "Cards", "Map"};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons with the same parent exclude one another, so each box keeps its own
        // choice.
        auto *radio = new QRadioButton(QString::fromLatin1(views[i]), display);
        radio->setGeometry(10, 10 + 26 * i, 196, 22);
        radio->setChecked(i == 0);
    }
    return box;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // QApplication has already taken out its own options such as -reverse, which would otherwise
    // be read as a theme number.
    const std::optional<gallery::Arguments> args = gallery::Arguments::parse(app.arguments(), "toolbox_gallery");
    if (!args)
        return 2;

    ThemesManager *manager = gallery::loadThemes(*args);

    auto *form = new ThemedForm;
    form->resize(480, 360);
    ToolBox *filters = makeBox(form, 10);
    ToolBox *display = makeBox(form, 250);
    form->Show();
    filters->setActivePage(2);
    display->setActivePage(3);
    QApplication::setActiveWindow(form->window());
    // Keyboard focus needs an active window, hence the activation first. The loop does not set it
    // again.
    filters->title(2)->cmdFocus()->setFocus();
    app.processEvents();
    const qreal dpr = app.devicePixelRatio();
    for (int theme : args->themes) {
        manager->setThemeNumber(theme);
        // Lets pending events from the theme change run before the grabs.
        app.processEvents();
        const QPixmap a = filters->grab();
        const QPixmap b = display->grab();
        // At dpr 2, two 220 x 340 boxes give a 940 x 720 sheet, the gaps being 20 pixels.
        gallery::saveSheet({a, b}, *args, "toolbox", theme, dpr);
    }
    return 0;
}
