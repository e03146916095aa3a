/*
 * Presents the navigation bar to accessibility tools and to the keyboard as one flat list of
 * items: the fixed parts, then one item per pane, then the menu button. item() builds an item's
 * description from the bar's present state, while itemAction() and itemKey() turn requests into
 * calls on the bar. In the other direction, selected(), shrinkChanged() and paneRenamed() pass the
 * bar's changes on through m_focus. Since item() reads live state, those three belong after the
 * change they tell of. The pane area and its pages get accessible objects of their own through a
 * factory registered in the constructor.
 */
#include "NavBarAccess_p.h"
#include "NavBarParts_p.h"

#include "CorvaneNavBar.h"
#include "PaneButtons_p.h"
#include "ShrinkMode_p.h"
#include "SplitterHorizontal_p.h"
#include "controls/basics/TitleBars.h"
#include "theme/ThemeKeyIds_p.h"

#include <QAccessibleWidget>
#include <QKeyEvent>

namespace corvane {

namespace {
// The rectangle takes the caption colour of the pane buttons, which every theme keeps readable on
// the buttons and the strip; on the title bar, the title's caption colour.
int paneFocusColour(bool selected)
{
    return themeColour(selected ? kPanelButtonSelectedFontColor : kPanelButtonNotSelectedFontColor);
}

// Gives w's rectangle in the bar's coordinates; mapTo() needs the bar to be an ancestor of w.
QRect placeIn(const QWidget *bar, const QWidget *w)
{
    return QRect(w->mapTo(bar, QPoint(0, 0)), w->size());
}

// A page reads as a pane named by its caption, unless the application named it.
class PageAccessible : public QAccessibleWidget
{
public:
    // Taking a Pane here is what makes the static_cast in text() valid.
    explicit PageAccessible(Pane *page) : QAccessibleWidget(page, QAccessible::Pane) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<Pane *>(widget())->Caption();
        return QAccessibleWidget::text(t);
    }
};

// The pane area and its pages hold the application's controls: panes, not unnamed fillers.
QAccessibleInterface *navBarPagesFactory(const QString &className, QObject *object)
{
    // Qt asks again with each base class's name when a factory declines, so only the object's own
    // class name is answered. A class derived from Pane still gets its PageAccessible, because the
    // casts below accept derived classes.
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto *page = qobject_cast<Pane *>(object))
        return new PageAccessible(page);
    if (qobject_cast<Panes *>(object))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    return nullptr;
}
} // namespace

NavBarAccess::NavBarAccess(CorvaneNavBar *bar) : m_bar(bar), m_focus(bar, this)
{
    addAccessibleFactory(navBarPagesFactory);
}

// The index follows the pane count and moves when panes come or go. With three panes, the panes
// are FirstPaneItem to FirstPaneItem + 2, the menu is FirstPaneItem + 3 and itemCount() is
// FirstPaneItem + 4.
int NavBarAccess::menuItem() const { return FirstPaneItem + m_bar->paneCount(); }

int NavBarAccess::itemCount() const { return menuItem() + 1; }

QString NavBarAccess::controlName() const { return CorvaneNavBar::tr("Navigation bar"); }

// The lower of the two limits counts: with 5 panes and MaxShowedButtons 4, this is true at 3 shown
// buttons and false at 4.
bool NavBarAccess::canShowMore() const
{
    return m_bar->ShowedButtons() < qMin(m_bar->paneCount(), m_bar->MaxShowedButtons());
}

bool NavBarAccess::canShowLess() const { return m_bar->ShowedButtons() > 0; }

// Looks for the large button first, then for a visible small one. An empty result means the pane
// has no button in view, and item() then keeps it out of the ring.
QRect NavBarAccess::paneRect(int n) const
{
    const Panel *panel = NavBarParts::panel(m_bar);
    if (n <= m_bar->ShowedButtons()) {
        if (const PanelButton *b = panel->button(n)) {
            // Only the part inside the panel counts: a button at y 64, 32 pixels tall, in a panel
            // 80 pixels tall leaves a row of 16. The geometry is relative to the panel, so adding
            // the panel's position gives bar coordinates.
            const QRect row = b->geometry() & panel->rect();
            if (!row.isEmpty())
                return row.translated(panel->pos());
        }
    }
    const OverflowPanel *strip = NavBarParts::overflowPanel(m_bar);
    // isHidden() tells the button's own state, so a hidden ancestor does not by itself take its
    // place away.
    if (const OverflowPanelButton *b = strip->button(n); b && !b->isHidden())
        return b->geometry().translated(strip->pos());
    return QRect();
}

