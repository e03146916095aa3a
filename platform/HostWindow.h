#pragma once
// The application's main window: it holds the application-wide named objects (the theme
// manager), named slots whose content it releases when they are emptied (the theme chooser, the
// toolbar window), the open forms (MDI sub-windows) and toolbar windows (dock widgets) in the
// order they were opened, and the shutdown handler.

#include "corvane_export.h"
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QDockWidget;
class QMdiArea;
class QMdiSubWindow;

namespace corvane {

/// The application's main window. It holds the application-wide named objects (the theme manager),
/// named slots whose content it releases when they are emptied (the theme chooser, the toolbar
/// window), the open forms (MDI sub-windows) and toolbar windows (dock widgets) in the order they
/// were opened, and the shutdown handler.
class CORVANE_EXPORT HostWindow : public QMainWindow
{
    Q_OBJECT
public:
    /// Makes a main window with an MDI area as its central widget; it becomes instance().
    explicit HostWindow(QWidget *parent = nullptr);
    /// Releases the slots' contents and the named objects.
    ~HostWindow() override;

    /// The main window in use; a default one is created on demand for applications without one.
    static HostWindow *instance();
    /// The main window in use, or nullptr; never creates one.
    static HostWindow *existing();

    /// Named child objects, owned by the window; names compare without regard to case.
    /// The object under name, or nullptr.
    QObject *namedObject(const QString &name) const;
    /// Adds object under name, taking ownership and naming it so; an object already under that name is
    /// destroyed first. A null object is ignored.
    void addNamedObject(const QString &name, QObject *object);
    /// Destroys the object; false when there was none.
    bool removeNamedObject(const QString &name);
    /// Changes whenever a named object of any main window is added, replaced or removed, and when
    /// a main window comes or goes: a lookup cached under one value still holds while it stands.
    static quint64 namedObjectsGeneration();

    /// Named slots. Replacing or emptying a slot's content releases the old content.
    /// Whether there is a slot under name.
    bool hasSlot(const QString &name) const;
    /// Adds an empty slot under name; an existing slot is kept.
    void addSlot(const QString &name);
    /// The content of the slot, or nullptr.
    QObject *slotContent(const QString &name) const;
    /// Puts content in the slot (adding the slot if needed); the old content is released, deferred.
    void setSlotContent(const QString &name, QObject *content);
    /// Empties the slot, releasing its content.
    void emptySlot(const QString &name) { setSlotContent(name, nullptr); }

    /// The MDI area the forms open in.
    QMdiArea *mdiArea() const;
    /// Shows a form as a sub-window; the form is released when its sub-window closes.
    QMdiSubWindow *openForm(QWidget *form, bool maximised = false);
    /// Docks a toolbar window at area and shows it; it is listed in openWindows() until destroyed.
    void openToolbar(QDockWidget *toolbar, Qt::DockWidgetArea area);
    /// Forms and toolbar windows, in the order they were opened.
    QList<QWidget *> openWindows() const;
    /// The form or toolbar window that holds w, or nullptr.
    QWidget *windowOf(const QWidget *w) const;
    /// Whether window is, or lies inside, a dock widget (a toolbar window).
    static bool isToolbarWindow(const QWidget *window);

    /// While a handler is installed, closing the window runs it instead of closing.
    void setShutdownHandler(std::function<void()> handler);
    /// Removes the shutdown handler: closing closes again.
    void clearShutdownHandler();
    /// Whether a shutdown handler is installed.
    bool hasShutdownHandler() const;

protected:
    /// Runs the shutdown handler instead of closing while one is installed.
    void closeEvent(QCloseEvent *event) override;

private:
    friend qsizetype heldWindows(const HostWindow *host);
    void noteWindow(QWidget *window);

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
