#include "GalleryWindow.h"

#include "GalleryDatabase.h"
#include "GalleryIcons.h"
#include "ReaderWidgets.h"

#include "controls/basics/ThemedForm.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/toolbox/ToolBox.h"
#include "controls/zoombar/StackContainer.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/PictureWidget.h"
#include "theme/ThemesManager.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRelationalDelegate>
#include <QSqlRelationalTableModel>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace corvane;
using readerwidgets::LinkLabel;
using readerwidgets::TextField;

namespace gallery {

namespace {

// A file's path read left to right inside a sentence of any direction: in an Arabic sentence its
// slashes would otherwise stand at the wrong ends.
QString pathInText(const QString &path)
{
    return QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069); // left-to-right isolate
}
// The row of controls: the navigation bar and its tables take most of the room a window gives,
// the toolbox some, the explorer bar's column keeps the width its groups are drawn for. Below
// these sizes the controls' content would be cut off, so the window goes no smaller.
constexpr int kBarMinWidth = 300;
constexpr int kBarWidth = 560;
constexpr int kColumnWidth = 224;
constexpr int kToolBoxMinWidth = 220;
constexpr int kToolBoxWidth = 280;
constexpr int kToolBoxMaxWidth = 400;
constexpr int kControlsMinHeight = 380;
constexpr int kControlsHeight = 500;
constexpr int kGroupWidth = 200;
constexpr int kGap = 8;

// Panes of the navigation bar: the three tables, the form and the database's particulars.
enum PaneNumber { CustomersPane = 1, ProductsPane, OrdersPane, FormPane, AboutPane, PaneCount = AboutPane };
// In the order of PaneNumber, whose values start at 1: pane n takes entry n - 1, so FormPane (4)
// gets "form". A new pane needs an entry here and a caption in buildNavBar at the same position.
const char *const kPaneIcons[] = {"customers", "products", "orders", "form", "about"};

// The text can be selected with the mouse so that a path or a database error can be copied. The
// parent may be null when a layout adopts the label afterwards.
QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A link of the explorer bar's groups: one Tab stop, read as a link, followed on Return.
QLabel *link(const QString &text, QWidget *parent, int y)
{
    auto *label = new LinkLabel(text, parent);
    label->setGeometry(10, y, kGroupWidth - 20, 20);
    return label;
}

// The group is a child of the bar, which therefore deletes it. An empty icon path leaves the
// picture untouched, as the Database group does.
ExplorerGroup *addGroup(ExplorerBar *bar, const QString &caption, int height, int type, const QString &icon)
{
    auto *group = new ThemedExplorerGroup(bar);
    group->resize(kGroupWidth, height);
    group->setType(type);
    group->lblTitle()->setText(caption);
    if (!icon.isEmpty())
        group->imgPicture()->setPicture(icon);
    return group;
}
} // namespace

