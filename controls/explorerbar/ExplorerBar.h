#pragma once
// The explorer bar: a vertical column of collapsible groups over a themed background.
//
// ExplorerGroup is one section: a header (themed picture, optional icon, caption) and below it
// the content area cntUserControls, where the application puts its controls. A click on the
// header, or Enter or Space while the header holds the keyboard focus, collapses the group to its
// 37-pixel header or expands it to InitialHeight. The header is highlighted while the pointer is
// over it.
//
// ExplorerBar stacks every widget child other than imgBackground and ScrollBar from the top, 4
// pixels from its left edge, in child order, hidden ones included, and shows its vertical scroll
// bar only while the column is taller than the bar. A toggled group, and a group that the keyboard
// focus enters from outside, is scrolled so that it ends one pixel above the bar's bottom edge.
//
// Scroll positions run from 0 to T - H + 1 (T the column's height, H the bar's); every value the
// bar holds stays in that range, also when the column shrinks.
//
// A group's parent may be any widget that implements ExplorerGroupHost; an ExplorerBar does.
//
// Use: construct the bar, put groups in it (set their State to 1 before initialisation to start
// collapsed, their Type to 1 for the special look), fill their cntUserControls, then initialise
// (corvane::initialise, or show the ThemedForm that holds the bar); a bar or a group shown before
// that starts up by itself. Groups added later are initialised by the application
// (corvane::initialise, or by showing them) and placed by the next Reposition(true).
//
// Every property that can change has a signal of its lower-camel name + "Changed" carrying the
// new value, sent once per change (never when the same value is set again). A group's State
// changes through Expand, Collapse, a click or a key on its header and ExplorerBar::restoreState;
// stateChanged follows each of them.

#include "corvane_export.h"
#include "corvane_version.h"
#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "theme/ThemedControl.h"

#include <QByteArray>
#include <QMetaObject>

#include <memory>

class QLabel;
class QScrollBar;

namespace corvane {

class PictureWidget;

// What a group needs of its parent.
class CORVANE_EXPORT ExplorerGroupHost
{
public:
    virtual ~ExplorerGroupHost();
    // Stacks the groups again (move true) or only measures them (move false).
    virtual void Reposition(bool move) = 0;
    // Brings a group with the given top (in the host's coordinates) and height into place.
    virtual void Scroll(int top, int height) = 0;
};

class CORVANE_EXPORT ExplorerGroup : public Container, public Component, public ThemedControl
{
    Q_OBJECT
    // 0 expanded, 1 collapsed. A 1 set before initialisation starts the group collapsed; later
    // assignments have no effect by themselves (Expand and Collapse change it).
    Q_PROPERTY(int State READ State WRITE setState NOTIFY stateChanged)
    // State as a flag, as Qt's collapsible widgets have it: true while expanded. Unlike State,
    // assigning it after initialisation expands or collapses the group (Expand / Collapse).
    Q_PROPERTY(bool Expanded READ isExpanded WRITE setExpanded NOTIFY expandedChanged)
    // 0 the normal look, any other value the special one; read at every ChangeTheme.
    Q_PROPERTY(int Type READ Type WRITE setType NOTIFY typeChanged)
    // Height of the expanded group; taken from the designed height at initialisation.
    Q_PROPERTY(int InitialHeight READ InitialHeight WRITE setInitialHeight NOTIFY initialHeightChanged)
    // The header pictures; ChangeTheme sets them from the theme.
    Q_PROPERTY(QString ImgCollapseHighlighted READ ImgCollapseHighlighted WRITE setImgCollapseHighlighted NOTIFY imgCollapseHighlightedChanged)
    Q_PROPERTY(QString ImgCollapseNotHighlighted READ ImgCollapseNotHighlighted WRITE setImgCollapseNotHighlighted NOTIFY imgCollapseNotHighlightedChanged)
    Q_PROPERTY(QString ImgExpandHighlighted READ ImgExpandHighlighted WRITE setImgExpandHighlighted NOTIFY imgExpandHighlightedChanged)
    Q_PROPERTY(QString ImgExpandNotHighlighted READ ImgExpandNotHighlighted WRITE setImgExpandNotHighlighted NOTIFY imgExpandNotHighlightedChanged)
    // The caption's colours (blue * 65536 + green * 256 + red), highlighted and not; ChangeTheme
    // sets them from the theme. The QColor twins read and write the same values.
    Q_PROPERTY(int lblHighlight READ lblHighlight WRITE setLblHighlight NOTIFY lblHighlightChanged)
    Q_PROPERTY(QColor lblHighlightQColor READ lblHighlightQColor WRITE setLblHighlightQColor NOTIFY lblHighlightQColorChanged)
    Q_PROPERTY(int lblNotHighlight READ lblNotHighlight WRITE setLblNotHighlight NOTIFY lblNotHighlightChanged)
    Q_PROPERTY(QColor lblNotHighlightQColor READ lblNotHighlightQColor WRITE setLblNotHighlightQColor NOTIFY lblNotHighlightQColorChanged)
    // Whether the header is drawn highlighted (read only).
    Q_PROPERTY(bool Highlighted READ isHighlighted NOTIFY highlightedChanged)

public:
    static constexpr int CollapsedHeight = 37;

    explicit ExplorerGroup(QWidget *parent = nullptr);
    ~ExplorerGroup() override;

