#pragma once

#include "socket/PrivateEvent.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class PomeloClient;

// The one live transport to the game server: finds a connector through the
// gate or from the sign-in record, fails over across the bootstrap list of
// connector addresses, sends the connector handshake request and raises every
// push as a PrivateEvent under its name. The state of the link is reported by
// the five link events "connecting", "connected", "connect_error", "error"
// and "close"; the hub decides what to do about them.
class SocketClient : public QObject
{
    Q_OBJECT
public:
    using Listener = std::function<void(const PrivateEvent &event)>;
    using ReplyCallback = std::function<void(const QJsonValue &body)>;
    // Gives the first list index of a connect, from 0 to n - 1.
    using IndexPicker = std::function<int(int n)>;

    static inline const QString GATE_ROUTE = QStringLiteral("gate.gateHandler.queryEntry");
    static inline const QString HANDSHAKE_ROUTE = QStringLiteral("connector.entryHandler.handshake");

    // The client is shared and outlives the transport.
    explicit SocketClient(PomeloClient *client, QObject *parent = nullptr);

    // Listeners of one name are called in order of registration.
    void addEventListener(const QString &name, Listener listener);
    // Calls every listener of the event's name before it returns.
    void dispatchEvent(const PrivateEvent &event);

    bool isConnected() const;
    // A new connection: through the gate, or straight to the connector of the
    // sign-in record.
    void connect();
    // Quiet: no "close" follows.
    void close();

    // With a callback a request whose reply body reaches it, else a
    // notification. A name outside the event table sends nothing.
    void sendPrivateEvent(const QString &name, const QJsonObject &body = {}, ReplyCallback callback = {});
    void sendFullRouteEvent(const QString &route, const QJsonObject &body = {}, ReplyCallback callback = {});

    // The gate's entry query.
    void getConnectorRouting();
    bool isFailedAllConnectors() const;

    int skIndex() const { return m_skIndex; }
    int failedCount() const { return m_failedCount; }
    void setIndexPicker(IndexPicker picker);

    PomeloClient *client() const;

private:
    enum class Phase { Idle, GateHandshake, EntryQuery, ConnectorConnecting, InService };

    void raise(const QString &name);
    void connectToConnector(const QString &host, int port);
    void onGateHandshake(quint64 connectId, const QJsonObject &answer);
    void onEntryReply(quint64 connectId, const QJsonValue &reply);
    void onConnectorHandshake(quint64 connectId, const QJsonObject &answer);
    void sendHandshakeRequest();
    void onPushed(const QString &route, const QJsonValue &body);
    void onClosed();
    void onIoError(const QString &reason);
    void onSecurityError(const QString &reason);
    void failOver();

    QPointer<PomeloClient> m_client;
    QHash<QString, QList<Listener>> m_listeners;
    IndexPicker m_pickIndex;
    Phase m_phase = Phase::Idle;
    int m_skIndex = -1;
    int m_failedCount = 0;
    // An I/O error moves on to the next list address instead of raising "error".
    bool m_failOverArmed = false;
    // Bumped by each connect and close, so that a late answer of an abandoned
    // connect changes nothing.
    quint64 m_connectId = 0;
    QString m_connectorHost;
    int m_connectorPort = 0;
};
