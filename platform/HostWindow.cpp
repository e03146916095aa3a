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
} // namespace

quint64 HostWindow::s_namedGeneration = 0;

HostWindow::HostWindow(QWidget *parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MainWindow"));
    setCentralWidget(m_mdi);
    // 1024 x 720 where the screen has room; otherwise what its work area holds (logical pixels, so
    // a high-density screen of the same physical size gets a smaller window, not a cut-off one).
    QSize size(1024, 720);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    resize(size);
    if (!current())
        current() = this;
    ++s_namedGeneration;
}

HostWindow::~HostWindow()
{
    // Named objects go first: the theme manager's teardown empties slots of this window.
    const auto named = m_named;
    for (const QPointer<QObject> &o : named)
        delete o.data();
    ++s_namedGeneration;
    const auto slotContents = m_slots;
    for (const QPointer<QObject> &o : slotContents)
        release(o.data());
    // The open windows go with the base class, after the list of them: they stop reporting to it.
    for (const QPointer<QWidget> &w : std::as_const(m_windows))
        if (w)
            disconnect(w, &QObject::destroyed, this, nullptr);
}

HostWindow *HostWindow::instance()
{
    if (!current())
        current() = new HostWindow;
    return current();
}

HostWindow *HostWindow::existing() { return current(); }

QObject *HostWindow::namedObject(const QString &name) const
{
    return m_named.value(name.toLower()).data();
}

void HostWindow::addNamedObject(const QString &name, QObject *object)
{
    if (!object)
        return;
    removeNamedObject(name);
    object->setParent(this);
    object->setObjectName(name);
    m_named.insert(name.toLower(), object);
    ++s_namedGeneration;
}

bool HostWindow::removeNamedObject(const QString &name)
{
    const QPointer<QObject> o = m_named.take(name.toLower());
    if (!o)
        return false;
    ++s_namedGeneration;
    delete o.data();
    return true;
}

bool HostWindow::hasSlot(const QString &name) const { return m_slots.contains(name.toLower()); }

void HostWindow::addSlot(const QString &name)
{
    if (!hasSlot(name))
        m_slots.insert(name.toLower(), nullptr);
}

QObject *HostWindow::slotContent(const QString &name) const
{
    return m_slots.value(name.toLower()).data();
}

void HostWindow::setSlotContent(const QString &name, QObject *content)
{
    const QPointer<QObject> old = m_slots.value(name.toLower());
    m_slots.insert(name.toLower(), content);
    if (old && old != content)
        release(old.data(), true); // it may be the caller of this very operation
}

QMdiSubWindow *HostWindow::openForm(QWidget *form, bool maximised)
{
    if (!form)
        return nullptr;
    const QPointer<QWidget> alive(form); // taking it in runs its handlers
    QMdiSubWindow *sub = m_mdi->addSubWindow(form);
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
    m_windows.append(window);
    connect(window, &QObject::destroyed, this, [this](QObject *gone) {
        m_windows.removeIf([gone](const QPointer<QWidget> &w) { return !w || w.data() == gone; });
    });
}

QList<QWidget *> HostWindow::openWindows() const
{
    QList<QWidget *> result;
    for (const QPointer<QWidget> &w : m_windows)
        if (w)
            result.append(w);
    return result;
}

QWidget *HostWindow::windowOf(const QWidget *w) const
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        for (const QPointer<QWidget> &window : m_windows)
            if (window == p)
                return window;
    return nullptr;
}

qsizetype heldWindows(const HostWindow *host) { return host ? host->m_windows.size() : 0; }

bool HostWindow::isToolbarWindow(const QWidget *window)
{
    for (const QWidget *p = window; p; p = p->parentWidget())
        if (qobject_cast<const QDockWidget *>(p))
            return true;
    return false;
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    if (m_shutdown) {
        event->ignore();
        auto handler = m_shutdown; // the handler may clear itself
        handler();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace corvane
