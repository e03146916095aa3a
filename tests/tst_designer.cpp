// The Designer plugin as Qt's tools use it: the collection loaded with QPluginLoader, a form with
// two pages per container read through QUiLoader (only our plugin path) and compiled by uic, and,
// when Designer's own component library is there, pages added, inserted, chosen and deleted
// through Designer's form editor. Links the shared library, as the plugin does, so both see the
// same classes.

#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/basics/TitleBars.h"
#include "controls/toolbox/ToolBox.h"
#include "platform/Initialisation.h"

#include "ui_twopages.h"

#include <QtDesigner/QDesignerContainerExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiTools/QUiLoader>
#ifdef CORVANE_DESIGNER_COMPONENTS
#include <QtDesigner/QDesignerComponents>
#endif

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUndoStack>
#include <QXmlStreamReader>
#include <QtTest>

using namespace corvane;

namespace {

// QUiLoader is given this folder itself, while formEditorPages() registers its parent as a library
// path. The folder therefore has to be named "designer", or Designer would not find the plugin.
QString pluginFolder() { return QStringLiteral(CORVANE_PLUGIN_DIR); }
// Read at run time by QUiLoader and by Designer. checkTwoPages() and formEditorPages() rely on its
// object names, captions, page order and chosen pages, so the form and those checks change
// together.
QString formFile() { return QStringLiteral(CORVANE_TEST_DIR "/designer/twopages.ui"); }

// Matches the full name with its namespace, as in "corvane::ThemedToolBox". Null means either that
// the plugin object is no widget collection (or is null) or that the collection has no such name.
// The result is borrowed from the collection, so callers do not delete it.
QDesignerCustomWidgetInterface *findWidget(QObject *plugin, const QString &name)
{
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(plugin);
    if (!collection)
        return nullptr;
    for (QDesignerCustomWidgetInterface *w : collection->customWidgets())
        if (w->name() == name)
            return w;
    return nullptr;
}

// The class of the first <widget> of a domXml, and its <addpagemethod>; empty when not well formed.
struct Dom {
    // From the displayname attribute of the <ui> element, whereas customClass is the text of a
    // <class> element; if there are several of those, the last one read stays.
    QString displayName;
    QString widgetClass;
    QString addPageMethod;
    QString customClass;
    bool wellFormed = false;
};

// Remembers the latest start tag and files the text that follows under it. End tags do not reset
// element, so the line break after </class> still counts as text of "class"; skipping whitespace
// keeps it from overwriting the name just read.
Dom readDom(const QString &xml)
{
    Dom dom;
    QXmlStreamReader r(xml);
    QString element;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            element = r.name().toString();
            if (element == QLatin1String("ui"))
                dom.displayName = r.attributes().value(QLatin1String("displayname")).toString();
            // Only the first <widget> counts; without the isEmpty() test a nested child would
            // replace the class of the control itself.
            if (element == QLatin1String("widget") && dom.widgetClass.isEmpty())
                dom.widgetClass = r.attributes().value(QLatin1String("class")).toString();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            if (element == QLatin1String("addpagemethod"))
                dom.addPageMethod = r.text().toString();
            else if (element == QLatin1String("class"))
                dom.customClass = r.text().toString();
        }
    }
    // atEnd() is also true after a parse error, so the loop ends on broken XML as well, and
    // hasError() tells the two apart. Fields read before the error stay filled, which is why
    // wellFormed is to be checked first.
    dom.wellFormed = !r.hasError();
    return dom;
}

// Panes count from 1 and pageWidget() from 0: the second pane is pane(2), and its page is
// pageWidget(1).
QStringList paneCaptions(const CorvaneNavBar *bar)
{
    QStringList captions;
    for (int n = 1; n <= bar->paneCount(); ++n)
        captions << bar->panes()->pane(n)->Caption();
    return captions;
}

// A missing title gives an empty string in its place, so the comparison fails with the list
// printed instead of crashing, and the later captions keep their positions.
QStringList titleCaptions(const ToolBox *box)
{
    QStringList captions;
    for (int n = 1; n <= box->panes()->PageCount(); ++n)
        captions << (box->title(n) ? box->title(n)->Caption() : QString());
    return captions;
}

// Widgets that are not an ExplorerGroup are left out, so this list can be shorter than groups().
QStringList groupCaptions(const ExplorerBar *bar)
{
    QStringList captions;
    for (QWidget *w : bar->groups())
        if (auto *g = qobject_cast<ExplorerGroup *>(w))
            captions << g->lblTitle()->text();
    return captions;
}

