#pragma once
/// \class corvane::CorvaneNavBar
/// CorvaneNavBar: a vertical navigation bar made of panes. From top to bottom: the title bar with
/// the selected pane's caption, the pane area (one page per pane, the selected one visible), a
/// splitter, the panel of large pane buttons (one 32-pixel row each) and the overflow strip of
/// small buttons ending in the menu button. The shrink button narrows the bar to a 33-pixel strip
/// with a vertical caption.
///
/// Pane n owns page n of Panes, large button n ("Button<n>", the n-th child of Panel) and small
/// button n ("Button<n>", the (n+1)-th child of OverflowPanel, Order n). Panes are added and
/// removed at the end only, through panes()->setPageCount().
///
/// Use: construct, set MaxShowedButtons / DisplayShrinkButton, declare the panes with
/// panes()->setPageCount(n) and fill their pages, then initialise (corvane::initialise, or put the
/// bar on a ThemedForm that is shown); a bar shown before that starts up by itself. Notifications
/// are virtual and emit the matching signal.
///
/// Numbering: panes, their buttons and SelectedButton count from 1 (0: none); the pages handed
/// over as widgets (addPage, insertPage, takePage, pageWidget) are indexed from 0, so page index i
/// is pane i + 1.
///
/// Every property that can change has a signal of its lower-camel name + "Changed" carrying the
/// new value, sent once per change (never when the same value is set again), after the change is
/// complete and before the notification of the same change (ButtonClicked, ViewModeChanged).
///
/// A notification's receiver may do anything to the bar, even delete it, its form or a pane:
/// the bar looks again after every notification and stops what is left of the work that the
/// receiver made pointless. Beyond the bar's reach, because other code holds the objects then:
/// deleting the form from a notification sent while that form is initialised, and deleting the
/// bar from SplitterMoved when the toolkit's resizing of the bar moved the splitter. A pane
/// deleted directly leaves like a removed one, and the panes after it move up one place.

#include "corvane_export.h"
#include "corvane_version.h"
#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "platform/PageFrame.h"
#include "theme/ThemedControl.h"

#include <memory>

#include <QByteArray>
#include <QPointer>

namespace corvane {

class CorvaneNavBar;
class Title;

/// One pane: a page of the pane area.
/// Panes are numbered from 1.
class CORVANE_EXPORT Pane : public Container, public Component
{
    Q_OBJECT
    /// Caption of the pane, its buttons and its menu entry.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    /// 16-pixel picture of the small button and the menu entry.
    Q_PROPERTY(QString Picture16 READ Picture16 WRITE setPicture16 NOTIFY picture16Changed)
    /// 24-pixel picture of the large button.
    Q_PROPERTY(QString Picture24 READ Picture24 WRITE setPicture24 NOTIFY picture24Changed)

public:
    /// Makes an empty pane; its buttons come when it is initialised inside a bar.
    explicit Pane(QWidget *parent = nullptr);
    /// Destroys the pane.
    ~Pane() override;

    /// Returns the Caption property.
    QString Caption() const;
    /// The pane's own value only; UpdatePane shows a change on the buttons too.
    void setCaption(const QString &c);
    /// Returns the Picture16 property.
    QString Picture16() const;
    /// Sets the Picture16 property.
    void setPicture16(const QString &p);
    /// Returns the Picture24 property.
    QString Picture24() const;
    /// Sets the Picture24 property.
    void setPicture24(const QString &p);

    /// Position in the pane area, from 1.
    int number() const;
    /// The navigation bar the pane belongs to, or nullptr outside one.
    CorvaneNavBar *bar() const;

