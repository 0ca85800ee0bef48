// A whole hand of four at 1280 x 720, offscreen: first played against the
// sandbox's dealer over the real link (the player's turns by its buttons,
// the bots stepped), recording every push the player gets; the peak resident
// memory of that hand is printed. Then the recorded pushes are fed again,
// one by one, to a fresh app through an in-process link, and for each match
// action the time from its bytes read off the link to its first frame drawn
// on the table is measured (the 0.2 s hand-off of the card actions is not
// counted): median, 90th percentile and worst, per kind and in all.
// Goals: all match actions to their first frame under 16 ms (median), the
// hand's peak under 150 MB. Exits 1 when one is missed.
//
// Uses the sandbox named by $KELDORA_SANDBOX_FILE, or starts one of its own.
#include "../support/BenchGoal.h"
#include "../support/BenchScreen.h"
#include "../support/BenchMemory.h"
#include "../support/BenchSandbox.h"
#include "HubFixture.h"
#include "SandboxControl.h"
#include "TableCards.h"

#include "socket/MatchIDA.h"
#include "socket/MatchIntegrity.h"
#include "socket/PrivateEvent.h"
#include "socket/ServerLink.h"
#include "socket/SocketClient.h"
#include "support/JsonRead.h"
#include "views/base/ImageButton.h"
#include "views/table/UserPlaying.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

bool on(const QGraphicsItem *item)
{
    return item && (item->parentItem() ? item->isVisibleTo(item->parentItem()) : item->isVisible());
}

struct Recorded
{
    QString name;
    QJsonValue body;
};

// Plays one hand at a sandbox table and records what the player is pushed.
bool playAndRecord(SandboxControl &sandbox, QList<Recorded> &pushes, QString &uid)
{
    HubFixture::resetSession();
    CData::models.match = Match();
    CData::models.account = Account();
    HubFixture::pointAt(sandbox);
    CData::userInfo = sandbox.signIn("tester");
    uid = CData::userInfo["_id"].toString();
    CData::announcementShown = true;
    Config::ANNOUNCEMENTS = {};
    sandbox.call("POST", "/control/clock", {{"manual", true}});

    HubFixture f(false, {1280, 720});
    f.makeTcpHub();
    const auto wait = [](const std::function<bool()> &c, int ms = 10000) { return HubFixture::waitSettling(c, ms); };
    if (!wait([] { return V::currentView == QLatin1String("Regions") && CData::regionsViewState.isShowing; }))
        return false;
    ServerLink::send("play now", {});
    if (!wait([] { return V::isAtTableView() && !CData::socketLogic->isTableProcessing(); }))
        return false;
    f.settle(ViewNavigator::SLIDE_MS + 100);
    const QString tableId = JsonRead::id(CData::objTableInfo.value("id"));
    const QString path = "/control/tables/" + tableId;
    sandbox.call("POST", path + "/bots", {{"mode", "pause"}});
    QStringList seats{uid};
    for (const QJsonValue &s : sandbox.call("GET", path).json.value("seats").toArray())
        if (s.toString() != uid && !s.toString().isEmpty() && seats.size() < 4)
            seats << s.toString();
    if (seats.size() < 2)
        return false;

    for (const QString &name :
         {QStringLiteral("table"), QStringLiteral("match action"), QStringLiteral("money changed")})
        CData::socketLogic->socketClient->addEventListener(name, [&pushes](const PrivateEvent &e) {
            pushes.append({e.name, e.data});
        });
    // Hands for all: the first player ten cards, the others nine, from the
    // pack in a scattered order.
    QStringList pack;
    for (int k = 0; k < 52; ++k)
        pack << QStringLiteral("%1_%2").arg((k * 5) % 13 + 1, 2, 10, QLatin1Char('0')).arg((k * 7) % 4 + 1);
    pack.removeDuplicates();
    QJsonObject hands;
    for (int i = 0, next = 0; i < seats.size(); ++i) {
        QJsonArray cards;
        for (int n = 0; n < (i == 1 ? 10 : 9); ++n)
            cards.append(pack.at(next++));
        hands.insert(seats.at(i), cards);
    }
    if (!sandbox
             .call("PUT", path + "/state",
                   {{"phase", "running"},
                    {"seats", QJsonArray::fromStringList(seats)},
                    {"host", seats.at(1)},
                    {"turn", QJsonObject{{"uid", seats.at(1)}, {"a", 11}}},
                    {"hands", hands}})
             .ok())
        return false;
    auto truth = [&] { return sandbox.call("GET", path).json; };
    auto caughtUp = [&] {
        const int given = truth().value("streams").toObject().value(uid).toObject().value("ida").toInt();
        MatchIDA *p = CData::socketLogic->matchIntegrity->matchIDA();
        return p && p->currentIda() == given && !p->isProcessing() && !CData::socketLogic->isTableProcessing();
    };
    for (int n = 0; n < 200; ++n) {
        if (!wait(caughtUp))
            return false;
        f.settle(1000);
        const QJsonObject t = truth();
        const QString phase = t.value("phase").toString();
        if (phase == QLatin1String("ended")) {
            // The result and the coins reach the player.
            wait([&] { return caughtUp(); });
            f.settle(1000);
            return true;
        }
        if (phase != QLatin1String("running")) {
            sandbox.call("POST", "/control/clock", {{"advanceMs", 11000}});
            continue;
        }
        if (t.value("turn").toObject().value("uid").toString() != uid) {
            sandbox.call("POST", path + "/bots", {{"mode", "step"}});
            continue;
        }
        Table *table = V::tableView;
        if (on(table->actionLaydownTrippleButton()))
            clickItem(f.app.get(), table->actionLaydownTrippleButton());
        else if (on(table->actionGiveCardButton()))
            clickItem(f.app.get(), table->actionGiveCardButton());
        else if (on(table->actionOpenButton()))
            clickItem(f.app.get(), table->actionOpenButton());
        else if (on(table->actionBlockButtonLeft()))
            table->actionBlockButtonLeft_clickHandler(nullptr);
    }
    return false;
}