// Takes a callback because the controls, Designer's container extension and a call by method name
// each reach their pages differently. Indexes run from 0 to count - 1. The callback runs twice for
// a page that exists, so it must return the same page both times; a null page becomes an empty
// name.
QStringList pageNames(int count, const std::function<QWidget *(int)> &page)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << (page(i) ? page(i)->objectName() : QString());
    return names;
}

// What the two-page form must be once initialised, whoever built it.
void checkTwoPages(QWidget *form)
{
    // A failing QVERIFY or QCOMPARE returns from this helper only, not from the test that called
    // it, so the call belongs at the end of a test.
    QVERIFY(form);
    // In the rows that show the form first, the controls are already initialised. This call must
    // then still return true and leave the pages as they are.
    QVERIFY(initialise(form));
    auto *bar = form->findChild<CorvaneNavBar *>(QStringLiteral("navigationBar"));
    QVERIFY(bar);
    // findChild() also accepts the base class, so the exact name is what proves that the themed
    // class was built.
    QCOMPARE(bar->metaObject()->className(), "corvane::ThemedCorvaneNavBar");
    QCOMPARE(paneCaptions(bar), QStringList({"Mail", "Calendar"}));
    QCOMPARE(pageNames(bar->paneCount(), [bar](int i) { return bar->pageWidget(i); }),
             QStringList({"mail", "calendar"}));
    QCOMPARE(bar->panes()->pane(2)->Picture24(), QStringLiteral("calendar24.png"));
    QCOMPARE(bar->SelectedButton(), 2); // set before the panes were added
    // isVisibleTo() asks whether the widget would show if the bar did, so this holds for forms
    // that were never shown.
    QVERIFY(bar->panes()->pane(2)->isVisibleTo(bar));
    QVERIFY(bar->pageWidget(1)->isVisibleTo(bar->panes()->pane(2)));
    QCOMPARE(bar->pageWidget(1)->size(), bar->panes()->pane(2)->size());

    auto *box = form->findChild<ToolBox *>(QStringLiteral("toolBox"));
    QVERIFY(box);
    QCOMPARE(titleCaptions(box), QStringList({"Drawing", "Text"}));
    QCOMPARE(pageNames(box->panes()->PageCount(), [box](int i) { return box->pageWidget(i); }),
             QStringList({"drawing", "text"}));
    QCOMPARE(box->ActivePage(), 2);

    auto *explorer = form->findChild<ExplorerBar *>(QStringLiteral("explorerBar"));
    QVERIFY(explorer);
    QCOMPARE(groupCaptions(explorer), QStringList({"Tasks", "Details"}));
    QCOMPARE(pageNames(int(explorer->groups().size()), [explorer](int i) { return explorer->pageWidget(i); }),
             QStringList({"tasks", "details"}));
    QCOMPARE(explorer->pageWidget(0)->height(), 80);
}

} // namespace

// initTestCase() runs before the other tests, and if it fails Qt Test runs none of them, so they
// can count on a loaded plugin.
class tst_Designer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void interfaces_data();
    void interfaces();
    void everyWidgetIsListed();
    void twoPageForm_data();
    void twoPageForm();
    void formEditorPages_data();
    void formEditorPages();

private:
    // Serves interfaces() and everyWidgetIsListed(). The form tests leave it to QUiLoader and
    // Designer to find the plugin through their own search paths.
    QPluginLoader m_loader;
};

void tst_Designer::initTestCase()
{
    // Comes first, so that paths asked of QStandardPaths from here on point to test locations and
    // not to the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    m_loader.setFileName(QStringLiteral(CORVANE_PLUGIN_FILE));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
}

// The two flags are separate: the themed form and container take child widgets but have no pages
// (true, false), the two bars with pages and the toolbox have both, and the explorer group and
// zoom bar have neither.
void tst_Designer::interfaces_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<bool>("container");
    QTest::addColumn<bool>("pages"); // a container extension, and so an addPage slot

    QTest::newRow("navigation bar") << "corvane::ThemedCorvaneNavBar" << "Navigation Bar" << true << true;
    QTest::newRow("explorer bar") << "corvane::ThemedExplorerBar" << "Explorer Bar" << true << true;
    QTest::newRow("explorer group") << "corvane::ThemedExplorerGroup" << "Explorer Group" << false << false;
    QTest::newRow("toolbox") << "corvane::ThemedToolBox" << "Tool Box" << true << true;
    QTest::newRow("zoom bar") << "corvane::ThemedZoomNavBar" << "Zoom Bar" << false << false;
    QTest::newRow("themed form") << "corvane::ThemedForm" << "Themed Form" << true << false;
    QTest::newRow("themed container") << "corvane::ThemedContainer" << "Themed Container" << true << false;
}