GalleryWindow::GalleryWindow(GalleryDatabase *database, const QString &icons, QWidget *parent)
    : QMainWindow(parent), m_db(database), m_icons(icons)
{
    setWindowTitle(tr("Corvane Controls gallery"));
    m_form = new ThemedForm;
    m_form->setObjectName(QStringLiteral("frmGallery"));
    // The controls in a row that takes the window's room, the zoom bar along the bottom at its
    // own height; no control overlaps another at any size the window may take.
    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins(kGap, kGap, kGap, kGap);
    column->setSpacing(kGap);
    auto *row = new QHBoxLayout;
    row->setSpacing(kGap);
    m_bar = buildNavBar();
    m_explorer = buildExplorerBar();
    m_toolbox = buildToolBox();
    row->addWidget(m_bar, 3);
    row->addWidget(m_explorer, 0);
    row->addWidget(m_toolbox, 1);
    column->addLayout(row, 1);
    m_zoomBar = buildZoomBar();
    column->addWidget(m_zoomBar, 0);
    setCentralWidget(m_form);

    // Everything is in place: the two-phase start-up of the library's controls.
    initialise(m_form);
    m_bar->ShowLess(); // two panes in the overflow strip, so the strip shows its small buttons
    m_bar->ShowLess();
    m_toolbox->setActivePage(1);
    fillZoomBar();
    // Tab goes as the eye does: the navigation bar and its content, the side panels, then the
    // zoom bar, which comes after the toolbox's page titles (made as the toolbox starts up).
    QWidget *lastOfToolBox = m_toolbox;
    for (QWidget *w = m_toolbox->nextInFocusChain(); w != m_toolbox; w = w->nextInFocusChain())
        if (m_toolbox->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            lastOfToolBox = w;
    QWidget::setTabOrder(lastOfToolBox, m_zoomBar);

    m_databaseState = new QLabel;
    // On the right and only as wide as its text: the status bar's messages (what an icon or an
    // entry did) take the room on the left, which a stretching permanent widget would leave them none of.
    statusBar()->addPermanentWidget(m_databaseState);
    if (m_db->isOpen()) {
        const QString made = m_db->created()      ? tr(" (made with sample rows)")
                             : m_db->isReadOnly() ? tr(" (read-only: browse only)")
                                                  : QString();
        m_databaseState->setText(tr("Database: %1%2").arg(pathInText(m_db->path()), made));
    } else {
        m_databaseState->setText(tr("Without its database: %1 cannot be used (see the Customers pane)")
                                     .arg(QFileInfo(m_db->path()).fileName()));
        m_databaseState->setToolTip(m_db->error());
    }
    buildMenus();
    // Smaller, the controls would overlap: the window goes no smaller than its content's minimum.
    setMinimumSize(minimumSizeHint());
}

// The views are children of the window and are destroyed after this body has run, so they are
// detached from their models here first.
GalleryWindow::~GalleryWindow()
{
    // The models hold the database connection; they go before the database is closed.
    for (QTableView *view : std::as_const(m_views))
        if (view)
            view->setModel(nullptr);
    // The filter goes before its source model. Neither it nor the models were given a parent, so
    // nothing else deletes them; the null entries of a run without a database are harmless to
    // qDeleteAll.
    delete m_customerFilter;
    qDeleteAll(m_models);
}

QSize GalleryWindow::defaultSize(bool withinScreen) const
{
    QSize size(1180, 760);
    if (withinScreen)
        if (const QScreen *s = screen())
            size = size.boundedTo(s->availableGeometry().size());
    return size.expandedTo(minimumSizeHint());
}

// Pairs each control with a fixed name for callers that walk through them; the zoom bar is listed
// last and left out while it does not exist.
QList<QPair<QString, QWidget *>> GalleryWindow::controls() const
{
    QList<QPair<QString, QWidget *>> all{{QStringLiteral("navbar"), m_bar},
                                         {QStringLiteral("explorerbar"), m_explorer},
                                         {QStringLiteral("toolbox"), m_toolbox}};
    if (m_zoomBar)
        all.append({QStringLiteral("zoombar"), m_zoomBar});
    return all;
}

// ---- The navigation bar: the database's tables, a form and the database's particulars ---------

CorvaneNavBar *GalleryWindow::buildNavBar()
{
    auto *bar = new ThemedCorvaneNavBar;
    bar->setObjectName(QStringLiteral("ctrNavBar"));
    bar->resize(kBarWidth, kControlsHeight); // its size hint: the size it was given
    bar->setMinimumSize(kBarMinWidth, kControlsMinHeight);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Shrunk, the bar is a strip of its own width and leaves the room to the others.
    connect(bar, &CorvaneNavBar::shrunkChanged, this, [bar](bool shrunk) {
        bar->setMinimumWidth(shrunk ? CorvaneNavBar::ShrunkWidth : kBarMinWidth);
        bar->setMaximumWidth(shrunk ? CorvaneNavBar::ShrunkWidth : QWIDGETSIZE_MAX);
    });
    const QStringList captions{tr("Customers"), tr("Products"), tr("Orders"), tr("New Customer"), tr("Database")};
    bar->panes()->setPageCount(PaneCount); // panes declared before the bar starts up
    for (int n = 1; n <= PaneCount; ++n) {
        Pane *pane = bar->panes()->pane(n);
        pane->setCaption(captions[n - 1]);
        const QString icon = QString::fromLatin1(kPaneIcons[n - 1]);
        pane->setPicture16(GalleryIcons::file(m_icons, icon, 16));
        pane->setPicture24(GalleryIcons::file(m_icons, icon, 24));
        auto *layout = new QVBoxLayout(pane);
        layout->setContentsMargins(4, 4, 4, 4);
        QWidget *content = n <= OrdersPane ? tablePane(n - 1) : n == FormPane ? formPane() : aboutPane();
        layout->addWidget(content);
    }
    return bar;
}

QWidget *GalleryWindow::tablePane(int table)
{
    if (!m_db->isOpen()) {
        m_models.append(nullptr);
        m_views.append(nullptr);
        return wrappedLabel(m_db->error(), nullptr);
    }
    const QSqlDatabase db = QSqlDatabase::database(m_db->connectionName());
    const QString name = GalleryDatabase::tables().value(table);
    auto *view = new QTableView;
    view->setObjectName(QStringLiteral("tbl") + name);
    QSqlTableModel *model = nullptr;
    if (name == QLatin1String("Orders")) {
        // Orders name their customer and product instead of showing the numbers.
        auto *relational = new QSqlRelationalTableModel(nullptr, db);
        relational->setTable(name);
        relational->setRelation(1, QSqlRelation(QStringLiteral("Customers"), QStringLiteral("CustomerID"),
                                                QStringLiteral("Name")));
        relational->setRelation(2, QSqlRelation(QStringLiteral("Products"), QStringLiteral("ProductID"),
                                                QStringLiteral("Name")));
        relational->setHeaderData(1, Qt::Horizontal, tr("Customer"));
        relational->setHeaderData(2, Qt::Horizontal, tr("Product"));
        view->setItemDelegate(new QSqlRelationalDelegate(view));
        model = relational;
    } else {
        model = new QSqlTableModel(nullptr, db);
        model->setTable(name);
    }
    // The columns are named in the reader's language, not by the database's field names.
    const QList<std::pair<const char *, QString>> headers = {
        {"Name", tr("Name")},         {"City", tr("City")},   {"Email", tr("Email")},
        {"Category", tr("Category")}, {"Price", tr("Price")}, {"InStock", tr("In stock")},
        {"Quantity", tr("Quantity")}, {"Ordered", tr("Ordered")}};
    for (const auto &[field, header] : headers)
        if (const int column = model->fieldIndex(QString::fromLatin1(field)); column >= 0)
            model->setHeaderData(column, Qt::Horizontal, header);
    // A row is written when the editing moves to another row, so a new row can be filled in first.
    model->setEditStrategy(QSqlTableModel::OnRowChange);
    if (m_db->isReadOnly())
        view->setEditTriggers(QAbstractItemView::NoEditTriggers); // nothing could be written
    if (!model->select())
        showMessage(tr("The table %1 cannot be read: %2").arg(name, model->lastError().text()));
    if (name == QLatin1String("Customers")) {
        m_customerFilter = new QSortFilterProxyModel;
        m_customerFilter->setSourceModel(model);
        m_customerFilter->setFilterKeyColumn(-1);
        m_customerFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
        view->setModel(m_customerFilter);
    } else {
        view->setModel(model);
    }
    view->setColumnHidden(0, true); // the row numbers of the database mean nothing to a reader
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->setAlternatingRowColors(true);
    // One Tab stop: the arrow keys move within the table, Tab goes on to the next control.
    view->setTabKeyNavigation(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setStretchLastSection(true);
    view->resizeColumnsToContents();
    m_models.append(model);
    m_views.append(view);
    return view;
}

QWidget *GalleryWindow::formPane()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->setContentsMargins(6, 6, 6, 6);
    auto *name = new TextField;
    name->setPlaceholderText(tr("Full name"));
    auto *city = new TextField;
    city->setPlaceholderText(tr("Town or city"));
    auto *email = new TextField;
    email->setPlaceholderText(tr("name@example.com"));
    form->addRow(tr("&Name:"), name);
    form->addRow(tr("&City:"), city);
    form->addRow(tr("&Email:"), email);
    auto *add = new QPushButton(tr("Add Customer"));
    const bool writable = m_db->isOpen() && !m_db->isReadOnly();
    add->setEnabled(writable);
    form->addRow(QString(), add);
    form->addRow(wrappedLabel(writable             ? tr("The customer goes into the Customers table.")
                              : m_db->isReadOnly() ? tr("The database may only be read: no customer can be added.")
                                                   : m_db->error(),
                              page));
    connect(add, &QPushButton::clicked, this, [this, name, city, email] {
        if (!m_db->addCustomer(name->text(), city->text(), email->text())) {
            showMessage(m_db->error());
            return;
        }
        showMessage(tr("Added %1.").arg(name->text().trimmed()));
        name->clear();
        city->clear();
        email->clear();
        refreshTables();
        selectPane(CustomersPane);
    });
    return page;
}

QWidget *GalleryWindow::aboutPane()
{
    QString text;
    if (m_db->isOpen()) {
        QSqlQuery count(QSqlDatabase::database(m_db->connectionName()));
        QStringList lines{tr("<b>File</b><br>%1").arg(pathInText(m_db->path()).toHtmlEscaped())};
        if (m_db->isReadOnly())
            lines << tr("<b>Read-only</b>: the tables can be browsed, not changed.");
        for (const QString &table : GalleryDatabase::tables()) {
            // Table names come from our own list; the statement is prepared all the same.
            if (count.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) && count.exec() && count.next())
                lines << tr("%1: %2 rows").arg(table).arg(count.value(0).toInt());
        }
        text = lines.join(QStringLiteral("<br>"));
    } else {
        text = m_db->error().toHtmlEscaped();
    }
    auto *label = wrappedLabel(text, nullptr);
    label->setTextFormat(Qt::RichText);
    return label;
}

