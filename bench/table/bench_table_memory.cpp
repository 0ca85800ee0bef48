// The app seated at a four-player sandbox table at 1280 x 720, offscreen, on
// the real clock for a while (default 60 s): the bots play, the player's own
// turns run out on the move clock, so seat clocks, rings and the move clock
// keep running; hands follow hands. Prints the peak resident memory.
//
//   bench_table_memory [seconds]
//
// Uses the sandbox named by $KELDORA_SANDBOX_FILE, or starts one of its own.
#include "../support/BenchMemory.h"
#include "../support/BenchSandbox.h"
#include "../support/BenchScreen.h"
#include "HubFixture.h"
#include "SandboxControl.h"

#include "socket/ServerLink.h"
#include "support/JsonRead.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
    const BenchSandbox sandboxProcess;
    if (!sandboxProcess.ready())
        return 1;
    int status = 0;
    {
        SandboxControl sandbox;
        if (!sandbox.isValid() || !sandbox.reset()) {
            std::fprintf(stderr, "no sandbox\n");
            status = 1;
        } else {
            HubFixture::resetSession();
            HubFixture::pointAt(sandbox);
            CData::userInfo = sandbox.signIn("tester");
            CData::announcementShown = true;
            Config::ANNOUNCEMENTS = {};
            HubFixture f(false, {1280, 720});
            // The real clock: the clocks, rings and flights run in real time.
            manualClocks(false);
            f.makeTcpHub();
            QString tableId;
            int seated = 0;
            if (!sitAtTable(sandbox, tableId, seated)) {
                std::fprintf(stderr, "could not sit at a table of four (%d seated)\n", seated);
                status = 1;
            } else {
                const long atTable = statusKb("VmRSS:");
                int actions = 0;
                CData::socketLogic->socketClient->addEventListener(QStringLiteral("match action"),
                                                                   [&actions](const PrivateEvent &) { ++actions; });
                QElapsedTimer clock;
                clock.start();
                while (clock.elapsed() < seconds * 1000)
                    QTest::qWait(50);
                std::printf("At a sandbox table of four for %d s (1280 x 720, offscreen): %d match actions\n", seconds,
                            actions);
                std::printf("  resident memory on arrival %.1f MB, at the end %.1f MB, peak %.1f MB\n",
                            atTable / 1024.0, statusKb("VmRSS:") / 1024.0, statusKb("VmHWM:") / 1024.0);
            }
        }
    }
    return status;
}