    /// Pane creation: adds the pane's large and small buttons to its bar.
    bool Init() override;     // pane creation: adds the pane's two buttons
    /// Pane removal: removes the pane's buttons from its bar.
    void Destroy() override;  // pane removal: removes them

Q_SIGNALS:
    /// Sent when Caption changes, with the new value.
    void captionChanged(const QString &caption);
    /// Sent when Picture16 changes, with the new value.
    void picture16Changed(const QString &fileName);
    /// Sent when Picture24 changes, with the new value.
    void picture24Changed(const QString &fileName);

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// The pane area.
/// Pages are panes, numbered from 1.
class CORVANE_EXPORT Panes : public PageFrame, public Component
{
    Q_OBJECT
    /// True once the page frame itself has initialised (after the panes that exist at creation).
    Q_PROPERTY(bool Initialised READ Initialised NOTIFY initialisedChanged)

public:
    /// Makes the pane area without panes.
    explicit Panes(QWidget *parent = nullptr);
    /// Destroys the pane area and its panes.
    ~Panes() override;

    /// Returns the Initialised property.
    bool Initialised() const;
    /// Adds or removes panes at the end, then repeats or corrects the bar's selection.
    void setPageCount(int count) override;
    /// Pane n (from 1), or nullptr outside 1..PageCount.
    Pane *pane(int n) const { return qobject_cast<Pane *>(page(n)); }

    /// Marks the pane area initialised (Initialised turns true).
    bool Init() override;

Q_SIGNALS:
    /// Sent when Initialised changes, with the new value.
    void initialisedChanged(bool initialised);

protected:
    /// Keeps the shrunk bar's strip as tall as the pane area.
    void resizeEvent(QResizeEvent *event) override;
    /// Tells the bar that pane number left directly, so its buttons go too.
    void pageRemoved(int number) override;

private:
    friend class CorvaneNavBar;
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// A vertical navigation bar made of panes, with a title bar, large and small pane buttons, a
/// splitter, a menu and a shrink mode.
class CORVANE_EXPORT CorvaneNavBar : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    /// Most large buttons the bar shows.
    Q_PROPERTY(int MaxShowedButtons READ MaxShowedButtons WRITE setMaxShowedButtons NOTIFY maxShowedButtonsChanged)
    /// Selected pane, 1..panes; 0 until the start-up selects pane 1. Every assignment selects again.
    /// A number beyond the panes there are is kept and selected when its pane arrives (a .ui
    /// file sets it before it adds the pages).
    Q_PROPERTY(int SelectedButton READ SelectedButton WRITE setSelectedButton NOTIFY selectedButtonChanged)
    /// Large buttons in view: whole 32-pixel rows of the panel, recomputed on every splitter move.
    Q_PROPERTY(int ShowedButtons READ ShowedButtons WRITE setShowedButtons NOTIFY showedButtonsChanged)
    /// Prompt of the menu's first entry.
    Q_PROPERTY(QString mnuShowMoreText READ mnuShowMoreText WRITE setMnuShowMoreText NOTIFY mnuShowMoreTextChanged)
    /// Prompt of the menu's second entry.
    Q_PROPERTY(QString mnuShowLessText READ mnuShowLessText WRITE setMnuShowLessText NOTIFY mnuShowLessTextChanged)
    /// Whether the shrink button is shown; applied once, at start-up.
    Q_PROPERTY(bool DisplayShrinkButton READ DisplayShrinkButton WRITE setDisplayShrinkButton NOTIFY displayShrinkButtonChanged)
    /// Whether the bar is shrunk (read only; ChangeViewMode toggles).
    Q_PROPERTY(bool Shrunk READ isShrunk NOTIFY shrunkChanged)
    /// The library's version, "major.minor.patch".
    Q_PROPERTY(QString Version READ Version CONSTANT)

public:
    /// Height of a large button's row, in pixels.
    static constexpr int RowHeight = 32;
    /// Width of the shrunk bar, in pixels.
    static constexpr int ShrunkWidth = 33;

    /// Makes the bar and its fixed parts, without panes; initialise it once its panes are declared.
    explicit CorvaneNavBar(QWidget *parent = nullptr);
    /// Destroys the bar, its panes and their buttons.
    ~CorvaneNavBar() override;