// ---- The explorer bar: links and fields that drive the panes -------------------------------------

ExplorerBar *GalleryWindow::buildExplorerBar()
{
    auto *bar = new ThemedExplorerBar;
    bar->setObjectName(QStringLiteral("ctrExplorerBar"));
    bar->setFixedWidth(kColumnWidth); // the groups' width; a column too short for them scrolls
    bar->setMinimumHeight(kControlsMinHeight);
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    ExplorerGroup *tasks =
        addGroup(bar, tr("Customer Tasks"), 118, 1, GalleryIcons::file(m_icons, QStringLiteral("customers"), 24));
    connect(link(tr("Add a customer"), tasks->cntUserControls(), 8), &QLabel::linkActivated, this,
            [this] { selectPane(FormPane); });
    connect(link(tr("Show the orders"), tasks->cntUserControls(), 30), &QLabel::linkActivated, this,
            [this] { selectPane(OrdersPane); });
    connect(link(tr("Choose a theme..."), tasks->cntUserControls(), 52), &QLabel::linkActivated, this, [this] {
        ThemesManager::ensure()->ShowPanel();
        syncThemeMenu();
        Q_EMIT themeChosen(ThemesManager::ensure()->ThemeNumber());
    });

    ExplorerGroup *find =
        addGroup(bar, tr("Find a Customer"), 120, 0, GalleryIcons::file(m_icons, QStringLiteral("search"), 24));
    auto *search = m_find = new TextField(find->cntUserControls());
    search->setObjectName(QStringLiteral("txtFind"));
    search->setAccessibleName(tr("Search")); // the placeholder below is its description
    search->setPlaceholderText(tr("Name, city or email"));
    search->setClearButtonEnabled(true);
    search->setGeometry(12, 8, kGroupWidth - 24, 24);
    auto *exact = new QCheckBox(tr("Match case"), find->cntUserControls());
    exact->setGeometry(12, 38, kGroupWidth - 24, 22);
    connect(search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_customerFilter)
            return;
        m_customerFilter->setFilterFixedString(text); // no SQL: the rows are filtered as shown
        selectPane(CustomersPane);
    });
    connect(exact, &QCheckBox::toggled, this, [this](bool on) {
        if (m_customerFilter)
            m_customerFilter->setFilterCaseSensitivity(on ? Qt::CaseSensitive : Qt::CaseInsensitive);
    });

    ExplorerGroup *about = addGroup(bar, tr("Database"), 120, 0, QString());
    about->setState(1); // starts collapsed
    auto *where = new QLabel(about->cntUserControls());
    where->setWordWrap(true);
    where->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    where->setGeometry(12, 8, kGroupWidth - 24, 72);
    where->setText(m_db->isOpen() ? tr("%1 in the gallery's data folder.").arg(QFileInfo(m_db->path()).fileName())
                                  : tr("The gallery runs without its database."));
    return bar;
}

