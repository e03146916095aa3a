/*
 * Offers the bar's items to assistive technology and the keyboard as a list counted from 0, where
 * the bar counts from 1. Mark and magnified icon follow each other: iconActivated moves the mark
 * to the icon the pointer entered, itemMarked magnifies the marked icon while the keys are in use.
 * A press ends in clickIcon, as a mouse click does.
 */
#include "ZoomNavBar_p.h"

namespace corvane {

ZoomBarAccess::ZoomBarAccess(ZoomNavBar *bar) : m_bar(bar), m_focus(bar, this) {}

QString ZoomBarAccess::controlName() const { return ZoomNavBar::tr("Zoom bar"); }

int ZoomBarAccess::itemCount() const { return m_bar->itemCount(); }

ControlItem ZoomBarAccess::item(int index) const
{
    ControlItem it;
    QWidget *w = m_bar->item(index + 1);
    if (!w)
        return it;
    it.widget = w;
    // Geometry is relative to the row, hence the shift; a hidden item keeps an empty rectangle,
    // which leaves an icon out of the ring.
    if (!w->isHidden())
        it.rect = w->geometry().translated(m_bar->cntZoom()->pos());
    if (auto *icon = qobject_cast<ZoomImage *>(w)) {
        it.role = QAccessible::Button;
        it.name = icon->Description().isEmpty() ? icon->objectName() : icon->Description();
        it.inRing = !it.rect.isEmpty();
        it.actions = {QAccessibleActionInterface::pressAction()};
        if (icon->Stack())
            it.state.hasPopup = true;
    } else {
        it.role = QAccessible::Separator;
    }
    return it;
}

void ZoomBarAccess::itemAction(int index, const QString &action)
{
    if (action != QAccessibleActionInterface::pressAction())
        return;
    if (auto *icon = qobject_cast<ZoomImage *>(m_bar->item(index + 1)))
        m_bar->clickIcon(icon);
}

void ZoomBarAccess::itemMarked(int index)
{
    // The mark is the magnified icon while the keyboard is in use on the bar.
    if (!m_bar->hasFocus() || !m_focus.keyboardInUse())
        return;
    auto *icon = qobject_cast<ZoomImage *>(m_bar->item(index + 1));
    // Entering the active icon again would restart its layout and tip.
    if (icon && m_bar->ActiveButtonNumber() != icon->ImageID())
        m_bar->iconEntered(icon, true);
}

void ZoomBarAccess::iconActivated(int k)
{
    // Icon 3 has its mark at index 2.
    if (m_bar->hasFocus() && m_focus.marked() != k - 1)
        m_focus.setMarked(k - 1);
}

void ZoomBarAccess::focusEntered()
{
    const int marked = m_focus.marked();
    if (marked >= 0)
        itemMarked(marked);
}

} // namespace corvane
