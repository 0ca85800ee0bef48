// The app's start: from process start to the first frame of the window with
// the root view and the first screen, offscreen, and the peak memory until
// then. Each iteration starts a fresh process: this program again, with
// --child, which starts the app the way main() does and reports at its
// first frame.
#include "components/WebEngineSetup.h"
#include "keldora.h"
#include "platform/ApplicationRuntime.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

const char *g_self = nullptr;

// Tells the parent when the window has drawn its first frame.
class FirstFrame : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Once this paint has gone through.
            QTimer::singleShot(0, [] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("frame %ld\n", usage.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

int runChild(int argc, char **argv)
{
    WebEngineSetup::prepare();
    ApplicationRuntime runtime(argc, argv);
    keldora::installServices();
    keldora app;
    FirstFrame probe;
    app.setFixedSize(960, 540);
    app.start();
    app.viewport()->installEventFilter(&probe);
    app.show();
    return runtime.exec();
}

void BM_StartToFirstFrame(benchmark::State &state)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home.path());
    double peakKb = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QString::fromLocal8Bit(g_self), {"--child"});
        QByteArray out;
        while (!out.contains('\n') && child.waitForReadyRead(10000))
            out += child.readAllStandardOutput();
        const double ms = clock.nsecsElapsed() / 1e6;
        child.waitForFinished(10000);
        if (!out.startsWith("frame ")) {
            state.SkipWithError("the app showed no frame");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        peakKb = std::max(peakKb, out.mid(6).trimmed().toDouble());
    }
    state.counters["peak_MB"] = peakKb / 1024.0;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    g_self = argv[0];
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--child") == 0)
            return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
