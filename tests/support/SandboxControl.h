#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QString>

// The sandbox server as the tests drive it: its addresses (the file named by
// $KELDORA_SANDBOX_FILE) and its HTTP/JSON control interface. Each call waits
// for its answer, at most timeoutMs, processing events meanwhile.
class SandboxControl
{
public:
    struct Answer
    {
        int status = 0; // 0 when no answer came
        QJsonObject json;
        bool ok() const { return status == 200; }
    };

    static constexpr int TimeoutMs = 10000;

    SandboxControl();

    // The address file was read.
    bool isValid() const { return !m_addr.isEmpty(); }
    QString error() const { return m_error; }
    const QJsonObject &addresses() const { return m_addr; }

    QString host() const { return m_addr.value("host").toString(); }
    QJsonObject gate() const { return m_addr.value("gate").toObject(); }
    QJsonArray connectors() const { return m_addr.value("connectors").toArray(); }
    QJsonObject connector(int i) const { return connectors().at(i).toObject(); }
    QString webUrl() const { return m_addr.value("web").toObject().value("url").toString(); }
    // The content hosts as "host:port".
    QStringList cdnHosts() const;

    Answer call(const QByteArray &verb, const QString &path, const QJsonObject &body = {},
                int timeoutMs = TimeoutMs);

    bool reset() { return call("POST", "/control/reset").ok(); }
    bool setOptions(const QJsonObject &options) { return call("POST", "/control/options", options).ok(); }
    // A fresh sign-in record of an account.
    QJsonObject signIn(const QString &username) { return call("POST", "/control/signin", {{"username", username}}).json; }
    // A new account; the answer is its sign-in record.
    QJsonObject addAccount(const QJsonObject &account) { return call("POST", "/control/accounts", account).json; }
    bool push(const QJsonObject &target, const QString &event, const QJsonValue &body);
    bool drop(const QJsonObject &target, const QString &mode = QStringLiteral("close"));
    bool answerEvent(const QJsonObject &answer) { return call("POST", "/control/answers/event", answer).ok(); }
    bool answerWeb(const QJsonObject &answer) { return call("POST", "/control/answers/web", answer).ok(); }
    bool stopConnector(const QString &id) { return call("POST", "/control/connectors/" + id + "/stop").ok(); }
    bool startConnector(const QString &id) { return call("POST", "/control/connectors/" + id + "/start").ok(); }
    QJsonObject state() { return call("GET", "/control/state").json; }
    bool clearLog() { return call("DELETE", "/control/log").ok(); }
    // Log entries matching the query items ("kind=socket&name=handshake"...);
    // with waitMs the sandbox holds the answer until a first entry matches.
    QJsonArray log(const QString &query, int waitMs = 0);
    // Links of the account that are open now.
    QJsonArray linksOf(const QString &uid);

private:
    QJsonObject m_addr;
    QString m_error;
    QNetworkAccessManager m_net;
};
