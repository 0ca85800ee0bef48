/*
 * Answers HTTP requests on a loopback port with scripted replies and records each complete
 * request. Bytes gather per socket in m_buffers until head and body are whole; answer() then picks
 * the handler of the path or the default, and sendAnswer() carries out the chosen mode. Held
 * connections wait in m_held for sendHeld() and finishHeld(). Each connection serves one request.
 * Everything runs on the event loop of the object's thread, so a test must let events run for
 * anything to arrive.
 */
#include "LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Bounds head and body together, 16,777,216 bytes; a larger request is aborted in onReadyRead()
// and not recorded.
constexpr qsizetype MAX_REQUEST_BYTES = 16 * 1024 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QUrlQuery decodedQuery(const QByteArray &encoded)
{
    // QUrlQuery leaves "%2B" alone in its pretty form; fully decode values.
    QUrlQuery q;
    q.setQuery(QString::fromLatin1(encoded));
    return q;
}

} // namespace

QString LoopbackHttpServer::Request::queryValue(const QString &key) const
{
    return decodedQuery(query).queryItemValue(key, QUrl::FullyDecoded);
}

// Reads the body by the rules of a query string: a=1%2B2 gives 1+2, while a literal plus stays a
// plus, since QUrlQuery does not turn it into a space.
QString LoopbackHttpServer::Request::formValue(const QString &key) const
{
    return decodedQuery(body).queryItemValue(key, QUrl::FullyDecoded);
}

// Tells a missing key from one with an empty value, which queryValue() returns alike.
bool LoopbackHttpServer::Request::hasQueryItem(const QString &key) const
{
    return decodedQuery(query).hasQueryItem(key);
}

QStringList LoopbackHttpServer::Request::queryKeys() const
{
    QStringList keys;
    for (const auto &item : decodedQuery(query).queryItems(QUrl::FullyDecoded))
        keys << item.first;
    return keys;
}

LoopbackHttpServer::Answer LoopbackHttpServer::Answer::ok(const QByteArray &body, const QByteArray &contentType)
{
    Answer a;
    a.body = body;
    a.contentType = contentType;
    return a;
}

LoopbackHttpServer::Answer LoopbackHttpServer::Answer::json(const QJsonValue &value)
{
    // A value that is neither array nor object becomes an empty object, so a plain string or
    // number is sent as {}.
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return ok(doc.toJson(QJsonDocument::Compact), "application/json");
}

LoopbackHttpServer::Answer LoopbackHttpServer::Answer::withStatus(int code, const QByteArray &body)
{
    Answer a;
    a.status = code;
    a.body = body;
    return a;
}

// The request is recorded but no byte goes back. The socket does not enter m_held, so sendHeld()
// and finishHeld() cannot reach it.
LoopbackHttpServer::Answer LoopbackHttpServer::Answer::stall()
{
    Answer a;
    a.mode = Mode::Stall;
    return a;
}

LoopbackHttpServer::Answer LoopbackHttpServer::Answer::drop()
{
    Answer a;
    a.mode = Mode::Drop;
    return a;
}

LoopbackHttpServer::Answer LoopbackHttpServer::Answer::pieces(const QList<QByteArray> &chunks, int delayMs,
                                                              const QByteArray &contentType)
{
    Answer a;
    a.mode = Mode::Chunks;
    a.chunks = chunks;
    a.chunkDelayMs = delayMs;
    a.contentType = contentType;
    return a;
}

LoopbackHttpServer::Answer LoopbackHttpServer::Answer::hold(const QByteArray &head, const QByteArray &contentType)
{
    Answer a;
    a.mode = Mode::Hold;
    a.body = head;
    a.contentType = contentType;
    // Leaves out Content-Length, so the body ends when the connection closes and bytes from
    // sendHeld() still belong to it.
    a.contentLength = -1;
    return a;
}

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onNewConnection);
    // Port 0 lets the system choose a free port, which port() reports; isListening() tells whether
    // this succeeded.
    m_server->listen(QHostAddress::LocalHost, 0);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    close();
}

bool LoopbackHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 LoopbackHttpServer::port() const
{
    return m_server->serverPort();
}

QString LoopbackHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QString LoopbackHttpServer::url(const QString &pathAndQuery) const
{
    return QStringLiteral("http://") + hostAndPort() + pathAndQuery;
}

void LoopbackHttpServer::setAnswer(const QByteArray &path, const Answer &answer)
{
    // Paths are matched without their query, and a second call for the same path replaces the
    // first.
    m_handlers.insert(path, [answer](const Request &) { return answer; });
}

void LoopbackHttpServer::setHandler(const QByteArray &path, Handler handler)
{
    m_handlers.insert(path, std::move(handler));
}

void LoopbackHttpServer::answerInTurn(const QList<QByteArray> &paths)
{
    for (const QByteArray &path : paths)
        setHandler(path, [this, path](const Request &) {
            // The queue is looked up at each request, so answers added after answerInTurn() are
            // found too; an empty queue stalls the client.
            QList<Answer> &list = m_queued[path];
            return list.isEmpty() ? Answer::stall() : list.takeFirst();
        });
}

void LoopbackHttpServer::setDefaultAnswer(const Answer &answer)
{
    m_default = answer;
}

int LoopbackHttpServer::requestCount(const QByteArray &path) const
{
    int n = 0;
    for (const Request &r : m_requests)
        if (r.path == path)
            ++n;
    return n;
}

LoopbackHttpServer::Request LoopbackHttpServer::lastRequest() const
{
    return m_requests.isEmpty() ? Request() : m_requests.last();
}

