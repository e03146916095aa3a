#pragma once
// The toolbar-host pattern: a dockable toolbar window titled "Toolbar1" whose only child is one
// instance of a themed wrapper, named like the wrapper class. It does no work of its own; the
// control inside finds out that its window is a toolbar window and adapts.
//
// A themed wrapper is simply `class ThemedX : public X { using X::X; }` registered under its name.

#include "corvane_export.h"
#include "platform/HostWindow.h"
#include "platform/Initialisation.h"

#include <QDockWidget>

namespace corvane {

/// A dockable toolbar window titled "Toolbar1" whose only child is one themed control; the control
/// finds out that its window is a toolbar window and adapts. ToolbarHost makes the control.
class CORVANE_EXPORT ToolbarHostBase : public QDockWidget
{
    Q_OBJECT
public:
    /// Makes an empty toolbar window (movable, floatable, closable).
    explicit ToolbarHostBase(QWidget *parent = nullptr);
    /// Initialises the hosted control and docks the window on the main window.
    void Show(Qt::DockWidgetArea area = Qt::LeftDockWidgetArea);
};

/// A toolbar window holding one instance of a themed wrapper, named like the wrapper class. A themed
/// wrapper is simply `class ThemedX : public X { using X::X; }` registered under its name.
template <class Wrapper>
class ToolbarHost : public ToolbarHostBase
{
public:
    /// Makes the window and its control, named wrapperName.
    ToolbarHost(const char *wrapperName, QWidget *parent = nullptr) : ToolbarHostBase(parent)
    {
        auto *control = new Wrapper(this);
        control->setObjectName(QString::fromLatin1(wrapperName));
        setWidget(control);
    }
    /// The hosted control: the window's widget (the host keeps no data of its own, so that the
    /// library's hosts keep their layout when the control changes).
    Wrapper *control() const { return qobject_cast<Wrapper *>(widget()); }
};

} // namespace corvane
