#pragma once

#include "socket/PackageReader.h"
#include "socket/ProtoDescriptions.h"
#include "socket/RouteDictionary.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <functional>

class DelayedCall;
class PomeloTransport;
struct PomeloPackage;

// The client side of the Pomelo protocol: handshake, heartbeat, requests with
// ids, notifications and pushes. One instance serves the whole run of the
// app: its request ids and pending requests outlive every connection.
class PomeloClient : public QObject
{
    Q_OBJECT
public:
    using HandshakeCallback = std::function<void(const QJsonObject &answer)>;
    using ReplyCallback = std::function<void(const QJsonValue &body)>;

    static constexpr int ConnectTimeoutMs = 8000;
    // The hello names this client.
    static constexpr const char *ClientType = "keldora-qt-tcp";
    static constexpr const char *ClientVersion = "1.0.0";
    static constexpr const char *ProtocolVersion = "0.1.6";

    // The client owns the transport; without one it talks TCP.
    explicit PomeloClient(QObject *parent = nullptr, PomeloTransport *transport = nullptr);
    ~PomeloClient() override;

    // Abandons the previous connection quietly and connects; the hello goes
    // out once the link is up. onHandshake gets every handshake answer.
    void open(const QString &host, quint16 port, HandshakeCallback onHandshake = {});
    // With a callback a request, without one a notification. An empty route
    // sends nothing and never calls back.
    void request(const QString &route, const QJsonObject &body = {}, ReplyCallback onReply = {});
    void notify(const QString &route, const QJsonObject &body = {});
    // Closes without a closed report.
    void close();
    bool isConnected() const;

    int heartbeatIntervalMs() const { return m_heartbeatMs; }
    int heartbeatTimeoutMs() const { return m_timeoutMs; }
    qsizetype pendingCount() const { return m_pending.size(); }
    // The next request takes the id after this one (tests start near the wrap).
    void startIdsAfter(quint32 id) { m_lastId = id; }
    const RouteDictionary &dictionary() const { return m_dict; }

signals:
    void pushed(const QString &route, const QJsonValue &body);
    // The server or the network ended the connection, or no package came
    // within the heartbeat time-out.
    void closed();
    void ioError(const QString &reason);
    void securityError(const QString &reason);
    void handshakeAccepted();
    void kicked();

private:
    struct Pending
    {
        QString route;
        ReplyCallback callback;
    };

    void dropLink();
    void stopTimers();
    void onConnected();
    void onReceived(QByteArrayView bytes);
    void onClosed();
    void onFailed(bool security, const QString &reason);
    void handlePackage(const PomeloPackage &pkg);
    void handleHandshake(QByteArrayView body);
    void handleHeartbeat();
    void handleData(QByteArrayView body);
    void armTimeout();
    void scheduleTimeoutCheck(int ms);
    void onTimeout();
    void send(const QByteArray &package);
    quint32 takeId();

    PomeloTransport *m_transport = nullptr;
    PackageReader m_reader;
    RouteDictionary m_dict;
    ProtoDescriptions m_clientProtos;
    ProtoDescriptions m_serverProtos;
    HandshakeCallback m_onHandshake;
    QHash<quint32, Pending> m_pending;
    quint32 m_lastId = 0;
    quint64 m_generation = 0;
    int m_heartbeatMs = 0;
    int m_timeoutMs = 0;
    qint64 m_lastActivityMs = 0;
    bool m_reading = false;
    QPointer<DelayedCall> m_connectTimer;
    QPointer<DelayedCall> m_timeoutTimer;
    QPointer<DelayedCall> m_heartbeatReply;
};
