/*
 * Builds the theme editor's window: a recipe panel beside a preview of controls that wear the
 * theme being edited. A change to a colour, the dark box or the radius runs fieldsChanged(), which
 * checks the colours and starts a short pause; when it ends, wearNow() hands the recipe to the
 * theme manager and lists the contrast findings. save() adds the recipe to the target file and
 * goes through saveAs() when there is none. m_worn remembers the recipe last worn, so that its
 * pictures can be discarded later. The controls must be built and initialised before the first
 * recipe is set.
 */
#include "ThemeEditor.h"

#include "GalleryIcons.h"
#include "ReaderWidgets.h"
#include "themestool/ThemesTool.h"

#include "controls/basics/ThemedForm.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/toolbox/ToolBox.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/Initialisation.h"
#include "platform/PictureWidget.h"
#include "theme/SystemTheme_p.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemePalette_p.h"
#include "theme/ThemesManager.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace corvane::themeeditor {

namespace {
// Quick picks (keys held down on the radius, a colour typed digit by digit) are worn once they
// pause: each wear draws every picture of the theme.
constexpr int kPauseMs = 120;
constexpr int kPanelWidth = 300;
// The explorer bar's contents are sized from this width: the bar is 24 wider (224), a link 20
// narrower (180) and the detail text 24 narrower (176). Change it here and they follow.
constexpr int kGroupWidth = 200;
// The name the worn preview goes by in the pictures' folder: the name typed changes no pixel, so
// typing it draws nothing again.
constexpr QLatin1String kPreviewName("Editor");

// The colour a field holds, written as the themes tool takes it (#RRGGBB; the # may be left out
// while typing); invalid for anything else.
QColor parsed(const QLineEdit *field)
{
    // "1E5AA8" and " #1E5AA8 " both give the same colour, while "#1E5" gives an invalid one. An
    // empty field becomes a lone "#" and is invalid too, so a caller that allows an empty field
    // has to look at its text as well.
    QString text = field->text().trimmed();
    if (!text.startsWith(QLatin1Char('#')))
        text.prepend(QLatin1Char('#'));
    QColor c;
    return themestool::parseAccent(text, &c) ? c : QColor();
}

// A link of the preview's explorer bar: one Tab stop, read as a link, followed on Return.
readerwidgets::LinkLabel *linkLabel(const QString &text, QWidget *parent, int y)
{
    auto *label = new readerwidgets::LinkLabel(text, parent);
    // The links are placed by hand, not by a layout: 10 from the left and 180 wide in a group of
    // 200, which leaves 10 on the right.
    label->setGeometry(10, y, kGroupWidth - 20, 20);
    return label;
}
} // namespace

// The path is made absolute at once, so a later change of the working directory cannot send the
// save elsewhere. An empty path is kept empty, because save() takes that as the sign to ask for a
// file.
ThemeEditor::ThemeEditor(const QString &into, QWidget *parent)
    : QMainWindow(parent), m_target(into.isEmpty() ? QString() : QFileInfo(into).absoluteFilePath())
{
    setObjectName(QStringLiteral("ThemeEditor"));
    setWindowTitle(tr("Corvane Theme Editor"));
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &ThemeEditor::wearNow);
    // Drawn before the controls are built, because buildPreview() and fillZoomBar() ask for these
    // files by name and size: 16 and 24 for the panes, ActiveSize for the zoom bar. A control that
    // needs another size has to have it added to this list.
    gallery::GalleryIcons::drawAll(m_icons.path(), {16, 24, ZoomNavBar::ActiveSize});

    // The whole window stands on a themed form: the editor wears the theme it edits.
    m_form = new ThemedForm;
    m_form->setObjectName(QStringLiteral("frmEditor"));
    auto *row = new QHBoxLayout(m_form);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    row->addLayout(buildRecipePanel(), 0);
    row->addWidget(buildPreview(), 1);
    setCentralWidget(m_form);
    // A reader lists the form and its backdrop too: the backdrop is the theme's form picture.
    m_form->setAccessibleName(tr("Recipe and preview"));
    m_form->imgBackground()->setAccessibleName(tr("Form background"));
    buildMenus();
    m_file->setText(m_target.isEmpty() ? tr("Save asks for the themes file to add the theme to.")
                                       : tr("Saves into %1").arg(QDir::toNativeSeparators(m_target)));

    initialise(m_form); // the library's two-phase start-up of the controls
    m_navBar->setSelectedButton(1);
    m_toolBox->setActivePage(1);
    fillZoomBar();
    // The recipe first, then the preview in reading order.
    QWidget *const order[] = {m_name, m_accent, m_accentButton, m_second,      m_secondButton,
                              m_dark, m_corner, m_warningList,  m_save, m_navBar};
    // Each call links one pair, so the loop starts at the second widget and walks forward: ten
    // widgets make nine calls. A new field has to be put into the array at its place, or Tab
    // reaches it out of order.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // This comes last because setRecipe() wears the theme at once, which needs the fields, the
    // warning list and the initialised controls to be there.
    ThemeMaker::Recipe start;
    start.name = tr("My theme");
    start.accent = QColor(0x1E, 0x5A, 0xA8);
    setRecipe(start);
}

