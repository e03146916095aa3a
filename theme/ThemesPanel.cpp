/*
 * Shows a modal chooser that re-themes the application as soon as the user selects a row, and puts
 * the earlier theme back on Cancel or Escape. The catalogue is stored by setAvailableThemes(), but
 * the list is filled only by Init(), so Init() has to come after it. Init() also notes the theme
 * number in force, which onCancel() later hands back to the manager. From then on a selection
 * change goes through ApplyTheme() to ThemesManager, and showPreview() draws the large picture.
 * List rows and theme numbers differ by an offset that depends on whether an "Automatic" row comes
 * first, and Init(), ApplyTheme() and showPreview() each work it out through automaticOffered().
 */
#include "ThemesPanel.h"

#include "ThemePalette_p.h"
#include "ThemePreview_p.h"
#include "ThemesManager.h"
#include "platform/ClassRegistry.h"
#include "platform/DirectionWatch_p.h"
#include "platform/HostWindow.h"
#include "platform/Logging_p.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace corvane {

struct ThemesPanel::Private {
    ThemeCatalogue available;
    bool hasAvailable = false;
    // Theme number that onCancel() goes back to; Init() overwrites it with the manager's
    // ThemeNumber.
    int oldTheme = 5;
    // True while Init() rebuilds the list, so that the selection signals this causes apply no
    // theme.
    bool filling = false;
    QListWidget *list = nullptr;
    QPushButton *apply = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QLabel *preview = nullptr;
    // Each theme's preview, drawn once per theme, pixel ratio and direction.
    struct PreviewKey {
        // The ratio is held as an integer so that equality and hash agree exactly: 1.25 becomes
        // 125.
        int theme, ratio; // ratio x 100
        bool rightToLeft;
        bool operator==(const PreviewKey &o) const { return theme == o.theme && ratio == o.ratio && rightToLeft == o.rightToLeft; }
        friend size_t qHash(const PreviewKey &k, size_t seed = 0) { return qHashMulti(seed, k.theme, k.ratio, k.rightToLeft); }
    };
    // The key holds a theme's number and not its content, so setAvailableThemes() must clear this
    // whenever the catalogue changes, or the old file's pictures would be shown under the new
    // numbers.
    QHash<PreviewKey, QPixmap> previews;
    QPixmap previewOf(int theme, qreal ratio, bool rightToLeft);
    void setIcons(qreal ratio, bool rightToLeft);
};

// Takes a theme number counted from 1 and renders only on the first request for that number, ratio
// and direction. A number without a record gives a null pixmap, which empties the preview label,
// and is not cached.
QPixmap ThemesPanel::Private::previewOf(int theme, qreal ratio, bool rightToLeft)
{
    const ThemeRecord *record = available.theme(theme);
    if (!record)
        return QPixmap();
    const PreviewKey key{theme, qRound(ratio * 100), rightToLeft};
    const auto found = previews.constFind(key);
    if (found != previews.constEnd())
        return *found;
    return *previews.insert(key, ThemePreview::render(*record, ratio, rightToLeft));
}

