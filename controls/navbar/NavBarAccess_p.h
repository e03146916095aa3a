#pragma once
// The navigation bar as the keyboard and assistive technology see it: a page tab list whose tabs
// are the panes. Its items, in reading order (which is also the focus ring's order):
//   0 the title (a label)            3 the pane area (speaks for itself: the application's controls)
//   1 the shrink button              4 the splitter (a grip: show more / show fewer large buttons)
//   2 the vertical caption strip     5 .. 5 + panes - 1  the panes (page tabs), then the menu button
// A pane's tab lies where its large button shows, else where its small button shows in the strip,
// else nowhere (it is reached through the menu). The ring holds the shrink button, the tabs that
// show and the menu button. Beyond the ring's keys: Ctrl+Shift+Up and Ctrl+Shift+Down show one
// large button more or fewer (within the limits the menu keeps), Alt+Down opens the pane menu.

#include "platform/ControlItems_p.h"

namespace corvane {

class CorvaneNavBar;

class NavBarAccess final : public ControlItems
{
public:
    enum FixedItem { TitleItem, ShrinkItem, CaptionItem, PanesItem, SplitterItem, FirstPaneItem };

    explicit NavBarAccess(CorvaneNavBar *bar);

    ItemFocus &focus() { return m_focus; }
    int paneItem(int n) const { return FirstPaneItem + n - 1; }
    int menuItem() const;

    int itemCount() const override;
    ControlItem item(int index) const override;
    void itemAction(int index, const QString &action) override;
    bool itemKey(int marked, const QKeyEvent *event, bool dryRun) override;
    int itemOfWidget(const QWidget *widget) const override;
    QAccessible::Role controlRole() const override { return QAccessible::PageTabList; }
    QString controlName() const override;

    // What the bar tells: pane n was selected; its buttons or the strip were laid out again or
    // themed anew; the bar shrank or expanded; pane n was renamed.
    void selected(int n);
    void layoutChanged() { m_focus.itemsChanged(); }
    void shrinkChanged();
    void paneRenamed(int n);

private:
    bool canShowMore() const;
    bool canShowLess() const;
    QRect paneRect(int n) const;

    CorvaneNavBar *m_bar;
    ItemFocus m_focus;
};

} // namespace corvane
