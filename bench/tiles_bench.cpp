// The tile game's costly steps: the solver on each shipped level, the scene's showing of the
// largest board's masks, and an undo on that board (the model works every mask out again).
#include <benchmark/benchmark.h>

#include "content/tiles/TileArt.h"
#include "content/tiles/TileScene.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Files.h"
#include "tiles/LevelText.h"
#include "tiles/ThreeTilesMatchGameManager.h"
#include "tiles/TileBoardModel.h"
#include "tiles/TileLevelFiles.h"
#include "tiles/TileSolver.h"

using namespace minicade;

namespace {

const std::vector<ThreeTilesMatch::LevelFile>& shippedLevels() {
    static const auto levels = ThreeTilesMatch::readLevelFolder(assetFolder() / "tiles");
    return levels;
}

void BM_SolveShippedLevel(benchmark::State& state) {
    const auto& file = shippedLevels().at(static_cast<size_t>(state.range(0)));
    auto level = ThreeTilesMatch::parseLevelText(file.text, content::kTilePictureCount);
    uint64_t nodes = 0;
    for (auto _ : state) {
        auto result = ThreeTilesMatch::solveLevel(level.tiles);
        nodes = result.nodes;
        benchmark::DoNotOptimize(result.picks.data());
    }
    state.SetLabel(file.source);
    state.counters["tiles"] = static_cast<double>(level.tiles.size());
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveShippedLevel)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

// The largest shipped board in the tile scene, headless.
struct LargestBoard {
    Engine engine;
    ThreeTilesMatch::ThreeTilesMatchGameManager* game = nullptr;
    LargestBoard() {
        Log::enabled(false);
        content::TileSceneOptions options;
        options.networking = false;
        options.levels = {shippedLevels().back()};
        engine.addScene(content::kTileSceneName, [options](Engine& e) { content::buildTileScene(e, options); });
        engine.loadScene(0);
        engine.runFrames(2);
        game = ThreeTilesMatch::ThreeTilesMatchGameManager::Instance;
        game->startGame(0);
        engine.step();
    }
};

void BM_MaskUpdateOfTheLargestBoard(benchmark::State& state) {
    LargestBoard board;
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