void tst_Designer::interfaces()
{
    QFETCH(QString, className);
    QFETCH(QString, displayName);
    QFETCH(bool, container);
    QFETCH(bool, pages);

    QDesignerCustomWidgetInterface *w = findWidget(m_loader.instance(), className);
    QVERIFY(w);
    QCOMPARE(w->group(), QStringLiteral("Corvane Controls"));
    QVERIFY(!w->toolTip().isEmpty());
    QVERIFY(!w->whatsThis().isEmpty());
    QVERIFY(!w->icon().isNull());
    // An icon made from a file name is not null even if the file cannot be read; only asking for a
    // pixmap shows that the picture loads.
    QVERIFY(!w->icon().pixmap(22, 22).isNull());
    QCOMPARE(w->isContainer(), container);
    // Designer writes this path into saved forms as the header of the class, so it has to lead to
    // a real file from the source root.
    QVERIFY2(QFile::exists(QStringLiteral(CORVANE_SOURCE_DIR "/") + w->includeFile()), qPrintable(w->includeFile()));

    const Dom dom = readDom(w->domXml());
    QVERIFY(dom.wellFormed);
    QCOMPARE(dom.widgetClass, className);
    QCOMPARE(dom.displayName, displayName);
    QCOMPARE(dom.customClass, className);
    QCOMPARE(dom.addPageMethod, pages ? QStringLiteral("addPage") : QString());

    // Created without a parent, so the test owns the widget and must delete it.
    std::unique_ptr<QWidget> made(w->createWidget(nullptr));
    QVERIFY(made);
    QCOMPARE(made->metaObject()->className(), qPrintable(className));
    // The .ui loader and uic call the page-adding method by name.
    QCOMPARE(made->metaObject()->indexOfMethod("addPage(QWidget*)") >= 0, pages);
}

// interfaces() looks up only the names in its rows and would not notice an extra widget. The count
// does, so a new widget needs a new row there and a higher number here.
void tst_Designer::everyWidgetIsListed()
{
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(m_loader.instance());
    QVERIFY(collection);
    // The rows of interfaces_data are the whole collection.
    QCOMPARE(collection->customWidgets().size(), 7);
}

void tst_Designer::twoPageForm_data()
{
    QTest::addColumn<bool>("compiled");
    QTest::addColumn<bool>("shown"); // shown before anyone initialises it
    QTest::newRow("QUiLoader") << false << false;
    QTest::newRow("uic") << true << false;
    QTest::newRow("QUiLoader, shown") << false << true;
    QTest::newRow("uic, shown") << true << true;
}

void tst_Designer::twoPageForm()
{
    QFETCH(bool, compiled);
    QFETCH(bool, shown);
    std::unique_ptr<QWidget> form;
    if (compiled) {
        form = std::make_unique<QWidget>();
        // Ui::TwoPages only holds pointers; the widgets belong to the form and outlive this local
        // object.
        Ui::TwoPages ui;
        ui.setupUi(form.get());
    } else {
        QUiLoader loader;
        // Drops the default paths first, so that a copy of the plugin installed elsewhere cannot
        // be picked up in place of the one under test.
        loader.clearPluginPaths();
        loader.addPluginPath(pluginFolder());
        QVERIFY(loader.availableWidgets().contains(QStringLiteral("corvane::ThemedCorvaneNavBar")));
        QFile file(formFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        form.reset(loader.load(&file));
        QVERIFY2(form, qPrintable(loader.errorString()));
    }
    // Nothing has called initialise() yet, so show() alone must have started the controls. The
    // choice of pane 2 must survive that start and reach the title bar as "Calendar".
    if (shown) {
        form->show();
        for (const char *name : {"navigationBar", "toolBox", "explorerBar"})
            QVERIFY2(isInitialised(form->findChild<QWidget *>(QLatin1String(name))), name);
        auto *bar = form->findChild<CorvaneNavBar *>(QStringLiteral("navigationBar"));
        QCOMPARE(bar->SelectedButton(), 2);
        QCOMPARE(bar->title()->Caption(), QStringLiteral("Calendar"));
        QCOMPARE(form->findChild<ToolBox *>(QStringLiteral("toolBox"))->titles().size(), 2);
    }
    // The application's own initialise() comes too late to matter, or is the one that starts up.
    checkTwoPages(form.get());
}

// The file's SelectedButton and ActivePage are 2, counted from 1, which gives index 1 here. With
// these properties removed the first page, index 0, is expected. The explorer bar has no current
// page to save, so it reopens at 0.
void tst_Designer::formEditorPages_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("current");       // the page the form opens with, from 0
    QTest::addColumn<bool>("savesCurrent"); // the page chosen in Designer is saved with the form
    QTest::addColumn<bool>("unchosen");     // the form file names no current page
    QTest::newRow("navigation bar") << "navigationBar" << 1 << true << false;
    QTest::newRow("navigation bar, chosen in Designer") << "navigationBar" << 0 << true << true;
    QTest::newRow("toolbox") << "toolBox" << 1 << true << false;
    QTest::newRow("toolbox, chosen in Designer") << "toolBox" << 0 << true << true;
    QTest::newRow("explorer bar") << "explorerBar" << 0 << false << false;
}