// ---- The toolbox: tools for the tables --------------------------------------------------------

ToolBox *GalleryWindow::buildToolBox()
{
    auto *box = new ThemedToolBox;
    box->setObjectName(QStringLiteral("ctrToolBox"));
    box->resize(kToolBoxWidth, kControlsHeight);
    box->setMinimumSize(kToolBoxMinWidth, kControlsMinHeight);
    box->setMaximumWidth(kToolBoxMaxWidth);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    box->panes()->setPageCount(3);
    box->panes()->pane(1)->setCaption(tr("Table Tools"));
    box->panes()->pane(2)->setCaption(tr("Text"));
    box->panes()->pane(3)->setCaption(tr("View"));

    // Table tools: each acts on the table of the selected pane.
    auto *tools = new QGridLayout(box->panes()->pane(1));
    tools->setContentsMargins(8, 8, 8, 8);
    struct Tool {
        QString text;
        QStyle::StandardPixmap icon;
        std::function<void()> run;
        bool changes = false; // writes to the database
    };
    const QList<Tool> toolList{
        {tr("Refresh"), QStyle::SP_BrowserReload, [this] { refreshTables(); }},
        {tr("New Row"), QStyle::SP_FileIcon,
         [this] {
             if (QTableView *view = currentTable()) {
                 QSqlTableModel *model = modelOf(view);
                 model->insertRow(model->rowCount());
                 view->scrollToBottom();
             }
         },
         true},
        {tr("Delete Row"), QStyle::SP_TrashIcon,
         [this] {
             QTableView *view = currentTable();
             if (!view || !view->currentIndex().isValid())
                 return;
             if (QMessageBox::question(this, tr("Delete Row"), tr("Delete the selected row from the database?")) !=
                 QMessageBox::Yes)
                 return;
             QModelIndex at = view->currentIndex();
             if (auto *proxy = qobject_cast<QSortFilterProxyModel *>(view->model()))
                 at = proxy->mapToSource(at);
             QSqlTableModel *model = modelOf(view);
             if (!model->removeRow(at.row()))
                 showMessage(model->lastError().text());
             model->select();
         },
         true},
        {tr("Sort A-Z"), QStyle::SP_ArrowUp,
         [this] {
             if (QTableView *view = currentTable())
                 view->sortByColumn(1, Qt::AscendingOrder);
         }},
        {tr("Sort Z-A"), QStyle::SP_ArrowDown,
         [this] {
             if (QTableView *view = currentTable())
                 view->sortByColumn(1, Qt::DescendingOrder);
         }},
        {tr("Fit Columns"), QStyle::SP_FileDialogDetailedView,
         [this] {
             if (QTableView *view = currentTable())
                 view->resizeColumnsToContents();
         }},
    };
    for (int i = 0; i < toolList.size(); ++i) {
        auto *button = new QToolButton;
        button->setText(toolList[i].text);
        button->setIcon(style()->standardIcon(toolList[i].icon));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setMinimumSize(90, 56);
        button->setEnabled(m_db->isOpen() && !(toolList[i].changes && m_db->isReadOnly()));
        connect(button, &QToolButton::clicked, this, toolList[i].run);
        tools->addWidget(button, i / 2, i % 2);
    }
    // Which table the tools act on follows the selected pane.
    auto *target = new QLabel;
    target->setWordWrap(true);
    tools->addWidget(target, 3, 0, 1, 2);
    tools->setRowStretch(4, 1);
    const auto showTarget = [this, target] {
        const Pane *pane = m_bar->panes()->pane(m_bar->SelectedButton());
        target->setText(currentTable() && pane ? tr("The tools act on the %1 table.").arg(pane->Caption())
                                               : tr("The tools act on the table of the selected pane."));
    };
    connect(m_bar, &CorvaneNavBar::buttonClicked, target, showTarget);
    showTarget();

    // Text: the tables' font.
    auto *text = new QFormLayout(box->panes()->pane(2));
    text->setContentsMargins(8, 8, 8, 8);
    auto *family = new QFontComboBox;
    family->setMinimumWidth(0);
    family->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    family->setMinimumContentsLength(8);
    auto *size = new QSpinBox;
    size->setRange(7, 24);
    size->setValue(QApplication::font().pointSize() > 0 ? QApplication::font().pointSize() : 10);
    size->setSuffix(tr(" pt"));
    auto *bold = new QCheckBox(tr("Bold"));
    text->addRow(tr("Font:"), family);
    text->addRow(tr("Size:"), size);
    text->addRow(QString(), bold);
    const auto applyFont = [this, family, size, bold] {
        QFont f = family->currentFont();
        f.setPointSize(size->value());
        f.setBold(bold->isChecked());
        for (QTableView *view : std::as_const(m_views))
            if (view) {
                view->setFont(f);
                view->resizeRowsToContents();
            }
    };
    connect(family, &QFontComboBox::currentFontChanged, this, applyFont);
    connect(size, &QSpinBox::valueChanged, this, applyFont);
    connect(bold, &QCheckBox::toggled, this, applyFont);

    // View: how the tables look.
    auto *view = new QVBoxLayout(box->panes()->pane(3));
    view->setContentsMargins(8, 8, 8, 8);
    const auto option = [this, view](const QString &caption, bool on, void (QTableView::*set)(bool)) {
        auto *check = new QCheckBox(caption);
        check->setChecked(on);
        view->addWidget(check);
        connect(check, &QCheckBox::toggled, this, [this, set](bool checked) {
            for (QTableView *table : std::as_const(m_views))
                if (table)
                    (table->*set)(checked);
        });
    };
    option(tr("Grid lines"), true, &QTableView::setShowGrid);
    option(tr("Alternating rows"), true, &QTableView::setAlternatingRowColors);
    option(tr("Word wrap"), true, &QTableView::setWordWrap);
    view->addStretch(1);
    return box;
}

