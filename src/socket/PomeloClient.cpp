/*
 * Runs one client connection over a replaceable transport. open() starts the link, onConnected()
 * sends the handshake, and its answer sets the route dictionary, body descriptions and heartbeat
 * times before it is acknowledged. After that, incoming data either answers a pending request by
 * id or is emitted as a push. Each end of a link raises m_generation; delayed calls and the read
 * loop compare it with the value they started with and stop when it differs.
 */
#include "socket/PomeloClient.h"

#include "socket/MessageCodec.h"
#include "socket/PomeloLog.h"
#include "socket/PomeloPackage.h"
#include "socket/TcpTransport.h"
#include "support/Clock.h"

#include <QJsonDocument>
#include <cmath>

namespace {
// Keeps interval * 2.5 well inside an int of milliseconds.
constexpr double MaxHeartbeatSeconds = 86400;
} // namespace

PomeloClient::PomeloClient(QObject *parent, PomeloTransport *transport)
    : QObject(parent), m_transport(transport ? transport : new TcpTransport)
{
    // A transport passed in is taken over as well: as a child it is destroyed with the client.
    m_transport->setParent(this);
    connect(m_transport, &PomeloTransport::connected, this, &PomeloClient::onConnected);
    connect(m_transport, &PomeloTransport::received, this, &PomeloClient::onReceived);
    connect(m_transport, &PomeloTransport::closed, this, &PomeloClient::onClosed);
    connect(m_transport, &PomeloTransport::failed, this,
            [this](PomeloTransport::Failure f, const QString &reason) {
                onFailed(f == PomeloTransport::Failure::Security, reason);
            });
}

PomeloClient::~PomeloClient()
{
    stopTimers();
}

void PomeloClient::open(const QString &host, quint16 port, HandshakeCallback onHandshake)
{
    dropLink();
    m_onHandshake = std::move(onHandshake);
    // Read after dropLink(), which raises the counter; a value taken earlier would make the timer
    // look stale from the start.
    const quint64 gen = m_generation;
    m_connectTimer = Clock::callLater(this, ConnectTimeoutMs, [this, gen] {
        if (gen != m_generation || isConnected())
            return;
        // The link is dropped before the signal, so a handler can call open() again without its
        // new link being torn down here.
        dropLink();
        emit ioError(QStringLiteral("connection not up within %1 ms").arg(ConnectTimeoutMs));
    });
    m_transport->connectToHost(host, port);
}

void PomeloClient::request(const QString &route, const QJsonObject &body, ReplyCallback onReply)
{
    if (route.isEmpty())
        return;
    // Without a callback nobody waits for an answer, so no id is used and nothing is left pending.
    if (!onReply) {
        notify(route, body);
        return;
    }
    const quint32 id = takeId();
    QByteArray package;
    if (!MessageCodec::encodePackage(PomeloMessage::Request, id, route, body, m_dict, m_clientProtos, package)) {
        qCWarning(lcPomelo) << "request on" << route << "cannot be encoded; not sent";
        return;
    }
    // Registered before sending, so that the entry exists however soon the response comes. If
    // encoding failed above, the callback is never stored and never runs.
    m_pending.insert(id, Pending{route, std::move(onReply)});
    send(package);
}

void PomeloClient::notify(const QString &route, const QJsonObject &body)
{
    if (route.isEmpty())
        return;
    QByteArray package;
    if (!MessageCodec::encodePackage(PomeloMessage::Notify, 0, route, body, m_dict, m_clientProtos, package)) {
        qCWarning(lcPomelo) << "notification on" << route << "cannot be encoded; not sent";
        return;
    }
    send(package);
}

void PomeloClient::close()
{
    dropLink();
}

bool PomeloClient::isConnected() const
{
    return m_transport->isConnected();
}

// Ends the link without emitting a signal itself; callers that need one emit it afterwards. The
// raised generation also ends the loop in onReceived() when a handler closes or reopens the link
// while a package is being handled. Buffered bytes are discarded, since they belong to the old
// stream.
void PomeloClient::dropLink()
{
    ++m_generation;
    stopTimers();
    m_reader.reset();
    m_transport->close();
}

void PomeloClient::stopTimers()
{
    for (QPointer<DelayedCall> *t : {&m_connectTimer, &m_timeoutTimer, &m_heartbeatReply}) {
        if (*t)
            (*t)->cancel();
        *t = nullptr;
    }
}

