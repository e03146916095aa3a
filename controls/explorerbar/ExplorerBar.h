#pragma once
/// \class corvane::ExplorerBar
/// The explorer bar: a vertical column of collapsible groups over a themed background.
///
/// ExplorerGroup is one section: a header (themed picture, optional icon, caption) and below it
/// the content area cntUserControls, where the application puts its controls. A click on the
/// header, or Enter or Space while the header holds the keyboard focus, collapses the group to its
/// 37-pixel header or expands it to InitialHeight. The header is highlighted while the pointer is
/// over it.
///
/// ExplorerBar stacks every widget child other than imgBackground and ScrollBar from the top, 4
/// pixels from its left edge, in child order, hidden ones included, and shows its vertical scroll
/// bar only while the column is taller than the bar. A toggled group, and a group that the keyboard
/// focus enters from outside, is scrolled so that it ends one pixel above the bar's bottom edge.
///
/// Scroll positions run from 0 to T - H + 1 (T the column's height, H the bar's); every value the
/// bar holds stays in that range, also when the column shrinks.
///
/// A group's parent may be any widget that implements ExplorerGroupHost; an ExplorerBar does.
///
/// Use: construct the bar, put groups in it (set their State to 1 before initialisation to start
/// collapsed, their Type to 1 for the special look), fill their cntUserControls, then initialise
/// (corvane::initialise, or show the ThemedForm that holds the bar); a bar or a group shown before
/// that starts up by itself. Groups added later are initialised by the application
/// (corvane::initialise, or by showing them) and placed by the next Reposition(true).
///
/// Every property that can change has a signal of its lower-camel name + "Changed" carrying the
/// new value, sent once per change (never when the same value is set again). A group's State
/// changes through Expand, Collapse, a click or a key on its header and ExplorerBar::restoreState;
/// stateChanged follows each of them.

#include "corvane_export.h"
#include "corvane_version.h"
#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "theme/ThemedControl.h"

#include <QByteArray>
#include <QMetaObject>

#include <memory>

class QLabel;
class QRegion;
class QScrollBar;

namespace corvane {

class PictureWidget;

/// What a group needs of its parent.
/// ExplorerBar is one.
class CORVANE_EXPORT ExplorerGroupHost
{
public:
    /// Destroys the host's part.
    virtual ~ExplorerGroupHost();
    /// Stacks the groups again (move true) or only measures them (move false).
    virtual void Reposition(bool move) = 0;
    /// Brings a group with the given top (in the host's coordinates) and height into place.
    virtual void Scroll(int top, int height) = 0;
};

/// One collapsible section of an explorer bar: a header (themed picture, optional icon, caption) and
/// below it the content area cntUserControls(), where the application puts its controls. A click on
/// the header, or Enter or Space while the header holds the keyboard focus, collapses the group to
/// its 37-pixel header or expands it to InitialHeight. The header is highlighted while the pointer
/// is over it.
class CORVANE_EXPORT ExplorerGroup : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    /// 0 expanded, 1 collapsed. A 1 set before initialisation starts the group collapsed; later
    /// assignments have no effect by themselves (Expand and Collapse change it).
    Q_PROPERTY(int State READ State WRITE setState NOTIFY stateChanged)
    /// State as a flag, as Qt's collapsible widgets have it: true while expanded. Unlike State,
    /// assigning it after initialisation expands or collapses the group (Expand / Collapse).
    Q_PROPERTY(bool Expanded READ isExpanded WRITE setExpanded NOTIFY expandedChanged)
    /// 0 the normal look, any other value the special one; read at every ChangeTheme.
    Q_PROPERTY(int Type READ Type WRITE setType NOTIFY typeChanged)
    /// Height of the expanded group; taken from the designed height at initialisation.
    /// In pixels.
    Q_PROPERTY(int InitialHeight READ InitialHeight WRITE setInitialHeight NOTIFY initialHeightChanged)
    /// The header pictures; ChangeTheme sets them from the theme.
    /// This one: the highlighted header of an expanded group (its click collapses).
    Q_PROPERTY(QString ImgCollapseHighlighted READ ImgCollapseHighlighted WRITE setImgCollapseHighlighted NOTIFY imgCollapseHighlightedChanged)
    /// The header picture of an expanded group, not highlighted; ChangeTheme() sets it from the theme.
    Q_PROPERTY(QString ImgCollapseNotHighlighted READ ImgCollapseNotHighlighted WRITE setImgCollapseNotHighlighted NOTIFY imgCollapseNotHighlightedChanged)
    /// The header picture of a collapsed group, highlighted; ChangeTheme() sets it from the theme.
    Q_PROPERTY(QString ImgExpandHighlighted READ ImgExpandHighlighted WRITE setImgExpandHighlighted NOTIFY imgExpandHighlightedChanged)
    /// The header picture of a collapsed group, not highlighted; ChangeTheme() sets it from the theme.
    Q_PROPERTY(QString ImgExpandNotHighlighted READ ImgExpandNotHighlighted WRITE setImgExpandNotHighlighted NOTIFY imgExpandNotHighlightedChanged)
    /// The caption's colours (blue * 65536 + green * 256 + red), highlighted and not; ChangeTheme
    /// sets them from the theme. The QColor twins read and write the same values.
    Q_PROPERTY(int lblHighlight READ lblHighlight WRITE setLblHighlight NOTIFY lblHighlightChanged)
    /// lblHighlight as an opaque QColor; an invalid colour changes nothing.
    Q_PROPERTY(QColor lblHighlightQColor READ lblHighlightQColor WRITE setLblHighlightQColor NOTIFY lblHighlightQColorChanged)
    /// The caption's colour while the header is not highlighted (whole number).
    Q_PROPERTY(int lblNotHighlight READ lblNotHighlight WRITE setLblNotHighlight NOTIFY lblNotHighlightChanged)
    /// lblNotHighlight as an opaque QColor; an invalid colour changes nothing.
    Q_PROPERTY(QColor lblNotHighlightQColor READ lblNotHighlightQColor WRITE setLblNotHighlightQColor NOTIFY lblNotHighlightQColorChanged)
    /// Whether the header is drawn highlighted (read only).
    Q_PROPERTY(bool Highlighted READ isHighlighted NOTIFY highlightedChanged)

public:
    /// Height of a collapsed group (its header), in pixels.
    static constexpr int CollapsedHeight = 37;

