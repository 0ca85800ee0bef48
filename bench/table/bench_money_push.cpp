// One "money changed" push with a long list of change texts, at a table of
// two at 1280 x 720: the CPU time from the push's bytes read off the link to
// the end of the next frame drawn, for the pot and for a seat, at 2,000,
// 8,000 and 16,000 texts. Then the frames while the labels slide off. Last,
// the same numbers of labels added straight to the table screen, one by one
// as the push once added them: what filling a container costs by itself.
//
// Offscreen by default; run with QT_QPA_PLATFORM=xcb for a real window.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"
#include "TableHub.h"

#include "components/BorderedLabel.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

namespace {

constexpr double GOAL_MS = 50;

QJsonArray texts(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QStringLiteral("+1"));
    return list;
}

// From the push to the end of the frame that shows it.
double pushToFrame(TableHub &hub, const QString &id, int n)
{
    QWidget *viewport = Stage::instance()->viewport();
    const double start = cpuMs();
    hub.push("money changed", QJsonArray{QJsonObject{{"id", id}, {"v", 1}, {"m", texts(n)}}});
    viewport->repaint();
    return cpuMs() - start;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    bool met = true;
    for (int n : {2000, 8000, 16000}) {
        for (const QString &id : {QStringLiteral("0"), QStringLiteral("p2")}) {
            TableHub hub;
            hub.enterTable(10, {"u1", "p2"});
            const double ms = pushToFrame(hub, id, n);
            // The labels slide up and go within 5 s: the frames meanwhile,
            // each with its timers and tweens.
            Figures frames;
            QWidget *viewport = Stage::instance()->viewport();
            for (int t = 0; t < 5600; t += 16) {
                const double f0 = cpuMs();
                Clock::advance(16);
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                viewport->repaint();
                frames.add(cpuMs() - f0);
            }
            std::printf("%s, %d texts: push to frame %.1f ms (goal under %.0f ms)\n",
                        id == QLatin1String("0") ? "pot" : "seat", n, ms, GOAL_MS);
            frames.print("  frames while they slide", GOAL_MS);
            std::vector<double> sorted = frames.ms;
            std::sort(sorted.begin(), sorted.end());
            met = met && ms < GOAL_MS && sorted.back() < GOAL_MS;
        }
    }
    for (int n : {2000, 8000, 16000}) {
        TableHub hub;
        hub.enterTable(10, {"u1", "p2"});
        Table *table = V::tableView;
        const double start = cpuMs();
        for (int i = 0; i < n; ++i) {
            auto *label = new BorderedLabel(QStringLiteral("+1 bảo"), 20 * CData::ratio);
            table->addElement(label);
            label->setPos(10, 10 + i % 20);
        }
        const double ms = cpuMs() - start;
        std::printf("%d labels added to the table: %.1f ms, %.2f us a label (goal under %.0f ms)\n", n, ms,
                    ms * 1000 / n, GOAL_MS * 20);
        met = met && ms < GOAL_MS * 20;
    }
    return met ? 0 : 1;
}
