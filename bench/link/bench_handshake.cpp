// Time from connect() to the accepted "handshake" push, through a gate and a
// connector on loopback (gate hello, entry query, connector hello, handshake
// request), median of the runs:
//
// - against the sandbox's Pomelo gate and connectors, with the time the
//   sandbox logs for its own handling of the two requests;
// - against an instant in-process server that answers every step at once with
//   no Nagle delay, which leaves the client's own time and the loopback.
//
// With each: the process's CPU time during the run, the client's own work.
//
//   bench_handshake [runs]     (default 20)
//
// Uses the sandbox named by $KELDORA_SANDBOX_FILE, or starts one of its own.
// Goal: against the sandbox, under 50 ms beyond the server's own time
// (median). Exits 1 when it is missed.

#include "../support/BenchGoal.h"
#include "../support/BenchSandbox.h"
#include "SandboxControl.h"

#include "CData.h"
#include "Language.h"
#include "socket/MessageCodec.h"
#include "socket/PackageReader.h"
#include "socket/PomeloClient.h"
#include "socket/PomeloPackage.h"
#include "socket/RouteDictionary.h"
#include "socket/SocketClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// Milliseconds the sandbox logs between each request coming in and its
// answer (or the verdict push) going out.
double serverMs(const QJsonArray &entries)
{
    double gateIn = -1, gateOut = -1, hsIn = -1, hsPush = -1;
    for (const QJsonValue e : entries) {
        const QString route = e["route"].toString();
        const bool in = e["dir"] == "in";
        const double t = e["time"].toDouble();
        if (route == SocketClient::GATE_ROUTE)
            (in ? gateIn : gateOut) = t;
        else if (route == SocketClient::HANDSHAKE_ROUTE && in)
            hsIn = t;
        else if (e["name"] == "handshake" && !in && hsPush < 0)
            hsPush = t;
    }
    if (gateIn < 0 || gateOut < 0 || hsIn < 0 || hsPush < 0)
        return 0;
    return (gateOut - gateIn) + (hsPush - hsIn);
}

// Gate and connector in one: answers the hello, the entry query (naming
// itself) and the handshake request at once.
class InstantServer : public QObject
{
public:
    InstantServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                s->setParent(this);
                s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                auto reader = std::make_shared<PackageReader>();
                connect(s, &QTcpSocket::readyRead, s, [this, s, reader] { onRead(s, *reader); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void onRead(QTcpSocket *s, PackageReader &reader)
    {
        reader.append(s->readAll());
        PomeloPackage p;
        while (reader.next(p) == PackageReader::Status::Package) {
            if (p.type == PomeloPackage::Handshake)
                s->write(PomeloPackage::encode(PomeloPackage::Handshake, R"({"code":200,"sys":{"heartbeat":10}})"));
            if (p.type != PomeloPackage::Data)
                continue;
            PomeloMessage m;
            if (MessageCodec::decode(p.body, m_dict, m) != MessageCodec::Error::None)
                continue;
            if (m.route == SocketClient::GATE_ROUTE) {
                send(s, PomeloMessage::Response, m.id, {},
                     {{"code", 200}, {"host", "127.0.0.1"}, {"port", int(port())}});
            } else if (m.route == SocketClient::HANDSHAKE_ROUTE) {
                send(s, PomeloMessage::Response, m.id, {}, {});
                send(s, PomeloMessage::Push, 0, "J", {{"status", 0}, {"uid", "u"}, {"uname", "bench"}});
            }
        }
        s->flush();
    }
    void send(QTcpSocket *s, PomeloMessage::Type type, quint32 id, const QString &route, const QJsonObject &body)
    {
        QByteArray msg;
        MessageCodec::encode(type, id, route, QJsonDocument(body).toJson(QJsonDocument::Compact), m_dict, msg);
        s->write(PomeloPackage::encode(PomeloPackage::Data, msg));
    }

    QTcpServer m_server;
    RouteDictionary m_dict;
};

struct Figures
{
    QList<double> total;
    QList<double> server;
    // CPU time of this process during the run: the client's own work.
    QList<double> cpu;
};

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// connect() to the accepted handshake, runs times; serverTime reads the
// server's share of the run just made.
bool measure(int runs, Figures &out, const std::function<void()> &beforeRun,
             const std::function<double()> &serverTime)
{
    PomeloClient client;
    SocketClient sc(&client);
    bool accepted = false;
    // Ends on the push itself: nothing polls inside the measure.
    QEventLoop loop;
    sc.addEventListener("handshake", [&](const PrivateEvent &e) {
        accepted = e.data.toObject().value("status") == QJsonValue(0);
        loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (int i = 0; i < runs; ++i) {
        beforeRun();
        accepted = false;
        limit.start(10000);
        QElapsedTimer timer;
        const double cpu0 = cpuMs();
        timer.start();
        sc.connect();
        if (!accepted)
            loop.exec();
        const double ms = timer.nsecsElapsed() / 1e6;
        out.cpu << cpuMs() - cpu0;
        if (!accepted) {
            std::fprintf(stderr, "run %d: no accepted handshake\n", i + 1);
            return false;
        }
        out.total << ms;
        out.server << serverTime();
        sc.close();
    }
    return true;
}

// goalMs: the goal of the time beyond the server's own, or 0 for none.
void report(const char *title, const Figures &f, double goalMs)
{
    QList<double> beyond;
    for (qsizetype i = 0; i < f.total.size(); ++i)
        beyond << f.total[i] - f.server[i];
    std::printf("%s, %lld runs\n", title, qlonglong(f.total.size()));
    std::printf("  median total          %8.2f ms  (min %.2f, max %.2f)\n", median(f.total),
                *std::min_element(f.total.begin(), f.total.end()), *std::max_element(f.total.begin(), f.total.end()));
    std::printf("  median server's own   %8.2f ms\n", median(f.server));
    if (goalMs > 0)
        benchGoalUnder("  median beyond server", median(beyond), goalMs);
    else
        std::printf("  median beyond server  %8.2f ms\n", median(beyond));
    std::printf("  median client CPU     %8.2f ms\n", median(f.cpu));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    CData::deviceId = "bench";

    // The client's floor: an instant server.
    {
        InstantServer server;
        Language::SOCKET_ADDRS = {};
        Language::APP_PORT = server.port();
        CData::userInfo = QJsonObject{{"_id", "u"}, {"username", "bench"}, {"access_token", "t"}, {"use_gate", true},
                                      {"gate", QJsonObject{{"front_host", "127.0.0.1"}, {"clientPort", server.port()}}}};
        Figures f;
        if (!measure(runs, f, [] {}, [] { return 0.0; }))
            return 1;
        report("instant loopback server", f, 0);
    }

    const BenchSandbox sandboxProcess;
    if (!sandboxProcess.ready())
        return 1;

    int status = 0;
    {
        SandboxControl sandbox;
        if (!sandbox.isValid() || !sandbox.reset()) {
            std::fprintf(stderr, "sandbox: %s\n", qPrintable(sandbox.error()));
            status = 1;
        } else {
            Language::APP_PORT = sandbox.connector(0)["port"].toInt();
            CData::userInfo = sandbox.signIn("tester");
            Figures f;
            if (measure(
                    runs, f, [&] { sandbox.clearLog(); },
                    [&] { return serverMs(sandbox.log("kind=socket")); }))
                report("sandbox gate and connector", f, 50);
            else
                status = 1;
        }
    }
    return status ? status : benchExitStatus();
}
