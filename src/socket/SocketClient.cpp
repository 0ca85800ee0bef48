/*
 * Drives one PomeloClient through a connect as a chain of phases: gate handshake, entry query,
 * connector handshake, then service. A sign-in record that names a connector enters at the
 * connector step. Each asynchronous answer carries the id of its connect and is dropped when the
 * id or the phase has moved on. An I/O error during a try of a list address leads to the next
 * address, while other errors are raised as link events. Pushes are dispatched by name to the
 * registered listeners.
 */
#include "socket/SocketClient.h"

#include "CData.h"
#include "Language.h"
#include "VForward.h"
#include "socket/PomeloClient.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QRandomGenerator>

Q_LOGGING_CATEGORY(lcLink, "keldora.link")

namespace {

const QString CONNECTING = QStringLiteral("connecting");
const QString CONNECTED = QStringLiteral("connected");
const QString CONNECT_ERROR = QStringLiteral("connect_error");
const QString ERROR = QStringLiteral("error");
const QString CLOSE = QStringLiteral("close");

bool isPresent(const QJsonValue &v)
{
    return !v.isUndefined() && !v.isNull();
}

// `use_gate` may come as a flag, a number or a text; the text "false" is off.
bool useGate(const QJsonValue &v)
{
    return JsonTruth::isTruthy(v) && v != QJsonValue(QStringLiteral("false"));
}

// A port given as a number or a text; 0 when it is not one.
int portOf(const QJsonValue &v)
{
    bool ok = v.isDouble();
    double d = v.toDouble();
    // Text is trimmed before it is parsed, so " 8080 " gives 8080, while "abc", 8080.5 and 70000
    // all give 0.
    if (v.isString())
        d = v.toString().trimmed().toDouble(&ok);
    if (!ok || d != int(d) || d < 1 || d > 65535)
        return 0;
    return int(d);
}

} // namespace

SocketClient::SocketClient(PomeloClient *client, QObject *parent)
    : QObject(parent), m_client(client), m_pickIndex([](int n) { return int(QRandomGenerator::global()->bounded(n)); })
{
    Q_ASSERT(client);
    QObject::connect(client, &PomeloClient::pushed, this, &SocketClient::onPushed);
    QObject::connect(client, &PomeloClient::closed, this, &SocketClient::onClosed);
    QObject::connect(client, &PomeloClient::ioError, this, &SocketClient::onIoError);
    QObject::connect(client, &PomeloClient::securityError, this, &SocketClient::onSecurityError);
}

void SocketClient::addEventListener(const QString &name, Listener listener)
{
    if (listener)
        m_listeners[name].append(std::move(listener));
}

void SocketClient::dispatchEvent(const PrivateEvent &event)
{
    // A listener may register further listeners or drop the transport.
    const QList<Listener> listeners = m_listeners.value(event.name);
    // The copied list keeps the loop valid when m_listeners changes. The guard turns null when a
    // listener deletes this object, and no member may be touched after that.
    const QPointer<SocketClient> self(this);
    for (const Listener &listener : listeners) {
        listener(event);
        if (!self)
            return;
    }
}

// The listeners run before this returns and may call connect or close, so a caller with more to do
// must check the id and phase again.
void SocketClient::raise(const QString &name)
{
    dispatchEvent(PrivateEvent(name));
}

PomeloClient *SocketClient::client() const
{
    return m_client.data();
}

bool SocketClient::isConnected() const
{
    return m_client && m_client->isConnected();
}

void SocketClient::setIndexPicker(IndexPicker picker)
{
    if (picker)
        m_pickIndex = std::move(picker);
}