// The list's small previews; the themes are its last rows (after "Automatic").
void ThemesPanel::Private::setIcons(qreal ratio, bool rightToLeft)
{
    const int themes = int(available.names().size());
    // The count check keeps the row index below from going negative when the list holds fewer rows
    // than the catalogue has themes, as before Init() has filled it.
    for (int i = 0; i < themes && list->count() >= themes; ++i) {
        const QPixmap preview = previewOf(i + 1, ratio, rightToLeft);
        // Scaled to device pixels and then tagged with the ratio, so the icon keeps its logical
        // size and stays sharp: at ratio 2 it has twice the pixels each way but takes the same
        // room.
        QPixmap icon = preview.scaled(list->iconSize() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        icon.setDevicePixelRatio(ratio);
        // Counted from the end, which skips "Automatic" without asking for it: with 7 rows and 6
        // themes, i = 0 lands on row 1; with 6 rows, on row 0.
        list->item(list->count() - themes + i)->setIcon(QIcon(icon));
    }
}

namespace {

QPushButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Buttons in a dialog are auto-default unless told otherwise, and would take over the Enter
    // key when focused; turned off, Ok stays the default button.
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
    d->preview = new QLabel(this);
    d->preview->setObjectName(QStringLiteral("imgPreview"));
    d->preview->setFixedSize(ThemePreview::size());
    d->preview->setAlignment(Qt::AlignCenter);
    d->preview->setAccessibleName(tr("Preview of the theme"));
    setObjectName(QStringLiteral("ThemesPanel"));
    setWindowTitle(tr("Change the current theme"));
    setModal(true);
    setSizeGripEnabled(false);

    d->list->setObjectName(QStringLiteral("lstThemes"));
    d->list->setAccessibleName(tr("Themes"));
    d->list->setSelectionMode(QAbstractItemView::SingleSelection);
    d->list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    d->list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    d->list->setIconSize(ThemePreview::size() / 4);
    d->list->setSpacing(2);
    d->ok->setDefault(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(d->apply);
    buttons->addWidget(d->ok);
    buttons->addWidget(d->cancel);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(d->list, 1);
    layout->addWidget(d->preview, 0, Qt::AlignTop);
    layout->addLayout(buttons);
    setTabOrder(d->list, d->apply);
    setTabOrder(d->apply, d->ok);
    setTabOrder(d->ok, d->cancel);
    d->list->setMinimumWidth(170);
    resize(sizeHint().expandedTo(QSize(560, ThemePreview::size().height() + 24)));
    // The layouts mirror themselves; the previews are drawn again for the new direction.
    new DirectionWatch(this, [this] {
        // Before Init() the list is empty and there are no icons to redraw.
        if (d->list->count() > 0)
            d->setIcons(devicePixelRatioF(), isRightToLeft());
        showPreview();
    });
    // The focus ring is drawn around the focused child (paintEvent).
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });

    connect(d->list, &QListWidget::itemSelectionChanged, this, &ThemesPanel::onSelectionChanged);
    connect(d->list, &QListWidget::itemDoubleClicked, this, &ThemesPanel::onDoubleClicked);
    // The theme is applied by the selection already; these only put the dialog away.
    connect(d->apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(d->ok, &QPushButton::clicked, this, &QDialog::accept);
    // Goes through onCancel() and not straight to reject(), because the selected theme is already
    // in force and has to be undone first.
    connect(d->cancel, &QPushButton::clicked, this, &ThemesPanel::onCancel);
}

// Stores the catalogue only; the list stays empty until Init() is called.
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

// Any catalogue, even an empty one or one equal to the present one, counts as available
// afterwards. Both fields are set before the first signal, so a slot reads the new state. The rows
// are not rebuilt here; that takes another Init().
void ThemesPanel::setAvailableThemes(const ThemeCatalogue &catalogue)
{
    const bool changed = catalogue != d->available;
    const bool had = d->hasAvailable;
    d->available = catalogue;
    d->hasAvailable = true;
    // A slot of the first signal may delete this dialog; the guarded pointer keeps the second
    // signal from being sent through a dead object.
    const QPointer<ThemesPanel> self(this);
    if (changed) {
        d->previews.clear();
        Q_EMIT availableThemesChanged(catalogue);
    }
    if (self && !had)
        Q_EMIT hasAvailableThemesChanged(true);
}

// Asked anew at each use and not remembered with the list, so the row arithmetic holds only while
// the answer is the same as when Init() filled the rows. Without a manager there is no "Automatic"
// row.
bool ThemesPanel::automaticOffered() const
{
    const ThemesManager *manager = ThemesManager::current();
    return manager && manager->OSName() == QLatin1String("XP");
}

bool ThemesPanel::Init()
{
    const ThemesManager *manager = ThemesManager::current();
    setOldTheme(manager ? manager->ThemeNumber() : 5);
    // Becomes the one-based row to select. Theme 3 gives p = 3 and row 2; with "Automatic" in
    // front, p = 4 and row 3.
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
    d->setIcons(devicePixelRatioF(), isRightToLeft());
    if (names.isEmpty())
        qCInfo(lcTheme, "no themes loaded: the theme chooser lists none");
    // A number without a row selects nothing: theme 0 when "Automatic" is not offered, or the
    // System theme, which the catalogue does not list (number 7 with 6 themes).
    if (p >= 1 && p <= d->list->count())
        d->list->setCurrentRow(p - 1);
    else
        d->list->setCurrentRow(-1);
    // Every theme in view without scrolling (up to eight).
    if (const int row = d->list->sizeHintForRow(0); row > 0)
        d->list->setMinimumHeight(qMin(int(d->list->count()), 8) * (row + 2 * d->list->spacing()) + 2 * d->list->frameWidth());
    // Only ever grows the dialog, so a larger size is kept.
    resize(size().expandedTo(sizeHint()));
    d->filling = false;
    // Called directly because the selection need not have changed above, for instance when no row
    // was selected before or after.
    showPreview();
    return true;
}

void ThemesPanel::showPreview()
{
    int theme = d->list->currentRow() + 1;
    if (automaticOffered())
        --theme;
    // Also reached without an "Automatic" row when no row is current: currentRow() is then -1 and
    // the sum 0, so the active theme is previewed.
    if (theme == 0) // Automatic: the theme it picks
        if (const ThemesManager *manager = ThemesManager::current())
            theme = manager->ActiveTheme();
    d->preview->setPixmap(d->previewOf(theme, devicePixelRatioF(), isRightToLeft()));
}

void ThemesPanel::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // A ring around the focused control, in the highlight colour made to stand 3:1 against the
    // dialog: the style's own focus marks are faint on several themes.
    QWidget *focused = focusWidget();
    if (!focused || !isAncestorOf(focused) || !focused->isVisible() || !focused->hasFocus())
        return;
    while (focused->parentWidget() && focused->parentWidget() != this)
        focused = focused->parentWidget(); // the list, not its viewport
    const QColor ring = ThemePalette::readable(palette().color(QPalette::Highlight), {palette().color(QPalette::Window)}, 3.0);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ring, 2));
    p.setBrush(Qt::NoBrush);
    const QRect r(focused->mapTo(this, QPoint(0, 0)), focused->size());
    // Drawn 3 pixels outside the child, since children paint over their parent. For a left edge at
    // x = 20 the 2 pixel pen is centred on 17 and covers 16 to 18, within the layout's spacing of
    // 10.
    p.drawRoundedRect(QRectF(r).adjusted(-3, -3, 3, 3), 3, 3);
}