// ---- The zoom bar: a dozen icons in three groups, one with a stack ------------------------------

ZoomNavBar *GalleryWindow::buildZoomBar()
{
    auto *bar = new ThemedZoomNavBar;
    bar->setObjectName(QStringLiteral("ctrZoomBar"));
    bar->setFixedHeight(ZoomNavBar::RowHeight + ZoomNavBar::ReflectedHeight);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); // the icons stand in its middle
    connect(bar, &ZoomNavBar::buttonClicked, this, [this](const QString &name) {
        if (name == QLatin1String("customers"))
            selectPane(CustomersPane);
        else if (name == QLatin1String("chart"))
            selectPane(OrdersPane);
        else if (name == QLatin1String("search")) {
            selectPane(CustomersPane);
            m_find->setFocus();
        } else if (name == QLatin1String("settings")) {
            ThemesManager::ensure()->ShowPanel();
            syncThemeMenu();
            Q_EMIT themeChosen(ThemesManager::ensure()->ThemeNumber());
        } else {
            showMessage(tr("The zoom bar's \"%1\" icon was clicked.").arg(name));
        }
    });
    connect(bar, &ZoomNavBar::stackButtonClicked, this, [this](const QString &name) {
        // The entry is named by its caption, as the user read it, not by its name in the code.
        QString caption = name;
        if (ZoomImage *icon = m_zoomBar->icon(QStringLiteral("documents")); icon && icon->Stack())
            for (const StackButton *entry : icon->Stack()->entries())
                if (entry->objectName() == name)
                    caption = entry->Caption();
        showMessage(tr("The stack's entry \"%1\" was picked.").arg(caption));
    });
    return bar;
}