void SocketClient::connect()
{
    const quint64 id = ++m_connectId;
    m_failedCount = 0;
    m_skIndex = -1;
    m_phase = Phase::Idle;
    raise(CONNECTING);
    // A listener of "connecting" may already have closed or restarted the link; going on would
    // open a connection for an outdated id.
    if (id != m_connectId || !m_client)
        return;

    const QJsonObject info = CData::userInfo.toObject();
    const QJsonValue gateFlag = info.value(QLatin1String("use_gate"));
    const QJsonValue gate = info.value(QLatin1String("gate"));
    const QJsonValue connector = info.value(QLatin1String("connector"));

    // The flag chooses the road, not the presence of the records: with both given, use_gate 1
    // takes the gate, and the text "false" takes the connector.
    if (isPresent(gate) && useGate(gateFlag)) {
        const QJsonObject g = gate.toObject();
        QString host = JsonRead::id(g.value(QLatin1String("front_host")));
        if (host.isEmpty())
            host = Language::APP_DOMAIN;
        // The default port serves when clientPort is missing. One that is present but unusable
        // falls back to the same default, with a warning.
        int port = Language::GATE_PORT;
        if (isPresent(g.value(QLatin1String("clientPort")))) {
            port = portOf(g.value(QLatin1String("clientPort")));
            if (port == 0) {
                qCWarning(lcLink) << "gate port of the sign-in record is not a port; using" << Language::GATE_PORT;
                port = Language::GATE_PORT;
            }
        }
        m_phase = Phase::GateHandshake;
        m_client->open(host, quint16(port), [this, id](const QJsonObject &answer) { onGateHandshake(id, answer); });
        return;
    }
    if (isPresent(connector) && !useGate(gateFlag)) {
        const QJsonObject c = connector.toObject();
        connectToConnector(JsonRead::id(c.value(QLatin1String("front_host"))),
                           portOf(c.value(QLatin1String("clientPort"))));
        return;
    }
    qCWarning(lcLink) << "the sign-in record names neither a gate nor a connector to use";
}

void SocketClient::close()
{
    // The id moves before the client is closed, so that an answer still under way no longer
    // matches.
    ++m_connectId;
    m_phase = Phase::Idle;
    if (m_client)
        m_client->close();
}

void SocketClient::sendPrivateEvent(const QString &name, const QJsonObject &body, ReplyCallback callback)
{
    const QString route = PrivateEvent::getMsgTypeValue(name);
    if (route.isEmpty()) {
        qCWarning(lcLink) << "event" << name << "is not in the event table; not sent";
        return;
    }
    sendFullRouteEvent(route, body, std::move(callback));
}

void SocketClient::sendFullRouteEvent(const QString &route, const QJsonObject &body, ReplyCallback callback)
{
    if (m_client)
        m_client->request(route, body, std::move(callback));
}

void SocketClient::getConnectorRouting()
{
    if (!m_client)
        return;
    // The query belongs to the connect under way and takes its id instead of a new one.
    const quint64 id = m_connectId;
    m_phase = Phase::EntryQuery;
    m_client->request(GATE_ROUTE, QJsonObject(), [this, id](const QJsonValue &reply) { onEntryReply(id, reply); });
}

bool SocketClient::isFailedAllConnectors() const
{
    return m_failedCount == Language::SOCKET_ADDRS.size();
}

void SocketClient::onGateHandshake(quint64 connectId, const QJsonObject &answer)
{
    if (connectId != m_connectId || m_phase != Phase::GateHandshake)
        return;
    // A missing or non-numeric code reads as 0 and counts as a refusal.
    if (answer.value(QLatin1String("code")).toDouble() == 200) {
        getConnectorRouting();
        return;
    }
    qCWarning(lcLink) << "the gate refused the protocol handshake with code" << answer.value(QLatin1String("code"));
    // A refused gate link is of no further use; dropped quietly, so that no
    // "close" of it reaches the hub after this verdict.
    m_phase = Phase::Idle;
    m_client->close();
    raise(CONNECT_ERROR);
}

void SocketClient::onEntryReply(quint64 connectId, const QJsonValue &reply)
{
    if (connectId != m_connectId || m_phase != Phase::EntryQuery)
        return;
    const QJsonObject r = reply.toObject();
    const QJsonValue code = r.value(QLatin1String("code"));
    // The gate link has served its purpose once it answers; the same client is closed here before
    // it opens the connector.
    m_client->close();
    if (code.toDouble() == 500 || code.toString() == QLatin1String("500")) {
        qCWarning(lcLink) << "the gate has no connector to offer (code 500)";
        m_phase = Phase::Idle;
        raise(CONNECT_ERROR);
        return;
    }
    connectToConnector(JsonRead::id(r.value(QLatin1String("host"))), portOf(r.value(QLatin1String("port"))));
}

