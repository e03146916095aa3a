#include "SystemServices_p.h"

#include "Colour.h"
#include "LibraryState_p.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QSysInfo>

namespace corvane {


SystemServices::SystemServices(QObject *parent) : QObject(parent) {}

SystemServices *SystemServices::instance()
{
    LibraryState &state = libraryState();
    if (state.replacedServices)
        return state.replacedServices;
    if (!state.qtServices)
        state.qtServices = new QtSystemServices(qApp);
    return state.qtServices;
}

void SystemServices::setInstance(SystemServices *services) { libraryState().replacedServices = services; }

void SystemServices::subscribe(quint32 message, QObject *receiver, const QString &handler)
{
    if (!receiver)
        return;
    m_subscriptions.append({message, receiver, handler});
    // One connection per receiver, however often it subscribes.
    connect(receiver, &QObject::destroyed, this, &SystemServices::forget, Qt::UniqueConnection);
}

// The receiver's subscriptions go with it (its guards may already read null).
void SystemServices::forget(QObject *receiver)
{
    m_subscriptions.removeIf([receiver](const Subscription &s) { return !s.receiver || s.receiver.data() == receiver; });
}

void SystemServices::unsubscribe(quint32 message)
{
    m_subscriptions.removeIf([message](const Subscription &s) { return s.message == message; });
}

QList<SystemServices::Subscription> SystemServices::subscriptions() const
{
    QList<Subscription> live;
    // Deleted receivers are only left out of the result; their entries stay until unsubscribe().
    for (const Subscription &s : m_subscriptions)
        if (s.receiver)
            live.append(s);
    return live;
}

void SystemServices::deliver(quint32 message)
{
    // Working on a copy lets handlers subscribe or unsubscribe meanwhile. The second receiver test
    // catches an object deleted by an earlier handler.
    const QList<Subscription> targets = subscriptions();
    for (const Subscription &s : targets) {
        if (s.message != message || !s.receiver)
            continue;
        // Handlers run before deliver() returns and must take four ints; the message comes second,
        // 0x031A as 794.
        QMetaObject::invokeMethod(s.receiver, s.handler.toLatin1().constData(), Qt::DirectConnection,
                                  Q_ARG(int, 0), Q_ARG(int, int(message)), Q_ARG(int, 0), Q_ARG(int, 0));
    }
}

QtSystemServices::QtSystemServices(QObject *parent) : SystemServices(parent)
{
    if (qApp)
        qApp->installEventFilter(this);
}

QString QtSystemServices::osVersionText() const
{
    return QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

int QtSystemServices::activeCaptionColor() const
{
    // The active title bar colour is not offered by Qt; the palette's highlight is its nearest kin.
    return fromQColor(QApplication::palette().color(QPalette::Active, QPalette::Highlight));
}

bool QtSystemServices::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application sees events for other objects too, so only those addressed to
    // the application itself count.
    if (watched == qApp && (event->type() == QEvent::ThemeChange
                            || event->type() == QEvent::ApplicationPaletteChange))
        deliver(ThemeChangedMessage);
    return false;
}

FakeSystemServices::FakeSystemServices(QObject *parent) : SystemServices(parent) {}

} // namespace corvane
