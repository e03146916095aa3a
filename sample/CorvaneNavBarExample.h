#pragma once
// The sample form: a themed navigation bar with three panes, a title bar, and the buttons that
// open the theme chooser and end the application. Its controls stand in a scrolled area, so a
// window smaller than the form's design shows scroll bars rather than cutting them off; the
// title bar of the window it opens in takes its look from the theme.

#include "platform/Initialisation.h"
#include "theme/ThemedControl.h"

#include <QWidget>

class QMdiSubWindow;
class QPushButton;
class QScrollArea;

namespace corvane {
class CorvaneNavBar;
class ThemedCorvaneNavBar;
class Title;
} // namespace corvane

namespace corvane::sample {

// Declares the sample's three panes (captions and pictures) on a bar that is not initialised yet:
// the form's bar and the toolbar's.
void DeclareSamplePanes(CorvaneNavBar *bar);

class FormTitleStyle;
class HandPlacement;

class CorvaneNavBarExample : public QWidget, public Component, public ThemedControl
{
    Q_OBJECT
public:
    explicit CorvaneNavBarExample(QWidget *parent = nullptr);
    // A form that has been shown remembers its bar's state for the next run.
    ~CorvaneNavBarExample() override;

    bool Init() override;
    // Themes the title bar of the window the form is open in (the controls theme themselves).
    void ChangeTheme() override;
    // The size the form is laid out for; the main window opens it at that size.
    QSize sizeHint() const override { return m_designSize; }
    // Initialises the form if needed and opens it centred in the main window, with the theme
    // and the bar's state of the last run.
    QMdiSubWindow *Show();

    ThemedCorvaneNavBar *ctrThemedCorvaneNavBar() const { return m_bar; }
    corvane::Title *ctlTitle() const { return m_title; }
    QPushButton *cmdChangeTheme() const { return m_changeTheme; }
    QPushButton *cmdClose() const { return m_close; }
    // The controls' places: as designed left to right, the mirror image right to left.
    HandPlacement *placement() const { return m_placement; }
    // The scrolled area that holds the controls.
    QScrollArea *scrollArea() const { return m_scroll; }
    // The style that draws the title bar of the form's window; null until the form is open in one.
    FormTitleStyle *titleStyle() const;

private:
    void onChangeTheme();
    void onClose();

    QSize m_designSize;
    bool m_shown = false;
    QScrollArea *m_scroll;
    QWidget *m_content;
    ThemedCorvaneNavBar *m_bar;
    corvane::Title *m_title;
    QPushButton *m_changeTheme;
    QPushButton *m_close;
    HandPlacement *m_placement; // of the controls on m_content
};

// Registers the sample's form class under its name; repeated calls change nothing.
void RegisterSampleClasses();

} // namespace corvane::sample
