// Opens its own main window with a navigation bar, picks theme 2 in the theme chooser and checks
// that the bar took it. Then, as an application binding the controls would: every property that
// can change tells its changes (one signal per new value, none for the same value), the theme
// manager tells each theme switch, the QColor accessors agree with the colour numbers, the index
// bases are the documented ones and a control shown without initialise() starts up. Exit status
// 0 when everything holds.
#include "controls/basics/TitleBars.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/toolbox/ToolBox.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "corvane_version.h"
#include "platform/Container.h"
#include "platform/PageFrame.h"
#include "platform/PictureWidget.h"
#include "theme/ThemesManager.h"
#include "theme/ThemesPanel.h"
#include "theme/Translations.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMainWindow>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Failed checks add up here instead of ending the run, so one run reports as many faults as it can
// reach; checkBindings() turns the count into its return value.
int g_failures = 0;

void fail(const QString &what)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
    ++g_failures;
}

// Execution goes on after a failure, so a condition that later code depends on needs its own early
// return as well, as the test of one in checkBindings() has.
void check(bool ok, const QString &what)
{
    if (!ok)
        fail(what);
}

// Records a signal's emissions and first argument, made as QSignalSpy is (QSignalSpy belongs to
// QtTest, which an application of the package does not link): a slot of its own meta-call.
class Spy : public QObject
{
public:
    // The class has no Q_OBJECT, so its meta-object is QObject's and QObject's methodCount() is
    // the first free method index. Connecting the signal to that index makes it arrive in
    // qt_metacall() as this class's method 0. A signal without parameters leaves m_type invalid.
    Spy(QObject *sender, const QMetaMethod &signal)
        : m_type(signal.parameterCount() > 0 ? signal.parameterMetaType(0) : QMetaType())
    {
        // The connection is direct, so values is already filled when the setter under test returns
        // and checkRow() can count without running an event loop.
        QMetaObject::connect(sender, signal.methodIndex(), this, QObject::staticMetaObject.methodCount(),
                             Qt::DirectConnection);
    }
    int qt_metacall(QMetaObject::Call call, int id, void **args) override
    {
        // The base class handles the ids of its own methods and subtracts their number from the
        // others, so what is left counts from 0 for this class.
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        // args[0] is the place for a return value and args[1] the first argument, which exists
        // only if the signal has a parameter. Without one an invalid QVariant is stored, so that
        // the size of values still counts the emissions.
        if (id == 0)
            values.append(m_type.isValid() ? QVariant(m_type, args[1]) : QVariant());
        // Passes on the id less the one method taken here, as the meta-call convention expects of
        // each level.
        return id - 1;
    }
    QVariantList values;

private:
    // Type of the signal's first argument, needed to copy it out of the untyped pointer.
    QMetaType m_type;
};

// One property: what sets it to the value it has (none for a read-only one) and what changes it.
struct Row {
    QString name;
    // Not owned; the object must live until its row has run.
    QObject *object;
    // Only the pointer is kept, so the name must outlive the row; the rows pass string literals.
    const char *property;
    // May be empty, and then checkRow() leaves out both same-value checks.
    std::function<void()> same;
    // Must give a value other than the one the property has when the row's turn comes, which may
    // differ from the one it had when the list was built.
    std::function<void()> change;
};

// Makes a row for a property that setProperty() can write. The value is copied now, but an
// expression passed for it is worked out while the list is built, before any row has run.
Row writable(const QString &name, QObject *o, const char *property, const QVariant &value)
{
    // The current value is read at each call and not captured, so the same function serves before
    // the change and after it.
    return {name, o, property, [o, property] { o->setProperty(property, o->property(property)); },
            [o, property, value] { o->setProperty(property, value); }};
}

