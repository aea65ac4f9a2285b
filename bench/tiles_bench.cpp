// The tile game's costly steps: the solver on each shipped level and on large levels of random
// deals, the scene's showing of the largest board's masks, and an undo on that board (the model
// works every mask out again).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "content/tiles/TileArt.h"
#include "content/tiles/TileScene.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Files.h"
#include "tiles/LevelText.h"
#include "tiles/ThreeTilesMatchGameManager.h"
#include "tiles/TileBoardModel.h"
#include "tiles/TileLevelFiles.h"
#include "tiles/TileLevelGenerator.h"
#include "tiles/TileSolver.h"

using namespace minicade;

namespace {

// The folder is read on the first call only; later calls return the same vector, so references
// into it stay valid between benchmarks.
const std::vector<ThreeTilesMatch::LevelFile>& shippedLevels() {
    static const auto levels = ThreeTilesMatch::readLevelFolder(assetFolder() / "tiles");
    return levels;
}

void BM_SolveShippedLevel(benchmark::State& state) {
    // The benchmark's argument is the level's index; at() throws if the folder holds fewer levels.
    const auto& file = shippedLevels().at(static_cast<size_t>(state.range(0)));
    auto level = ThreeTilesMatch::parseLevelText(file.text, content::kTilePictureCount);
    uint64_t nodes = 0;
    // Parsing is done before the loop, so only the solver is timed. `nodes` keeps the last
    // iteration's figure.
    for (auto _ : state) {
        auto result = ThreeTilesMatch::solveLevel(level.tiles);
        nodes = result.nodes;
        benchmark::DoNotOptimize(result.picks.data());
    }
    state.SetLabel(file.source);
    state.counters["tiles"] = static_cast<double>(level.tiles.size());
    state.counters["nodes"] = static_cast<double>(nodes);
}
// DenseRange includes both ends, so this registers 11 runs, for levels 0 to 10.
BENCHMARK(BM_SolveShippedLevel)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

// Levels of 100 to 300 tiles on 4 to 6 layers, pictures dealt at random (winnable or not), every
// one of them kept; each is solved once with the default budget. Counters: the share decided
// within the budget (won or proven lost), the share won, the median and 99th-percentile time,
// states visited per second, and the memo's bytes per state it holds and per state visited.
void BM_SolveRandomLargeLevels(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::vector<ThreeTilesMatch::TileLine>> levels;
    for (int i = 0; i < count; ++i) {
        ThreeTilesMatch::GeneratorOptions o;
        o.seed = static_cast<uint64_t>(1000 + i);
        o.tiles = 102 + 3 * ((i * 23) % 67);  // 102 .. 300, spread over the range
        o.layers = 4 + i % 3;
        o.randomDeal = true;
        o.maxPictures = content::kTilePictureCount;
        auto made = ThreeTilesMatch::generateLevel(o);
        if (made.level) levels.push_back(made.level->tiles);
    }
    std::vector<double> ms;
    uint64_t nodes = 0, held = 0;
    size_t bytes = 0;
    int decided = 0, won = 0;
    double seconds = 0;
    for (auto _ : state) {
        ms.clear();
        nodes = held = 0;
        bytes = 0;
        decided = won = 0;
        seconds = 0;
        for (const auto& level : levels) {
            auto start = std::chrono::steady_clock::now();
            auto result = ThreeTilesMatch::solveLevel(level);
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            seconds += s;
            ms.push_back(s * 1000);
            nodes += result.nodes;
            held += result.deadEnds;
            bytes += result.memoryBytes;
            decided += result.verdict != ThreeTilesMatch::SolveResult::Verdict::BudgetExhausted ? 1 : 0;
            won += result.verdict == ThreeTilesMatch::SolveResult::Verdict::Solved ? 1 : 0;
        }
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms.empty() ? 0 : ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
    const double n = static_cast<double>(std::max<size_t>(1, levels.size()));
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["decided_share"] = decided / n;
    state.counters["won_share"] = won / n;
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["states_per_s"] = seconds > 0 ? static_cast<double>(nodes) / seconds : 0;
    state.counters["bytes_per_held_state"] = held ? static_cast<double>(bytes) / static_cast<double>(held) : 0;
    state.counters["bytes_per_visited_state"] = nodes ? static_cast<double>(bytes) / static_cast<double>(nodes) : 0;
}
BENCHMARK(BM_SolveRandomLargeLevels)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest shipped board in the tile scene, headless.
struct LargestBoard {
    Engine engine;
    ThreeTilesMatch::ThreeTilesMatchGameManager* game = nullptr;
    LargestBoard() {
        // This switches the log off and nothing here turns it back on.
        Log::enabled(false);
        content::TileSceneOptions options;
        options.networking = false;
        // The scene gets this one level, which is why the game is started with index 0 below.
        options.levels = {shippedLevels().back()};
        engine.addScene(content::kTileSceneName, [options](Engine& e) { content::buildTileScene(e, options); });
        engine.loadScene(0);
        engine.runFrames(2);
        // The manager is looked up only after the scene has loaded and run two frames; the pointer
        // is borrowed, not owned.
        game = ThreeTilesMatch::ThreeTilesMatchGameManager::Instance;
        game->startGame(0);
        engine.step();
    }
};

void BM_MaskUpdateOfTheLargestBoard(benchmark::State& state) {
    LargestBoard board;
    // The board is built once, outside the timing, and every iteration updates the same tiles.
    for (auto _ : state) board.game->updateTilesDisplay();
    state.counters["tiles"] = static_cast<double>(board.game->tiles.size());
}
BENCHMARK(BM_MaskUpdateOfTheLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_PickAndUndoOnTheLargestBoard(benchmark::State& state) {
    auto level = ThreeTilesMatch::parseLevelText(shippedLevels().back().text, content::kTilePictureCount);
    ThreeTilesMatch::TileBoardModel board(level.tiles);
    const int first = board.pickableTiles().front();
    for (auto _ : state) {
        board.pick(first);
        benchmark::DoNotOptimize(board.undo());
    }
    state.counters["tiles"] = static_cast<double>(board.tileCount());
}
BENCHMARK(BM_PickAndUndoOnTheLargestBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
