#pragma once
/// \class corvane::ToolBox
/// ToolBox: an accordion of titled pages. Its page frame (Panes) holds one page (Pane) per entry
/// and the toolbox holds one title row (Title) per page, exactly one page open at a time. The
/// titles down to the open one are stacked from the top, the titles after it upward from the
/// bottom, and the open page fills the space between. A click on a closed title opens its page; a
/// click on the open title opens the next one, and at the last title page 1 (Wrap) or the previous
/// page. Titles take the keyboard focus (Tab, Up and Down move between them; Enter, Space and "+"
/// open a closed title's page; "-" on the open title acts as its click).
///
/// Use: construct, declare the pages with panes()->setPageCount(n), set their captions and fill
/// them, then initialise (corvane::initialise, or put the toolbox on a ThemedForm that is shown);
/// a toolbox shown before that starts up by itself. TitleClicked is virtual and emits titleClicked.
///
/// Numbering: pages, their titles ("Title<n>", TitleID n), PageOrder and ActivePage count from 1
/// (0: none); the pages handed over as widgets (addPage, insertPage, takePage, pageWidget) are
/// indexed from 0, so page index i is page i + 1.
///
/// Every property that can change has a signal of its lower-camel name + "Changed" carrying the
/// new value, sent once per change (never when the same value is set again); activePageChanged
/// comes once the page shows, before titleClicked.
///
/// The toolbox's Panes, Pane and Title are its own classes, in namespace corvane::toolbox; the
/// navigation bar's classes of the same names are others. They are registered under the names
/// "ToolBoxPanes", "ToolBoxPane" and "ToolBoxTitle".

#include "corvane_export.h"
#include "corvane_version.h"
#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "platform/PageFrame.h"
#include "theme/ThemedControl.h"

#include <QByteArray>
#include <QPointer>

#include <memory>

class QLabel;

namespace corvane {

class PictureWidget;
class ToolBox;

/// The toolbox's own parts: its page frame, its pages and their title rows (registered as
/// "ToolBoxPanes", "ToolBoxPane" and "ToolBoxTitle").
namespace toolbox {

class Title;
class TitleFocusHolder;

/// One page of the toolbox; it holds the application's controls for that page.
/// Pages are numbered from 1 (PageOrder).
class CORVANE_EXPORT Pane : public Container, public Component
{
    Q_OBJECT
    /// The page's caption, shown on its title.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    /// Position in the page frame, from 1 (0 outside one); pages after one that leaves move up.
    Q_PROPERTY(int PageOrder READ PageOrder NOTIFY pageOrderChanged)

public:
    /// Makes an empty page; its title comes when it is initialised inside a toolbox.
    explicit Pane(QWidget *parent = nullptr);
    /// Destroys the page.
    ~Pane() override;

    /// Returns the Caption property.
    QString Caption() const;
    /// Also shows the caption on the page's title.
    void setCaption(const QString &caption);
    /// Position in the page frame, from 1 (0 outside one).
    int PageOrder() const;

    /// The toolbox the page belongs to, or nullptr outside one.
    ToolBox *toolBox() const;
    /// The page's title; nullptr before the page is initialised or once the title is gone.
    toolbox::Title *title() const;

    /// Creates the page's title.
    bool Init() override;    // creates the title
    /// Removes the page's title.
    void Destroy() override; // removes it

Q_SIGNALS:
    /// Sent when Caption changes, with the new value.
    void captionChanged(const QString &caption);
    /// Sent when PageOrder changes, with the new value.
    void pageOrderChanged(int order);

private:
    friend class corvane::ToolBox;
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// The toolbox's page frame: no tabs, no border, pages of class Pane, each cleared before it is drawn.
/// Pages are numbered from 1.
class CORVANE_EXPORT Panes : public PageFrame, public Component
{
    Q_OBJECT
public:
    /// Makes the page frame without pages.
    explicit Panes(QWidget *parent = nullptr);
    /// Destroys the page frame and its pages.
    ~Panes() override;

