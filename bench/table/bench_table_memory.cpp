// The app seated at a four-player sandbox table at 1280 x 720 for whole
// hands (default 5), on the real clock: the bots play, and each of the
// player's own turns is played through the sandbox's control interface as
// soon as it is awaited, so no turn waits out its clock; seat clocks, rings
// and card flights run as they do for a player. Prints the peak resident
// memory, offscreen and in a real X window (a private Xvfb), each run a
// fresh process: this program again, with --child.
//
//   bench_table_memory [--hands N] [--runs R] [--bot-ms MS]
//
// R runs on each platform (default 1); the bots think MS ms (default 600).
// Goal, on the median peak: under 150 MB on both. Exits 1 on a miss.
// Uses the sandbox named by $KELDORA_SANDBOX_FILE, or starts one of its own.
#include "../support/BenchMemory.h"
#include "../support/BenchSandbox.h"
#include "../support/BenchScreen.h"
#include "../support/BenchXvfb.h"
#include "HubFixture.h"
#include "SandboxControl.h"

#include "components/WebEngineSetup.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr double PEAK_GOAL_MB = 150;
// A hand at these paces takes well under a minute; this is far beyond five.
constexpr int CHILD_LIMIT_MS = 20 * 60 * 1000;

const char *g_self = nullptr;

QString option(const QStringList &args, const QString &name, const QString &fallback = {})
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

bool sitAtTable(SandboxControl &sandbox, QString &tableId, int &seated)
{
    const auto wait = [](const std::function<bool()> &c) { return QTest::qWaitFor(c, 20000); };
    if (!wait([] { return V::currentView == QLatin1String("Regions") && CData::regionsViewState.isShowing; }))
        return false;
    ServerLink::send("play now", {});
    if (!wait([] { return V::isAtTableView() && !CData::socketLogic->isTableProcessing(); }))
        return false;
    tableId = JsonRead::id(CData::objTableInfo.value("id"));
    const QString uid = CData::userInfo["_id"].toString();
    // Three bots join the player: this table's, then those of the room's
    // other tables (the sandbox numbers a room's tables in the id's last two
    // digits).
    QStringList tables{tableId};
    for (int k = 1; k <= 9; ++k)
        tables << tableId.left(tableId.size() - 2) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    QStringList seats{uid};
    for (const QString &id : std::as_const(tables)) {
        if (id.isEmpty())
            continue;
        for (const QJsonValue &s : sandbox.call("GET", "/control/tables/" + id).json.value("seats").toArray())
            if (!s.toString().isEmpty() && !seats.contains(s.toString()) && seats.size() < 4)
                seats << s.toString();
    }
    seated = int(seats.size());
    if (seats.size() < 4)
        return false;
    return sandbox
        .call("PUT", "/control/tables/" + tableId + "/state",
              {{"phase", "waiting"}, {"seats", QJsonArray::fromStringList(seats)}, {"host", seats.at(1)}})
        .ok();
}

// The player's awaited move as the player's own link would send it: a
// draw, a discard the dealer picks, the dealer's own lay-down and send
// suggestions, an empty announcement after a win. Empty when nothing of the
// player's is awaited.
QJsonObject awaitedMove(SandboxControl &sandbox, const QString &tableId, const QString &uid)
{
    const QJsonObject truth = sandbox.call("GET", "/control/tables/" + tableId).json;
    const QJsonObject turn = truth.value("turn").toObject();
    if (turn.value("uid").toString() != uid)
        return {};
    const QString phase = truth.value("phase").toString();
    if (phase == QLatin1String("choice"))
        return {{"a", 23}, {"m", ""}, {"cuocU", ""}};
    if (phase != QLatin1String("running"))
        return {};
    const int a = turn.value("a").toInt();
    // What the player's own "table" would suggest now.
    const auto suggestion = [&](const char *key) {
        const SandboxControl::Answer snapshot =
            sandbox.call("POST", "/control/tables/" + tableId + "/snapshot", {{"uid", uid}});
        const QJsonObject ca = snapshot.json.value("table").toObject().value("ca").toObject();
        return ca.value("subInfo").toObject().value(key).toArray();
    };
    switch (a) {
    case 12:
        return {{"a", 12}, {"bc", 1}, {"r", 0}};
    case 11:
        return {{"a", 11}, {"i", ""}, {"bc", 1}, {"r", 0}};
    case 301:
        return {{"a", 301}, {"dsc", suggestion("clp")}, {"bc", 1}, {"r", 0}};
    case 312:
        return {{"a", 312}, {"dsc", suggestion("sc")}, {"bc", 1}, {"r", 0}};
    default:
        return {};
    }
}