    /// Returns the MaxShowedButtons property.
    int MaxShowedButtons() const;
    /// Sets the MaxShowedButtons property.
    void setMaxShowedButtons(int n);
    /// Returns the SelectedButton property.
    int SelectedButton() const;
    /// Sets the SelectedButton property.
    void setSelectedButton(int number);
    /// Returns the ShowedButtons property.
    int ShowedButtons() const;
    /// Sets the ShowedButtons property.
    void setShowedButtons(int n);
    /// Returns the mnuShowMoreText property.
    QString mnuShowMoreText() const;
    /// Sets the mnuShowMoreText property.
    void setMnuShowMoreText(const QString &t);
    /// Returns the mnuShowLessText property.
    QString mnuShowLessText() const;
    /// Sets the mnuShowLessText property.
    void setMnuShowLessText(const QString &t);
    /// Returns the DisplayShrinkButton property.
    bool DisplayShrinkButton() const;
    /// Sets the DisplayShrinkButton property.
    void setDisplayShrinkButton(bool on);
    /// Returns the Shrunk property.
    bool isShrunk() const;
    /// Returns the Version property.
    QString Version() const { return QStringLiteral(CORVANE_VERSION_STRING); }

    /// Changes pane n's caption and pictures everywhere; reselects it when it is the selected pane.
    Q_INVOKABLE void UpdatePane(int n, const QString &caption, const QString &picture16, const QString &picture24);
    /// One large button more: the splitter moves up one step (no limit checked).
    Q_INVOKABLE void ShowMore();
    /// One large button fewer: the splitter moves down one step (no limit checked).
    Q_INVOKABLE void ShowLess();
    /// Lays out the overflow strip: the small buttons of the panes after the shown large buttons,
    /// as many as fit left of the menu button.
    Q_INVOKABLE void ReArrangeButtons();
    /// Toggles shrink mode.
    Q_INVOKABLE void ChangeViewMode();
    /// Applies the active theme to the bar and every part of it.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }
    /// The bar's start-up: lays out the parts, applies the theme and selects a pane.
    bool Init() override; // the bar's start-up

    /// Sent inside every accepted selection, when SelectedButton already holds the new number and
    /// nothing else has changed yet.
    /// Emits beforeChangeSelectedButton(); override to act first.
    virtual void BeforeChangeSelectedButton(int oldNumber, int newNumber)
    {
        Q_EMIT beforeChangeSelectedButton(oldNumber, newNumber);
    }
    /// Sent at the end of every accepted selection, whatever caused it.
    /// Emits buttonClicked(); override to act first. number counts from 1.
    virtual void ButtonClicked(int number, const QString &caption, const QString &picture24)
    {
        Q_EMIT buttonClicked(number, caption, picture24);
    }
    /// Sent after the bar has shrunk or expanded.
    /// Emits viewModeChanged(); override to act first.
    virtual void ViewModeChanged(bool shrunk) { Q_EMIT viewModeChanged(shrunk); }

    /// The bar's state as an application keeps it between runs (QMainWindow::saveState does the
    /// same for docks and toolbars): the selected pane, by number and caption, the number of large
    /// buttons shown and the shrink mode.
    Q_INVOKABLE QByteArray saveState() const;
    /// Brings back a state from saveState: the pane of the saved caption if there is one, else the
    /// one of the saved number; the shown buttons through ShowMore and ShowLess; the shrink mode
    /// through ChangeViewMode. A state that is not one of ours, or does not fit the panes there are
    /// now, is refused as a whole: false, and the bar is left as it was.
    Q_INVOKABLE bool restoreState(const QByteArray &state);