// Runs one row in a fixed order: signal name, same value, change, same value again. The changed
// value stays in place, so later rows start from what this one leaves behind.
void checkRow(const Row &row)
{
    const QMetaObject *mo = row.object->metaObject();
    // An unknown name gives index -1 and an invalid QMetaProperty, which the next test catches
    // before the signal is used.
    const QMetaProperty p = mo->property(mo->indexOfProperty(row.property));
    if (!p.isValid() || !p.hasNotifySignal())
        return fail(row.name + QLatin1String(": no such property with a signal"));
    // Only the first letter is lowered: ImageID expects imageIDChanged, and mnuShowMoreText, lower
    // already, expects mnuShowMoreTextChanged.
    const QByteArray expected = QByteArray(row.property).left(1).toLower() + QByteArray(row.property).mid(1)
        + "Changed";
    check(p.notifySignal().name() == expected, row.name + QLatin1String(": signal ") + p.notifySignal().name());
    // Connected before the first write; it disconnects itself when it goes out of scope, so no row
    // sees the signals of another.
    Spy spy(row.object, p.notifySignal());
    if (row.same) {
        row.same();
        check(spy.values.isEmpty(), row.name + QLatin1String(": a signal for the same value"));
    }
    // Read after the same-value write, so that before is the value the change really starts from.
    const QVariant before = p.read(row.object);
    row.change();
    const QVariant after = p.read(row.object);
    check(after != before, row.name + QLatin1String(": the value did not change"));
    check(spy.values.size() == 1, row.name + QStringLiteral(": %1 signals for one change").arg(spy.values.size()));
    // The argument is compared with the value read back, not with the one asked for, so a setter
    // that adjusts its input passes as long as signal and property agree.
    if (spy.values.size() == 1 && p.notifySignal().parameterCount() > 0)
        check(spy.values.first() == after, row.name + QLatin1String(": the signal carries another value"));
    if (row.same) {
        // Drops the emission of the change, so that the check below counts only what setting the
        // new value again sends.
        spy.values.clear();
        row.same();
        check(spy.values.isEmpty(), row.name + QLatin1String(": a signal for the new value set again"));
    }
}

// Every property of our classes that is not constant has a signal and a row.
void checkCoverage(const QList<QObject *> &objects, const QList<Row> &rows, const QSet<QByteArray> &exempt)
{
    // Keys have the form class::property with the class that declares the property, so a row on a
    // derived object also covers the base class's property for other objects.
    QSet<QByteArray> covered;
    for (const Row &r : rows) {
        const QMetaObject *mo = r.object->metaObject();
        const int i = mo->indexOfProperty(r.property);
        // Climbs to the declaring class: a property belongs to a base if its index is below that
        // base's propertyCount(). With index 65, a base counting 70 is entered, and its own base
        // counting 60 ends the climb. An unknown name has index -1, climbs to the root and covers
        // nothing of the library.
        while (mo->superClass() && mo->superClass()->propertyCount() > i)
            mo = mo->superClass();
        covered.insert(QByteArray(mo->className()) + "::" + r.property);
    }
    for (QObject *o : objects) {
        // Goes from the object's own class up through its bases and ends at the first class
        // outside the namespace, so Qt's own properties need no row.
        for (const QMetaObject *mo = o->metaObject(); mo && QByteArray(mo->className()).startsWith("corvane::");
             mo = mo->superClass()) {
            // From propertyOffset() on, only what this class itself declares is visited; inherited
            // properties get their turn when the loop reaches their class.
            for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
                const QMetaProperty p = mo->property(i);
                const QByteArray key = QByteArray(mo->className()) + "::" + p.name();
                // Constant properties cannot change, so they need neither signal nor row; exempt
                // uses the same class::property keys.
                if (p.isConstant() || exempt.contains(key))
                    continue;
                check(p.hasNotifySignal(), QString::fromLatin1(key + " has no signal"));
                check(covered.contains(key), QString::fromLatin1(key + " has no row"));
            }
        }
    }
}