int runChild(int argc, char **argv)
{
    // As main() starts the app.
    WebEngineSetup::prepare();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int hands = std::max(1, option(args, "--hands", "5").toInt());
    const int botMs = std::max(0, option(args, "--bot-ms", "600").toInt());
    SandboxControl sandbox;
    if (!sandbox.isValid() || !sandbox.reset()) {
        std::fprintf(stderr, "no sandbox\n");
        return 1;
    }
    HubFixture::resetSession();
    HubFixture::pointAt(sandbox);
    CData::userInfo = sandbox.signIn("tester");
    CData::announcementShown = true;
    Config::ANNOUNCEMENTS = {};
    HubFixture f(false, {BENCH_WIDTH, BENCH_HEIGHT});
    // The real clock: the clocks, rings and flights run in real time.
    manualClocks(false);
    f.makeTcpHub();
    QString tableId;
    int seated = 0;
    if (!sitAtTable(sandbox, tableId, seated)) {
        std::fprintf(stderr, "could not sit at a table of four (%d seated)\n", seated);
        return 1;
    }
    sandbox.call("POST", "/control/tables/" + tableId + "/bots", {{"mode", "play"}, {"delayMs", botMs}});
    const QString uid = CData::userInfo["_id"].toString();
    const long arrivalKb = statusKb("VmRSS:");
    int actions = 0, ended = 0, moves = 0, refused = 0;
    SocketClient *client = CData::socketLogic->socketClient;
    client->addEventListener(QStringLiteral("match action"), [&actions](const PrivateEvent &) { ++actions; });
    // A hand ends with the next hand's match id.
    client->addEventListener(QStringLiteral("match changed"), [&ended](const PrivateEvent &) { ++ended; });
    QElapsedTimer clock;
    clock.start();
    while (ended < hands && clock.elapsed() < CHILD_LIMIT_MS) {
        const QJsonObject move = awaitedMove(sandbox, tableId, uid);
        if (!move.isEmpty()) {
            const SandboxControl::Answer done =
                sandbox.call("POST", "/control/act", {{"uid", uid}, {"event", "match action"}, {"body", move}});
            ++moves;
            // A refused move stays awaited and is asked again; the dealer's clock ends it at the latest.
            for (const QJsonValue &p : done.json.value("pushes").toArray())
                refused += QList<int>{315, 316, 318}.contains(p.toObject().value("body").toObject().value("a").toInt());
        }
        QTest::qWait(100);
    }
    if (ended < hands) {
        std::fprintf(stderr, "only %d of %d hands ended in %d s\n", ended, hands, CHILD_LIMIT_MS / 1000);
        return 1;
    }
    std::printf("hands %d seconds %.0f actions %d moves %d refused %d arrival %ld end %ld peak %ld\n", ended,
                clock.elapsed() / 1000.0, actions, moves, refused, arrivalKb, statusKb("VmRSS:"), statusKb("VmHWM:"));
    std::fflush(stdout);
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs the table on one platform; false when the median peak misses its goal or a run failed.
bool measure(const char *name, const QString &qpa, const QString &display, const QStringList &childArgs, int runs)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", qpa);
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    std::vector<double> peaks;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(g_self), QStringList{"--child"} + childArgs);
        if (!child.waitForFinished(CHILD_LIMIT_MS + 60000) || child.exitCode() != 0) {
            std::printf("%s: run %d failed\n", name, i + 1);
            return false;
        }
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() < 16 || f.at(0) != "hands") {
            std::printf("%s: run %d printed no figures\n", name, i + 1);
            return false;
        }
        const auto mb = [&f](int i) { return f.at(i).toDouble() / 1024.0; };
        std::printf("%s, run %d: %s hands in %s s, %s match actions, %s moves of the player's (%s refused); resident "
                    "%.1f MB on arrival, %.1f MB at the end, peak %.1f MB\n",
                    name, i + 1, f.at(1).constData(), f.at(3).constData(), f.at(5).constData(), f.at(7).constData(),
                    f.at(9).constData(), mb(11), mb(13), mb(15));
        std::fflush(stdout);
        peaks.push_back(mb(15));
    }
    const double m = median(peaks);
    std::printf("%s: peak memory at the table median %.1f MB of %d runs (goal under %.0f MB)\n", name, m, runs,
                PEAK_GOAL_MB);
    std::fflush(stdout);
    return m < PEAK_GOAL_MB;
}

} // namespace

int main(int argc, char **argv)
{
    g_self = argv[0];
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--child") == 0)
            return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = std::max(1, option(args, "--runs", "1").toInt());
    const QStringList childArgs{"--hands", option(args, "--hands", "5"), "--bot-ms", option(args, "--bot-ms", "600")};
    const BenchSandbox sandboxProcess;
    if (!sandboxProcess.ready())
        return 1;
    std::printf("The app at a sandbox table of four, 1280 x 720, for %s whole hands:\n", qPrintable(childArgs.at(1)));
    std::fflush(stdout);
    bool met = measure("offscreen", "offscreen", {}, childArgs, runs);
    const BenchXvfb xvfb;
    if (!xvfb.ready()) {
        std::printf("real window: %s\n", qPrintable(xvfb.error()));
        return 1;
    }
    met = measure("real window (Xvfb)", "xcb", xvfb.display(), childArgs, runs) && met;
    std::printf(met ? "every goal met\n" : "a goal missed\n");
    return met ? 0 : 1;
}
