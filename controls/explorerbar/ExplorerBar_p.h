#pragma once
// clazy:excludeall=qproperty-without-notify
// Internal parts: their properties serve access by name inside the library and the tests; nothing
// outside binds to them, so they send no change signals (every public property does).
// The explorer bar's scroll bar and its accessibility.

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

// Accessibility of the bar and its group headers; installed once by the first bar or group.
QAccessibleInterface *explorerBarAccessibleFactory(const QString &key, QObject *object);
void installExplorerBarAccessibility();
// Tells assistive technology that a group's header changed state.
void notifyExplorerGroupToggled(QObject *header);

} // namespace corvane
