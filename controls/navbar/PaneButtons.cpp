#include "PaneButtons.h"

#include "CorvaneNavBar.h"
#include "platform/Anchoring.h"
#include "platform/ClassRegistry.h"
#include "platform/Colour.h"
#include "platform/HitArea.h"
#include "platform/PictureCache.h"
#include "platform/PictureWidget.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace corvane {


namespace {
constexpr int kSmallButtonWidth = 28;

// Children created at run time are constructed by class name and initialised at once.
template <class T>
T *createChild(const char *className, QWidget *parent, const QString &name, const std::function<void(T *)> &setUp)
{
    auto *o = qobject_cast<T *>(ClassRegistry::construct(QString::fromLatin1(className), parent, name));
    if (!o)
        return nullptr;
    o->hide(); // run-time children start hidden
    setUp(o);
    if (!initialise(o)) {
        delete o;
        return nullptr;
    }
    return o;
}
} // namespace

// ---- PaneButtonBase -------------------------------------------------------------------------

PaneButtonBase::PaneButtonBase(QWidget *parent) : Container(parent)
{
    setBorderWidth(0);
    setTransparent(true);
}

CorvaneNavBar *PaneButtonBase::bar() const
{
    return parentWidget() ? qobject_cast<CorvaneNavBar *>(parentWidget()->parentWidget()) : nullptr;
}

void PaneButtonBase::paintState(bool hovered, bool selected)
{
    m_state = buttonState(hovered, selected);
    QString picture;
    switch (m_state) {
    case 40: picture = m_focusedSelected; break;
    case 72: picture = m_focusedNotSelected; break;
    case 48: picture = m_notFocusedSelected; break;
    default: break; // idle and unselected: the panel shows through
    }
    setTransparent(picture.isEmpty());
    setPicture(picture);
}

// ---- Panel ----------------------------------------------------------------------------------

Panel::Panel(QWidget *parent) : Container(parent)
{
    setBorderWidth(0);
    setObjectName(QStringLiteral("Panel"));
}

QWidget *Panel::AddButton(const QString &caption, const QString &picture)
{
    const QString name = QStringLiteral("Button%1").arg(childWidgets(this).size() + 1);
    return createChild<PanelButton>("PanelButton", this, name, [&](PanelButton *b) { b->setUp(caption, picture); });
}

bool Panel::Init()
{
    InitThemedControl();
    return true;
}

void Panel::ChangeTheme() { setPicture(themePicture("Panel.Background.Picture")); }

// ---- PanelButton ----------------------------------------------------------------------------

PanelButton::PanelButton(QWidget *parent)
    : PaneButtonBase(parent),
      m_caption(new QLabel(this)),
      m_picture(new PictureWidget(this, PictureWidget::KeepProportions)),
      m_hit(new HitArea(this))
{
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_picture->setObjectName(QStringLiteral("imgPicture"));
    m_hit->setObjectName(QStringLiteral("shpTransparent"));
    for (QWidget *w : {static_cast<QWidget *>(m_caption), static_cast<QWidget *>(m_picture)}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setCursor(Qt::PointingHandCursor);
    }
    m_hit->setCursor(Qt::PointingHandCursor);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    m_caption->setFont(f);

    const int w = parent ? parent->width() : 218;
    resize(w, CorvaneNavBar::RowHeight);
    m_picture->setGeometry(7, 4, 24, 24);
    m_caption->setGeometry(38, 0, qMax(0, w - 42), CorvaneNavBar::RowHeight);
    m_hit->setGeometry(rect());
    Anchoring::set(m_caption, AnchorTop | AnchorLeft | AnchorRight);
    Anchoring::set(m_hit, AnchorAll);

    connect(m_hit, &HitArea::entered, this, [this] { ChangeBackground(true); });
    connect(m_hit, &HitArea::left, this, [this] { ChangeBackground(false); });
    connect(m_hit, &HitArea::clicked, this, &PanelButton::ChangeSelectedButton);
}