// One case per kind of item, in item order, so the whole list reads in one place.
ControlItem NavBarAccess::item(int index) const
{
    // An index outside the list comes back as this default item.
    ControlItem it;
    const int panes = m_bar->paneCount();
    // Panes and the menu are tested before the switch because their indexes depend on the pane
    // count and cannot be case labels.
    if (index >= FirstPaneItem && index < FirstPaneItem + panes) {
        const int n = index - FirstPaneItem + 1;
        const bool selected = n == m_bar->SelectedButton();
        it.role = QAccessible::PageTab;
        if (const Pane *pane = m_bar->panes()->pane(n))
            it.name = pane->Caption();
        // No widget is set, since the pane's place changes between its large and its small button.
        // A pane without a place stays in the list and can still be pressed.
        it.rect = paneRect(n);
        it.inRing = !it.rect.isEmpty();
        it.state.selectable = true;
        it.state.selected = selected;
        it.actions = {QAccessibleActionInterface::pressAction()};
        it.focusColour = paneFocusColour(selected);
        return it;
    }
    if (index == FirstPaneItem + panes) {
        OverflowPanelButton *menu = NavBarParts::overflowPanel(m_bar)->MenuButton();
        it.role = QAccessible::ButtonMenu;
        it.name = CorvaneNavBar::tr("Pane menu");
        it.description = CorvaneNavBar::tr("Shows more or fewer large buttons, and every pane");
        it.widget = menu;
        it.rect = menu->isHidden() ? QRect() : placeIn(m_bar, menu);
        it.inRing = !it.rect.isEmpty();
        it.state.hasPopup = true;
        it.actions = {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()};
        it.focusColour = paneFocusColour(false);
        return it;
    }
    switch (index) {
    case TitleItem:
        it.role = QAccessible::StaticText;
        it.name = m_bar->title()->Caption();
        it.widget = m_bar->title();
        it.rect = placeIn(m_bar, it.widget);
        break;
    case ShrinkItem: {
        ShrinkButton *shrink = NavBarParts::shrinkButton(m_bar);
        // A two-state button: Qt 6.4's bridge shows no checkable state on a button, and readers
        // ignore a checked change on an expandable one, so it is a check box, checked while shrunk.
        it.role = QAccessible::CheckBox;
        it.name = CorvaneNavBar::tr("Shrink");
        it.description = CorvaneNavBar::tr("Narrows the bar to a strip, or widens it again");
        it.widget = shrink;
        it.rect = shrink->isHidden() ? QRect() : placeIn(m_bar, shrink);
        it.inRing = !it.rect.isEmpty();
        it.state.checkable = true;
        it.state.checked = shrink->Shrunk();
        it.actions = {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()};
        it.focusColour = themeColour(kTitleFontColor);
        break;
    }
    case CaptionItem:
        it.role = QAccessible::StaticText;
        it.name = NavBarParts::panelVertical(m_bar)->Caption();
        it.widget = m_bar->panelVertical();
        // It lies behind the pane area and shows only while that is hidden.
        if (m_bar->panes()->isHidden())
            it.rect = placeIn(m_bar, it.widget);
        break;
    case PanesItem:
        it.widget = m_bar->panes();
        it.rect = m_bar->panes()->isHidden() ? QRect() : placeIn(m_bar, it.widget);
        break;
    case SplitterItem:
        it.role = QAccessible::Grip;
        it.name = CorvaneNavBar::tr("Splitter");
        it.description = CorvaneNavBar::tr("Shows more or fewer large buttons");
        it.widget = m_bar->splitter();
        it.rect = placeIn(m_bar, it.widget);
        // The actions follow the present limits: with no large button shown, only the increase
        // action can be offered.
        if (canShowMore())
            it.actions.append(QAccessibleActionInterface::increaseAction());
        if (canShowLess())
            it.actions.append(QAccessibleActionInterface::decreaseAction());
        break;
    default:
        break;
    }
    return it;
}