// A themes file of one theme with one member, unlike the shipped one.
QString writeTinyThemes(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("Tiny.xml"));
    QFile f(path);
    // An empty path tells the caller that the file could not be written.
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    // The header and the detail share ThemeID 1, which ties the one member to the one theme.
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<ThemesData>"
            "<ThemesHeader><ThemeID>1</ThemeID><ThemeName>Tiny</ThemeName></ThemesHeader>"
            "<ThemesDetails><ThemeID>1</ThemeID><MemberName>TITLE_FONTCOLOR</MemberName>"
            "<MemberValue>0</MemberValue></ThemesDetails></ThemesData>\n");
    // The file is flushed and closed as f goes out of scope, so the caller can load it at once.
    return path;
}

// Expects the bar that main() has started with two panes, and theme 2 active. It checks the index
// bases on fresh controls, runs the property rows, puts the manager back on the shipped themes and
// ends with theme switches and colours. Returns 0 only if no check has failed so far.
int checkBindings(corvane::CorvaneNavBar *bar, corvane::ThemesManager *manager)
{
    using namespace corvane;
    // Holds the icon and the tiny themes file, and removes them when the function returns;
    // declared first, it outlives the controls that use them.
    QTemporaryDir dir;
    QWidget window; // an application's window, shown without initialise()
    window.resize(900, 700);

    // Index bases: panes and SelectedButton from 1, pages handed over as widgets from 0.
    check(bar->SelectedButton() == 1, QStringLiteral("the started bar selects pane 1"));
    // The bar has two panes, so widget index 2 is already past the end, just as pane 0 lies before
    // the first.
    check(bar->pageWidget(0) == bar->panes()->pane(1) && !bar->pageWidget(2) && !bar->pageWidget(-1)
              && !bar->panes()->pane(0),
          QStringLiteral("bar pages: index 0 is pane 1"));
    auto *box = new ThemedToolBox(&window);
    box->setGeometry(230, 0, 200, 300);
    auto *first = new QWidget;
    // The page's window title is expected to become its caption in the toolbox, which the check on
    // title(1) below confirms; the second page has none.
    first->setWindowTitle(QStringLiteral("First"));
    auto *second = new QWidget;
    box->addPage(first);
    box->addPage(second);
    auto *explorer = new ThemedExplorerBar(&window);
    explorer->setGeometry(440, 0, 220, 400);
    auto *group = new ThemedExplorerGroup(explorer);
    auto *zoom = new ThemedZoomNavBar(&window);
    zoom->move(0, 500);
    window.show();
    // Must follow window.show(), since being shown is what starts these controls.
    check(isInitialised(box) && isInitialised(explorer) && isInitialised(group) && isInitialised(zoom),
          QStringLiteral("controls shown without initialise() start up"));
    check(box->ActivePage() == 1 && box->pageWidget(0) == first && box->title(1)
              && box->title(1)->Caption() == QLatin1String("First") && !box->pageWidget(2),
          QStringLiteral("toolbox pages: index 0 is page 1"));
    check(explorer->pageWidget(0) == group && explorer->groups().value(0) == group,
          QStringLiteral("explorer bar: index 0 is the first group"));
    // Starting the window a second time must succeed and change nothing: the toolbox still has two
    // titles, not four.
    check(initialise(&window) && box->titles().size() == 2, QStringLiteral("initialise() after the start-up"));
    QImage icon(48, 48, QImage::Format_ARGB32);
    icon.fill(Qt::darkCyan);
    const QString iconFile = dir.filePath(QStringLiteral("icon.png"));
    check(icon.save(iconFile), QStringLiteral("the icon is written"));
    check(zoom->AddButton(QStringLiteral("One"), QStringLiteral("The first"), iconFile), QStringLiteral("AddButton"));
    ZoomImage *one = zoom->icon(QStringLiteral("One"));
    // With no icon active the number is 0; the ActiveButtonNumber row further down needs this
    // start to see a change.
    check(one && one->ImageID() == 1 && zoom->item(1) == one && zoom->ActiveButtonNumber() == 0,
          QStringLiteral("zoom bar: items from 1, 0 for none"));
    // The rows below call pointerEnter() and pointerLeave() on this icon, so there is no going on
    // without it.
    if (!one)
        return 1;

    // Objects of every public class with properties.
    Container container;
    PictureWidget picture;
    PageFrame frame;
    frame.setPageCount(2);
    ThemedTitleContainer titleContainer;
    ThemedTitlePage titlePage;
    corvane::Title title;
    auto *fresh = new ThemedCorvaneNavBar(&window); // never shown: initialised by the row
    fresh->panes()->setPageCount(1);
    // Three pages, so that deleting the first in the PageOrder row moves the third to another
    // place; third is fetched now, while its index is still 3.
    auto *threePages = new ThemedToolBox(&window);
    threePages->panes()->setPageCount(3);
    initialise(threePages);
    toolbox::Pane *third = threePages->panes()->pane(3);
    ZoomImage lone;
    ReflectedImage reflected;
    auto *stack = new StackContainer(&window);
    ThemesPanel panelThemes, panelHas, panelOld;
    const QString tiny = writeTinyThemes(dir);
    // Kept because the Themes row switches to the tiny file, and both the row after it and the
    // clean-up need the way back.
    const QString shipped = manager->ThemesXMLFile();
    const QColor c1(1, 2, 3), c2(200, 100, 50);

    // The order of rows matters. pointerEnter() makes an icon active, which gives pointerLeave() a
    // name to clear in the next row. The Themes row leaves the tiny file set, which makes the
    // shipped path a new value for ThemesXMLFile. The values for ShowedButtons, InitialHeight and
    // AvailableThemes are taken here, before any row runs, while the HasAvailableThemes function
    // asks the manager only when called.
    QList<Row> rows = {
        writable("Container.BorderColor", &container, "BorderColor", 0x123456),
        writable("Container.BorderQColor", &container, "BorderQColor", c1),
        writable("Container.BorderWidth", &container, "BorderWidth", 3),
        writable("Container.BackColor", &container, "BackColor", 0x00FF00),
        writable("Container.BackQColor", &container, "BackQColor", c2),
        writable("Container.Picture", &container, "Picture", QStringLiteral("a.png")),
        writable("Container.Transparent", &container, "Transparent", true),
        writable("PictureWidget.Picture", &picture, "Picture", QStringLiteral("b.png")),
        writable("PictureWidget.Stretch", &picture, "Stretch", QVariant::fromValue(PictureWidget::Fill)),
        writable("PageFrame.PageCount", &frame, "PageCount", 3),
        writable("PageFrame.ActivePage", &frame, "ActivePage", 2),
        writable("ThemedTitleContainer.Caption", &titleContainer, "Caption", QStringLiteral("T")),
        writable("ThemedTitleContainer.FontName", &titleContainer, "FontName", QStringLiteral("Serif")),
        writable("ThemedTitleContainer.Picture24", &titleContainer, "Picture24", QStringLiteral("t.png")),
        writable("ThemedTitlePage.Caption", &titlePage, "Caption", QStringLiteral("P")),
        writable("ThemedTitlePage.Picture24", &titlePage, "Picture24", QStringLiteral("p.png")),
        writable("Title.Caption", &title, "Caption", QStringLiteral("Mail")),
        writable("Title.FontName", &title, "FontName", QStringLiteral("Serif")),
        writable("Pane.Caption", bar->panes()->pane(2), "Caption", QStringLiteral("Calendar")),
        writable("Pane.Picture16", bar->panes()->pane(2), "Picture16", QStringLiteral("c16.png")),
        writable("Pane.Picture24", bar->panes()->pane(2), "Picture24", QStringLiteral("c24.png")),
        {"Panes.Initialised", fresh->panes(), "Initialised", nullptr, [fresh] { initialise(fresh); }},
        writable("CorvaneNavBar.MaxShowedButtons", bar, "MaxShowedButtons", 4),
        writable("CorvaneNavBar.SelectedButton", bar, "SelectedButton", 2),
        writable("CorvaneNavBar.ShowedButtons", bar, "ShowedButtons", bar->ShowedButtons() + 1),
        writable("CorvaneNavBar.mnuShowMoreText", bar, "mnuShowMoreText", QStringLiteral("More")),
        writable("CorvaneNavBar.mnuShowLessText", bar, "mnuShowLessText", QStringLiteral("Less")),
        writable("CorvaneNavBar.DisplayShrinkButton", bar, "DisplayShrinkButton", false),
        {"CorvaneNavBar.Shrunk", bar, "Shrunk", nullptr, [bar] { bar->ChangeViewMode(); }},
        writable("ExplorerGroup.State", group, "State", 1),
        writable("ExplorerGroup.Expanded", group, "Expanded", true), // the row above collapsed it
        writable("ExplorerGroup.Type", group, "Type", 1),
        writable("ExplorerGroup.InitialHeight", group, "InitialHeight", group->InitialHeight() + 10),
        writable("ExplorerGroup.ImgCollapseHighlighted", group, "ImgCollapseHighlighted", QStringLiteral("1.png")),
        writable("ExplorerGroup.ImgCollapseNotHighlighted", group, "ImgCollapseNotHighlighted", QStringLiteral("2.png")),
        writable("ExplorerGroup.ImgExpandHighlighted", group, "ImgExpandHighlighted", QStringLiteral("3.png")),
        writable("ExplorerGroup.ImgExpandNotHighlighted", group, "ImgExpandNotHighlighted", QStringLiteral("4.png")),
        writable("ExplorerGroup.lblHighlight", group, "lblHighlight", 0x010203),
        writable("ExplorerGroup.lblHighlightQColor", group, "lblHighlightQColor", c1),
        writable("ExplorerGroup.lblNotHighlight", group, "lblNotHighlight", 0x040506),
        writable("ExplorerGroup.lblNotHighlightQColor", group, "lblNotHighlightQColor", c2),
        {"ExplorerGroup.Highlighted", group, "Highlighted", [group] { group->HighlightHeader(group->isHighlighted()); },
         [group] { group->HighlightHeader(!group->isHighlighted()); }},
        writable("toolbox::Pane.Caption", box->panes()->pane(2), "Caption", QStringLiteral("Second")),
        {"toolbox::Pane.PageOrder", third, "PageOrder", nullptr, [threePages] { delete threePages->panes()->pane(1); }},
        writable("toolbox::Title.TitleID", box->title(2), "TitleID", 7),
        writable("toolbox::Title.Caption", box->title(1), "Caption", QStringLiteral("Renamed")),
        writable("ToolBox.Wrap", box, "Wrap", false),
        writable("ToolBox.ActivePage", box, "ActivePage", 2),
        writable("ZoomImage.ImageID", &lone, "ImageID", 4),
        writable("ZoomImage.Stack", &lone, "Stack", QVariant::fromValue(stack)),
        writable("ZoomImage.Description", &lone, "Description", QStringLiteral("Tip")),
        writable("ReflectedImage.DeleteReflectedImage", &reflected, "DeleteReflectedImage", true),
        {"ZoomNavBar.ActiveButtonNumber", zoom, "ActiveButtonNumber", nullptr, [one] { one->pointerEnter(); }},
        {"ZoomNavBar.ActiveButtonName", zoom, "ActiveButtonName", nullptr, [one] { one->pointerLeave(); }},
        writable("ZoomNavBar.Stretch", zoom, "Stretch", true),
        writable("ZoomNavBar.Magnify", zoom, "Magnify", false),
        writable("ThemesManager.ThemeNumber", manager, "ThemeNumber", 3),
        writable("ThemesManager.ActiveTheme", manager, "ActiveTheme", 4),
        writable("ThemesManager.IsThemeChangedBound", manager, "IsThemeChangedBound", true),
        writable("ThemesManager.PictureCacheLimit", manager, "PictureCacheLimit", qint64(32) << 20),
        writable("ThemesManager.ApplicationPalette", manager, "ApplicationPalette", false),
        writable("ThemesManager.SystemTheme", manager, "SystemTheme", false),
        {"ThemesManager.Themes", manager, "Themes", [manager] { manager->LoadThemes(); },
         [manager, tiny] {
             // The path is set before loading, as LoadThemes() reads the file named then. The
             // row's same function reloads whichever file is current: the shipped one before this
             // change, the tiny one after it, and neither reload may signal.
             manager->setThemesXMLFile(tiny);
             manager->LoadThemes();
         }},
        writable("ThemesManager.ThemesXMLFile", manager, "ThemesXMLFile", shipped),
        writable("ThemesPanel.AvailableThemes", &panelThemes, "AvailableThemes", QVariant::fromValue(manager->Themes())),
        {"ThemesPanel.HasAvailableThemes", &panelHas, "HasAvailableThemes", nullptr,
         [&panelHas, manager] { panelHas.setAvailableThemes(manager->Themes()); }},
        writable("ThemesPanel.OldTheme", &panelOld, "OldTheme", 2),
    };
    // One object for each class is enough, as the keys name classes: pane(1) is listed although
    // the rows for Pane use pane(2).
    checkCoverage({&container, &picture, &frame, &titleContainer, &titlePage, &title, bar->panes()->pane(1),
                   bar->panes(), bar, group, explorer, box->panes()->pane(1), box->title(1), box, &lone, &reflected,
                   zoom, manager, &panelThemes},
                  rows,
                  // Read from the system at every read; a loaded catalogue stays loaded.
                  {"corvane::ThemesManager::OSName", "corvane::ThemesManager::HasThemes"});
    for (const Row &row : rows)
        checkRow(row);
    // The rows have loaded the tiny file and turned these settings over. The switches below need
    // theme 6, which the tiny file lacks.
    manager->setThemesXMLFile(shipped);
    manager->LoadThemes();
    manager->setIsThemeChangedBound(false);
    manager->setSystemTheme(true);

    // One themeChanged per switch, once the windows wear the theme.
    const QMetaMethod themeChanged = QMetaMethod::fromSignal(&ThemesManager::themeChanged);
    // Each switch gets a fresh Spy, so the comparison with a list of one number demands exactly
    // one signal, carrying that theme's number.
    for (int theme : {1, 6}) {
        Spy spy(manager, themeChanged);
        manager->setThemeNumber(theme);
        check(spy.values == QVariantList({theme}) && manager->ActiveTheme() == theme,
              QStringLiteral("themeChanged for theme %1: %2 signals").arg(theme).arg(spy.values.size()));
        check(bar->BorderColor() == manager->GetMember(QStringLiteral("CorvaneNavBar.BorderColor")).toInt(),
              QStringLiteral("the bar wears theme %1").arg(theme));
    }

    // The QColor accessors and the colour numbers (blue * 65536 + green * 256 + red) agree.
    container.setBorderColor(0x332211);
    // Red is in the lowest byte: 0x332211 is blue 0x33, green 0x22, red 0x11.
    check(container.BorderQColor() == QColor(0x11, 0x22, 0x33), QStringLiteral("BorderQColor reads BorderColor"));
    container.setBorderQColor(QColor(1, 2, 3));
    // The sum is 1 + 512 + 196608 = 197121, or 0x030201.
    check(container.BorderColor() == 1 + 2 * 256 + 3 * 65536, QStringLiteral("BorderQColor writes BorderColor"));
    container.setBorderQColor(QColor());
    // The same number as before shows that the invalid colour changed nothing.
    check(container.BorderColor() == 1 + 2 * 256 + 3 * 65536, QStringLiteral("an invalid BorderQColor is ignored"));
    container.setBackColor(-1);
    // -1 stands for no fill and has no colour to match, hence the invalid QColor.
    check(!container.BackQColor().isValid(), QStringLiteral("no fill is an invalid BackQColor"));
    container.setBackQColor(QColor(0x40, 0x50, 0x60));
    check(container.BackColor() == 0x605040, QStringLiteral("BackQColor writes BackColor"));
    container.setBackQColor(QColor());
    // Unlike the border, where an invalid colour is ignored, the background takes it as a request
    // for no fill.
    check(container.BackColor() == -1, QStringLiteral("an invalid BackQColor removes the fill"));
    group->setLblHighlight(0x0000FF);
    group->setLblNotHighlightQColor(Qt::green);
    // 0x0000FF fills the lowest byte and so must read as red; read in the usual RGB order it would
    // be blue. Green sits in the middle byte either way.
    check(group->lblHighlightQColor() == QColor(Qt::red) && group->lblNotHighlight() == 0x00FF00,
          QStringLiteral("the group's caption colours"));
    return g_failures == 0 ? 0 : 1;
}

} // namespace