ThemeEditor::~ThemeEditor()
{
    // The System theme goes back to the desktop's: the manager outlives the window.
    if (ThemesManager *manager = ThemesManager::current()) {
        // The recipe is withdrawn before its pictures are discarded, so that no control is still
        // wearing them when they go. The test of the accent below skips the discarding when no
        // recipe was ever worn.
        ThemeKeyLookup::wearRecipe(*manager, nullptr);
        if (m_worn.accent.isValid())
            SystemTheme::discard(m_worn, manager->TempFolder());
    }
}

// A column of the form's layout, not a widget of its own: a container without a name would be
// one more node a reader passes through.
QLayout *ThemeEditor::buildRecipePanel()
{
    // The widgets added to this column have no parent yet. They become children of the form when
    // the constructor adds the column to the form's row, and the form then owns them.
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);

    auto *recipeBox = new QGroupBox(tr("Recipe"));
    auto *form = new QFormLayout(recipeBox);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    m_name = new readerwidgets::TextField;
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->setMaxLength(96);
    form->addRow(tr("&Name:"), m_name);

    // Unfinished input has to pass while it is typed, so the pattern accepts an empty text, "#"
    // and "#1E5" alike; parsed() decides later whether the colour is complete. The maximum length
    // of 7 set below is the # and six digits.
    const QRegularExpression hex(QStringLiteral("#?[0-9A-Fa-f]{0,6}"));
    // Builds the row for either accent and hands the new field and button back through the two
    // pointers. The members are therefore set when this returns, which the tool tips and the
    // connections further down depend on.
    const auto colourRow = [&](const QString &label, const QString &objectName, const QString &buttonText,
                               const QString &buttonName, QLineEdit **field, QPushButton **button) {
        // The field and its button in a layout, so that the caption and the field it names are
        // children of one widget: a reader names a field by the label whose buddy it is only there.
        auto *h = new QHBoxLayout;
        *field = new readerwidgets::TextField;
        (*field)->setObjectName(objectName);
        (*field)->setValidator(new QRegularExpressionValidator(hex, *field));
        (*field)->setMaxLength(7);
        *button = new QPushButton(buttonText);
        (*button)->setObjectName(objectName == QLatin1String("txtAccent") ? QStringLiteral("btnAccent")
                                                                          : QStringLiteral("btnSecondAccent"));
        (*button)->setAccessibleName(buttonName);
        h->addWidget(*field, 1);
        h->addWidget(*button, 0);
        auto *caption = new QLabel(label);
        caption->setBuddy(*field);
        form->addRow(caption, h);
    };
    colourRow(tr("&Accent:"), QStringLiteral("txtAccent"), tr("C&hoose..."), tr("Choose the accent colour"), &m_accent,
              &m_accentButton);
    m_accent->setToolTip(tr("The accent as #RRGGBB: the selection and the chrome's tint"));
    m_accent->setAccessibleDescription(m_accent->toolTip());
    colourRow(tr("S&econd accent:"), QStringLiteral("txtSecondAccent"), tr("Ch&oose..."),
              tr("Choose the second accent colour"), &m_second, &m_secondButton);
    m_second->setPlaceholderText(tr("none"));
    m_second->setToolTip(tr("Optional, as #RRGGBB: the colour of the pointer and the selection"));
    m_second->setAccessibleDescription(m_second->toolTip());

    m_dark = new QCheckBox(tr("&Dark"));
    m_dark->setObjectName(QStringLiteral("chkDark"));
    form->addRow(QString(), m_dark);
    m_corner = new QSpinBox;
    m_corner->setObjectName(QStringLiteral("spnCorner"));
    m_corner->setRange(0, 12);
    m_corner->setSuffix(tr(" px"));
    form->addRow(tr("Corner &radius:"), m_corner);
    column->addWidget(recipeBox);

    auto *warningsCaption = new QLabel(tr("&Warnings:"));
    column->addWidget(warningsCaption);
    m_warningList = new QListWidget;
    m_warningList->setObjectName(QStringLiteral("lstWarnings"));
    m_warningList->setAccessibleName(tr("Contrast warnings"));
    // Warnings are whole sentences in a narrow column, so they wrap onto further lines, and with
    // eliding off they are not cut short with dots.
    m_warningList->setWordWrap(true);
    m_warningList->setTextElideMode(Qt::ElideNone);
    warningsCaption->setBuddy(m_warningList);
    column->addWidget(m_warningList, 1);

    m_file = new QLabel;
    m_file->setObjectName(QStringLiteral("lblFile"));
    m_file->setWordWrap(true);
    column->addWidget(m_file);
    m_save = new QPushButton(tr("&Save"));
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_save->setToolTip(tr("Add the theme to the themes file (Ctrl+S)"));
    column->addWidget(m_save);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setAccessibleName(tr("Save status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_status);
    // Gives each widget of the column the same fixed width, so the panel does not grow with a long
    // path or message; word wrap makes those taller instead. It runs after the last addWidget(),
    // since a widget added below it would keep its own width.
    for (int i = 0; i < column->count(); ++i)
        if (QWidget *w = column->itemAt(i)->widget())
            w->setFixedWidth(kPanelWidth);

    // The connections are made once all widgets exist, because fieldsChanged() uses both colour
    // buttons and the status label. The name is the one field that does not go there: it starts no
    // pause and only clears a save message that no longer fits.
    connect(m_name, &QLineEdit::textChanged, this, [this] { m_status->clear(); });
    for (QLineEdit *field : {m_accent, m_second})
        connect(field, &QLineEdit::textChanged, this, &ThemeEditor::fieldsChanged);
    connect(m_dark, &QCheckBox::toggled, this, &ThemeEditor::fieldsChanged);
    connect(m_corner, &QSpinBox::valueChanged, this, &ThemeEditor::fieldsChanged);
    connect(m_accentButton, &QPushButton::clicked, this, [this] { chooseColour(m_accent, tr("Accent")); });
    connect(m_secondButton, &QPushButton::clicked, this, [this] { chooseColour(m_second, tr("Second accent")); });
    connect(m_save, &QPushButton::clicked, this, &ThemeEditor::save);

    return column;
}

QWidget *ThemeEditor::buildPreview()
{
    m_preview = new QWidget;
    m_preview->setObjectName(QStringLiteral("pnlPreview"));
    m_preview->setAccessibleName(tr("Preview"));
    // Row 0 holds the navigation bar, the explorer bar and the toolbox side by side; the customer
    // form and the zoom bar each span all three columns below. Only row 0 has a stretch factor, so
    // extra height goes to the bars.
    auto *grid = new QGridLayout(m_preview);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    const QString icons = m_icons.path();
    const auto icon = [&icons](const char *name, int size) {
        return gallery::GalleryIcons::file(icons, QString::fromLatin1(name), size);
    };

    // The navigation bar: three panes, the first with a table.
    auto *bar = new ThemedCorvaneNavBar;
    m_navBar = bar;
    bar->setObjectName(QStringLiteral("ctrNavBar"));
    bar->resize(340, 360);
    bar->setMinimumSize(260, 320);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The pages have to exist before pane(n) is asked for. Panes are numbered from 1 and the
    // arrays from 0, hence the n - 1 in the loop.
    bar->panes()->setPageCount(3);
    const char *const paneIcons[] = {"orders", "calendar", "customers"};
    const QStringList captions{tr("Orders"), tr("Calendar"), tr("Customers")};
    for (int n = 1; n <= 3; ++n) {
        Pane *pane = bar->panes()->pane(n);
        pane->setCaption(captions[n - 1]);
        pane->setPicture16(icon(paneIcons[n - 1], 16));
        pane->setPicture24(icon(paneIcons[n - 1], 24));
        auto *layout = new QVBoxLayout(pane);
        layout->setContentsMargins(4, 4, 4, 4);
        if (n == 1) {
            m_table = new QTableWidget(5, 3);
            m_table->setObjectName(QStringLiteral("tblOrders"));
            m_table->setAccessibleName(captions[0]);
            m_table->setHorizontalHeaderLabels({tr("Customer"), tr("Product"), tr("Amount")});
            const QStringList rows[] = {{QStringLiteral("Harper & Sons"), tr("Lamp"), QStringLiteral("120.00")},
                                        {QStringLiteral("Okafor Ltd"), tr("Desk"), QStringLiteral("480.50")},
                                        {QStringLiteral("Lindqvist"), tr("Chair"), QStringLiteral("89.90")},
                                        {QStringLiteral("Moreau"), tr("Shelf"), QStringLiteral("215.00")},
                                        {QStringLiteral("Tanaka"), tr("Rug"), QStringLiteral("64.25")}};
            // The table takes ownership of the items. Its size of 5 by 3, the array and these
            // limits have to change together.
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 3; ++c)
                    m_table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
            m_table->verticalHeader()->hide();
            m_table->setAlternatingRowColors(true);
            m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
            // Without this, Tab would move from cell to cell inside the table, and keyboard users
            // would have to pass through all fifteen before reaching the next control.
            m_table->setTabKeyNavigation(false);
            m_table->horizontalHeader()->setStretchLastSection(true);
            // Rows count from 0, so this selects the second one, Okafor Ltd. The preview then
            // shows the selection beside plain and alternating rows.
            m_table->selectRow(1);
            layout->addWidget(m_table);
        } else {
            auto *label = new QLabel(n == 2 ? tr("No appointments today.") : tr("Five customers, two of them new."));
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            layout->addWidget(label);
        }
    }
    grid->addWidget(bar, 0, 0);

    // The explorer bar: a special group with links and a normal one.
    auto *explorer = new ThemedExplorerBar;
    m_explorer = explorer;
    explorer->setObjectName(QStringLiteral("ctrExplorerBar"));
    explorer->setFixedWidth(kGroupWidth + 24);
    explorer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *tasks = new ThemedExplorerGroup(explorer);
    tasks->resize(kGroupWidth, 96);
    tasks->setType(1);
    tasks->lblTitle()->setText(tr("Order Tasks"));
    tasks->imgPicture()->setPicture(icon("orders", 24));
    for (const auto &[caption, y] : {std::pair{tr("New order"), 8}, std::pair{tr("Print the list"), 30}}) {
        readerwidgets::LinkLabel *link = linkLabel(caption, tasks->cntUserControls(), y);
        // The caption is captured by value, because the loop's own variables are gone by the time
        // a link is followed. The window only reports the click in the status bar, for 8 seconds.
        connect(link, &QLabel::linkActivated, this, [this, caption = link->caption()] {
            statusBar()->showMessage(tr("The link \"%1\" was followed; the preview's links lead nowhere.").arg(caption),
                                     8000);
        });
    }
    auto *details = new ThemedExplorerGroup(explorer);
    details->resize(kGroupWidth, 90);
    details->setType(0);
    details->lblTitle()->setText(tr("Details"));
    // The total matches the amounts in the table: 120.00 + 480.50 + 89.90 + 215.00 + 64.25 =
    // 969.65. It is fixed text, so a changed row needs a new total here.
    auto *detailText = new QLabel(tr("Five orders, 969.65 in all."), details->cntUserControls());
    detailText->setWordWrap(true);
    detailText->setGeometry(12, 8, kGroupWidth - 24, 40);
    grid->addWidget(explorer, 0, 1);

    // The toolbox: three pages.
    auto *box = new ThemedToolBox;
    m_toolBox = box;
    box->setObjectName(QStringLiteral("ctrToolBox"));
    box->resize(220, 360);
    box->setMinimumSize(200, 320);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    box->panes()->setPageCount(3);
    box->panes()->pane(1)->setCaption(tr("General"));
    box->panes()->pane(2)->setCaption(tr("Text"));
    box->panes()->pane(3)->setCaption(tr("View"));
    auto *general = new QVBoxLayout(box->panes()->pane(1));
    general->setContentsMargins(8, 8, 8, 8);
    auto *grid1 = new QCheckBox(tr("Grid lines"));
    grid1->setChecked(true);
    general->addWidget(grid1);
    general->addWidget(new QCheckBox(tr("Word wrap")));
    general->addStretch(1);
    grid->addWidget(box, 0, 2);

    // An ordinary form in a group box, in the application's palette as the theme sets it.
    auto *formBox = new QGroupBox(tr("Customer"));
    formBox->setObjectName(QStringLiteral("grpCustomer"));
    auto *fields = new QFormLayout(formBox);
    auto *fullName = new readerwidgets::TextField(QStringLiteral("Ada Okafor"));
    auto *email = new readerwidgets::TextField;
    email->setPlaceholderText(tr("name@example.com"));
    auto *country = new QComboBox;
    country->addItems({tr("Germany"), tr("Nigeria"), tr("Sweden"), tr("Japan")});
    country->view()->setAccessibleName(tr("Countries")); // its list, listed by a reader while closed
    auto *news = new QCheckBox(tr("Send the newsletter"));
    news->setChecked(true);
    fields->addRow(tr("Full name:"), fullName);
    fields->addRow(tr("Email:"), email);
    fields->addRow(tr("Country:"), country);
    fields->addRow(QString(), news);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(new QPushButton(tr("Add Customer")), QDialogButtonBox::AcceptRole);
    // Disabled so that the preview also shows how the theme draws a button that cannot be pressed.
    auto *disabled = new QPushButton(tr("Delete"));
    disabled->setEnabled(false);
    buttons->addButton(disabled, QDialogButtonBox::DestructiveRole);
    fields->addRow(buttons);
    grid->addWidget(formBox, 1, 0, 1, 3);

    // The zoom bar along the bottom; its icons come once it has started up.
    auto *zoom = new ThemedZoomNavBar;
    m_zoomBar = zoom;
    zoom->setObjectName(QStringLiteral("ctrZoomBar"));
    zoom->setFixedHeight(ZoomNavBar::RowHeight + ZoomNavBar::ReflectedHeight);
    zoom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(zoom, 2, 0, 1, 3);
    grid->setRowStretch(0, 1);
    return m_preview;
}