// Follows one form through Designer: open, insert two pages, save, undo, delete, then load the
// saved text in a second form window and in QUiLoader. The text is taken before the undo, so both
// reloads must show four pages although the first form ends with two.
void tst_Designer::formEditorPages()
{
#ifndef CORVANE_DESIGNER_COMPONENTS
    QSKIP("Designer's component library is not available");
#else
    QFETCH(QString, container);
    QFETCH(int, current);
    QFETCH(bool, savesCurrent);
    QFETCH(bool, unchosen);
    // Built once, on the first row that gets here, and shared by the later rows; it is never
    // deleted, so it outlives the form windows made from it.
    static QDesignerFormEditorInterface *core = [] {
        // Designer looks for plugins in the "designer" folder of every library path.
        QCoreApplication::addLibraryPath(pluginFolder() + QStringLiteral("/.."));
        QDesignerFormEditorInterface *c = QDesignerComponents::createFormEditor(nullptr);
        // Registers the task menus, among them the one with the page commands looked up further
        // down.
        QDesignerComponents::createTaskMenu(c, c);
        QDesignerComponents::initializePlugins(c);
        new QDesignerIntegration(c, c); // the form windows ask it what they may do
        return c;
    }();
    QDesignerFormWindowInterface *form = core->formWindowManager()->createFormWindow(nullptr);
    const std::unique_ptr<QWidget> holder(form);
    QFile file(formFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    // [^/]* cannot pass a slash, so a match ends at the first closing tag and takes out just the
    // one property. Both names are removed, whichever container the row tests.
    if (unchosen)
        text.remove(QRegularExpression(QStringLiteral("<property name=\"(SelectedButton|ActivePage)\">[^/]*</number>\\s*</property>")));
    // Makes sure the removal really took place, as a pattern that no longer fits the file would
    // otherwise change nothing without notice.
    QCOMPARE(text.contains(QLatin1String("SelectedButton")), !unchosen);
    QVERIFY(form->setContents(text));
    QWidget *widget = form->mainContainer()->findChild<QWidget *>(container);
    QVERIFY(widget);
    auto *pages = qt_extension<QDesignerContainerExtension *>(core->extensionManager(), widget);
    QVERIFY(pages);
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->currentIndex(), current);
    // The property editor shows the control's properties, and nothing the library keeps on its
    // objects for itself (which a user could change and save).
    auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(core->extensionManager(), widget);
    QVERIFY(sheet);
    QStringList shown;
    for (int i = 0; i < sheet->count(); ++i)
        if (sheet->isVisible(i))
            shown << sheet->propertyName(i);
    // Shows that the list is filled; the check after it would also pass on an empty one.
    QVERIFY(shown.contains(QLatin1String("BorderColor")));
    QVERIFY2(shown.filter(QLatin1String("corvane")).isEmpty(), qPrintable(shown.filter(QLatin1String("corvane")).join(u' ')));
    // Indexes shift as pages come and go, so the two original pages are followed by object name.
    const QString first = pages->widget(0)->objectName();
    const QString second = pages->widget(1)->objectName();

    // Designer's own "Insert Page" commands, from the container's context menu.
    QObject *menuObject = core->extensionManager()->extension(widget, QStringLiteral("QDesignerInternalTaskMenuExtension"));
    auto *menu = qobject_cast<QDesignerTaskMenuExtension *>(menuObject);
    QVERIFY(menu);
    QAction *before = nullptr, *after = nullptr, *remove = nullptr;
    // A std::function, since the lambda calls itself for submenus. Mnemonic marks are removed
    // before comparing, so "&Delete" matches "Delete". The texts are Designer's English ones.
    std::function<void(const QList<QAction *> &)> scan = [&](const QList<QAction *> &actions) {
        for (QAction *a : actions) {
            const QString text = a->text().remove(QLatin1Char('&'));
            if (text == QLatin1String("Insert Page Before Current Page"))
                before = a;
            else if (text == QLatin1String("Insert Page After Current Page"))
                after = a;
            else if (text == QLatin1String("Delete"))
                remove = a;
            if (a->menu())
                scan(a->menu()->actions());
        }
    };
    scan(menu->taskActions());
    QVERIFY(before && after && remove);

    pages->setCurrentIndex(0);
    QCOMPARE(pages->currentIndex(), 0);
    // The pages go from first, second to first, added, second, and the new page becomes the
    // current one, at index 1.
    after->trigger(); // a plain widget, after page 0
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->currentIndex(), 1);
    QWidget *added = pages->widget(1);
    QCOMPARE(added->metaObject()->className(), "QDesignerWidget");
    // Named as the first pages are ("Page 3"), not by its object name ("page_3").
    const QString word = container == QLatin1String("navigationBar") ? QStringLiteral("Pane")
                         : container == QLatin1String("toolBox")     ? QStringLiteral("Page")
                                                                     : QStringLiteral("Group");
    QCOMPARE(added->windowTitle(), word + QStringLiteral(" 3"));
    QCOMPARE(pages->widget(0)->objectName(), first);
    QCOMPARE(pages->widget(2)->objectName(), second);

    pages->setCurrentIndex(0);
    // Now there are four: the new page, first, added, second.
    before->trigger(); // before page 0
    QCOMPARE(pages->count(), 4);
    QCOMPARE(pages->widget(1)->objectName(), first);
    QCOMPARE(pages->widget(2), added);

    // The saved form holds the four pages and the one chosen, and loads again as it was.
    pages->setCurrentIndex(3);
    const QStringList savedNames = pageNames(4, [pages](int i) { return pages->widget(i); });
    const QString saved = form->contents();
    // What the library keeps on its objects for itself stays out of the form.
    QVERIFY2(!saved.contains(QLatin1String("_corvane")), qPrintable(saved));
    // A single undo must remove the inserted page although another page was chosen since, so
    // choosing a page may not add an undo step of its own. The pages are first, added, second
    // again.
    form->commandHistory()->undo(); // takes the page inserted before again
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->widget(0)->objectName(), first);

    pages->setCurrentIndex(2);
    QCOMPARE(pages->currentIndex(), 2);
    // Index 2 is the second original page, so first and added remain.
    remove->trigger(); // Designer's "Delete" of the current page
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->widget(0)->objectName(), first);
    QCOMPARE(pages->widget(1), added);

    QDesignerFormWindowInterface *reloaded = core->formWindowManager()->createFormWindow(nullptr);
    const std::unique_ptr<QWidget> reloadedHolder(reloaded);
    QVERIFY(reloaded->setContents(saved));
    QWidget *again = reloaded->mainContainer()->findChild<QWidget *>(container);
    auto *againPages = qt_extension<QDesignerContainerExtension *>(core->extensionManager(), again);
    QVERIFY(againPages);
    QCOMPARE(againPages->count(), 4);
    QCOMPARE(pageNames(4, [againPages](int i) { return againPages->widget(i); }), savedNames);
    QCOMPARE(againPages->currentIndex(), savesCurrent ? 3 : 0);

    // An application loads what Designer saved, with the same pages.
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(pluginFolder());
    QByteArray bytes = saved.toUtf8();
    // QBuffer works on bytes itself and not on a copy, so the array has to outlive it.
    QBuffer buffer(&bytes);
    const std::unique_ptr<QWidget> loaded(loader.load(&buffer));
    QVERIFY2(loaded, qPrintable(loader.errorString()));
    QVERIFY(initialise(loaded.get()));
    QWidget *control = loaded->findChild<QWidget *>(container);
    QVERIFY(control);
    // The control is known only as a QWidget here, so pageWidget is called by name. If that call
    // fails, page stays null and the comparison of names below fails.
    const auto pageOf = [control](int i) {
        QWidget *page = nullptr;
        QMetaObject::invokeMethod(control, "pageWidget", Q_RETURN_ARG(QWidget *, page), Q_ARG(int, i));
        return page;
    };
    QCOMPARE(pageNames(4, pageOf), savedNames);
    // One past the last page must give null; the names compared just before show that the call
    // itself works.
    QVERIFY(!pageOf(4));
    const char *currentProperty = container == QLatin1String("navigationBar") ? "SelectedButton"
                                  : container == QLatin1String("toolBox")     ? "ActivePage"
                                                                              : nullptr;
    // The page saved as index 3 is number 4 in the control's own property, which counts from 1.
    // The explorer bar has no such property and skips this.
    if (currentProperty)
        QCOMPARE(control->property(currentProperty).toInt(), 4);
#endif
}

QTEST_MAIN(tst_Designer)
#include "tst_designer.moc"