// Icons are added once the bar has started up: it writes their reflections into the theme
// manager's folder.
void GalleryWindow::fillZoomBar()
{
    // The name is both the button's identity and the glyph's file name; a null name stands for a
    // separator.
    struct Icon {
        const char *name;
        QString description;
    };
    // The two null entries split the icons into groups of six, four and two.
    const QList<Icon> icons{
        {"home", tr("Home")},           {"mail", tr("Mail")},         {"calendar", tr("Calendar")},
        {"customers", tr("Customers")}, {"documents", tr("Documents")}, {"chart", tr("Sales")},
        {nullptr, {}},                  {"photos", tr("Photos")},      {"music", tr("Music")},
        {"globe", tr("Web")},           {"search", tr("Find a customer")}, {nullptr, {}},
        {"settings", tr("Choose a theme")}, {"trash", tr("Trash")},
    };
    for (const Icon &icon : icons) {
        const bool added = icon.name ? m_zoomBar->AddButton(QString::fromLatin1(icon.name), icon.description,
                                                             GalleryIcons::file(m_icons, QString::fromLatin1(icon.name),
                                                                                ZoomNavBar::ActiveSize))
                                     : m_zoomBar->AddButton(QStringLiteral("Separator"), {}, {});
        if (!added)
            showMessage(tr("The zoom bar could not take the icon %1.").arg(QString::fromLatin1(icon.name)));
    }
    // The documents icon opens a stack of recent files.
    const QString page = GalleryIcons::file(m_icons, QStringLiteral("documents"), 24);
    // These entries refer to the "documents" button by name, so they follow the loop that adds it.
    m_zoomBar->AddStackButton(QStringLiteral("documents"), QStringLiteral("pricelist"), tr("Price list"), page);
    m_zoomBar->AddStackButton(QStringLiteral("documents"), QStringLiteral("catalogue"), tr("Catalogue 2027"), page);
    m_zoomBar->AddStackButton(QStringLiteral("documents"), QStringLiteral("orders"), tr("Open orders"), page);
}