// Takes the bar through start-up, theme loading and a choice in the chooser, then hands it to
// checkBindings(), and tries the translations last. Failures of the basic steps return at once,
// because the later ones build on them.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *bar = new corvane::ThemedCorvaneNavBar;
    bar->panes()->setPageCount(2);
    corvane::initialise(bar);
    (new QVBoxLayout(bar->panes()->pane(1)))->addWidget(new QListWidget);
    // The window takes ownership of the bar, which was made without a parent.
    window.setCentralWidget(bar);
    window.show();

    corvane::ThemesManager *manager = corvane::ThemesManager::ensure();
    manager->setThemesXMLFile(QStringLiteral(CORVANE_DATA_DIR "/Themes.xml"));
    manager->LoadThemes();
    // The row picked in the chooser below is counted from the end of a list of six themes, so
    // another number would select the wrong one.
    if (manager->Themes().count() != 6) {
        std::fprintf(stderr, "expected 6 themes, got %d\n", manager->Themes().count());
        return 1;
    }
    // Taken before the choice, to prove later that the bar's border really changed.
    const int before = bar->BorderColor();
    // Choose the second theme in the chooser and press OK, as a user would.
    QTimer::singleShot(0, [] {
        // Queued before ShowPanel(), this runs inside the panel's own event loop. The cast gives
        // null if no modal widget is open or it is something other than the themes panel.
        auto *panel = qobject_cast<corvane::ThemesPanel *>(QApplication::activeModalWidget());
        if (!panel)
            return;
        // Six themes, after "Automatic" where that is offered, and then the System theme.
        panel->lstThemes()->setCurrentRow(panel->lstThemes()->count() - 7 + 1);
        // The last seven rows are the six themes and System, so count - 7 is the first theme and
        // one more the second. With "Automatic" there are 8 rows and row 2 is chosen, without it 7
        // rows and row 1.
        panel->cmdOk()->click();
    });
    manager->ShowPanel();
    // Read only after the panel has closed, so that it is the member of the theme just chosen.
    const int expected = manager->GetMember(QStringLiteral("CorvaneNavBar.BorderColor")).toInt();
    std::printf("Corvane Controls %s: theme %d, border %d -> %d (expected %d)\n", CORVANE_VERSION_STRING,
                manager->ThemeNumber(), before, bar->BorderColor(), expected);
    // If the colour was the same before the choice, the comparison would prove nothing, so that
    // counts as a failure too.
    if (manager->ThemeNumber() != 2 || bar->BorderColor() != expected || before == expected)
        return 1;
    // Runs while theme 2 is active, so that setting ThemeNumber to 3 in its rows is a change.
    const int bindings = checkBindings(bar, manager);
    std::printf("signals, colours, index bases and start-up: %s\n", bindings == 0 ? "as documented" : "FAILED");
    // The installed German catalogue, found beside the installed library.
    const bool german = corvane::installTranslations(QLocale(QLocale::German));
    // Asks a new bar, made once the catalogue is in place; the first one had its text set to
    // "More" by the rows.
    const QString showMore = corvane::ThemedCorvaneNavBar().mnuShowMoreText();
    std::printf("German catalogue: %s (\"%s\")\n", german ? "installed" : "NOT FOUND", qPrintable(showMore));
    if (!german || showMore != QStringLiteral("Mehr anzeigen"))
        return 1;
    // The result of the bindings is returned only here, so that the outcome for the catalogue is
    // printed even when they failed.
    return bindings;
}
