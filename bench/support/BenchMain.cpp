// The benchmarks' main: the game's art is stocked first, as minicade does, so that the scenes
// measured are the game's own.
#include <benchmark/benchmark.h>

#include "content/art/GameArt.h"

int main(int argc, char** argv) {
    minicade::content::stockGameArt();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