// ---- Menus, messages and the panes ------------------------------------------------------------

void GalleryWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Refresh Tables"), QKeySequence::Refresh, this, &GalleryWindow::refreshTables);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    m_themeMenu = menuBar()->addMenu(tr("&Theme"));
    m_themeActions = new QActionGroup(this);
    ThemesManager *manager = ThemesManager::ensure();
    const ThemeCatalogue themes = manager->Themes();
    // Number 0 is the automatic choice and gets no shortcut; themes 1 to 9 get Ctrl+1 to Ctrl+9,
    // and higher numbers go without because there is no single digit for them. The number is also
    // stored as the action's data, by which syncThemeMenu finds it.
    const auto addTheme = [this, manager](int number, const QString &caption) {
        QAction *action = m_themeMenu->addAction(caption);
        action->setCheckable(true);
        action->setData(number);
        m_themeActions->addAction(action);
        if (number >= 1 && number <= 9)
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(number)));
        // The signal is triggered rather than toggled, because syncThemeMenu sets check marks from
        // code: that emits toggled but not triggered, so syncing does not set the theme again.
        connect(action, &QAction::triggered, this, [this, manager, number] {
            manager->setThemeNumber(number);
            Q_EMIT themeChosen(number);
        });
    };
    addTheme(0, tr("Automatic"));
    // Theme numbers start at 1, and the ampersand makes the digit the menu's access key: theme 3
    // is entered as "&3" followed by its name.
    for (int n = 1; n <= themes.count(); ++n)
        addTheme(n, tr("&%1 %2").arg(n).arg(themes.theme(n)->name));
    m_themeMenu->addSeparator();
    QAction *choose = m_themeMenu->addAction(tr("&Choose Theme..."));
    choose->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    connect(choose, &QAction::triggered, this, [this, manager] {
        manager->ShowPanel(); // modal; every selection in it re-themes the window at once
        syncThemeMenu();
        Q_EMIT themeChosen(manager->ThemeNumber());
    });
    syncThemeMenu();
}

// Brings the check marks in line with the manager's current number, which the panel can change
// without going through the menu. It does nothing as long as there is no action group.
void GalleryWindow::syncThemeMenu()
{
    if (!m_themeActions)
        return;
    const int number = ThemesManager::ensure()->ThemeNumber();
    for (QAction *action : m_themeActions->actions())
        action->setChecked(action->data().toInt() == number);
}

// The message disappears after 8 seconds, and a newer one replaces it at once, so of several in a
// row the last is seen.
void GalleryWindow::showMessage(const QString &text) { statusBar()->showMessage(text, 8000); }

// A pane that is already selected is left alone; the search field calls this on every change of
// its text.
void GalleryWindow::selectPane(int number)
{
    if (m_bar->SelectedButton() != number)
        m_bar->setSelectedButton(number);
}

// Null when the selected pane has no table. With three entries in m_views, pane 3 gives index 2,
// while panes 4 and 5 are past the end; without a database the entries themselves are null.
QTableView *GalleryWindow::currentTable() const
{
    const int pane = m_bar->SelectedButton();
    return pane >= 1 && pane <= m_views.size() ? m_views[pane - 1] : nullptr;
}

// Returns the SQL model even for Customers, where view->model() would be the filter proxy. A view
// that is not in the list gives null.
QSqlTableModel *GalleryWindow::modelOf(QTableView *view) const
{
    const int i = int(m_views.indexOf(view));
    return i >= 0 ? m_models[i] : nullptr;
}

// Reading a table again discards edits not yet written, including a new row still being filled in.
// A table that fails is reported and the remaining ones are still read.
void GalleryWindow::refreshTables()
{
    for (QSqlTableModel *model : std::as_const(m_models))
        if (model && !model->select())
            showMessage(model->lastError().text());
}

} // namespace gallery
