#pragma once
// What the library asks of the operating system: its version text, the colour of the active
// window caption, and the theme-changed notification. The subscriptions are kept here, so that
// callers decide on what is actually subscribed. QtSystemServices serves real runs;
// FakeSystemServices lets tests play any system.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace corvane {

class SystemServices : public QObject
{
    Q_OBJECT
public:
    static constexpr quint32 ThemeChangedMessage = 0x031A;

    struct Subscription {
        quint32 message;
        QPointer<QObject> receiver;
        QString handler; // name of an invokable (int window, int message, int wParam, int lParam)
    };

    // The services in use; a QtSystemServices is made on first use.
    static SystemServices *instance();
    // Replaces the services in use (not owned); nullptr returns to the default.
    static void setInstance(SystemServices *services);

    virtual QString osVersionText() const = 0;
    // Colour of the active window caption as blue * 65536 + green * 256 + red.
    virtual int activeCaptionColor() const = 0;

    // A subscription lasts until it is unsubscribed or its receiver is destroyed.
    void subscribe(quint32 message, QObject *receiver, const QString &handler);
    // Removes the subscriptions to that message, for every window.
    void unsubscribe(quint32 message);
    QList<Subscription> subscriptions() const;
    // Every subscription held, a receiver's that is gone included (there should be none).
    qsizetype heldSubscriptions() const { return m_subscriptions.size(); }

    // Delivers a message to its subscribers, as the windowing system does.
    void deliver(quint32 message);

protected:
    explicit SystemServices(QObject *parent = nullptr);

private:
    void forget(QObject *receiver);

    QList<Subscription> m_subscriptions;
};

class QtSystemServices : public SystemServices
{
    Q_OBJECT
public:
    explicit QtSystemServices(QObject *parent = nullptr);
    QString osVersionText() const override;
    int activeCaptionColor() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class FakeSystemServices : public SystemServices
{
    Q_OBJECT
public:
    explicit FakeSystemServices(QObject *parent = nullptr);
    QString osVersionText() const override { return m_version; }
    int activeCaptionColor() const override { ++m_captionReads; return m_caption; }

    void setOsVersionText(const QString &text) { m_version = text; }
    void setActiveCaptionColor(int colour) { m_caption = colour; }
    int captionReads() const { return m_captionReads; }

private:
    QString m_version = QStringLiteral("10.0");
    int m_caption = 0;
    mutable int m_captionReads = 0;
};

} // namespace corvane
