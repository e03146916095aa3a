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

class PanelButton : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    Q_PROPERTY(QString ImgFocusedSelected READ ImgFocusedSelected WRITE setImgFocusedSelected)
    Q_PROPERTY(QString ImgFocusedNotSelected READ ImgFocusedNotSelected WRITE setImgFocusedNotSelected)
    Q_PROPERTY(QString ImgNotFocusedSelected READ ImgNotFocusedSelected WRITE setImgNotFocusedSelected)
    Q_PROPERTY(int LblSelectedColor READ LblSelectedColor WRITE setLblSelectedColor)
    Q_PROPERTY(int LblNotSelectedColor READ LblNotSelectedColor WRITE setLblNotSelectedColor)
    // The state value last painted (40, 72, 48 or 80).
    Q_PROPERTY(int State READ State)

public:
    explicit PanelButton(QWidget *parent = nullptr);

    QString ImgFocusedSelected() const { return m_focusedSelected; }
    void setImgFocusedSelected(const QString &f) { m_focusedSelected = f; }
    QString ImgFocusedNotSelected() const { return m_focusedNotSelected; }
    void setImgFocusedNotSelected(const QString &f) { m_focusedNotSelected = f; }
    QString ImgNotFocusedSelected() const { return m_notFocusedSelected; }
    void setImgNotFocusedSelected(const QString &f) { m_notFocusedSelected = f; }
    int LblSelectedColor() const { return m_selectedColour; }
    void setLblSelectedColor(int c) { m_selectedColour = c; }
    int LblNotSelectedColor() const { return m_notSelectedColour; }
    void setLblNotSelectedColor(int c) { m_notSelectedColour = c; }
    int State() const { return m_state; }

    // Sets caption and picture before the button is initialised.
    void setUp(const QString &caption, const QString &picture);
    // The button's number: its position in the panel, from 1.
    int number() const;

    Q_INVOKABLE void ChangeBackground(bool hovered = false);
    Q_INVOKABLE void ChangeSelectedButton();
    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    QLabel *lblCaption() const { return m_caption; }
    PictureWidget *imgPicture() const { return m_picture; }
    HitArea *shpTransparent() const { return m_hit; }

private:
    CorvaneNavBar *bar() const;

    QString m_focusedSelected, m_focusedNotSelected, m_notFocusedSelected;
    int m_selectedColour = 0;
    int m_notSelectedColour = 0;
    int m_state = 0;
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

class OverflowPanelButton : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    Q_PROPERTY(QString ImgFocusedSelected READ ImgFocusedSelected WRITE setImgFocusedSelected)
    Q_PROPERTY(QString ImgFocusedNotSelected READ ImgFocusedNotSelected WRITE setImgFocusedNotSelected)
    Q_PROPERTY(QString ImgNotFocusedSelected READ ImgNotFocusedSelected WRITE setImgNotFocusedSelected)
    // The pane number of the button; 0 for the menu button.
    Q_PROPERTY(int Order READ Order WRITE setOrder)
    Q_PROPERTY(int State READ State)

public:
    explicit OverflowPanelButton(QWidget *parent = nullptr);

    QString ImgFocusedSelected() const { return m_focusedSelected; }
    void setImgFocusedSelected(const QString &f) { m_focusedSelected = f; }
    QString ImgFocusedNotSelected() const { return m_focusedNotSelected; }
    void setImgFocusedNotSelected(const QString &f) { m_focusedNotSelected = f; }
    QString ImgNotFocusedSelected() const { return m_notFocusedSelected; }
    void setImgNotFocusedSelected(const QString &f) { m_notFocusedSelected = f; }
    int Order() const { return m_order; }
    void setOrder(int order) { m_order = order; }
    int State() const { return m_state; }

    bool isMenuButton() const;
    void setUp(const QString &toolTip, const QString &picture);

    Q_INVOKABLE void ChangeBackground(bool hovered = false);
    // The click: the pane menu for the menu button, the selection for a pane button.
    Q_INVOKABLE void ChangeSelectedButton();
    // The pane menu as the menu button shows it (entries and states evaluated now); the caller owns it.
    QMenu *createMenu();

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    PictureWidget *imgPicture() const { return m_picture; }
    HitArea *shpTransparent() const { return m_hit; }

private:
    CorvaneNavBar *bar() const;

    QString m_focusedSelected, m_focusedNotSelected, m_notFocusedSelected;
    int m_order = 0;
    int m_state = 0;
    QString m_pendingTip, m_pendingPicture;
    PictureWidget *m_picture;
    HitArea *m_hit;
};

} // namespace corvane
