// Time from process start to the lobby shown, with a stored own-account
// sign-in record, against the sandbox on loopback, offscreen. Each run is a
// fresh process: this program again, with --child, which starts the app the
// way main() does and reports when the lobby screen is on the stage, with
// the times of the road's steps on the way.
//
//   bench_start_to_lobby --settings INI [--runs N]      (N default 10)
//
// Goals, on the medians: the road's own work (the lobby less the waits the
// road prescribes) under 1000 ms; the handshake accepted under 1200 ms and
// the lobby shown under 3200 ms, that work plus the waits each spans. Exits
// 1 when a median misses its goal.
//
// Needs $KELDORA_SANDBOX_FILE (the sandbox the settings point at) and a
// Secret Service for the stored record: scripts/bench-start-to-lobby.sh
// provides both.
#include "SandboxControl.h"

#include "CData.h"
#include "Settings.h"
#include "V.h"
#include "base/PersistentStore.h"
#include "components/WebEngineSetup.h"
#include "games/SignInStore.h"
#include "keldora.h"
#include "platform/ApplicationRuntime.h"
#include "views/regions/Regions.h"
#include "views/welcome/Welcome.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const char *g_self = nullptr;

// Waits of the road itself: the hub is made 0.2 s after the sign-in, and the
// welcome text shows for 2 s before the lobby replaces the welcome screen.
constexpr double HUB_WAIT_MS = 200;
constexpr double PRESCRIBED_MS = HUB_WAIT_MS + 2000;
// The road's own work, from process start to the lobby less those waits.
constexpr double WORK_GOAL_MS = 1000;

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

QString option(const QStringList &args, const QString &name, const QString &fallback = {})
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

// Stores the record as the last sign-in of an own account leaves it.
int runPrepare(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QJsonObject record =
        QJsonDocument::fromJson(option(app.arguments(), "--record").toUtf8()).object();
    if (record.isEmpty())
        return 2;
    SignInStore::saveSignedInData(record);
    SignInStore::setUseLocalLogin(true);
    // As the app does when its loop ends: the keychain's jobs answer first.
    if (!PersistentStore::finishPending())
        return 3;
    // Read back from the keychain, as the next process reads it: a keychain
    // that cannot keep the record would leave the runs without one.
    PersistentStore::close();
    QJsonValue stored;
    bool answered = false;
    PersistentStore::read(SignInStore::SIGNED_IN_DATA, [&](const QJsonValue &value) {
        stored = value;
        answered = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!answered && waited.elapsed() < PersistentStore::EXIT_WAIT_MS)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return stored.toObject() == record ? 0 : 3;
}

int runChild(int argc, char **argv)
{
    QElapsedTimer since;
    since.start();
    WebEngineSetup::prepare();
    ApplicationRuntime runtime(argc, argv);
    QString error;
    const QStringList appArgs{runtime.arguments().first(), QStringLiteral("--settings"),
                              option(runtime.arguments(), QStringLiteral("--settings"))};
    if (!Settings::parseCommandLine(appArgs, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    keldora::installServices();

    keldora app;
    app.setFixedSize(Settings::windowSize);
    app.start();
    app.show();

    // The road's steps as the screen shows them.
    double shown = -1, connecting = -1, handshake = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const double now = since.nsecsElapsed() / 1e6;
        if (shown < 0 && V::welcomeView)
            shown = now;
        if (connecting < 0 && CData::socketLogic)
            connecting = now;
        if (handshake < 0 && !CData::userHandshakeData.isEmpty())
            handshake = now;
        if (qobject_cast<Regions *>(CData::regionsViewState.control.data()) && CData::regionsViewState.isShowing) {
            std::printf("lobby %.1f welcome %.1f hub %.1f handshake %.1f\n", now, shown, connecting, handshake);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    watch.start(0);
    QTimer::singleShot(20000, [] {
        std::printf("none\n");
        std::fflush(stdout);
        QCoreApplication::exit(1);
    });
    return runtime.exec();
}

int runParent(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString settings = option(args, "--settings");
    const int runs = option(args, "--runs", "10").toInt();
    SandboxControl sandbox;
    if (settings.isEmpty() || !sandbox.isValid() || runs < 1) {
        std::fprintf(stderr, "usage: bench_start_to_lobby --settings INI [--runs N], with $KELDORA_SANDBOX_FILE set\n%s\n",
                     qPrintable(sandbox.error()));
        return 2;
    }
    const QJsonObject record = sandbox.signIn("tester");
    const int prepared = QProcess::execute(QString::fromLocal8Bit(g_self),
                                           {"--prepare", "--record",
                                            QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact))});
    if (record.isEmpty() || prepared != 0) {
        std::fprintf(stderr, "the sign-in record could not be stored (a Secret Service is needed)\n");
        return 1;
    }

    QList<double> total, accepted, work;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QString::fromLocal8Bit(g_self), {"--child", "--settings", settings});
        QByteArray out;
        while (!out.contains('\n') && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        const double ms = clock.nsecsElapsed() / 1e6;
        child.waitForFinished(10000);
        const QList<QByteArray> f = out.trimmed().split(' ');
        if (f.size() < 8 || f.at(0) != "lobby") {
            std::fprintf(stderr, "run %d: the lobby did not show\n", i + 1);
            return 1;
        }
        const double lobbyIn = f.at(1).toDouble(), welcomeIn = f.at(3).toDouble(), hubIn = f.at(5).toDouble(),
                     handshakeIn = f.at(7).toDouble();
        // The process's own clock starts a little after the process: the rest is on the parent's.
        const double startup = ms - lobbyIn;
        total << ms;
        accepted << startup + handshakeIn;
        work << ms - PRESCRIBED_MS;
        std::printf("run %2d: lobby %7.1f ms, handshake accepted %6.1f ms (welcome screen %.1f, hub made %.1f)\n",
                    i + 1, ms, startup + handshakeIn, startup + welcomeIn, startup + hubIn);
    }
    // The road's own work has 1 s; each figure adds the prescribed waits it spans.
    const double lobby = median(total), handshake = median(accepted), own = median(work);
    const double lobbyGoal = WORK_GOAL_MS + PRESCRIBED_MS, handshakeGoal = WORK_GOAL_MS + HUB_WAIT_MS;
    std::printf("median of %d runs, from process start:\n"
                "  lobby shown              %7.1f ms   (goal under %.0f ms)\n"
                "  handshake accepted       %7.1f ms   (goal under %.0f ms: 1 s of work and the hub's 0.2 s)\n"
                "  lobby less the waits the road prescribes (%.0f ms: hub 0.2 s after the sign-in, welcome text 2 s "
                "before the lobby) %7.1f ms   (goal under %.0f ms)\n",
                runs, lobby, lobbyGoal, handshake, handshakeGoal, PRESCRIBED_MS, own, WORK_GOAL_MS);
    const bool met = lobby < lobbyGoal && handshake < handshakeGoal && own < WORK_GOAL_MS;
    std::printf(met ? "every goal met\n" : "a goal missed\n");
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    g_self = argv[0];
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child") == 0)
            return runChild(argc, argv);
        if (std::strcmp(argv[i], "--prepare") == 0)
            return runPrepare(argc, argv);
    }
    return runParent(argc, argv);
}