void PomeloClient::onConnected()
{
    if (m_connectTimer) {
        m_connectTimer->cancel();
        m_connectTimer = nullptr;
    }
    const QJsonObject hello{
        {"sys", QJsonObject{{"type", ClientType}, {"version", ClientVersion}, {"pomelo_version", ProtocolVersion}}},
        {"user", QJsonValue::Null},
    };
    send(PomeloPackage::encode(PomeloPackage::Handshake, QJsonDocument(hello).toJson(QJsonDocument::Compact)));
}

// The transport has closed by itself, so only the client's side is cleaned up. That happens before
// the signal, so a handler that reopens at once starts from a clean reader and no old timers.
void PomeloClient::onClosed()
{
    ++m_generation;
    stopTimers();
    m_reader.reset();
    emit closed();
}

void PomeloClient::onFailed(bool security, const QString &reason)
{
    ++m_generation;
    stopTimers();
    m_reader.reset();
    if (security)
        emit securityError(reason);
    else
        emit ioError(reason);
}

void PomeloClient::onReceived(QByteArrayView bytes)
{
    m_reader.append(bytes);
    // Any bytes count as activity, even part of a package, so a long package arriving slowly does
    // not trip the time-out.
    m_lastActivityMs = Clock::nowMs();
    // A handler that runs a nested event loop must not interleave packages.
    if (m_reading)
        return;
    m_reading = true;
    // A handler may delete the client. The loop then has to return without touching a member,
    // m_reading included.
    const QPointer<PomeloClient> self(this);
    const quint64 gen = m_generation;
    PomeloPackage pkg;
    for (;;) {
        const auto status = m_reader.next(pkg);
        if (status == PackageReader::Status::NeedMore)
            break;
        if (status == PackageReader::Status::BadType) {
            qCWarning(lcPomelo) << "package of unknown type" << pkg.type << "dropped";
            continue;
        }
        handlePackage(pkg);
        if (!self)
            return;
        // A handler closed or reopened the link: the reader was reset, so this loop ends and also
        // leaves the time-out below alone.
        if (gen != m_generation)
            break;
    }
    m_reading = false;
    if (gen == m_generation)
        armTimeout();
}

void PomeloClient::handlePackage(const PomeloPackage &pkg)
{
    switch (pkg.type) {
    case PomeloPackage::Handshake:
        handleHandshake(pkg.body);
        break;
    case PomeloPackage::HandshakeAck:
        break;
    case PomeloPackage::Heartbeat:
        handleHeartbeat();
        break;
    case PomeloPackage::Data:
        handleData(pkg.body);
        break;
    case PomeloPackage::Kick:
        emit kicked();
        break;
    }
}

void PomeloClient::handleHandshake(QByteArrayView body)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(body.data(), body.size()), &err);
    if (!doc.isObject()) {
        qCWarning(lcPomelo) << "handshake answer is not a JSON object; dropped";
        return;
    }
    const QJsonObject answer = doc.object();
    const QPointer<PomeloClient> self(this);
    if (answer.value(QLatin1String("code")).toDouble() == 200) {
        const QJsonValue sys = answer.value(QLatin1String("sys"));
        if (sys.isObject()) {
            const QJsonObject s = sys.toObject();
            const QJsonObject protos = s.value(QLatin1String("protos")).toObject();
            // All three are replaced before the acknowledgement goes out, so later messages use
            // the new tables. The client descriptions encode outgoing bodies, the server ones
            // decode incoming bodies.
            m_dict = RouteDictionary::fromJson(s.value(QLatin1String("dict")).toObject());
            m_clientProtos = ProtoDescriptions::fromJson(protos.value(QLatin1String("client")).toObject());
            m_serverProtos = ProtoDescriptions::fromJson(protos.value(QLatin1String("server")).toObject());
            double seconds = s.value(QLatin1String("heartbeat")).toDouble(0);
            // A missing, zero or negative interval turns both the heartbeat answers and the
            // time-out off.
            if (!(seconds > 0))
                seconds = 0;
            seconds = std::min(seconds, MaxHeartbeatSeconds);
            // An interval of 3 s gives 3000 ms between heartbeats and a time-out of 7500 ms. At
            // the cap of 86400 s the time-out is 216000000 ms, which still fits an int.
            m_heartbeatMs = int(seconds * 1000);
            m_timeoutMs = int(seconds * 2500);
        } else {
            m_heartbeatMs = 0;
            m_timeoutMs = 0;
        }
        if (m_timeoutMs == 0 && m_timeoutTimer) {
            m_timeoutTimer->cancel();
            m_timeoutTimer = nullptr;
        }
        // Sent before the signal, so that requests made by its handlers follow the acknowledgement
        // on the wire.
        send(PomeloPackage::encode(PomeloPackage::HandshakeAck));
        emit handshakeAccepted();
        if (!self)
            return;
    }
    if (m_onHandshake) {
        auto callback = m_onHandshake; // the callback may open again
        callback(answer);
    }
}

