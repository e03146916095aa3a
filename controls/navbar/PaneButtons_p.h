#pragma once
// clazy:excludeall=qproperty-without-notify
// Internal parts: their properties serve access by name inside the library and the tests; nothing
// outside binds to them, so they send no change signals (every public property does).
// The navigation bar's pane buttons: the panel of large buttons (Panel, PanelButton) and the
// overflow strip of small buttons with its menu button (OverflowPanel, OverflowPanelButton).
//
// Every pane button shows one of four states, coded as a sum: 8 when the pointer is over it, 16
// when not; 32 when its pane is selected, 64 when not (40, 72, 48, 80). The idle unselected state
// has no picture: the button is transparent and the panel shows through.
//
// A bar may hold thousands of panes, so nothing here walks all buttons for the sake of one:
// - buttons are reached by position (the panels' children are their buttons);
// - the two panels theme their buttons themselves (the theme walk does not enter them) with one
//   set of theme values. A theme switch repaints at once only the buttons that can show it (the
//   rows in view, the small buttons shown, and those not idle); every other button takes the new
//   values the moment anything asks for them (values only: a getter repaints nothing) and shows
//   them when it comes into view or is shown. An idle button looks the same in every theme apart
//   from its caption colour, which its label likewise receives when its row comes into view or
//   the label is asked for (lblCaption());
// - a button's look is decided in one place, lookFor(theme values, state), for a theme switch
//   and a change of state alike, and pushed once (PaneButtonBase::pushLook);
// - a button's pointer input and its parts' geometry go through no connection and no anchoring.

#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "platform/Pointer_p.h"
#include "theme/ThemedControl.h"

#include <QPointer>

class QChildEvent;
class QLabel;
class QMenu;

namespace corvane {

class CorvaneNavBar;
class HitArea;
class PaneButtonBase;
class PictureWidget;

// What a pane button shows in each state, as the theme or the button's own properties give it
// (the small buttons have no caption: their colours stay 0).
struct PaneButtonTheme {
    QString focusedSelected, focusedNotSelected, notFocusedSelected;
    int selectedColour = 0, notSelectedColour = 0;
};

// What a pane button shows in one state: its background picture (none: transparent, the panel
// shows through) and its caption colour.
struct PaneButtonLook {
    QString picture;
    int captionColour = 0;
};

// The four-state value of a pane button or the shrink button.
constexpr int buttonState(bool hovered, bool selected)
{
    return (hovered ? 8 : 16) + (selected ? 32 : 64);
}

// The look of a pane button, large or small, in a state: the one place where it is decided.
PaneButtonLook lookFor(const PaneButtonTheme &theme, int state);

// The left edge that centres a width within another; an odd pixel goes to the left gap (the
// pictures drawn on these buttons sit a little left of their own centres).
constexpr int centredLeft(int outer, int inner)
{
    return (outer - inner + 1) / 2;
}

// What the panel and the strip share: buttons found by position, and what a theme switch needs
// to reach at once.
class PaneButtonPanel : public Container
{
    Q_OBJECT
public:
    explicit PaneButtonPanel(QWidget *parent = nullptr);

    // Widget children (the buttons).
    int buttonCount() const;
    // Counts the theme switches the panel has passed on; a button compares it with the one it saw.
    quint64 themeGeneration() const { return m_generation; }
    // The theme values of the last theme switch, for every button of the panel.
    const PaneButtonTheme &buttonTheme() const { return m_buttonTheme; }
    // Buttons in another state than the idle one are repainted at once by a theme switch.
    void noteState(PaneButtonBase *button, int state);

protected:
    // The widget child at index i (from 0), or nullptr.
    QWidget *buttonAt(int i) const;
    void childEvent(QChildEvent *event) override;
    // A theme switch: the values the buttons take from now on.
    void setButtonTheme(const PaneButtonTheme &theme);
    // Repaints at once, with the values of the last switch, the buttons that are not idle.
    void refreshNotIdle();

private:
    QObjectList m_others; // children that are not widgets: positions are then searched
    PaneButtonTheme m_buttonTheme;
    QList<QPointer<PaneButtonBase>> m_notIdle;
    quint64 m_generation = 0;
};

// What the large and the small pane buttons share: the three state pictures (the idle unselected
// state has none), the state, and the repaint for a pointer state and selection.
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