    /// Adds or removes pages at the end, then keeps the open page when it is still there, opens
    /// page 1 when it is not (or when the first pages arrive) and lays the titles out again.
    void setPageCount(int count) override;
    /// Page n (from 1), or nullptr outside 1..PageCount.
    Pane *pane(int n) const { return qobject_cast<Pane *>(page(n)); }
    /// Marks the page frame initialised.
    bool Init() override;
    /// Whether the page frame has been initialised.
    bool Initialised() const;

protected:
    /// Tells the toolbox that page number (from 1) has opened.
    void pageActivated(QWidget *page, int number) override;
    /// Tells the toolbox that page number (from 1) left directly, so its title goes too.
    void pageRemoved(int number) override;

private:
    friend class corvane::ToolBox;
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// One row of the accordion: background, sign (minus when open, plus when closed), caption, the
/// focus holder and, on top, the hit area that takes its clicks.
class CORVANE_EXPORT Title : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    /// The number of the title's page, from 1.
    Q_PROPERTY(int TitleID READ TitleID WRITE setTitleID NOTIFY titleIDChanged)
    /// The title's caption.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)

public:
    /// Height of a title row, in pixels.
    static constexpr int DefaultHeight = 24;

    /// Makes a closed title row; it takes its page number and caption when initialised.
    explicit Title(QWidget *parent = nullptr);
    /// Destroys the title row.
    ~Title() override;

    /// Returns the TitleID property.
    int TitleID() const;
    /// Sets the TitleID property.
    void setTitleID(int id);
    /// Returns the Caption property.
    QString Caption() const;
    /// Sets the Caption property.
    void setCaption(const QString &caption);
    /// Whether the title's page is the open one (it shows the minus sign).
    bool isOpen() const;

    /// The two initialisation arguments: page number and caption; set before initialising.
    void setInitArguments(int pageNumber, const QString &caption);
    /// Takes the initialisation arguments, applies the theme and shows the title.
    bool Init() override;
    /// Applies the active theme's border colour, background picture, caption colour and sign.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    /// The toolbox the title belongs to, or nullptr outside one.
    ToolBox *toolBox() const;
    /// The themed background picture.
    PictureWidget *imgBackground() const;
    /// The sign: minus while the page is open, plus while it is closed.
    PictureWidget *imgPicture() const;
    /// The caption.
    QLabel *lblCaption() const;
    /// The focus holder (it takes the keyboard focus for the title) and the hit area on top.
    QWidget *cmdFocus() const;
    /// The hit area on top of the row, which takes its clicks.
    QWidget *shpClickHandler() const;

Q_SIGNALS:
    /// Sent when TitleID changes, with the new value.
    void titleIDChanged(int id);
    /// Sent when Caption changes, with the new value.
    void captionChanged(const QString &caption);

private:
    friend class corvane::ToolBox;
    void setOpen(bool open, const QString &signPicture, bool force = true);

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace toolbox

/// An accordion of titled pages, exactly one page open at a time.
class CORVANE_EXPORT ToolBox : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    /// What a click on the open last title does: true opens page 1, false the previous page.
    Q_PROPERTY(bool Wrap READ Wrap WRITE setWrap NOTIFY wrapChanged)
    /// The open page of the page frame, 1..pages (0 only while there is none); every assignment
    /// opens again.
    /// A number beyond the pages there are is kept and opened when its page arrives (a .ui file
    /// sets it before it adds the pages).
    Q_PROPERTY(int ActivePage READ ActivePage WRITE setActivePage NOTIFY activePageChanged)
    /// The library's version, "major.minor.patch".
    Q_PROPERTY(QString Version READ Version CONSTANT)

public:
    /// Makes an empty toolbox with its page frame; declare the pages, then initialise it.
    explicit ToolBox(QWidget *parent = nullptr);
    /// Destroys the toolbox, its pages and titles.
    ~ToolBox() override;