// Climbs from the widget towards the bar and takes the first part it meets, so a control deep
// inside a page gives PanesItem and a button inside the title bar is found before the title.
int NavBarAccess::itemOfWidget(const QWidget *widget) const
{
    for (const QWidget *w = widget; w && w != m_bar; w = w->parentWidget()) {
        if (w == m_bar->title())
            return TitleItem;
        if (w == m_bar->shrinkButton())
            return ShrinkItem;
        if (w == m_bar->panelVertical())
            return CaptionItem;
        if (w == m_bar->panes())
            return PanesItem;
        if (w == m_bar->splitter())
            return SplitterItem;
        if (w == NavBarParts::overflowPanel(m_bar)->MenuButton())
            return menuItem();
    }
    // Reached for null, the bar itself, widgets outside it and the pane buttons, which have no
    // case above.
    return -1;
}

// Each call on the bar comes last in its branch, because a receiver of the resulting notification
// may delete the bar. Keep it so: nothing may touch m_bar afterwards.
void NavBarAccess::itemAction(int index, const QString &action)
{
    const int panes = m_bar->paneCount();
    if (index >= FirstPaneItem && index < FirstPaneItem + panes) {
        if (action == QAccessibleActionInterface::pressAction())
            m_bar->setSelectedButton(index - FirstPaneItem + 1);
    } else if (index == FirstPaneItem + panes) {
        if (action == QAccessibleActionInterface::pressAction() || action == QAccessibleActionInterface::showMenuAction())
            NavBarParts::overflowPanel(m_bar)->MenuButton()->openMenuFromKeyboard();
    } else if (index == ShrinkItem) {
        if (action == QAccessibleActionInterface::pressAction() || action == QAccessibleActionInterface::toggleAction())
            m_bar->ChangeViewMode();
    } else if (index == SplitterItem) {
        // The limit is tested again here, as the bar may have changed since item() listed the
        // action, and ShowMore() and ShowLess() check none.
        if (action == QAccessibleActionInterface::increaseAction() && canShowMore())
            m_bar->ShowMore();
        else if (action == QAccessibleActionInterface::decreaseAction() && canShowLess())
            m_bar->ShowLess();
    }
}

// The keys work alike on whichever item is current. With dryRun the answer only tells whether the
// key belongs to the bar, and nothing is changed.
bool NavBarAccess::itemKey(int, const QKeyEvent *event, bool dryRun)
{
    // Arrow keys can carry the keypad modifier, which would make the exact comparisons below fail.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        // The limits are the menu's: the splitter itself checks none.
        if (!dryRun) {
            if (key == Qt::Key_Up && canShowMore())
                m_bar->ShowMore();
            else if (key == Qt::Key_Down && canShowLess())
                m_bar->ShowLess();
        }
        // The key counts as handled even at a limit, when no button was added or removed.
        return true;
    }
    if (mods == Qt::AltModifier && key == Qt::Key_Down) {
        if (!dryRun)
            NavBarParts::overflowPanel(m_bar)->MenuButton()->openMenuFromKeyboard();
        return true;
    }
    return false;
}

void NavBarAccess::selected(int n)
{
    // The title and the vertical caption take their names from the selected pane, so both are
    // announced along with the selection.
    m_focus.itemSelected(paneItem(n));
    m_focus.itemNameChanged(TitleItem);
    m_focus.itemNameChanged(CaptionItem);
}

void NavBarAccess::shrinkChanged()
{
    QAccessible::State changed;
    // In a state change, a set flag means that this state changed, not that it is now on; the new
    // value is read from item().
    changed.checked = true;
    m_focus.itemStateChanged(ShrinkItem, changed);
    // Shrinking also affects which parts are hidden, and with that the places and ring membership
    // of other items.
    m_focus.itemsChanged();
}

// Announces the pane's own entry only; the title and caption entries are announced by selected().
void NavBarAccess::paneRenamed(int n) { m_focus.itemNameChanged(paneItem(n)); }

} // namespace corvane
