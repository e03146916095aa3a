#include "ThemesPanel.h"

#include "ThemesManager.h"
#include "platform/ClassRegistry.h"
#include "platform/HostWindow.h"
#include "platform/Logging.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace corvane {


namespace {
const QString kAutomatic = QStringLiteral("Automatic");

QPushButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

ThemesPanel::ThemesPanel(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint),
      m_list(new QListWidget(this)),
      m_apply(makeButton(QStringLiteral("cmdApply"), tr("&Apply"), this)),
      m_ok(makeButton(QStringLiteral("cmdOk"), tr("&Ok"), this)),
      m_cancel(makeButton(QStringLiteral("cmdCancel"), tr("&Cancel"), this))
{
    setObjectName(QStringLiteral("ThemesPanel"));
    setWindowTitle(tr("Change the current theme"));
    setModal(true);
    setSizeGripEnabled(false);

    m_list->setObjectName(QStringLiteral("lstThemes"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_ok->setDefault(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_apply);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    setTabOrder(m_list, m_apply);
    setTabOrder(m_apply, m_ok);
    setTabOrder(m_ok, m_cancel);
    resize(320, 200);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &ThemesPanel::onSelectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ThemesPanel::onDoubleClicked);
    // The theme is applied by the selection already; these only put the dialog away.
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &ThemesPanel::onCancel);
}

ThemesPanel::ThemesPanel(const ThemeCatalogue &catalogue, QWidget *parent) : ThemesPanel(parent)
{
    setAvailableThemes(catalogue);
}

ThemesPanel::~ThemesPanel()
{
    m_available = ThemeCatalogue();
    m_hasAvailable = false;
}

void ThemesPanel::setAvailableThemes(const ThemeCatalogue &catalogue)
{
    m_available = catalogue;
    m_hasAvailable = true;
}

bool ThemesPanel::automaticOffered() const
{
    const ThemesManager *manager = ThemesManager::current();
    return manager && manager->OSName() == QLatin1String("XP");
}

bool ThemesPanel::Init()
{
    const ThemesManager *manager = ThemesManager::current();
    m_oldTheme = manager ? manager->ThemeNumber() : 5;
    int p = m_oldTheme;

    // Filling and the first selection are not the user's choice: nothing is applied.
    m_filling = true;
    m_list->clear();
    if (automaticOffered()) {
        ++p;
        m_list->addItem(kAutomatic);
    }
    const QStringList names = m_available.names();
    m_list->addItems(names);
    if (names.isEmpty())
        qCInfo(lcTheme, "no themes loaded: the theme chooser lists none");
    if (p >= 1 && p <= m_list->count())
        m_list->setCurrentRow(p - 1);
    else
        m_list->setCurrentRow(-1);
    m_filling = false;
    return true;
}

void ThemesPanel::ApplyTheme()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    int k = selected.isEmpty() ? 0 : m_list->row(selected.first()) + 1;
    if (automaticOffered())
        --k;
    if (ThemesManager *manager = ThemesManager::current())
        manager->setThemeNumber(k);
    else
        qCWarning(lcTheme, "no theme manager: theme %d is not applied", k);
}

void ThemesPanel::onSelectionChanged()
{
    // A control-click can clear the selection; that is no choice of a theme.
    if (!m_filling && !m_list->selectedItems().isEmpty())
        ApplyTheme();
}

void ThemesPanel::onDoubleClicked(QListWidgetItem *)
{
    ApplyTheme();
    accept();
}

void ThemesPanel::onCancel()
{
    if (ThemesManager *manager = ThemesManager::current(); manager && manager->ThemeNumber() != m_oldTheme)
        manager->setThemeNumber(m_oldTheme);
    reject();
}

void ThemesPanel::showEvent(QShowEvent *event)
{
    // Centred over the main window while it is on screen, otherwise on the screen; the dialog is a
    // window of its own and may then be moved anywhere on the desktop.
    QRect area;
    if (const HostWindow *host = HostWindow::existing(); host && host->isVisible())
        area = host->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace corvane