void PomeloClient::handleHeartbeat()
{
    // A set m_heartbeatReply means an answer is already waiting; further heartbeats in that
    // interval do not add another.
    if (m_heartbeatMs == 0 || !isConnected() || m_heartbeatReply)
        return;
    // The server answers each heartbeat at once, so answering at once as well
    // would bounce them back and forth without pause: the answer waits one
    // interval.
    const quint64 gen = m_generation;
    m_heartbeatReply = Clock::callLater(this, m_heartbeatMs, [this, gen] {
        m_heartbeatReply = nullptr;
        if (gen == m_generation && m_heartbeatMs > 0)
            send(PomeloPackage::encode(PomeloPackage::Heartbeat));
    });
}

void PomeloClient::handleData(QByteArrayView body)
{
    PomeloMessage msg;
    const MessageCodec::Error err = MessageCodec::decode(body, m_dict, msg);
    if (err != MessageCodec::Error::None) {
        qCWarning(lcPomelo) << "data message dropped:" << MessageCodec::errorText(err);
        return;
    }
    switch (msg.type) {
    case PomeloMessage::Response: {
        auto it = m_pending.find(msg.id);
        if (it == m_pending.end()) {
            qCWarning(lcPomelo) << "response with unknown id" << msg.id << "dropped";
            return;
        }
        // Copied and removed before the callback runs: the callback may send requests, which
        // changes m_pending and would invalidate the iterator. A second response with the same id
        // is then dropped as unknown.
        const Pending pending = it.value();
        m_pending.erase(it);
        // The body is decoded by the route remembered from the request, since a response is
        // matched by its id alone. If it does not decode, the entry is already gone and the
        // callback never runs.
        const auto value = MessageCodec::decodeBody(pending.route, msg.body, m_serverProtos);
        if (!value) {
            qCWarning(lcPomelo) << "response on" << pending.route << "dropped: body does not decode";
            return;
        }
        pending.callback(*value);
        return;
    }
    case PomeloMessage::Push: {
        const auto value = MessageCodec::decodeBody(msg.route, msg.body, m_serverProtos);
        if (!value) {
            qCWarning(lcPomelo) << "push on" << msg.route << "dropped: body does not decode";
            return;
        }
        emit pushed(msg.route, *value);
        return;
    }
    case PomeloMessage::Request:
    case PomeloMessage::Notify:
        qCWarning(lcPomelo) << "request from the server on" << msg.route << "dropped";
        return;
    }
}

void PomeloClient::armTimeout()
{
    // Before a handshake has set an interval the time-out is 0 and no check is started.
    if (m_timeoutMs <= 0 || !isConnected())
        return;
    // One pending check at a time; it looks at the last activity when it runs.
    if (!m_timeoutTimer)
        scheduleTimeoutCheck(m_timeoutMs);
}

void PomeloClient::scheduleTimeoutCheck(int ms)
{
    const quint64 gen = m_generation;
    m_timeoutTimer = Clock::callLater(this, ms, [this, gen] {
        m_timeoutTimer = nullptr;
        if (gen != m_generation || m_timeoutMs <= 0)
            return;
        // The timer is not restarted for each package; it works out the idle time when it fires.
        // With a time-out of 7500 ms and the last bytes 2000 ms ago, it runs again in 5500 ms.
        const qint64 idle = Clock::nowMs() - m_lastActivityMs;
        if (idle < m_timeoutMs) {
            scheduleTimeoutCheck(int(m_timeoutMs - idle));
            return;
        }
        onTimeout();
    });
}

void PomeloClient::onTimeout()
{
    if (!isConnected())
        return;
    qCWarning(lcPomelo) << "no package within the heartbeat time-out of" << m_timeoutMs << "ms; closing";
    dropLink();
    // Reported as a close of the link, so that the reconnect policy applies.
    emit closed();
}

void PomeloClient::send(const QByteArray &package)
{
    // Without a link the package is discarded, not queued for the next one.
    if (isConnected())
        m_transport->write(package);
}

quint32 PomeloClient::takeId()
{
    // Ids stay within 31 bits, where every Pomelo peer reads them right.
    do {
        // After 0x7FFFFFFF the count restarts at 1, so 0 is never handed out. The loop passes over
        // ids still waiting for a response, which would otherwise have their callback replaced.
        m_lastId = m_lastId >= 0x7FFFFFFFu ? 1 : m_lastId + 1;
    } while (m_pending.contains(m_lastId));
    return m_lastId;
}