// Turns the selected row into a theme number: row 3 is theme 4, or theme 3 when "Automatic" takes
// row 0, which itself gives 0. The manager re-themes the open windows within the call.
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
    showPreview();
}

// Double-clicking the row that is already selected changes no selection, so the theme is applied
// here as well before the dialog closes.
void ThemesPanel::onDoubleClicked(QListWidgetItem *)
{
    ApplyTheme();
    accept();
}

void ThemesPanel::onCancel()
{
    // The comparison matters because setThemeNumber() does its whole work even for the value
    // already held: without it, cancelling with nothing changed would re-theme every open window.
    if (ThemesManager *manager = ThemesManager::current(); manager && manager->ThemeNumber() != d->oldTheme)
        manager->setThemeNumber(d->oldTheme);
    reject();
}

void ThemesPanel::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Escape with a plain reject(), leaving the tried theme in force; caught
    // here, the key does the same as the Cancel button.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        onCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ThemesPanel::showEvent(QShowEvent *event)
{
    // Centred over the window that asked for it (the active one: the dialog is not yet), else over
    // the main window while it is on screen, else on the screen; the dialog is a window of its own
    // and may then be moved anywhere on the desktop.
    QRect area;
    if (const QWidget *asking = QApplication::activeWindow(); asking && asking != this && asking->isVisible())
        area = asking->frameGeometry();
    else if (const HostWindow *host = HostWindow::existing(); host && host->isVisible())
        area = host->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        // The frame is used and not the client area, because move() places a window by its frame's
        // corner. This runs at each show, so a position the user dragged the dialog to is not kept
        // for the next one.
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace corvane