    /// Pages handed over as widgets, as a .ui file's loader and Qt Designer hand them to a
    /// container (indexes from 0). Each widget becomes the content of a new pane and fills it; its
    /// window title (else its object name) is the pane's caption and its "Picture16" and
    /// "Picture24" properties, when it has them, the pane's pictures, now and whenever they change.
    Q_INVOKABLE void addPage(QWidget *page);
    /// The contents of the panes from index on move one pane down and page becomes the content of
    /// pane index + 1. Panes made through PageCount have no content to move: a page meant to go
    /// before one of them goes at the end (with a warning).
    Q_INVOKABLE void insertPage(int index, QWidget *page);
    /// Takes page index out of the bar: its pane goes, and its widget (the content, or the pane
    /// itself when it has none) is handed back without a parent. nullptr outside the pages.
    Q_INVOKABLE QWidget *takePage(int index);
    /// The widget of page index: the content given to addPage, else the pane.
    Q_INVOKABLE QWidget *pageWidget(int index) const;

    /// Children, by their names. The parts of the library's own (the shrunk bar's strip, the
    /// overflow strip, the shrink button, the panel of large buttons, the splitter) come as
    /// containers.
    /// The shrunk bar's vertical strip with the caption.
    Container *panelVertical() const;
    /// The title bar with the selected pane's caption.
    corvane::Title *title() const;
    /// The overflow strip of small buttons and the menu button.
    Container *overflowPanel() const;
    /// The shrink button in the title bar.
    Container *shrinkButton() const;
    /// The panel of large pane buttons.
    Container *panel() const;
    /// The splitter between the pane area and the panel of large buttons.
    Container *splitter() const;
    /// The pane area.
    corvane::Panes *panes() const;
    /// The number of panes.
    int paneCount() const;
    /// The bar's current size (the shrunk width while shrunk), so a dock keeps the size it was given.
    QSize sizeHint() const override;

    /// The form or toolbar window that holds the bar.
    QWidget *holdingWindow() const;
    /// Whether the bar lies in a toolbar window (a dock widget).
    bool inToolbarWindow() const;

protected:
    /// Takes a new language's texts.
    void changeEvent(QEvent *event) override;
    /// Shown before it was initialised, the bar starts up (initialise) first.
    void showEvent(QShowEvent *event) override;

Q_SIGNALS:
    /// Sent by BeforeChangeSelectedButton(), with the old and the new pane number (from 1).
    void beforeChangeSelectedButton(int oldNumber, int newNumber);
    /// Sent by ButtonClicked(), with the selected pane's number (from 1), caption and 24-pixel picture.
    void buttonClicked(int number, const QString &caption, const QString &picture24);
    /// Sent by ViewModeChanged(): whether the bar is shrunk now.
    void viewModeChanged(bool shrunk);

    /// Sent when MaxShowedButtons changes, with the new value.
    void maxShowedButtonsChanged(int n);
    /// Sent when SelectedButton changes, with the new value.
    void selectedButtonChanged(int number);
    /// Sent when ShowedButtons changes, with the new value.
    void showedButtonsChanged(int n);
    /// Sent when mnuShowMoreText changes, with the new value.
    void mnuShowMoreTextChanged(const QString &text);
    /// Sent when mnuShowLessText changes, with the new value.
    void mnuShowLessTextChanged(const QString &text);
    /// Sent when DisplayShrinkButton changes, with the new value.
    void displayShrinkButtonChanged(bool on);
    /// Sent when Shrunk changes, with the new value.
    void shrunkChanged(bool shrunk);

private:
    friend class Pane;
    friend class Panes;
    void onSplitterMoved();
    void onShrinkButtonClicked(bool shrunk);
    void growForPane(); // one step of room for a pane's large button, or a re-layout
    void addPaneButtons(Pane *pane);
    void removePaneButtons(int n);
    void keepSplitterAnchored();
    bool closeButtonGap(int n);
    void rememberWindowWidth();
    void restoreWindowWidth();
    void placeShrunkButtons(bool shrunk);
    void retranslate();
    void paneLeft(int n); // pane n was deleted or taken away directly
    void notifySelected();

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// The themed wrapper under which applications create the bar.
/// Registered as "ThemedCorvaneNavBar".
class CORVANE_EXPORT ThemedCorvaneNavBar : public CorvaneNavBar
{
    Q_OBJECT
public:
    using CorvaneNavBar::CorvaneNavBar;
};

} // namespace corvane
