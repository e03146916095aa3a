#include "HostWindow_p.h"

#include "Initialisation.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace corvane {

namespace {
QPointer<HostWindow> &current()
{
    static QPointer<HostWindow> w;
    return w;
}

quint64 namedGeneration = 0; // HostWindow::namedObjectsGeneration
} // namespace

struct HostWindow::Private {
    QMdiArea *mdi = nullptr;
    QHash<QString, QPointer<QObject>> named;
    QHash<QString, QPointer<QObject>> namedSlots;
    QList<QPointer<QWidget>> windows;
    std::function<void()> shutdown;
};

HostWindow::HostWindow(QWidget *parent) : QMainWindow(parent), d(std::make_unique<Private>())
{
    d->mdi = new QMdiArea(this);
    d->mdi->setAccessibleName(tr("Forms"));
    setObjectName(QStringLiteral("MainWindow"));
    setCentralWidget(d->mdi);
    // 1024 x 720 where the screen has room; otherwise what its work area holds (logical pixels, so
    // a high-density screen of the same physical size gets a smaller window, not a cut-off one).
    QSize size(1024, 720);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    resize(size);
    if (!current())
        current() = this;
    ++namedGeneration;
}

HostWindow::~HostWindow()
{
    // Named objects go first: the theme manager's teardown empties slots of this window.
    const auto named = d->named;
    for (const QPointer<QObject> &o : named)
        delete o.data();
    ++namedGeneration;
    const auto slotContents = d->namedSlots;
    for (const QPointer<QObject> &o : slotContents)
        release(o.data());
    // The open windows go with the base class, after the list of them: they stop reporting to it.
    for (const QPointer<QWidget> &w : std::as_const(d->windows))
        if (w)
            disconnect(w, &QObject::destroyed, this, nullptr);
}

quint64 HostWindow::namedObjectsGeneration() { return namedGeneration; }
QMdiArea *HostWindow::mdiArea() const { return d->mdi; }
void HostWindow::setShutdownHandler(std::function<void()> handler) { d->shutdown = std::move(handler); }
void HostWindow::clearShutdownHandler() { d->shutdown = nullptr; }
bool HostWindow::hasShutdownHandler() const { return bool(d->shutdown); }

HostWindow *HostWindow::instance()
{
    if (!current()) {
        current() = new HostWindow;
        // Made by the library, it may hold a dialog while it is itself hidden: a screen reader
        // lists it all the same, and knows it by the application's name.
        current()->setWindowTitle(QGuiApplication::applicationDisplayName());
    }
    return current();
}

HostWindow *HostWindow::existing() { return current(); }

QObject *HostWindow::namedObject(const QString &name) const
{
    return d->named.value(name.toLower()).data();
}

void HostWindow::addNamedObject(const QString &name, QObject *object)
{
    if (!object)
        return;
    removeNamedObject(name);
    object->setParent(this);
    object->setObjectName(name);
    d->named.insert(name.toLower(), object);
    ++namedGeneration;
}

bool HostWindow::removeNamedObject(const QString &name)
{
    const QPointer<QObject> o = d->named.take(name.toLower());
    if (!o)
        return false;
    ++namedGeneration;
    delete o.data();
    return true;
}

bool HostWindow::hasSlot(const QString &name) const { return d->namedSlots.contains(name.toLower()); }

void HostWindow::addSlot(const QString &name)
{
    if (!hasSlot(name))
        d->namedSlots.insert(name.toLower(), nullptr);
}

QObject *HostWindow::slotContent(const QString &name) const
{
    return d->namedSlots.value(name.toLower()).data();
}

void HostWindow::setSlotContent(const QString &name, QObject *content)
{
    const QPointer<QObject> old = d->namedSlots.value(name.toLower());
    d->namedSlots.insert(name.toLower(), content);
    if (old && old != content)
        release(old.data(), true); // it may be the caller of this very operation
}

QMdiSubWindow *HostWindow::openForm(QWidget *form, bool maximised)
{
    if (!form)
        return nullptr;
    const QPointer<QWidget> alive(form); // taking it in runs its handlers
    QMdiSubWindow *sub = d->mdi->addSubWindow(form);
    if (!sub)
        return nullptr;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (alive)
        noteWindow(form);
    if (maximised)
        sub->showMaximized();
    else
        sub->show();
    return sub;
}

void HostWindow::openToolbar(QDockWidget *toolbar, Qt::DockWidgetArea area)
{
    if (!toolbar)
        return;
    const QPointer<QDockWidget> alive(toolbar);
    addDockWidget(area, toolbar);
    if (!alive)
        return;
    noteWindow(toolbar);
    toolbar->show();
}

// A window leaves the list as it is destroyed, so closed windows do not pile up.
void HostWindow::noteWindow(QWidget *window)
{
    d->windows.append(window);
    connect(window, &QObject::destroyed, this, [this](QObject *gone) {
        d->windows.removeIf([gone](const QPointer<QWidget> &w) { return !w || w.data() == gone; });
    });
}

QList<QWidget *> HostWindow::openWindows() const
{
    QList<QWidget *> result;
    for (const QPointer<QWidget> &w : d->windows)
        if (w)
            result.append(w);
    return result;
}

QWidget *HostWindow::windowOf(const QWidget *w) const
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        for (const QPointer<QWidget> &window : d->windows)
            if (window == p)
                return window;
    return nullptr;
}

qsizetype heldWindows(const HostWindow *host) { return host ? host->d->windows.size() : 0; }

bool HostWindow::isToolbarWindow(const QWidget *window)
{
    for (const QWidget *p = window; p; p = p->parentWidget())
        if (qobject_cast<const QDockWidget *>(p))
            return true;
    return false;
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    if (d->shutdown) {
        event->ignore();
        auto handler = d->shutdown; // the handler may clear itself
        handler();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace corvane