    int State() const;
    void setState(int state);
    bool isExpanded() const;
    void setExpanded(bool expanded);
    int Type() const;
    void setType(int type);
    int InitialHeight() const;
    void setInitialHeight(int height);
    QString ImgCollapseHighlighted() const;
    void setImgCollapseHighlighted(const QString &f);
    QString ImgCollapseNotHighlighted() const;
    void setImgCollapseNotHighlighted(const QString &f);
    QString ImgExpandHighlighted() const;
    void setImgExpandHighlighted(const QString &f);
    QString ImgExpandNotHighlighted() const;
    void setImgExpandNotHighlighted(const QString &f);
    int lblHighlight() const;
    void setLblHighlight(int colour);
    int lblNotHighlight() const;
    void setLblNotHighlight(int colour);
    // An invalid colour changes nothing.
    QColor lblHighlightQColor() const;
    void setLblHighlightQColor(const QColor &colour);
    QColor lblNotHighlightQColor() const;
    void setLblNotHighlightQColor(const QColor &colour);
    bool isHighlighted() const;

    // Expands the group, stacks the column again and redraws the header.
    Q_INVOKABLE void Expand();
    // Collapses the group to its header, stacks the column again and redraws the header.
    Q_INVOKABLE void Collapse();
    // What a click on the header does: toggle, take the focus, scroll, redraw the header.
    Q_INVOKABLE void Clicked();
    // Draws the header highlighted or not for the current State.
    Q_INVOKABLE void HighlightHeader(bool highlight);
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }
    bool Init() override;

    // The parent, when it is a host of groups.
    ExplorerGroupHost *host() const;

    // Children, by their names: the border lines, the header's focus holder (it takes the
    // keyboard focus for the header) and the hit area over the header come as plain widgets.
    // The group draws the pictures and the lines itself until one is asked for: that one is
    // made then, in its place, and draws itself from then on.
    PictureWidget *imgBackground() const;
    QWidget *linBottomBorder() const;
    QWidget *linLeftBorder() const;
    QWidget *linRightBorder() const;
    Container *cntUserControls() const;
    PictureWidget *imgTitle() const;
    QWidget *cmdFocus() const;
    QLabel *lblTitle() const;
    PictureWidget *imgPicture() const;
    QWidget *shpMouseHandler() const;

Q_SIGNALS:
    void stateChanged(int state);
    // Sent with stateChanged, after it.
    void expandedChanged(bool expanded);
    void typeChanged(int type);
    void initialHeightChanged(int height);
    void imgCollapseHighlightedChanged(const QString &fileName);
    void imgCollapseNotHighlightedChanged(const QString &fileName);
    void imgExpandHighlightedChanged(const QString &fileName);
    void imgExpandNotHighlightedChanged(const QString &fileName);
    void lblHighlightChanged(int colour);
    void lblHighlightQColorChanged(const QColor &colour);
    void lblNotHighlightChanged(int colour);
    void lblNotHighlightQColorChanged(const QColor &colour);
    void highlightedChanged(bool highlighted);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutContent();
    void applyTheme();
    void settleTheme() const;
    void settleThemeIfInView();
    void onFocusChanged(QWidget *old, QWidget *now);
    bool pointerOverHeader() const;
    void redrawHeader();

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

class CORVANE_EXPORT ExplorerBar : public Container, public Component, public ThemedControl, public ExplorerGroupHost
{
    Q_OBJECT
    Q_PROPERTY(QString Version READ Version CONSTANT)

public:
    static constexpr int GroupLeft = 4;

    explicit ExplorerBar(QWidget *parent = nullptr);
    ~ExplorerBar() override;

    QString Version() const { return QStringLiteral(CORVANE_VERSION_STRING); }

    Q_INVOKABLE void Reposition(bool move) override;
    Q_INVOKABLE void Scroll(int top, int height) override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }
    bool Init() override;

    // Which groups are collapsed and the scroll position. restoreState() takes only what
    // saveState() wrote for the same column (the same number of groups and other controls in
    // the same places); anything else returns false and changes nothing.
    QByteArray saveState() const;
    bool restoreState(const QByteArray &state);

    // Groups handed over as widgets, as a .ui file's loader and Qt Designer hand pages to a
    // container (indexes count the stacked controls, from 0; groups() lists them in that order). A group is stacked as it is; any
    // other widget becomes the content of a new group and fills its content area (its window
    // title, else its object name, is the group's caption, now and whenever it changes, and its
    // minimum height, when it has one, the expanded group's content height).
    Q_INVOKABLE void addPage(QWidget *page);
    Q_INVOKABLE void insertPage(int index, QWidget *page);
    // Takes stacked control index out of the bar and hands back its widget (a group's content,
    // the group going with it, or the control itself) without a parent. nullptr outside them.
    Q_INVOKABLE QWidget *takePage(int index);
    // The widget of stacked control index: the content given to addPage, else the control.
    Q_INVOKABLE QWidget *pageWidget(int index) const;

    PictureWidget *imgBackground() const;
    // Vertical; its range is 0 .. T - H + 1 and its page the bar's height.
    QScrollBar *scrollBar() const;
    // What the bar stacks, in order.
    QList<QWidget *> groups() const;
    // T as the last Reposition measured it.
    int columnHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int layoutColumn(bool move);
    void onValueChanged();

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

// The themed wrappers under which applications create groups and bars.
class CORVANE_EXPORT ThemedExplorerGroup : public ExplorerGroup
{
    Q_OBJECT
public:
    using ExplorerGroup::ExplorerGroup;
};

class CORVANE_EXPORT ThemedExplorerBar : public ExplorerBar
{
    Q_OBJECT
public:
    using ExplorerBar::ExplorerBar;
};

} // namespace corvane
