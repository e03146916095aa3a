#pragma once
// clazy:excludeall=qproperty-without-notify
// Internal parts: their properties serve access by name inside the library and the tests; nothing
// outside binds to them, so they send no change signals (every public property does).
// The explorer bar's scroll bar and its accessibility.

#include <QPointer>
#include <QScrollBar>
#include <QString>

class QAccessibleInterface;
class QObject;

namespace corvane {

// The bar's scroll bar in the terms the bar works in: a maximum T (the column's height) and a
// large change H (the bar's height), with positions from 0 to T - H + 1. The toolkit's scroll bar
// holds its value within that range, and reports each change synchronously, also the clamping
// that a smaller range causes.
class ExplorerScrollBar : public QScrollBar
{
    Q_OBJECT
    Q_PROPERTY(int Maximum READ Maximum)
    Q_PROPERTY(int LargeChange READ LargeChange)
    Q_PROPERTY(int Value READ value WRITE setValue)

public:
    explicit ExplorerScrollBar(QWidget *parent = nullptr);

    int Maximum() const { return m_maximum; }
    int LargeChange() const { return pageStep(); }
    // The last visibility set, whether or not the bar is on screen.
    bool Visible() const { return !isHidden(); }
    void setMaximumAndLargeChange(int maximum, int largeChange);

private:
    int m_maximum = 0;
};

class ExplorerBar;
class ExplorerGroup;

// The headers of a bar's groups are one Tab stop, as the other controls are: only the marked
// header takes Tab (the others take the focus from a click, an arrow or assistive technology), so
// Tab goes from the header to the application's controls in the groups and on out of the bar,
// and Shift+Tab from a group's first control back to its header. The mark follows the focus
// into a group, header or content.
class HeaderRing : public QObject
{
public:
    explicit HeaderRing(ExplorerBar *bar);
    // The marked group, null while the bar has none.
    ExplorerGroup *marked() const { return m_marked; }
    void mark(ExplorerGroup *group);
    // Keeps exactly one header, the marked one, in the Tab chain.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFocusChanged(QWidget *now);
    ExplorerBar *m_bar;
    QPointer<ExplorerGroup> m_marked;
    bool m_queued = false;
};

// The groups whose headers the arrows reach, in column order: the bar's groups that are not hidden.
QList<ExplorerGroup *> headerGroups(const ExplorerBar *bar);
// The group an arrow, Home or End on from's header goes to; null when it stays.
ExplorerGroup *headerFrom(const ExplorerBar *bar, const ExplorerGroup *from, int key);
// The header of a group, without settling the group's theme.
QWidget *headerOf(const ExplorerGroup *group);

// Accessibility of the bar and its group headers; installed once by the first bar or group.
QAccessibleInterface *explorerBarAccessibleFactory(const QString &key, QObject *object);
void installExplorerBarAccessibility();
// Tells assistive technology that a group's header changed state.
void notifyExplorerGroupToggled(QObject *header);

} // namespace corvane
