#include "ThemesPanel.h"

#include "ThemesManager.h"
#include "platform/ClassRegistry.h"
#include "platform/HostWindow.h"
#include "platform/Logging_p.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace corvane {

struct ThemesPanel::Private {
    ThemeCatalogue available;
    bool hasAvailable = false;
    int oldTheme = 5;
    bool filling = false;
    QListWidget *list = nullptr;
    QPushButton *apply = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};

namespace {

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
      d(new Private)
{
    d->list = new QListWidget(this);
    d->apply = makeButton(QStringLiteral("cmdApply"), tr("&Apply"), this);
    d->ok = makeButton(QStringLiteral("cmdOk"), tr("&Ok"), this);
    d->cancel = makeButton(QStringLiteral("cmdCancel"), tr("&Cancel"), this);
    setObjectName(QStringLiteral("ThemesPanel"));
    setWindowTitle(tr("Change the current theme"));
    setModal(true);
    setSizeGripEnabled(false);

    d->list->setObjectName(QStringLiteral("lstThemes"));
    d->list->setAccessibleName(tr("Themes"));
    d->list->setSelectionMode(QAbstractItemView::SingleSelection);
    d->list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    d->list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    d->ok->setDefault(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(d->apply);
    buttons->addWidget(d->ok);
    buttons->addWidget(d->cancel);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(d->list, 1);
    layout->addLayout(buttons);
    setTabOrder(d->list, d->apply);
    setTabOrder(d->apply, d->ok);
    setTabOrder(d->ok, d->cancel);
    resize(320, 200);

    connect(d->list, &QListWidget::itemSelectionChanged, this, &ThemesPanel::onSelectionChanged);
    connect(d->list, &QListWidget::itemDoubleClicked, this, &ThemesPanel::onDoubleClicked);
    // The theme is applied by the selection already; these only put the dialog away.
    connect(d->apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(d->ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(d->cancel, &QPushButton::clicked, this, &ThemesPanel::onCancel);
}

ThemesPanel::ThemesPanel(const ThemeCatalogue &catalogue, QWidget *parent) : ThemesPanel(parent)
{
    setAvailableThemes(catalogue);
}

ThemesPanel::~ThemesPanel()
{
    // The list outlives d by the base destructor's child deletion; it must not call back into it.
    disconnect(d->list, nullptr, this, nullptr);
    d->available = ThemeCatalogue();
    d->hasAvailable = false;
}

ThemeCatalogue ThemesPanel::AvailableThemes() const { return d->available; }
bool ThemesPanel::HasAvailableThemes() const { return d->hasAvailable; }
int ThemesPanel::OldTheme() const { return d->oldTheme; }
void ThemesPanel::setOldTheme(int theme)
{
    if (theme == d->oldTheme)
        return;
    d->oldTheme = theme;
    Q_EMIT oldThemeChanged(theme);
}
QListWidget *ThemesPanel::lstThemes() const { return d->list; }
QPushButton *ThemesPanel::cmdApply() const { return d->apply; }
QPushButton *ThemesPanel::cmdOk() const { return d->ok; }
QPushButton *ThemesPanel::cmdCancel() const { return d->cancel; }

void ThemesPanel::setAvailableThemes(const ThemeCatalogue &catalogue)
{
    const bool changed = catalogue != d->available;
    const bool had = d->hasAvailable;
    d->available = catalogue;
    d->hasAvailable = true;
    const QPointer<ThemesPanel> self(this);
    if (changed)
        Q_EMIT availableThemesChanged(catalogue);
    if (self && !had)
        Q_EMIT hasAvailableThemesChanged(true);
}

bool ThemesPanel::automaticOffered() const
{
    const ThemesManager *manager = ThemesManager::current();
    return manager && manager->OSName() == QLatin1String("XP");
}

bool ThemesPanel::Init()
{
    const ThemesManager *manager = ThemesManager::current();
    setOldTheme(manager ? manager->ThemeNumber() : 5);
    int p = d->oldTheme;

    // Filling and the first selection are not the user's choice: nothing is applied.
    d->filling = true;
    d->list->clear();
    if (automaticOffered()) {
        ++p;
        d->list->addItem(tr("Automatic"));
    }
    const QStringList names = d->available.names();
    d->list->addItems(names);
    if (names.isEmpty())
        qCInfo(lcTheme, "no themes loaded: the theme chooser lists none");
    if (p >= 1 && p <= d->list->count())
        d->list->setCurrentRow(p - 1);
    else
        d->list->setCurrentRow(-1);
    d->filling = false;
    return true;
}

void ThemesPanel::ApplyTheme()
{
    const QList<QListWidgetItem *> selected = d->list->selectedItems();
    int k = selected.isEmpty() ? 0 : d->list->row(selected.first()) + 1;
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
    if (!d->filling && !d->list->selectedItems().isEmpty())
        ApplyTheme();
}

void ThemesPanel::onDoubleClicked(QListWidgetItem *)
{
    ApplyTheme();
    accept();
}

void ThemesPanel::onCancel()
{
    if (ThemesManager *manager = ThemesManager::current(); manager && manager->ThemeNumber() != d->oldTheme)
        manager->setThemeNumber(d->oldTheme);
    reject();
}

void ThemesPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        onCancel();
        return;
    }
    QDialog::keyPressEvent(event);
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