// Icons go in once the bar has started up: it writes their reflections into the theme manager's
// folder.
void ThemeEditor::fillZoomBar()
{
    // An entry with a null name stands for a separator and has neither description nor picture.
    // The nine entries make seven icons and two separators, in the order they appear on the bar.
    const struct {
        const char *name;
        QString description;
    } icons[] = {{"home", tr("Home")},     {"mail", tr("Mail")},         {"calendar", tr("Calendar")},
                 {nullptr, {}},           {"photos", tr("Photos")},     {"music", tr("Music")},
                 {"documents", tr("Documents")}, {nullptr, {}},        {"settings", tr("Settings")}};
    for (const auto &i : icons) {
        if (i.name)
            m_zoomBar->AddButton(QString::fromLatin1(i.name), i.description,
                                 gallery::GalleryIcons::file(m_icons.path(), QString::fromLatin1(i.name),
                                                             ZoomNavBar::ActiveSize));
        else
            m_zoomBar->AddButton(QStringLiteral("Separator"), {}, {});
    }
}

void ThemeEditor::buildMenus()
{
    menuBar()->setAccessibleName(tr("Menu bar"));
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setAccessibleName(tr("File"));
    QAction *save = file->addAction(tr("&Save"), this, &ThemeEditor::save);
    save->setShortcut(QKeySequence::Save);
    QAction *saveAs = file->addAction(tr("Save &As..."), this, &ThemeEditor::saveAs);
    saveAs->setShortcut(QKeySequence::SaveAs);
    file->addSeparator();
    QAction *quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
}