void PanelButton::setUp(const QString &caption, const QString &picture)
{
    m_caption->setText(caption);
    m_picture->setPicture(picture);
}

int PanelButton::number() const
{
    // Panes come and go at the end only, so a button keeps its position once it has one; the
    // hover repaint then needs no walk over the panel's children.
    if (!m_number)
        m_number = int(childWidgets(parentWidget()).indexOf(const_cast<PanelButton *>(this))) + 1;
    return m_number;
}

void PanelButton::ChangeBackground(bool hovered)
{
    const CorvaneNavBar *b = bar();
    const bool selected = b && b->SelectedButton() == number();
    paintState(hovered, selected);
    setTextColour(m_caption, selected ? m_selectedColour : m_notSelectedColour);
}

void PanelButton::ChangeSelectedButton()
{
    if (CorvaneNavBar *b = bar())
        b->setSelectedButton(number());
}

bool PanelButton::Init()
{
    Anchoring::suspend(this);
    const int row = number() - 1;
    setGeometryNow(this, 0, row * height(), parentWidget() ? parentWidget()->width() : width(), height());
    Anchoring::set(this, AnchorLeft | AnchorRight);
    InitThemedControl();
    show();
    return true;
}

void PanelButton::ChangeTheme()
{
    setImgFocusedSelected(themePicture("PanelButton.FocusedSelected.Picture"));
    setImgFocusedNotSelected(themePicture("PanelButton.FocusedNotSelected.Picture"));
    setImgNotFocusedSelected(themePicture("PanelButton.NotFocusedSelected.Picture"));
    m_selectedColour = themeColour("PanelButton.Selected.FontColor");
    m_notSelectedColour = themeColour("PanelButton.NotSelected.FontColor");
    ChangeBackground(false);
}

// ---- OverflowPanel --------------------------------------------------------------------------

OverflowPanel::OverflowPanel(QWidget *parent) : Container(parent), m_menuButton(new OverflowPanelButton(this))
{
    setBorderWidth(0);
    setObjectName(QStringLiteral("OverflowPanel"));
    resize(218, CorvaneNavBar::RowHeight);
    m_menuButton->setObjectName(QStringLiteral("MenuButton"));
    m_menuButton->setGeometry(width() - kSmallButtonWidth, 0, kSmallButtonWidth, CorvaneNavBar::RowHeight);
    Anchoring::set(m_menuButton, AnchorTop | AnchorRight);
}

QWidget *OverflowPanel::AddButton(const QString &caption, const QString &picture)
{
    const QString name = QStringLiteral("Button%1").arg(childWidgets(this).size());
    return createChild<OverflowPanelButton>("OverflowPanelButton", this, name,
                                            [&](OverflowPanelButton *b) { b->setUp(caption, picture); });
}

bool OverflowPanel::Init()
{
    InitThemedControl();
    return true;
}

void OverflowPanel::ChangeTheme()
{
    setPicture(themePicture("OverflowPanel.Background.Picture"));
    m_menuButton->imgPicture()->setPicture(themePicture("OverflowPanel.MenuButton.Picture"));
}

// ---- OverflowPanelButton --------------------------------------------------------------------

OverflowPanelButton::OverflowPanelButton(QWidget *parent)
    : PaneButtonBase(parent),
      m_picture(new PictureWidget(this, PictureWidget::KeepProportions)),
      m_hit(new HitArea(this))
{
    m_picture->setObjectName(QStringLiteral("imgPicture"));
    m_hit->setObjectName(QStringLiteral("shpTransparent"));
    m_picture->setCursor(Qt::PointingHandCursor);
    m_hit->setCursor(Qt::PointingHandCursor);
    resize(kSmallButtonWidth, CorvaneNavBar::RowHeight);
    m_picture->setGeometry((kSmallButtonWidth - 16) / 2, (CorvaneNavBar::RowHeight - 16) / 2, 16, 16);
    m_hit->setGeometry(rect());
    Anchoring::set(m_hit, AnchorAll);
    connect(m_hit, &HitArea::entered, this, [this] { ChangeBackground(true); });
    connect(m_hit, &HitArea::left, this, [this] { ChangeBackground(false); });
    connect(m_hit, &HitArea::clicked, this, &OverflowPanelButton::ChangeSelectedButton);
}

