/*
 * Presents the library's controls to Qt Designer. One table describes each control: its class,
 * texts, sample form, a function that creates it and, for controls made of pages, a set of
 * functions that reach those pages. The collection wraps each table row in a CustomWidget, which
 * Designer asks for descriptions and new widgets. Its initialize() must run before createWidget()
 * for controls to come up started, because it sets the flag that creation reads, and it also
 * registers the extension factory. For a paged control, that factory returns an extension which
 * turns Designer's page commands into calls through the row's functions.
 */
#include "CorvaneDesignerPlugins.h"

#include "controls/basics/ThemedContainer.h"
#include "controls/basics/ThemedForm.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/toolbox/ToolBox.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/Initialisation.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

#include <QIcon>

namespace corvane::designer {

namespace {

// Designer shows the controls at work: they are initialised while they have no parent yet, so
// that their start-up takes them for their own window and leaves Designer's windows alone. A
// form loaded outside Designer (QUiLoader), like one compiled by uic, starts its controls up when
// it is shown, or when the application initialises it before.
template <class T>
void afterStartUp(T *) {}

// A bar started without panes selects none when they come; in Designer the first pane it is
// given shows (a selection made before the panes arrive waits for its pane). A form that names
// another pane sets it after this.
template <>
void afterStartUp(ThemedCorvaneNavBar *bar) { bar->setSelectedButton(1); }

// Makes a control in one of two ways. Without live it is just constructed in its parent and starts
// up later. With live it is constructed alone, started, given its first selection and only then
// put into the parent.
template <class T>
QWidget *createControl(QWidget *parent, bool live)
{
    if (!live)
        return new T(parent);
    auto *w = new T(nullptr);
    initialise(w);
    // Overload choice goes by the exact type T: the empty template serves all controls but
    // ThemedCorvaneNavBar, whose specialisation selects button 1. It runs after initialise(), so
    // the selection is made on a bar that has started.
    afterStartUp(w);
    // Qt hides a widget when its parent changes, so the caller has to show the returned control.
    w->setParent(parent);
    return w;
}

// ---- How the extension reaches each control's pages -----------------------------------------

const PageAccess navBarPages = {
    [](QWidget *c) { return static_cast<CorvaneNavBar *>(c)->paneCount(); },
    [](QWidget *c, int i) { return static_cast<CorvaneNavBar *>(c)->pageWidget(i); },
    [](QWidget *c) { return static_cast<CorvaneNavBar *>(c)->SelectedButton() - 1; },
    [](QWidget *c, int i) { static_cast<CorvaneNavBar *>(c)->setSelectedButton(i + 1); },
    [](QWidget *c, int i, QWidget *p) { static_cast<CorvaneNavBar *>(c)->insertPage(i, p); },
    [](QWidget *c, int i) { return static_cast<CorvaneNavBar *>(c)->takePage(i); },
    "SelectedButton",
    "Pane",
};

// ActivePage counts from 1 while Designer's indexes count from 0, hence the shift in both
// directions: index 0 sets ActivePage 1, and ActivePage 3 reads back as index 2. An ActivePage of
// 0 reads as -1, no current page. The casts are unchecked and rely on entryFor() having matched
// the object's class first.
const PageAccess toolBoxPages = {
    [](QWidget *c) { return static_cast<ToolBox *>(c)->panes()->PageCount(); },
    [](QWidget *c, int i) { return static_cast<ToolBox *>(c)->pageWidget(i); },
    [](QWidget *c) { return static_cast<ToolBox *>(c)->ActivePage() - 1; },
    [](QWidget *c, int i) { static_cast<ToolBox *>(c)->setActivePage(i + 1); },
    [](QWidget *c, int i, QWidget *p) { static_cast<ToolBox *>(c)->insertPage(i, p); },
    [](QWidget *c, int i) { return static_cast<ToolBox *>(c)->takePage(i); },
    "ActivePage",
    "Page",
};

// The explorer bar shows every group at once: its current group is the extension's own.
const PageAccess explorerBarPages = {
    [](QWidget *c) { return int(static_cast<ExplorerBar *>(c)->groups().size()); },
    [](QWidget *c, int i) { return static_cast<ExplorerBar *>(c)->pageWidget(i); },
    nullptr,
    nullptr,
    [](QWidget *c, int i, QWidget *p) { static_cast<ExplorerBar *>(c)->insertPage(i, p); },
    [](QWidget *c, int i) { return static_cast<ExplorerBar *>(c)->takePage(i); },
    nullptr,
    "Group",
};

// Nothing sets this back to false. The create functions in the table read it at each call, not
// when the table is built, so a control made before initialize() is a plain one and a control made
// after it is live.
bool g_live = false; // a Designer core has initialised the collection

// The pieces are joined as adjacent string literals, so cls and extra must be literals themselves.
// The paged controls pass an addpagemethod element in extra, which names the method that generated
// code calls to add each child page.
#define CORVANE_DOM_CUSTOM(cls, extra)                                                             \
    "<customwidgets><customwidget><class>" cls "</class><extends>QWidget</extends>" extra          \
    "</customwidget></customwidgets>"
// The sizes are turned into text by the # operator, which does not expand macros: plain numbers
// must be passed, since a named constant would put its name into the XML.
#define CORVANE_GEOMETRY(w, h)                                                                     \
    "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>" #w "</width><height>" #h           \
    "</height></rect></property>"
// A page is an ordinary QWidget that carries its caption in windowTitle, the same property
// insertWidget() fills for pages added later.
#define CORVANE_PAGE(name, title)                                                                  \
    "<widget class=\"QWidget\" name=\"" name "\"><property name=\"windowTitle\"><string>" title    \
    "</string></property></widget>"

// Each domXml must begin with exactly the opening ui tag used here, because CustomWidget::domXml()
// searches for that text. The flag after the XML says whether Designer may drop widgets on the
// control. It is separate from the last field: the form and the plain container take children
// directly and so have the flag but no page functions.
const QList<WidgetEntry> entries = {
    {"corvane::ThemedCorvaneNavBar", "Navigation Bar", "controls/navbar/CorvaneNavBar.h",
     ":/corvane/designer/navbar.png",
     "A navigation bar of panes with large and small pane buttons",
     "A vertical navigation bar: the selected pane's page above, one button per pane below. "
     "Use \"Insert Page\" to add a pane; a page's windowTitle is its pane's caption.",
     "<ui language=\"c++\"><widget class=\"corvane::ThemedCorvaneNavBar\" name=\"navigationBar\">"
     CORVANE_GEOMETRY(220, 480) CORVANE_PAGE("pane", "Pane 1") CORVANE_PAGE("pane_2", "Pane 2")
     "</widget>" CORVANE_DOM_CUSTOM("corvane::ThemedCorvaneNavBar", "<addpagemethod>addPage</addpagemethod>")
     "</ui>",
     true, &ThemedCorvaneNavBar::staticMetaObject,
     [](QWidget *p) { return createControl<ThemedCorvaneNavBar>(p, g_live); }, &navBarPages},
    {"corvane::ThemedExplorerBar", "Explorer Bar", "controls/explorerbar/ExplorerBar.h",
     ":/corvane/designer/explorerbar.png",
     "A scrolling column of collapsible groups",
     "An explorer bar: groups stacked from the top that collapse to their header. "
     "Use \"Insert Page\" to add a group; a page's windowTitle is its group's caption and its "
     "minimumHeight the height of the group's content.",
     "<ui language=\"c++\"><widget class=\"corvane::ThemedExplorerBar\" name=\"explorerBar\">"
     CORVANE_GEOMETRY(220, 400) CORVANE_PAGE("group", "Group 1")
     "</widget>" CORVANE_DOM_CUSTOM("corvane::ThemedExplorerBar", "<addpagemethod>addPage</addpagemethod>")
     "</ui>",
     true, &ThemedExplorerBar::staticMetaObject,
     [](QWidget *p) { return createControl<ThemedExplorerBar>(p, g_live); }, &explorerBarPages},
    {"corvane::ThemedExplorerGroup", "Explorer Group", "controls/explorerbar/ExplorerBar.h",
     ":/corvane/designer/explorergroup.png",
     "One collapsible group with a header",
     "An explorer group: a header that collapses and expands the group. In an explorer bar it is "
     "stacked with the others; on its own it toggles by itself.",
     "<ui language=\"c++\"><widget class=\"corvane::ThemedExplorerGroup\" name=\"explorerGroup\">"
     CORVANE_GEOMETRY(200, 150) "</widget>" CORVANE_DOM_CUSTOM("corvane::ThemedExplorerGroup", "") "</ui>",
     false, &ThemedExplorerGroup::staticMetaObject,
     [](QWidget *p) { return createControl<ThemedExplorerGroup>(p, g_live); }, nullptr},
    {"corvane::ThemedToolBox", "Tool Box", "controls/toolbox/ToolBox.h", ":/corvane/designer/toolbox.png",
     "An accordion of titled pages, one open at a time",
     "A toolbox: one title per page, the open page between the titles above and below it. "
     "Use \"Insert Page\" to add a page; a page's windowTitle is its title's caption.",
     "<ui language=\"c++\"><widget class=\"corvane::ThemedToolBox\" name=\"toolBox\">"
     CORVANE_GEOMETRY(200, 300) CORVANE_PAGE("page", "Page 1") CORVANE_PAGE("page_2", "Page 2")
     "</widget>" CORVANE_DOM_CUSTOM("corvane::ThemedToolBox", "<addpagemethod>addPage</addpagemethod>")
     "</ui>",
     true, &ThemedToolBox::staticMetaObject,
     [](QWidget *p) { return createControl<ThemedToolBox>(p, g_live); }, &toolBoxPages},
    {"corvane::ThemedZoomNavBar", "Zoom Bar", "controls/zoombar/ZoomNavBar.h", ":/corvane/designer/zoombar.png",
     "A row of icons that swells around the pointer",
     "A zoom bar: icons grow under the pointer and show their description in a balloon tip. "
     "Its icons are added in code (AddButton, AddStackButton).",
     "<ui language=\"c++\"><widget class=\"corvane::ThemedZoomNavBar\" name=\"zoomBar\">"
     CORVANE_GEOMETRY(600, 144) "</widget>" CORVANE_DOM_CUSTOM("corvane::ThemedZoomNavBar", "") "</ui>",
     false, &ThemedZoomNavBar::staticMetaObject,
     [](QWidget *p) { return createControl<ThemedZoomNavBar>(p, g_live); }, nullptr},
    {"corvane::ThemedForm", "Themed Form", "controls/basics/ThemedForm.h", ":/corvane/designer/form.png",
     "A form whose background follows the theme",
     "A themed form: its background picture covers it and changes with the theme. Put controls on it.",
     "<ui language=\"c++\"><widget class=\"corvane::ThemedForm\" name=\"themedForm\">"
     CORVANE_GEOMETRY(400, 300) "</widget>" CORVANE_DOM_CUSTOM("corvane::ThemedForm", "") "</ui>",
     true, &ThemedForm::staticMetaObject,
     [](QWidget *p) { return createControl<ThemedForm>(p, g_live); }, nullptr},
    {"corvane::ThemedContainer", "Themed Container", "controls/basics/ThemedContainer.h",
     ":/corvane/designer/container.png",
     "A container whose border takes the theme's colour",
     "A themed container: a panel with a border in the theme's colour. Put controls on it.",
     "<ui language=\"c++\"><widget class=\"corvane::ThemedContainer\" name=\"themedContainer\">"
     CORVANE_GEOMETRY(200, 120) "</widget>" CORVANE_DOM_CUSTOM("corvane::ThemedContainer", "") "</ui>",
     true, &ThemedContainer::staticMetaObject,
     [](QWidget *p) { return createControl<ThemedContainer>(p, g_live); }, nullptr},
};

// Finds the table row whose page functions fit an object. Rows without page functions are passed
// over, so a zoom bar or an explorer group gives nullptr, as a null object does. Subclasses of a
// listed class match too, and the first matching row wins.
const WidgetEntry *entryFor(const QObject *o)
{
    if (!o)
        return nullptr;
    for (const WidgetEntry &e : entries)
        if (e.pages && o->metaObject()->inherits(e.metaObject))
            return &e;
    return nullptr;
}

} // namespace

const QList<WidgetEntry> &widgetEntries() { return entries; }

// ---- CustomWidget ---------------------------------------------------------------------------

CustomWidget::CustomWidget(const WidgetEntry &entry, QObject *parent) : QObject(parent), m_entry(entry) {}

// This must be the same class name as in the entry's domXml, since Designer uses it to find the
// plugin that creates the widget.
QString CustomWidget::name() const { return QString::fromLatin1(m_entry.className); }
QString CustomWidget::group() const { return QStringLiteral("Corvane Controls"); }
QString CustomWidget::toolTip() const { return QString::fromUtf8(m_entry.toolTip); }
QString CustomWidget::whatsThis() const { return QString::fromUtf8(m_entry.whatsThis); }
QString CustomWidget::includeFile() const { return QString::fromLatin1(m_entry.includeFile); }
QIcon CustomWidget::icon() const { return QIcon(QString::fromLatin1(m_entry.icon)); }
bool CustomWidget::isContainer() const { return m_entry.container; }
QString CustomWidget::domXml() const
{
    // The widget box shows the display name; the class name is what forms and uic use.
    QString xml = QString::fromUtf8(m_entry.domXml);
    // The display name is filled into the short tag before the replacement, so a percent sign
    // elsewhere in the XML is never taken for a placeholder. For the tool box the tag gains the
    // displayname "Tool Box".
    xml.replace(QLatin1String("<ui language=\"c++\">"),
                QStringLiteral("<ui language=\"c++\" displayname=\"%1\">").arg(QString::fromUtf8(m_entry.name)));
    return xml;
}
QWidget *CustomWidget::createWidget(QWidget *parent) { return m_entry.create(parent); }

// Designer calls this on every CustomWidget of the collection. m_initialized stops a repeat on the
// same object, while the static pointer below stops the other objects from registering the factory
// again.
void CustomWidget::initialize(QDesignerFormEditorInterface *core)
{
    if (m_initialized)
        return;
    m_initialized = true;
    if (!core)
        return;
    g_live = true;
    // One factory serves every control of the collection.
    static QPointer<QExtensionManager> registeredWith;
    QExtensionManager *manager = core->extensionManager();
    // The QPointer clears itself when the manager is destroyed, so a later manager gets its own
    // factory even if it happens to lie at the same address.
    if (manager && registeredWith != manager) {
        registeredWith = manager;
        // The manager is the factory's parent and deletes it.
        manager->registerExtensions(new PageContainerExtensionFactory(manager),
                                    Q_TYPEID(QDesignerContainerExtension));
    }
}

// ---- PageContainerExtension -----------------------------------------------------------------

PageContainerExtension::PageContainerExtension(QWidget *container, const PageAccess *access, QObject *parent)
    : QObject(parent), m_container(container), m_access(access)
{
}

// With no container the count is 0, which also makes canRemove() and setCurrentIndex() turn down
// every index.
int PageContainerExtension::count() const { return m_container ? m_access->count(m_container) : 0; }

QWidget *PageContainerExtension::widget(int index) const
{
    return m_container ? m_access->widget(m_container, index) : nullptr;
}

// Gives the current page from 0, or -1 for none. A control with a selection of its own is asked
// for it; otherwise the index kept as a dynamic property on the container is used.
int PageContainerExtension::currentIndex() const
{
    if (!m_container)
        return -1;
    const int n = count();
    // The upper limit keeps the answer within the pages present. With 3 pages, a control answering
    // 4 gives 2; with no pages both limits are -1, and so is the result.
    if (m_access->current)
        return qBound(-1, m_access->current(m_container), n - 1);
    // A property that was never set reads as 0, so the first group is current until another is
    // chosen.
    const int current = m_container->property("_q_corvaneCurrentPage").toInt();
    // The stored index is not adjusted when groups are removed, so it is limited here: a stored 4
    // with 2 groups left gives 1. The empty case is handled first because qBound needs its lower
    // limit not to exceed the upper one.
    return n == 0 ? -1 : qBound(0, current, n - 1);
}

// An index outside the present pages is ignored. The property written here for a control without a
// selection of its own is the one currentIndex() reads.
void PageContainerExtension::setCurrentIndex(int index)
{
    if (!m_container || index < 0 || index >= count())
        return;
    if (m_access->setCurrent)
        m_access->setCurrent(m_container, index);
    else
        m_container->setProperty("_q_corvaneCurrentPage", index);
    currentChanged();
}

bool PageContainerExtension::canAddWidget() const { return true; }

void PageContainerExtension::addWidget(QWidget *widget) { insertWidget(count(), widget); }

// Gives an untitled page a caption, records it with the form and then hands the page to the
// control. The title is set before the insertion, so the control receives a page that already has
// its caption.
void PageContainerExtension::insertWidget(int index, QWidget *widget)
{
    if (!m_container || !widget)
        return;
    // A page Designer makes has no title, and its caption would be its object name ("page_3"):
    // it is named as the first pages are, by the first number no other page's caption has.
    if (widget->windowTitle().isEmpty() && m_access->captionWord) {
        // (A page made as the explorer bar's child is already among its groups.)
        QStringList taken;
        for (int i = 0; i < count(); ++i)
            if (const QWidget *page = this->widget(i); page && page != widget)
                taken << page->windowTitle();
        QString title;
        // The search starts one above the number of other pages and only goes up, so lower gaps
        // are not filled. With "Page 1" and "Page 3" present it tries "Page 3", finds it taken and
        // settles on "Page 4". The empty title at the start makes the body run at least once.
        for (int n = int(taken.size()) + 1; title.isEmpty() || taken.contains(title); ++n)
            title = QStringLiteral("%1 %2").arg(QString::fromLatin1(m_access->captionWord)).arg(n);
        widget->setWindowTitle(title);
        // Saved with the form, as a title typed in the property editor is.
        if (QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(m_container))
            if (auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(form->core()->extensionManager(), widget)) {
                const int i = sheet->indexOf(QStringLiteral("windowTitle"));
                // indexOf() answers -1 when the sheet does not know the property.
                if (i >= 0) {
                    sheet->setProperty(i, title);
                    // Designer writes only properties marked as changed to the form file, so
                    // without this the caption would be lost on saving.
                    sheet->setChanged(i, true);
                }
            }
    }
    // The index is brought into range rather than refused: with 2 pages, -1 inserts at the front
    // and 7 at the end.
    m_access->insert(m_container, qBound(0, index, count()), widget);
}

bool PageContainerExtension::canRemove(int index) const { return index >= 0 && index < count(); }

// Takes the page out of the control without deleting it. An index out of range does nothing, and a
// control that hands back no page is tolerated.
void PageContainerExtension::remove(int index)
{
    if (!m_container || !canRemove(index))
        return;
    // Designer keeps the page for its undo stack and gives it its own parent.
    if (QWidget *page = m_access->take(m_container, index))
        page->hide();
}

// Tells Designer that the current page has changed. A container outside a form window has nobody
// to tell, so nothing happens.
void PageContainerExtension::currentChanged()
{
    QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(m_container);
    if (!form)
        return;
    // A page chosen in Designer is saved with the form: the property counts as changed.
    if (m_access->currentProperty) {
        if (auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(form->core()->extensionManager(), m_container)) {
            const int i = sheet->indexOf(QString::fromLatin1(m_access->currentProperty));
            // Only the mark is set, not the value: setCurrentIndex() has already given the control
            // its new page.
            if (i >= 0)
                sheet->setChanged(i, true);
        }
    }
    // Sent for the explorer bar too, although it has no property to mark.
    form->emitSelectionChanged();
}

// ---- PageContainerExtensionFactory ----------------------------------------------------------

PageContainerExtensionFactory::PageContainerExtensionFactory(QExtensionManager *parent) : QExtensionFactory(parent) {}

// Answers only requests for the container extension. Controls without page functions get nullptr,
// so Designer offers no page commands from here for them.
QObject *PageContainerExtensionFactory::createExtension(QObject *object, const QString &iid, QObject *parent) const
{
    if (iid != Q_TYPEID(QDesignerContainerExtension))
        return nullptr;
    const WidgetEntry *entry = entryFor(object);
    if (!entry)
        return nullptr;
    // The cast holds because entryFor() matches only objects that inherit one of the listed widget
    // classes. The same match guarantees that entry->pages is not null.
    return new PageContainerExtension(static_cast<QWidget *>(object), entry->pages, parent);
}

// ---- CorvaneDesignerPlugins -----------------------------------------------------------------

CorvaneDesignerPlugins::CorvaneDesignerPlugins(QObject *parent) : QObject(parent)
{
    // The wrappers keep the table's order and belong to the collection, which deletes them as its
    // children.
    for (const WidgetEntry &e : entries)
        m_widgets.append(new CustomWidget(e, this));
}

} // namespace corvane::designer