// Reads the fields as they stand and checks nothing, so either colour may come back invalid. An
// empty second accent and a half-typed one look the same in the result; wearNow() and save() tell
// them apart by the field's text.
ThemeMaker::Recipe ThemeEditor::recipe() const
{
    ThemeMaker::Recipe r;
    r.name = m_name->text().trimmed();
    r.accent = parsed(m_accent);
    r.secondAccent = parsed(m_second);
    r.dark = m_dark->isChecked();
    r.corner = m_corner->value();
    return r;
}

// Each field that changes here runs its handler at once and may start the pause. The call to
// wearNow() at the end stops that timer, so the theme is drawn once, not a second time when the
// pause ends. A recipe without a valid accent leaves the field empty, and the window keeps the
// theme it wore.
void ThemeEditor::setRecipe(const ThemeMaker::Recipe &recipe)
{
    m_name->setText(recipe.name);
    m_accent->setText(recipe.accent.isValid() ? recipe.accent.name(QColor::HexRgb).toUpper() : QString());
    m_second->setText(recipe.secondAccent.isValid() ? recipe.secondAccent.name(QColor::HexRgb).toUpper() : QString());
    m_dark->setChecked(recipe.dark);
    // The spin box holds whole numbers from 0 to 12 and clamps the rest: a corner of 4.6 becomes
    // 5, and one of 15 becomes 12. recipe() then returns that value, not the one passed in.
    m_corner->setValue(qRound(recipe.corner));
    wearNow();
}