    QString ImgFocusedSelected() const;
    void setImgFocusedSelected(const QString &f);
    QString ImgFocusedNotSelected() const;
    void setImgFocusedNotSelected(const QString &f);
    QString ImgNotFocusedSelected() const;
    void setImgNotFocusedSelected(const QString &f);
    int State() const;

    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    // Takes the theme values of the last theme switch of its panel, if it has not yet, and with
    // them the state as not hovered: values only, the look is owed until pushLook().
    void syncTheme() const;
    // Brings the button up to date with its panel's last theme switch and shows it.
    void refreshLook();

    // Repaints for a pointer state and the current selection (the hit area's enter and leave).
    Q_INVOKABLE void ChangeBackground(bool hovered = false);
    // A click on the hit area.
    virtual void hitClicked() = 0;

    // While the left button is down on the button and the pointer over it, the button looks
    // pressed: darker, its picture (and caption) one pixel down and to the right. Looks only: the
    // click still comes with the release.
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

protected:
    // The bar: a pane button's parent is the panel or the strip, whose parent is the bar.
    CorvaneNavBar *bar() const;
    PaneButtonPanel *panel() const;
    // The state for the pointer over the button or not, with the bar's selection of now.
    virtual int stateFor(bool hovered) const = 0;
    // The button's own ChangeTheme: these values stand until its panel's next theme switch, and
    // the button shows them as not hovered.
    void takeTheme(const PaneButtonTheme &theme);
    const PaneButtonTheme &theme() const { return m_theme; }
    PaneButtonTheme &theme() { return m_theme; }
    // The look for the theme values and the state the button holds now.
    PaneButtonLook look() const { return lookFor(m_theme, m_state); }
    // Takes a state and shows it: the path of every change of state and of theme.
    void showState(int state);
    // Pushes the look, if it is owed: the picture (transparent when there is none), then
    // showLook() for what a subclass adds.
    void pushLook();
    bool lookOwed() const { return m_lookOwed; }
    virtual void showLook(const PaneButtonLook &) {}
    // shpTransparent: covers the button and takes its pointer input.
    HitArea *makeHitArea();
    // Puts the picture (and caption) in place for the button's size and pressed look.
    virtual void placeParts() {}
    // How far the parts move while the button is pressed.
    int pressOffset() const { return m_pressed ? 1 : 0; }
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A getter may bring the values up to date (syncTheme()); the look waits for pushLook().
    void setState(int state) const;

    mutable PaneButtonTheme m_theme;
    mutable int m_state = 0;
    mutable bool m_lookOwed = false;
    bool m_pressed = false;
    mutable quint64 m_themeSeen = 0;
};

// What a large button shows for each state, as the theme gives it.
struct PanelButtonTheme : PaneButtonTheme {
    static PanelButtonTheme current();
};

// What a small button shows for each state, as the theme gives it.
struct OverflowPanelButtonTheme : PaneButtonTheme {
    static OverflowPanelButtonTheme current();
};

// The panel of large buttons.
class Panel : public PaneButtonPanel, public Component, public ThemedControl
{
    Q_OBJECT
public:
    explicit Panel(QWidget *parent = nullptr);

    // Creates the next large button, "Button" + (count + 1), with a caption and a 24-pixel picture.
    Q_INVOKABLE QWidget *AddButton(const QString &caption, const QString &picture);
    // Large button n (from 1), or nullptr.
    class PanelButton *button(int n) const;

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The buttons whose rows the panel's height shows.
    void showRowsInView();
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

    int LblSelectedColor() const;
    void setLblSelectedColor(int c);
    int LblNotSelectedColor() const;
    void setLblNotSelectedColor(int c);

