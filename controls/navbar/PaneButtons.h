#pragma once
// The navigation bar's pane buttons: the panel of large buttons (Panel, PanelButton) and the
// overflow strip of small buttons with its menu button (OverflowPanel, OverflowPanelButton).
//
// Every pane button shows one of four states, coded as a sum: 8 when the pointer is over it, 16
// when not; 32 when its pane is selected, 64 when not (40, 72, 48, 80). The idle unselected state
// has no picture: the button is transparent and the panel shows through.

#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "platform/Pointer.h"
#include "theme/ThemedControl.h"

class QLabel;
class QMenu;

namespace corvane {

class CorvaneNavBar;
class HitArea;
class PictureWidget;

// The four-state value of a pane button or the shrink button.
constexpr int buttonState(bool hovered, bool selected)
{
    return (hovered ? 8 : 16) + (selected ? 32 : 64);
}

// What the large and the small pane buttons share: the three state pictures (the idle unselected
// state has none) and the repaint for a pointer state and selection.
class PaneButtonBase : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    // Background while the pointer is over the button and its pane is selected.
    Q_PROPERTY(QString ImgFocusedSelected READ ImgFocusedSelected WRITE setImgFocusedSelected)
    // Background while the pointer is over the button and its pane is not selected.
    Q_PROPERTY(QString ImgFocusedNotSelected READ ImgFocusedNotSelected WRITE setImgFocusedNotSelected)
    // Background while the pointer is elsewhere and its pane is selected.
    Q_PROPERTY(QString ImgNotFocusedSelected READ ImgNotFocusedSelected WRITE setImgNotFocusedSelected)
    // The state value last painted (40, 72, 48 or 80).
    Q_PROPERTY(int State READ State)

public:
    explicit PaneButtonBase(QWidget *parent = nullptr);

    QString ImgFocusedSelected() const { return m_focusedSelected; }
    void setImgFocusedSelected(const QString &f) { m_focusedSelected = f; }
    QString ImgFocusedNotSelected() const { return m_focusedNotSelected; }
    void setImgFocusedNotSelected(const QString &f) { m_focusedNotSelected = f; }
    QString ImgNotFocusedSelected() const { return m_notFocusedSelected; }
    void setImgNotFocusedSelected(const QString &f) { m_notFocusedSelected = f; }
    int State() const { return m_state; }

    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

protected:
    // The bar: a pane button's parent is the panel or the strip, whose parent is the bar.
    CorvaneNavBar *bar() const;
    // Paints the state: the chosen picture, transparent when there is none.
    void paintState(bool hovered, bool selected);

private:
    QString m_focusedSelected, m_focusedNotSelected, m_notFocusedSelected;
    int m_state = 0;
};

class Panel : public Container, public Component, public ThemedControl
{
    Q_OBJECT
public:
    explicit Panel(QWidget *parent = nullptr);

    // Creates the next large button, "Button" + (count + 1), with a caption and a 24-pixel picture.
    Q_INVOKABLE QWidget *AddButton(const QString &caption, const QString &picture);

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }
};

class PanelButton : public PaneButtonBase
{
    Q_OBJECT
    // Caption colour while the pane is selected.
    Q_PROPERTY(int LblSelectedColor READ LblSelectedColor WRITE setLblSelectedColor)
    // Caption colour otherwise.
    Q_PROPERTY(int LblNotSelectedColor READ LblNotSelectedColor WRITE setLblNotSelectedColor)

public:
    explicit PanelButton(QWidget *parent = nullptr);

    int LblSelectedColor() const { return m_selectedColour; }
    void setLblSelectedColor(int c) { m_selectedColour = c; }
    int LblNotSelectedColor() const { return m_notSelectedColour; }
    void setLblNotSelectedColor(int c) { m_notSelectedColour = c; }

    // Sets caption and picture before the button is initialised.
    void setUp(const QString &caption, const QString &picture);
    // The button's number: its position in the panel, from 1.
    int number() const;

    // Repaints for a pointer state and the current selection.
    Q_INVOKABLE void ChangeBackground(bool hovered = false);
    // Selects the button's pane.
    Q_INVOKABLE void ChangeSelectedButton();
    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;

    QLabel *lblCaption() const { return m_caption; }
    PictureWidget *imgPicture() const { return m_picture; }
    HitArea *shpTransparent() const { return m_hit; }

private:
    int m_selectedColour = 0;
    int m_notSelectedColour = 0;
    mutable int m_number = 0;
    QLabel *m_caption;
    PictureWidget *m_picture;
    HitArea *m_hit;
};

class OverflowPanel : public Container, public Component, public ThemedControl
{
    Q_OBJECT
public:
    explicit OverflowPanel(QWidget *parent = nullptr);

    // Creates the next small button, "Button" + (count of children, the menu button included).
    Q_INVOKABLE QWidget *AddButton(const QString &caption, const QString &picture);

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    class OverflowPanelButton *MenuButton() const { return m_menuButton; }

private:
    class OverflowPanelButton *m_menuButton;
};

class OverflowPanelButton : public PaneButtonBase
{
    Q_OBJECT
    // The pane number of the button; 0 for the menu button.
    Q_PROPERTY(int Order READ Order WRITE setOrder)

public:
    explicit OverflowPanelButton(QWidget *parent = nullptr);

    int Order() const { return m_order; }
    void setOrder(int order) { m_order = order; }

    bool isMenuButton() const;
    // Sets tooltip and picture before the button is initialised.
    void setUp(const QString &toolTip, const QString &picture);

    // Repaints for a pointer state and the current selection (the menu button is never selected).
    Q_INVOKABLE void ChangeBackground(bool hovered = false);
    // The click: the pane menu for the menu button, the selection for a pane button.
    Q_INVOKABLE void ChangeSelectedButton();
    // The pane menu as the menu button shows it (entries and states evaluated now); the caller owns it.
    QMenu *createMenu();

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;

    PictureWidget *imgPicture() const { return m_picture; }
    HitArea *shpTransparent() const { return m_hit; }

private:
    int m_order = 0;
    QString m_pendingTip, m_pendingPicture;
    PictureWidget *m_picture;
    HitArea *m_hit;
};

} // namespace corvane
