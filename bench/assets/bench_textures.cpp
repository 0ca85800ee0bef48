// The picture table: decoding every packaged picture at start, and lookups.
#include "Assets.h"
#include "Textures.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

static void BM_BuildPictureTable(benchmark::State &state)
{
    for (auto _ : state) {
        Textures table;
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_BuildPictureTable)->Unit(benchmark::kMillisecond);

static void BM_GetTexture(benchmark::State &state)
{
    Assets::initAllTextures();
    const QString names[] = {QStringLiteral("card200_07_3"), QStringLiteral("icon_close"),
                             QStringLiteral("smiley_22"), QStringLiteral("no_such_picture")};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Assets::getTexture(names[i++ % 4]));
}
BENCHMARK(BM_GetTexture);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
