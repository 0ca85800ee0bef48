// The app's start: from process start to the first frame of its 1280 x 720
// window with the root view and the first screen, and the peak memory until
// then, offscreen and in a real X window (a private Xvfb). Each run is a
// fresh process: this program again, with --child, which starts the app the
// way main() does and reports at its first frame.
//
//   bench_start [runs]      (default 10 on each platform)
//
// Goals, on the medians: the first frame under 300 ms and under 120 MB at
// it. Exits 1 when a median misses its goal.
#include "../support/BenchMemory.h"
#include "../support/BenchXvfb.h"

#include "components/WebEngineSetup.h"
#include "keldora.h"
#include "platform/ApplicationRuntime.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

constexpr double FIRST_FRAME_GOAL_MS = 300;
constexpr double PEAK_GOAL_MB = 120;

const char *g_self = nullptr;

// Reports once the window's first frame has been drawn.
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
                std::printf("frame %ld %d\n", usage.ru_maxrss, openGlDriverMapped() ? 1 : 0);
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
    app.setFixedSize(1280, 720);
    app.start();
    app.viewport()->installEventFilter(&probe);
    app.show();
    return runtime.exec();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Platform
{
    const char *name;
    QString qpa;
    QString display;
};

// Runs the app's start on one platform; false when a median misses its goal
// or the app showed no frame.
bool measure(const Platform &platform, int runs)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform.qpa);
    if (!platform.display.isEmpty())
        env.insert("DISPLAY", platform.display);
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home.path());
    std::vector<double> ms, mb;
    int withDriver = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QString::fromLocal8Bit(g_self), {"--child"});
        QByteArray out;
        while (!out.contains('\n') && child.waitForReadyRead(20000))
            out += child.readAllStandardOutput();
        const double elapsed = clock.nsecsElapsed() / 1e6;
        child.waitForFinished(10000);
        const QList<QByteArray> f = out.trimmed().split(' ');
        if (f.size() < 3 || f.at(0) != "frame") {
            std::printf("%s: the app showed no frame\n", platform.name);
            return false;
        }
        ms.push_back(elapsed);
        mb.push_back(f.at(1).toDouble() / 1024.0);
        withDriver += f.at(2) == "1";
    }
    const double t = median(ms), m = median(mb);
    std::printf("%s: start to first frame median %.1f ms, worst %.1f ms (goal under %.0f ms); peak memory at it "
                "median %.1f MB, worst %.1f MB (goal under %.0f MB); an OpenGL driver mapped in %d of %d runs\n",
                platform.name, t, *std::max_element(ms.begin(), ms.end()), FIRST_FRAME_GOAL_MS, m,
                *std::max_element(mb.begin(), mb.end()), PEAK_GOAL_MB, withDriver, runs);
    std::fflush(stdout);
    return t < FIRST_FRAME_GOAL_MS && m < PEAK_GOAL_MB;
}

} // namespace

int main(int argc, char **argv)
{
    g_self = argv[0];
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--child") == 0)
            return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::printf("The app's start at 1280 x 720, median of %d runs each:\n", runs);
    bool met = measure({"offscreen", "offscreen", {}}, runs);
    const BenchXvfb xvfb;
    if (!xvfb.ready()) {
        std::printf("real window: %s\n", qPrintable(xvfb.error()));
        return 1;
    }
    met = measure({"real window (Xvfb)", "xcb", xvfb.display()}, runs) && met;
    std::printf(met ? "every goal met\n" : "a goal missed\n");
    return met ? 0 : 1;
}