    /// Makes an expanded group of the normal look, with its header and empty content area.
    explicit ExplorerGroup(QWidget *parent = nullptr);
    /// Destroys the group and its content.
    ~ExplorerGroup() override;

    /// Returns the State property.
    int State() const;
    /// Sets the State property.
    void setState(int state);
    /// Returns the Expanded property.
    bool isExpanded() const;
    /// Sets the Expanded property.
    void setExpanded(bool expanded);
    /// Returns the Type property.
    int Type() const;
    /// Sets the Type property.
    void setType(int type);
    /// Returns the InitialHeight property.
    int InitialHeight() const;
    /// Sets the InitialHeight property.
    void setInitialHeight(int height);
    /// Returns the ImgCollapseHighlighted property.
    QString ImgCollapseHighlighted() const;
    /// Sets the ImgCollapseHighlighted property.
    void setImgCollapseHighlighted(const QString &f);
    /// Returns the ImgCollapseNotHighlighted property.
    QString ImgCollapseNotHighlighted() const;
    /// Sets the ImgCollapseNotHighlighted property.
    void setImgCollapseNotHighlighted(const QString &f);
    /// Returns the ImgExpandHighlighted property.
    QString ImgExpandHighlighted() const;
    /// Sets the ImgExpandHighlighted property.
    void setImgExpandHighlighted(const QString &f);
    /// Returns the ImgExpandNotHighlighted property.
    QString ImgExpandNotHighlighted() const;
    /// Sets the ImgExpandNotHighlighted property.
    void setImgExpandNotHighlighted(const QString &f);
    /// Returns the lblHighlight property.
    int lblHighlight() const;
    /// Sets the lblHighlight property.
    void setLblHighlight(int colour);
    /// Returns the lblNotHighlight property.
    int lblNotHighlight() const;
    /// Sets the lblNotHighlight property.
    void setLblNotHighlight(int colour);
    /// An invalid colour changes nothing.
    QColor lblHighlightQColor() const;
    /// Sets the lblHighlightQColor property.
    void setLblHighlightQColor(const QColor &colour);
    /// Returns the lblNotHighlightQColor property.
    QColor lblNotHighlightQColor() const;
    /// Sets the lblNotHighlightQColor property.
    void setLblNotHighlightQColor(const QColor &colour);
    /// Returns the Highlighted property.
    bool isHighlighted() const;