QStringList ThemeEditor::warnings() const { return m_warnings; }

void ThemeEditor::fieldsChanged()
{
    // The swatches are refreshed before the check, so a half-typed colour clears its swatch even
    // though the window goes on wearing the old theme.
    showSwatch(m_accent, m_accentButton);
    showSwatch(m_second, m_secondButton);
    m_status->clear();
    const bool accentOk = parsed(m_accent).isValid();
    // An empty second accent is a valid choice and means none; only text that is not a colour
    // counts as wrong.
    const bool secondOk = m_second->text().trimmed().isEmpty() || parsed(m_second).isValid();
    if (!accentOk || !secondOk) {
        m_pause.stop(); // the window keeps the last theme that could be made
        showStatus(tr("Colours are written #RRGGBB (six hex digits)."), false);
        return;
    }
    // Starting a running timer begins its interval again, so a burst of changes gives one wear.
    // With changes at 0, 80 and 160 ms, the theme is drawn once, at about 280 ms.
    m_pause.start();
}

void ThemeEditor::showSwatch(QLineEdit *field, QPushButton *button)
{
    const QColor colour = parsed(field);
    QPixmap swatch(16, 16);
    // A new pixmap has undefined contents, so it is cleared first. For an invalid colour it stays
    // transparent but keeps its size, and the button's text does not shift.
    swatch.fill(Qt::transparent);
    if (colour.isValid()) {
        QPainter p(&swatch);
        p.setPen(palette().color(QPalette::WindowText));
        p.setBrush(colour);
        // The half-pixel offset puts the one-pixel outline exactly on the pixmap's outer pixels:
        // the line runs from 0.5 to 15.5 and covers 0 to 16. The painter ends with this block,
        // before the pixmap is made into an icon.
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
    }
    button->setIcon(QIcon(swatch));
}