bool OverflowPanelButton::isMenuButton() const
{
    return objectName().compare(QLatin1String("MenuButton"), Qt::CaseInsensitive) == 0;
}

void OverflowPanelButton::setUp(const QString &toolTip, const QString &picture)
{
    m_pendingTip = toolTip;
    m_pendingPicture = picture;
}

bool OverflowPanelButton::Init()
{
    if (!isMenuButton()) {
        m_order = int(childWidgets(parentWidget()).indexOf(this)); // tab index - 1
        moveNow(this, x(), 0);
        setToolTip(m_pendingTip);
        m_picture->setToolTip(m_pendingTip);
        m_hit->setToolTip(m_pendingTip);
        m_picture->setPicture(m_pendingPicture);
    }
    InitThemedControl();
    return true;
}

void OverflowPanelButton::ChangeBackground(bool hovered)
{
    const CorvaneNavBar *b = bar();
    paintState(hovered, m_order > 0 && b && m_order == b->SelectedButton());
}

void OverflowPanelButton::ChangeTheme()
{
    setImgFocusedSelected(themePicture("OverflowPanelButton.FocusedSelected.Picture"));
    setImgFocusedNotSelected(themePicture("OverflowPanelButton.FocusedNotSelected.Picture"));
    setImgNotFocusedSelected(themePicture("OverflowPanelButton.NotFocusedSelected.Picture"));
    ChangeBackground(false);
}

QMenu *OverflowPanelButton::createMenu()
{
    QPointer<CorvaneNavBar> b = bar();
    const QList<QWidget *> children = childWidgets(parentWidget());
    const int count = int(children.size()) - 1;
    if (!b || count <= 0)
        return nullptr;
    auto *menu = new QMenu;
    QAction *more = menu->addAction(b->mnuShowMoreText());
    more->setEnabled(b->ShowedButtons() < qMin(count, b->MaxShowedButtons()));
    QObject::connect(more, &QAction::triggered, b, [b] { if (b) b->ShowMore(); });
    QAction *less = menu->addAction(b->mnuShowLessText());
    less->setEnabled(b->ShowedButtons() != 0);
    QObject::connect(less, &QAction::triggered, b, [b] { if (b) b->ShowLess(); });
    menu->addSeparator();

    // The menu reads each pane's caption and picture back from its small button.
    QVector<QPair<QString, QString>> rows(count);
    for (QWidget *w : children) {
        auto *button = qobject_cast<OverflowPanelButton *>(w);
        if (!button || button->isMenuButton())
            continue;
        if (button->Order() >= 1 && button->Order() <= count)
            rows[button->Order() - 1] = {button->imgPicture()->toolTip(), button->imgPicture()->Picture()};
    }
    for (int i = 1; i <= count; ++i) {
        QAction *entry = menu->addAction(rows[i - 1].first);
        if (!rows[i - 1].second.isEmpty())
            entry->setIcon(QIcon(PictureCache::pixmap(rows[i - 1].second, menu->devicePixelRatioF())));
        if (i == b->SelectedButton()) {
            QFont f = entry->font();
            f.setBold(true);
            entry->setFont(f);
        }
        QObject::connect(entry, &QAction::triggered, b, [b, i] { if (b) b->setSelectedButton(i); });
    }
    return menu;
}

void OverflowPanelButton::ChangeSelectedButton()
{
    if (!isMenuButton()) {
        if (CorvaneNavBar *b = bar())
            b->setSelectedButton(m_order);
        return;
    }
    QMenu *menu = createMenu();
    if (!menu)
        return;
    menu->exec(QCursor::pos());
    menu->deleteLater();
}

} // namespace corvane