bool LoopbackHttpServer::waitForRequests(int count, int timeoutMs)
{
    // The sockets are served by this same thread, so events must be processed while waiting; a
    // plain sleep would let no request in.
    QDeadlineTimer deadline(timeoutMs);
    while (requestCount() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return requestCount() >= count;
}

int LoopbackHttpServer::heldCount() const
{
    int n = 0;
    for (const auto &s : m_held)
        if (s && s->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

bool LoopbackHttpServer::sendHeld(const QByteArray &bytes, int index)
{
    // Closed connections are dropped first, so the index counts live ones: with three held and the
    // first closed by its client, index 0 is the former second.
    m_held.removeIf([](const QPointer<QTcpSocket> &s) { return !s || s->state() != QAbstractSocket::ConnectedState; });
    if (index < 0 || index >= m_held.size())
        return false;
    m_held.at(index)->write(bytes);
    m_held.at(index)->flush();
    return true;
}

bool LoopbackHttpServer::finishHeld(int index)
{
    m_held.removeIf([](const QPointer<QTcpSocket> &s) { return !s || s->state() != QAbstractSocket::ConnectedState; });
    if (index < 0 || index >= m_held.size())
        return false;
    // Later connections move down one index. Bytes already written are still sent before the
    // socket closes.
    QPointer<QTcpSocket> s = m_held.takeAt(index);
    s->disconnectFromHost();
    return true;
}

void LoopbackHttpServer::close()
{
    m_server->close();
    // abort() emits disconnected at once, so the loop walks a copy that no slot can change under
    // it.
    const auto open = m_open;
    for (const auto &s : open)
        if (s)
            s->abort();
    m_open.clear();
    m_held.clear();
}

void LoopbackHttpServer::onNewConnection()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_open.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Buffers are keyed by address: a leftover entry would hand its old bytes to a new socket
        // allocated at the same place.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
    }
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buf = m_buffers[socket];
    buf += socket->readAll();
    if (buf.size() > MAX_REQUEST_BYTES) {
        socket->abort();
        return;
    }
    // The head may arrive in parts; until its blank line is there, the bytes stay buffered for the
    // next readyRead.
    const qsizetype headEnd = buf.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;

    Request r;
    // Splitting at the line feed leaves a carriage return that trimmed() removes. GET /a?x=1
    // HTTP/1.1 gives method GET, path /a and query x=1.
    const QList<QByteArray> lines = buf.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    r.target = first.value(1);
    const qsizetype q = r.target.indexOf('?');
    r.path = q < 0 ? r.target : r.target.left(q);
    r.query = q < 0 ? QByteArray() : r.target.mid(q + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Names are stored in lower case, so look them up that way; a line without a name before
        // its colon is skipped.
        if (colon > 0)
            r.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // Without Content-Length the body counts as empty. With the head ending at 50 and a length of
    // 10, the request is whole at 64 bytes, 4 of them the blank-line mark.
    const qsizetype length = r.headers.value("content-length", "0").toLongLong();
    if (buf.size() - (headEnd + 4) < length)
        return;
    r.body = buf.mid(headEnd + 4, length);
    buf.clear();
    // One request per connection; ignore anything further.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);

    // Recorded before the signal and the handler run, so both can already find it with
    // lastRequest().
    m_requests.append(r);
    emit requestReceived(r);
    answer(socket, r);
}

void LoopbackHttpServer::answer(QTcpSocket *socket, const Request &request)
{
    // A copy, so a handler may replace itself through setHandler() while it runs.
    const Handler handler = m_handlers.value(request.path);
    const Answer a = handler ? handler(request) : m_default;
    if (a.delayMs > 0) {
        // The client may leave during the delay and its socket be deleted; the guard is then null
        // and nothing is sent.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(a.delayMs, this, [this, guard, a] {
            if (guard)
                sendAnswer(guard, a);
        });
        return;
    }
    sendAnswer(socket, a);
}

void LoopbackHttpServer::sendAnswer(QTcpSocket *socket, const Answer &a)
{
    switch (a.mode) {
    case Answer::Mode::Stall:
        return;
    case Answer::Mode::Drop:
        socket->abort();
        return;
    default:
        break;
    }

    // Gathered just for its length: an empty body with chunks ab and cde announces 5 bytes.
    QByteArray payloadSize = a.body;
    for (const QByteArray &c : a.chunks)
        payloadSize += c;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reasonPhrase(a.status) + "\r\n";
    head += "Content-Type: " + a.contentType + "\r\n";
    // -2 means the real size, another negative value sends no header, and zero or more is
    // announced as given, even when the payload differs.
    if (a.contentLength == -2)
        head += "Content-Length: " + QByteArray::number(payloadSize.size()) + "\r\n";
    else if (a.contentLength >= 0)
        head += "Content-Length: " + QByteArray::number(a.contentLength) + "\r\n";
    for (const auto &h : a.headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(a.body);
    socket->flush();

    if (a.mode == Answer::Mode::Hold) {
        m_held.append(socket);
        return;
    }
    if (a.mode == Answer::Mode::Chunks) {
        sendChunks(socket, a.chunks, a.chunkDelayMs);
        return;
    }
    // Closes after the buffered bytes have gone out, unlike abort(), which discards them.
    socket->disconnectFromHost();
}

// Sends one chunk per timer and calls itself with the rest. Three chunks at 50 ms leave at about
// 50, 100 and 150 ms, and the close follows directly after the third. The socket is checked again
// at each step, as the client may have gone.
void LoopbackHttpServer::sendChunks(QPointer<QTcpSocket> socket, QList<QByteArray> chunks, int delayMs)
{
    if (!socket)
        return;
    if (chunks.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    QTimer::singleShot(delayMs, this, [this, socket, chunks, delayMs]() mutable {
        if (!socket)
            return;
        socket->write(chunks.takeFirst());
        socket->flush();
        sendChunks(socket, chunks, delayMs);
    });
}