void ThemeEditor::chooseColour(QLineEdit *field, const QString &title)
{
    // An empty or unfinished field opens the dialog at the accent, which gives a second accent a
    // sensible starting point. Cancelling returns an invalid colour, and the field then keeps its
    // text.
    const QColor start = parsed(field).isValid() ? parsed(field) : parsed(m_accent);
    const QColor chosen = QColorDialog::getColor(start, this, title);
    if (chosen.isValid())
        field->setText(chosen.name(QColor::HexRgb).toUpper()); // worn after the pause, as typed
    field->setFocus(Qt::OtherFocusReason);
}

void ThemeEditor::wearNow()
{
    // setRecipe() and save() call this directly while a pause may still be running; left active,
    // the timer would draw the same theme again.
    m_pause.stop();
    ThemeMaker::Recipe r = recipe();
    // The direct callers have not been through the check in fieldsChanged(), so it is made again
    // here. On this way out nothing changes and recipeWorn() is not sent.
    if (!r.accent.isValid() || (!m_second->text().trimmed().isEmpty() && !r.secondAccent.isValid()))
        return;
    r.name = kPreviewName;
    ThemesManager *manager = ThemesManager::ensure();
    if (!ThemeKeyLookup::wearRecipe(*manager, &r)) {
        showWarnings({tr("No themes file was found, so the theme cannot be shown; it can still be saved.")});
        Q_EMIT recipeWorn();
        return;
    }
    // The pictures of the pick before show nowhere now: a session of picks leaves one drawing.
    if (m_worn.accent.isValid() && SystemTheme::digest(m_worn) != SystemTheme::digest(r))
        SystemTheme::discard(m_worn, manager->TempFolder());
    // Stored only after the wear has succeeded and after the comparison above, which still needs
    // the recipe worn before. If both have the same digest, nothing is discarded, because the
    // theme now worn uses those pictures.
    m_worn = r;

    // The themes tool's check of the drawing worn, and the pick's own contrast where the maker
    // had to move the selection for readable text.
    QStringList found;
    const themestool::ThemeFindings findings =
        themestool::checkTheme(themestool::themeFromDrawn(SystemTheme::drawing(r)));
    for (const QString &e : findings.errors)
        found << tr("Check: %1").arg(e);
    for (const QString &w : findings.warnings)
        found << tr("Check: %1").arg(w);
    // The second accent colours the selection when there is one, otherwise the accent does. It is
    // measured against the text the selection would carry: black in a dark theme, white in a light
    // one.
    const QColor picked = r.secondAccent.isValid() ? r.secondAccent : r.accent;
    const double ratio = ThemePalette::contrastRatio(r.dark ? QColor(Qt::black) : QColor(Qt::white), picked);
    if (ratio < themestool::kMinimumContrast) {
        // The recipe is derived here only for the message, to name the colour that replaced the
        // pick. The selection is a gradient, so its mean stands for it.
        const ThemeMaker::Made made = ThemeMaker::derive(r);
        const QString text = r.dark ? tr("Black selection text stands %1:1 on %2, below %3:1: the selection is "
                                         "drawn in %4 instead.")
                                    : tr("White selection text stands %1:1 on %2, below %3:1: the selection is "
                                         "drawn in %4 instead.");
        // The chained calls fill %1 to %4 in order, so a translation may move the placeholders
        // about but must keep their numbers. A ratio of 2.346 is shown as 2.35.
        found << text.arg(ratio, 0, 'f', 2)
                     .arg(picked.name(QColor::HexRgb).toUpper())
                     .arg(themestool::kMinimumContrast, 0, 'f', 1)
                     .arg(made.palette.selected.mean().name(QColor::HexRgb).toUpper());
    }
    showWarnings(found);
    // Sent after the list is filled, so a receiver that calls warnings() gets those of the theme
    // just worn.
    Q_EMIT recipeWorn();
}