    /// Returns the Wrap property.
    bool Wrap() const;
    /// Sets the Wrap property.
    void setWrap(bool wrap);
    /// Returns the ActivePage property.
    int ActivePage() const;
    /// Sets the ActivePage property.
    void setActivePage(int page);
    /// Returns the Version property.
    QString Version() const { return QStringLiteral(CORVANE_VERSION_STRING); }

    /// The page frame.
    toolbox::Panes *panes() const;
    /// The title of page n (by its TitleID, from 1); nullptr when there is none.
    toolbox::Title *title(int n) const;
    /// The titles in child order.
    QList<toolbox::Title *> titles() const;

    /// Pages handed over as widgets, as a .ui file's loader and Qt Designer hand them to a
    /// container (indexes from 0). Each widget becomes the content of a new page and fills it; its
    /// window title (else its object name) is the page's caption, now and whenever it changes.
    Q_INVOKABLE void addPage(QWidget *page);
    /// The contents of the pages from index on move one page down and page becomes the content of
    /// page index + 1. Pages made through PageCount have no content to move: a page meant to go
    /// before one of them goes at the end (with a warning).
    Q_INVOKABLE void insertPage(int index, QWidget *page);
    /// Takes page index out of the toolbox: its page and title go, and its widget (the content, or
    /// the page itself when it has none) is handed back without a parent. nullptr outside the pages.
    Q_INVOKABLE QWidget *takePage(int index);
    /// The widget of page index: the content given to addPage, else the page.
    Q_INVOKABLE QWidget *pageWidget(int index) const;

    /// Lays out the titles and the page frame, sets the signs and the tab order. Adding, removing
    /// and inserting pages only ask for it: one arrangement follows in the same turn of the event
    /// loop, before the next paint, or at once when the titles, the pages or a title are asked for.
    Q_INVOKABLE void ReArrangeTitles();
    /// Applies the active theme's border colour and the titles' signs.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }
    /// The start-up: opens page ActivePage, or page 1 while that page is not there yet (it opens when
    /// it arrives), applies the theme and lays out the titles.
    bool Init() override;

    /// The open page, for an application to keep between runs; restoreState() opens it again when
    /// the blob is one of ours and the page exists, and changes nothing otherwise.
    QByteArray saveState() const;
    /// Opens the page a saveState() blob names; false, changing nothing, for another blob or a page
    /// that is not there.
    bool restoreState(const QByteArray &state);

    /// Sent with the name of the title of the page that has just opened ("Title2"), whatever
    /// opened it: a click, a key, a change of the page count or an assignment of ActivePage.
    virtual void TitleClicked(const QString &titleName) { Q_EMIT titleClicked(titleName); }

    /// A click on a title, as the user makes it (also what "-" and "+" do).
    void clickTitle(toolbox::Title *title);

Q_SIGNALS:
    /// Sent by TitleClicked(), with the name of the opened page's title ("Title2").
    void titleClicked(const QString &titleName);

    /// Sent when Wrap changes, with the new value.
    void wrapChanged(bool wrap);
    /// Sent when ActivePage changes, with the new value.
    void activePageChanged(int page);

protected:
    /// Runs a pending arrangement of the titles (ReArrangeTitles()) when asked and before the first show.
    bool event(QEvent *event) override;
    /// Lays out the titles and the page frame at the new size.
    void resizeEvent(QResizeEvent *event) override;
    /// Shown before it was initialised, the toolbox starts up (initialise) first.
    void showEvent(QShowEvent *event) override;

private:
    friend class toolbox::Pane;
    friend class toolbox::Panes;
    friend class toolbox::Title;
    friend class toolbox::TitleFocusHolder;
    void pageOpened(int number);
    void pageLeft(int number);
    void titleKey(toolbox::Title *title, int key);
    void updateSigns();
    bool tearingDown() const;
    void requestArrangement();
    void arrangeIfPending() const;
    QList<toolbox::Title *> titleList() const;

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// The themed wrapper under which applications create the toolbox.
/// Registered as "ThemedToolBox".
class CORVANE_EXPORT ThemedToolBox : public ToolBox
{
    Q_OBJECT
public:
    using ToolBox::ToolBox;
};

} // namespace corvane
