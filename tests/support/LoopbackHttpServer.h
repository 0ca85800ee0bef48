#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrlQuery>
#include <functional>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests. Each path gets a canned
// answer (status, body, headers, delays, stalls, dropped connections, bodies
// sent in pieces or held open for the test to feed); every request is logged.
// One request per connection: each answer carries "Connection: close".
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query as sent
        QByteArray path;
        QByteArray query;                      // encoded, without "?"
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;

        // Query (or form body) items, decoded; "+" stays "+".
        QString queryValue(const QString &key) const;
        QString formValue(const QString &key) const;
        bool hasQueryItem(const QString &key) const;
        QStringList queryKeys() const;
    };

    struct Answer
    {
        enum class Mode {
            Complete, // status line, headers and body, then close
            Stall,    // read the request, never answer
            Drop,     // close the connection at once, no answer
            Chunks,   // headers, then the body in pieces chunkDelayMs apart
            Hold,     // headers and body, then keep the connection open for sendHeld()/finishHeld()
        };
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> headers;
        Mode mode = Mode::Complete;
        int delayMs = 0; // before anything is sent
        QList<QByteArray> chunks;
        int chunkDelayMs = 5;
        // Declared Content-Length: -2 the real length, -1 none (the body ends at close).
        qint64 contentLength = -2;

        static Answer ok(const QByteArray &body, const QByteArray &contentType = "text/plain; charset=utf-8");
        // The object or array as compact JSON.
        static Answer json(const QJsonValue &value);
        static Answer withStatus(int code, const QByteArray &body = QByteArray());
        static Answer stall();
        static Answer drop();
        static Answer pieces(const QList<QByteArray> &chunks, int delayMs = 5,
                             const QByteArray &contentType = "application/octet-stream");
        static Answer hold(const QByteArray &head, const QByteArray &contentType = "application/octet-stream");
    };
    using Handler = std::function<Answer(const Request &)>;

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    // "127.0.0.1:port"
    QString hostAndPort() const;
    // "http://127.0.0.1:port" followed by pathAndQuery (which starts with "/").
    QString url(const QString &pathAndQuery = QStringLiteral("/")) const;

    void setAnswer(const QByteArray &path, const Answer &answer);
    void setHandler(const QByteArray &path, Handler handler);
    // Each of the paths answers from its own queue, filled by enqueue(), in
    // turn; a path whose queue is empty stalls.
    void answerInTurn(const QList<QByteArray> &paths);
    void enqueue(const QByteArray &path, const Answer &answer) { m_queued[path].append(answer); }
    // For paths without an answer; 404 by default.
    void setDefaultAnswer(const Answer &answer);

    QList<Request> requests() const { return m_requests; }
    int requestCount() const { return int(m_requests.size()); }
    int requestCount(const QByteArray &path) const;
    Request lastRequest() const;
    void clearRequests() { m_requests.clear(); }
    // Waits (processing events) until count requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 5000);

    // Connections of Hold answers still open, oldest first.
    int heldCount() const;
    bool sendHeld(const QByteArray &bytes, int index = 0);
    bool finishHeld(int index = 0);
    // Closes every open connection and stops listening.
    void close();

signals:
    void requestReceived(const LoopbackHttpServer::Request &request);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);
    void sendAnswer(QTcpSocket *socket, const Answer &answer);
    void sendChunks(QPointer<QTcpSocket> socket, QList<QByteArray> chunks, int delayMs);

    QTcpServer *m_server = nullptr;
    QHash<QByteArray, Handler> m_handlers;
    QHash<QByteArray, QList<Answer>> m_queued;
    Answer m_default = Answer::withStatus(404, "not found");
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_held;
    QList<QPointer<QTcpSocket>> m_open;
};