    /// Expands the group, stacks the column again and redraws the header.
    Q_INVOKABLE void Expand();
    /// Collapses the group to its header, stacks the column again and redraws the header.
    Q_INVOKABLE void Collapse();
    /// What a click on the header does: toggle, take the focus, scroll, redraw the header.
    Q_INVOKABLE void Clicked();
    /// Draws the header highlighted or not for the current State.
    Q_INVOKABLE void HighlightHeader(bool highlight);
    /// Applies the active theme's header pictures, caption colours and borders; a group out of view
    /// takes them when it comes into view, is painted or is read.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }
    /// Takes InitialHeight from the designed height, collapses the group when State is 1, then applies
    /// the theme.
    bool Init() override;

    /// The parent, when it is a host of groups.
    ExplorerGroupHost *host() const;

    /// Children, by their names: the border lines, the header's focus holder (it takes the
    /// keyboard focus for the header) and the hit area over the header come as plain widgets.
    /// The group draws the pictures and the lines itself until one is asked for: that one is
    /// made then, in its place, and draws itself from then on.
    PictureWidget *imgBackground() const;
    /// The bottom border line.
    QWidget *linBottomBorder() const;
    /// The left border line.
    QWidget *linLeftBorder() const;
    /// The right border line.
    QWidget *linRightBorder() const;
    /// The content area, where the application puts its controls.
    Container *cntUserControls() const;
    /// The header's themed picture.
    PictureWidget *imgTitle() const;
    /// The header's focus holder: it takes the keyboard focus for the header.
    QWidget *cmdFocus() const;
    /// The caption.
    QLabel *lblTitle() const;
    /// The header's optional icon; hidden at initialisation when it has no picture.
    PictureWidget *imgPicture() const;
    /// The hit area over the header.
    QWidget *shpMouseHandler() const;

Q_SIGNALS:
    /// Sent when State changes, with the new value.
    void stateChanged(int state);
    /// Sent with stateChanged, after it.
    /// Sent when Expanded changes, with the new value.
    void expandedChanged(bool expanded);
    /// Sent when Type changes, with the new value.
    void typeChanged(int type);
    /// Sent when InitialHeight changes, with the new value.
    void initialHeightChanged(int height);
    /// Sent when ImgCollapseHighlighted changes, with the new value.
    void imgCollapseHighlightedChanged(const QString &fileName);
    /// Sent when ImgCollapseNotHighlighted changes, with the new value.
    void imgCollapseNotHighlightedChanged(const QString &fileName);
    /// Sent when ImgExpandHighlighted changes, with the new value.
    void imgExpandHighlightedChanged(const QString &fileName);
    /// Sent when ImgExpandNotHighlighted changes, with the new value.
    void imgExpandNotHighlightedChanged(const QString &fileName);
    /// Sent when lblHighlight changes, with the new value.
    void lblHighlightChanged(int colour);
    /// Sent when lblHighlightQColor changes, with the new value.
    void lblHighlightQColorChanged(const QColor &colour);
    /// Sent when lblNotHighlight changes, with the new value.
    void lblNotHighlightChanged(int colour);
    /// Sent when lblNotHighlightQColor changes, with the new value.
    void lblNotHighlightQColorChanged(const QColor &colour);
    /// Sent when Highlighted changes, with the new value.
    void highlightedChanged(bool highlighted);

protected:
    /// Lays out the header, the content area and the borders at the new size.
    void resizeEvent(QResizeEvent *event) override;
    /// Enter and Space on the header's focus holder act as a click (once while a key is held down).
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Shown before it was initialised, the group starts up (initialise) first.
    void showEvent(QShowEvent *event) override;
    /// A group scrolled into view takes a theme it was owed.
    void moveEvent(QMoveEvent *event) override;
    /// Takes a theme it was owed, then paints.
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ExplorerBar;
    void layoutContent();
    void applyTheme();
    void settleTheme() const;
    void settleThemeIfInView();
    QRegion opaqueArea() const;
    void onFocusChanged(QWidget *old, QWidget *now);
    bool pointerOverHeader() const;
    void redrawHeader();

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// A vertical column of collapsible groups (ExplorerGroup) over a themed background, with a
/// vertical scroll bar while the column is taller than the bar.
class CORVANE_EXPORT ExplorerBar : public Container, public Component, public ThemedControl, public ExplorerGroupHost
{
    Q_OBJECT
    /// The library's version, "major.minor.patch".
    Q_PROPERTY(QString Version READ Version CONSTANT)

public:
    /// Distance of the stacked controls from the bar's left edge, in pixels.
    static constexpr int GroupLeft = 4;

