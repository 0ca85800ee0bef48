/*
 * Drives the sandbox server with HTTP requests that look synchronous to the test. The constructor
 * loads the address file, and call() takes the control URL from it, sends one request and spins a
 * nested event loop until the reply finishes or a timer fires. The other requests build a path or
 * a JSON body and go through call(). Without a valid address file they come back at once with
 * status 0 and empty JSON.
 */
#include "SandboxControl.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

SandboxControl::SandboxControl()
{
    const QString path = qEnvironmentVariable("KELDORA_SANDBOX_FILE");
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("no sandbox address file at \"%1\"").arg(path);
        return;
    }
    // Unparsable text or a root that isn't an object gives an empty object, so it ends in the
    // error branch below.
    m_addr = QJsonDocument::fromJson(file.readAll()).object();
    if (!m_addr.value("control").isObject()) {
        m_error = QStringLiteral("the sandbox address file names no control interface");
        // Emptied because isValid() tests only whether m_addr has members.
        m_addr = {};
    }
}

QStringList SandboxControl::cdnHosts() const
{
    QStringList hosts;
    for (const QJsonValue c : m_addr.value("cdn").toArray())
        hosts << c.toObject().value("host").toString() + ":" + QString::number(c.toObject().value("port").toInt());
    return hosts;
}

SandboxControl::Answer SandboxControl::call(const QByteArray &verb, const QString &path, const QJsonObject &body,
                                            int timeoutMs)
{
    if (!isValid())
        return {};
    QNetworkRequest req(QUrl(m_addr.value("control").toObject().value("url").toString() + path));
    req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const QByteArray bytes = verb == "GET" || verb == "DELETE" ? QByteArray()
                                                               : QJsonDocument(body).toJson(QJsonDocument::Compact);
    // Owned here, so the early return on a timeout also deletes the reply, which aborts the
    // request.
    std::unique_ptr<QNetworkReply> reply(m_net.sendCustomRequest(req, verb, bytes));
    // A reply that has already finished won't emit finished() again, and the loop would then run
    // the full timeout.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
        loop.exec();
        if (!reply->isFinished())
            return {};
    }
    Answer a;
    // Stays 0 when the connection failed, as the attribute is then unset.
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (a.status != 200)
        qWarning("sandbox control: %s %s answered %d %s", verb.constData(), qPrintable(path), a.status,
                 qPrintable(reply->errorString()));
    a.json = QJsonDocument::fromJson(reply->readAll()).object();
    return a;
}

bool SandboxControl::push(const QJsonObject &target, const QString &event, const QJsonValue &body)
{
    // An "event" or "body" member already in target is replaced.
    QJsonObject b = target;
    b.insert("event", event);
    b.insert("body", body);
    return call("POST", "/control/push", b).ok();
}

bool SandboxControl::drop(const QJsonObject &target, const QString &mode)
{
    QJsonObject b = target;
    b.insert("mode", mode);
    return call("POST", "/control/drop", b).ok();
}

QJsonArray SandboxControl::log(const QString &query, int waitMs)
{
    QString q = query;
    if (waitMs > 0)
        q += (q.isEmpty() ? "" : "&") + QStringLiteral("wait=%1").arg(waitMs);
    // The client's limit outlasts the server's hold: "kind=socket" with waitMs 2000 requests
    // "?kind=socket&wait=2000" and waits up to 12000 ms.
    return call("GET", "/control/log" + (q.isEmpty() ? QString() : "?" + q), {}, waitMs + TimeoutMs)
        .json.value("entries")
        .toArray();
}

QJsonArray SandboxControl::linksOf(const QString &uid)
{
    QJsonArray out;
    // A failed state() gives no links, the same result as an account with none open.
    for (const QJsonValue l : state().value("links").toArray())
        if (l.toObject().value("uid").toString() == uid)
            out.append(l);
    return out;
}