    // Sets caption and picture before the button is initialised; number is its place in the
    // panel when the caller knows it (0: looked up when first needed).
    void setUp(const QString &caption, const QString &picture, int number = 0);
    // The button's number: its position in the panel, from 1.
    int number() const;
    // A pane before this button's has left: the button moves up one row and takes its number.
    void renumber(int number);

    // Selects the button's pane.
    Q_INVOKABLE void ChangeSelectedButton();
    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;

    // The label, with the caption colour it is owed.
    QLabel *lblCaption() const;
    PictureWidget *imgPicture() const { return m_picture; }
    HitArea *shpTransparent() const { return m_hit; }
    // The caption's text, read and written without settling the colour.
    QString captionText() const;
    void setCaptionText(const QString &caption);
    // Brings the button up to date for being seen, if its row can be seen.
    void showIfInView();

    void hitClicked() override { ChangeSelectedButton(); }

    // Whether the caption has room beside the picture (not so in the shrunk bar).
    bool captionHasRoom() const;

protected:
    int stateFor(bool hovered) const override;
    // The caption colour, given to the label when its row is in view.
    void showLook(const PaneButtonLook &look) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void placeParts() override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool inView() const;
    void applyCaptionColour(int colour) const;

    mutable int m_number = 0;
    mutable bool m_captionColourOwed = false;
    QLabel *m_caption;
    PictureWidget *m_picture;
    HitArea *m_hit;
};

// The strip of small buttons, the menu button first.
class OverflowPanel : public PaneButtonPanel, public Component, public ThemedControl
{
    Q_OBJECT
public:
    explicit OverflowPanel(QWidget *parent = nullptr);

    // Creates the next small button, "Button" + (count of children, the menu button included).
    Q_INVOKABLE QWidget *AddButton(const QString &caption, const QString &picture);
    // Small button n (from 1; child n + 1), or nullptr. 0 gives the first child, the menu button.
    class OverflowPanelButton *button(int n) const;
    // A button was shown or hidden: the shown ones take a theme switch at once.
    void noteShown(OverflowPanelButton *button, bool shown);

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    class OverflowPanelButton *MenuButton() const { return m_menuButton; }
    // The look of the pane menu in the current theme, as a style sheet.
    const QString &menuStyleSheet() const { return m_menuStyle; }

private:
    QString m_menuStyle;
    QList<QPointer<OverflowPanelButton>> m_shown;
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
    // Sets tooltip and picture before the button is initialised; order is its pane number when
    // the caller knows it (0: taken from its place when it is initialised).
    void setUp(const QString &toolTip, const QString &picture, int order = 0);
    // A pane before this button's has left: the button takes the next lower number.
    void renumber(int order);

    // The click: the pane menu for the menu button, the selection for a pane button.
    Q_INVOKABLE void ChangeSelectedButton();
    // The pane menu opened by a key or an accessible action: it opens with its first enabled
    // entry active, so that the keyboard starts there and a screen reader hears where it is.
    void openMenuFromKeyboard();
    // The pane menu as the menu button shows it (entries and states evaluated now); the caller owns it.
    QMenu *createMenu();

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;

    PictureWidget *imgPicture() const { return m_picture; }
    HitArea *shpTransparent() const { return m_hit; }
    // The menu button while its pane menu is open: it looks hovered and pressed meanwhile.
    bool isMenuOpen() const { return m_menuOpen; }

    void hitClicked() override { ChangeSelectedButton(); }

protected:
    // The menu button is never selected, and looks hovered while its menu is open.
    int stateFor(bool hovered) const override;
    void resizeEvent(QResizeEvent *event) override;
    void placeParts() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void openMenu(bool keyboard);

    int m_order = 0;
    int m_pendingOrder = 0;
    bool m_menuOpen = false;
    QString m_pendingTip, m_pendingPicture;
    PictureWidget *m_picture;
    HitArea *m_hit;
};

} // namespace corvane
