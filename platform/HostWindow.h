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

class CORVANE_EXPORT HostWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HostWindow(QWidget *parent = nullptr);
    ~HostWindow() override;

    // The main window in use; a default one is created on demand for applications without one.
    static HostWindow *instance();
    static HostWindow *existing();

    // Named child objects, owned by the window; names compare without regard to case.
    QObject *namedObject(const QString &name) const;
    void addNamedObject(const QString &name, QObject *object);
    // Destroys the object; false when there was none.
    bool removeNamedObject(const QString &name);
    // Changes whenever a named object of any main window is added, replaced or removed, and when
    // a main window comes or goes: a lookup cached under one value still holds while it stands.
    static quint64 namedObjectsGeneration();

    // Named slots. Replacing or emptying a slot's content releases the old content.
    bool hasSlot(const QString &name) const;
    void addSlot(const QString &name);
    QObject *slotContent(const QString &name) const;
    void setSlotContent(const QString &name, QObject *content);
    void emptySlot(const QString &name) { setSlotContent(name, nullptr); }

    QMdiArea *mdiArea() const;
    // Shows a form as a sub-window; the form is released when its sub-window closes.
    QMdiSubWindow *openForm(QWidget *form, bool maximised = false);
    void openToolbar(QDockWidget *toolbar, Qt::DockWidgetArea area);
    // Forms and toolbar windows, in the order they were opened.
    QList<QWidget *> openWindows() const;
    // The form or toolbar window that holds w, or nullptr.
    QWidget *windowOf(const QWidget *w) const;
    static bool isToolbarWindow(const QWidget *window);

    // While a handler is installed, closing the window runs it instead of closing.
    void setShutdownHandler(std::function<void()> handler);
    void clearShutdownHandler();
    bool hasShutdownHandler() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend qsizetype heldWindows(const HostWindow *host);
    void noteWindow(QWidget *window);

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