void ThemeEditor::showWarnings(const QStringList &warnings)
{
    // Only real warnings are stored. The "None" row below exists in the list widget alone, so
    // warnings() is empty when there is nothing to report.
    m_warnings = warnings;
    m_warningList->clear();
    for (const QString &w : warnings)
        m_warningList->addItem(w);
    if (warnings.isEmpty()) {
        auto *none = new QListWidgetItem(tr("None: every text and state reads well."));
        // Enabled but not selectable: the row reads as a note, not as an entry to pick.
        none->setFlags(Qt::ItemIsEnabled);
        m_warningList->addItem(none);
    }
    m_warningList->setAccessibleDescription(warnings.isEmpty() ? tr("No warnings")
                                                               : tr("Warnings: %1").arg(warnings.size()));
}

void ThemeEditor::showStatus(const QString &text, bool problem)
{
    m_status->setText(text);
    // The weight is set on each call, for both values of problem, so a plain note after a refusal
    // is not left in bold. Refusals also go to the status bar for 8 seconds.
    QFont font = m_status->font();
    font.setBold(problem); // a refusal stands out of the notes
    m_status->setFont(font);
    if (problem)
        statusBar()->showMessage(text, 8000);
}

bool ThemeEditor::save()
{
    // saveAs() sets the target and then calls save() again; the target is no longer empty by then,
    // so this goes round only once. The result is true only if the theme was added to a file.
    if (m_target.isEmpty())
        return saveAs();
    const ThemeMaker::Recipe r = recipe();
    if (!r.accent.isValid()) {
        showStatus(tr("Not saved: the accent is not a colour written #RRGGBB."), true);
        m_accent->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // An unfinished second accent is refused, not dropped, since the file would otherwise get a
    // theme without the colour the user was typing.
    if (!m_second->text().trimmed().isEmpty() && !r.secondAccent.isValid()) {
        showStatus(tr("Not saved: the second accent is not a colour written #RRGGBB."), true);
        m_second->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (m_pause.isActive())
        wearNow(); // what is saved is what the window shows
    int number = 0;
    QString error;
    if (!themestool::addMadeThemeToFile(m_target, r, &number, &error)) {
        showStatus(tr("Not saved, the file is unchanged: %1").arg(error), true);
        // The name is selected, so that typing replaces it straight away and the save can be tried
        // again.
        m_name->setFocus(Qt::OtherFocusReason);
        m_name->selectAll();
        return false;
    }
    // The name and the path go into one arg() call, which fills both places in a single pass. With
    // separate calls, a theme named "Blue %3" would have the path put into its name.
    showStatus(tr("Saved as theme %1 \"%2\" in %3.").arg(number).arg(r.name, QDir::toNativeSeparators(m_target)), false);
    statusBar()->showMessage(m_status->text(), 8000);
    Q_EMIT saved(m_target, number);
    return true;
}

bool ThemeEditor::saveAs()
{
    const QString start = m_target.isEmpty() ? QDir::current().filePath(QStringLiteral("Themes.xml")) : m_target;
    // The theme is added to the file chosen, not written over it.
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Add the theme to a themes file"), start,
                                                        tr("Themes files (*.xml);;All files (*)"), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return false;
    // The chosen file stays the target for later saves, even if this one is refused, so the user
    // can correct a field and press Save without choosing again. Cancelling the dialog returns
    // earlier and leaves the target as it was.
    m_target = QFileInfo(chosen).absoluteFilePath();
    m_file->setText(tr("Saves into %1").arg(QDir::toNativeSeparators(m_target)));
    return save();
}

} // namespace corvane::themeeditor