    /// Makes an empty bar with its background and scroll bar.
    explicit ExplorerBar(QWidget *parent = nullptr);
    /// Destroys the bar and its groups.
    ~ExplorerBar() override;

    /// Returns the Version property.
    QString Version() const { return QStringLiteral(CORVANE_VERSION_STRING); }

    /// Stacks every widget child from the top in child order (move true) or only measures the column
    /// (move false), and shows the scroll bar while the column is taller than the bar.
    Q_INVOKABLE void Reposition(bool move) override;
    /// While the scroll bar shows, scrolls so that the control at top (in the bar's coordinates, pixels)
    /// of the given height ends
    /// one pixel above the bar's bottom edge.
    Q_INVOKABLE void Scroll(int top, int height) override;
    /// Shows the active theme's background picture.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }
    /// Applies the theme and stacks the column.
    bool Init() override;

    /// Which groups are collapsed and the scroll position. restoreState() takes only what
    /// saveState() wrote for the same column (the same number of groups and other controls in
    /// the same places); anything else returns false and changes nothing.
    QByteArray saveState() const;
    /// Brings back a state of saveState(); false, changing nothing, when it does not fit the column.
    bool restoreState(const QByteArray &state);

    /// Groups handed over as widgets, as a .ui file's loader and Qt Designer hand pages to a
    /// container (indexes count the stacked controls, from 0; groups() lists them in that order). A group is stacked as it is; any
    /// other widget becomes the content of a new group and fills its content area (its window
    /// title, else its object name, is the group's caption, now and whenever it changes, and its
    /// minimum height, when it has one, the expanded group's content height).
    Q_INVOKABLE void addPage(QWidget *page);
    /// Puts page (a group, or the content of a new group) at stacked index index, from 0.
    Q_INVOKABLE void insertPage(int index, QWidget *page);
    /// Takes stacked control index out of the bar and hands back its widget (a group's content,
    /// the group going with it, or the control itself) without a parent. nullptr outside them.
    Q_INVOKABLE QWidget *takePage(int index);
    /// The widget of stacked control index: the content given to addPage, else the control.
    Q_INVOKABLE QWidget *pageWidget(int index) const;

    /// The themed background picture.
    PictureWidget *imgBackground() const;
    /// Vertical; its range is 0 .. T - H + 1 and its page the bar's height.
    QScrollBar *scrollBar() const;
    /// What the bar stacks, in order.
    QList<QWidget *> groups() const;
    /// T as the last Reposition measured it.
    int columnHeight() const;

protected:
    /// Covers the bar with the background, places the scroll bar, measures the column again and
    /// keeps a header holding the focus in view.
    void resizeEvent(QResizeEvent *event) override;
    /// Scrolls by the wheel while the scroll bar shows; otherwise the event goes to the parent.
    void wheelEvent(QWheelEvent *event) override;
    /// Shown before it was initialised, the bar starts up (initialise) first.
    void showEvent(QShowEvent *event) override;
    /// Draws the themed background, until imgBackground() hands it out as a widget.
    void paintEvent(QPaintEvent *event) override;

private:
    int layoutColumn(bool move);
    bool scrollColumn(int dy);
    void onValueChanged();

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

/// The themed wrappers under which applications create groups and bars.
/// The themed group, registered as "ThemedExplorerGroup".
class CORVANE_EXPORT ThemedExplorerGroup : public ExplorerGroup
{
    Q_OBJECT
public:
    using ExplorerGroup::ExplorerGroup;
};

/// The themed bar, registered as "ThemedExplorerBar".
class CORVANE_EXPORT ThemedExplorerBar : public ExplorerBar
{
    Q_OBJECT
public:
    using ExplorerBar::ExplorerBar;
};

} // namespace corvane