void SocketClient::connectToConnector(const QString &host, int port)
{
    // Host and port are kept for failOver, which calls this method again with them. They and the
    // forwarded port are used for the connection only when the address list is empty.
    m_connectorHost = host;
    m_connectorPort = port;
    QString useHost = host;
    int usePort = VForward::forwardConnectorPort(host, port);
    const QJsonArray &list = Language::SOCKET_ADDRS;
    if (!list.isEmpty()) {
        const int n = int(list.size());
        // The first try of a connect asks the picker; later tries step round the list. With three
        // addresses and a first pick of 2, the order is 2, 0, 1.
        m_skIndex = m_skIndex < 0 ? m_pickIndex(n) : (m_skIndex + 1) % n;
        // The picker can be replaced from outside, so an index beyond the list falls back to the
        // first address.
        if (m_skIndex < 0 || m_skIndex >= n)
            m_skIndex = 0;
        const QJsonObject address = list.at(m_skIndex).toObject();
        useHost = JsonRead::id(address.value(QLatin1String("ip")));
        usePort = portOf(address.value(QLatin1String("port")));
        // Armed only when there is a list: without one, an I/O error has no other address to go to
        // and is raised as "error".
        m_failOverArmed = true;
    }
    const quint64 id = m_connectId;
    m_phase = Phase::ConnectorConnecting;
    m_client->open(useHost, quint16(usePort), [this, id](const QJsonObject &answer) { onConnectorHandshake(id, answer); });
}

void SocketClient::onConnectorHandshake(quint64 connectId, const QJsonObject &answer)
{
    Q_UNUSED(answer);
    if (connectId != m_connectId || m_phase != Phase::ConnectorConnecting)
        return;
    // Disarmed before "connected" is raised, so that a later I/O error of the working link is
    // reported and not taken for a failed address.
    m_failOverArmed = false;
    m_phase = Phase::InService;
    raise(CONNECTED);
    // The hub may have closed or restarted the link from "connected".
    if (connectId != m_connectId || m_phase != Phase::InService)
        return;
    sendHandshakeRequest();
}

void SocketClient::sendHandshakeRequest()
{
    const QJsonObject info = CData::userInfo.toObject();
    QJsonValue token = info.value(QLatin1String("access_token"));
    // Spaces in the token go out as plus signs: "a b" is sent as "a+b".
    if (token.isString())
        token = token.toString().replace(QLatin1Char(' '), QLatin1Char('+'));
    // Inserting an undefined value would drop the member from a QJsonObject; null keeps "extra" in
    // the body.
    const QJsonValue extra = CData::handShakeData.isUndefined() ? QJsonValue(QJsonValue::Null) : CData::handShakeData;
    QJsonObject body{
        {QStringLiteral("extra"), extra},
        {QStringLiteral("deviceId"), CData::deviceId},
    };
    // Members the record lacks are left out.
    auto put = [&body](const char *key, const QJsonValue &v) {
        if (!v.isUndefined())
            body.insert(QLatin1String(key), v);
    };
    put("uid", info.value(QLatin1String("_id")));
    put("uname", info.value(QLatin1String("username")));
    put("access_token", token);
    // The verdict comes as the push "handshake"; the reply is not read.
    m_client->request(HANDSHAKE_ROUTE, body, [](const QJsonValue &) {});
}

void SocketClient::onPushed(const QString &route, const QJsonValue &body)
{
    dispatchEvent(PrivateEvent(PrivateEvent::getMsgTypeFromChar(route), body));
}

void SocketClient::onClosed()
{
    m_phase = Phase::Idle;
    raise(CLOSE);
}

void SocketClient::onIoError(const QString &reason)
{
    // During fail-over the hub hears nothing of the single failures, only the "error" once the
    // list is used up.
    if (m_failOverArmed) {
        qCInfo(lcLink) << "connector" << m_skIndex << "failed:" << reason;
        failOver();
        return;
    }
    qCWarning(lcLink) << "link error:" << reason;
    m_phase = Phase::Idle;
    raise(ERROR);
}

void SocketClient::onSecurityError(const QString &reason)
{
    qCWarning(lcLink) << "security error on the link:" << reason;
    m_phase = Phase::Idle;
    raise(ERROR);
}

// Counts the failed address and tries the next. With three addresses the first two failures lead
// to another try and the third raises "error".
void SocketClient::failOver()
{
    ++m_failedCount;
    const int n = int(Language::SOCKET_ADDRS.size());
    if (n > 0 && m_failedCount < n) {
        connectToConnector(m_connectorHost, m_connectorPort);
        return;
    }
    qCWarning(lcLink) << "every connector address failed";
    // Counter and index are reset before the event, because a listener may start a new connect
    // from it.
    m_failedCount = 0;
    m_skIndex = -1;
    m_phase = Phase::Idle;
    raise(ERROR);
}