// Feeds the recorded pushes to a fresh app and times each match action.
std::map<int, std::vector<double>> replay(const QList<Recorded> &pushes, const QString &uid)
{
    std::map<int, std::vector<double>> ms;
    HubFixture::resetSession();
    CData::models.match = Match();
    HubFixture f(true, {1280, 720});
    f.makeHub();
    f.acceptHandshake({{"uid", uid}, {"uname", "tester"}, {"cc", 100000}});
    f.showLobby();
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    const auto draw = [&] {
        QPainter painter(&frame);
        f.app->scene()->render(&painter, QRectF(0, 0, 1280, 720), QRectF(0, 0, 1280, 720));
    };
    const Config::MatchAction &a = Config::MATCH_ACTION;
    const QList<int> cards{a.DANH, a.MO, a.AN, a.HA_DOVO, a.GUI_BAI};
    bool seated = false;
    for (const Recorded &p : pushes) {
        const QString route = PrivateEvent::getMsgTypeValue(p.name);
        if (p.name != QLatin1String("match action")) {
            // The hand's table arrives as the first of a fresh screen.
            QJsonObject body = p.body.toObject();
            body.remove("rt");
            f.link->push(route, p.body.isObject() ? QJsonValue(body) : p.body);
            f.settle(seated ? 0 : ViewNavigator::SLIDE_MS + 100);
            seated = seated || V::tableView;
            continue;
        }
        if (!seated) {
            std::fprintf(stderr, "no table yet for a match action\n");
            continue;
        }
        const int code = int(JsonRead::integer(p.body.toObject().value("a")).value_or(0));
        QElapsedTimer timer;
        timer.start();
        f.link->push(route, p.body);
        QApplication::processEvents();
        double took = timer.nsecsElapsed() / 1e6;
        if (cards.contains(code)) {
            // The hand-off waits 0.2 s; only the table's own work counts.
            Clock::advance(SocketLogic::CARD_ACTION_DELAY_MS - 1);
            QApplication::processEvents();
            timer.restart();
            Clock::advance(1);
            QApplication::processEvents();
            took += timer.nsecsElapsed() / 1e6;
        }
        timer.restart();
        draw();
        took += timer.nsecsElapsed() / 1e6;
        ms[code].push_back(took);
        ms[INT_MIN].push_back(took);
        // Flights and clocks move on before the next push, as between pushes.
        f.settle(1000);
    }
    return ms;
}

// goalMs: the goal of the median, or 0 for none.
void report(const char *what, std::vector<double> v, double goalMs = 0)
{
    if (v.empty()) {
        if (goalMs > 0) {
            std::printf("  %s: nothing measured (goal under %g ms: MISSED)\n", what, goalMs);
            ++benchGoalsMissed();
        }
        return;
    }
    std::sort(v.begin(), v.end());
    std::printf("  %-14s %4zu pushes: median %.3f ms, 90th %.3f ms, worst %.3f ms", what, v.size(), v[v.size() / 2],
                v[v.size() * 9 / 10], v.back());
    const bool met = v[v.size() / 2] < goalMs;
    if (goalMs > 0)
        std::printf(" (goal: median under %g ms: %s)", goalMs, met ? "met" : "MISSED");
    std::printf("\n");
    benchGoalsMissed() += goalMs > 0 && !met;
}

} // namespace

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    const BenchSandbox sandboxProcess;
    if (!sandboxProcess.ready())
        return 1;
    int status = 0;
    {
        SandboxControl sandbox;
        QList<Recorded> pushes;
        QString uid;
        if (!sandbox.isValid() || !sandbox.reset() || !playAndRecord(sandbox, pushes, uid)) {
            std::fprintf(stderr, "the hand could not be played against the sandbox\n");
            status = 1;
        } else {
            int actions = 0;
            for (const Recorded &p : pushes)
                actions += p.name == QLatin1String("match action");
            std::printf("A whole hand of four against the sandbox: %d match actions among %lld pushes\n", actions,
                        qlonglong(pushes.size()));
            benchGoalUnder("  peak resident memory", statusKb("VmHWM:") / 1024.0, 150, "MB");
            const auto ms = replay(pushes, uid);
            std::printf("From a match action read off the link to its first frame (1280 x 720, offscreen):\n");
            const Config::MatchAction &a = Config::MATCH_ACTION;
            const std::map<int, const char *> names{{a.DANH, "discard"},     {a.MO, "draw"},      {a.AN, "take"},
                                                    {a.HA_DOVO, "lay-down"}, {a.GUI_BAI, "send"}, {a.XUONG, "result"},
                                                    {a.CHOI, "play begins"}};
            for (const auto &[code, v] : ms) {
                if (code == INT_MIN)
                    continue;
                const QByteArray name =
                    names.count(code) ? QByteArray(names.at(code)) : "code " + QByteArray::number(code);
                report(name.constData(), v);
            }
            report("all", ms.count(INT_MIN) ? ms.at(INT_MIN) : std::vector<double>(), 16);
            sandbox.call("POST", "/control/clock", {{"manual", false}});
        }
    }
    return status ? status : benchExitStatus();
}
