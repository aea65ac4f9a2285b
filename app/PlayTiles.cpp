// `minicade play tiles`: the tile game in the window, or headless with the bot and its summary.
#include <cstdio>

#include "app/PlayArguments.h"
#include "content/hub/BuildList.h"
#include "content/tiles/TileBot.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"

namespace minicade::app {

namespace {

int playHeadless(const PlayArguments& a) {
    if (!a.bot) Log::info("play tiles headless: the bot plays");
    content::TileBotOptions options;
    options.seed = a.seed;
    options.scene.mode = ThreeTilesMatch::ThreeTilesMatchGameManager::GameMode::Fight;
    content::TileBotSummary summary = content::runTileBot(options);
    std::printf("%s\n", summary.json().c_str());
    // Errors (such as an unreachable game server) are counted in the summary; the run itself
    // failed only where a level was not won.
    return summary.lost.empty() && summary.skipped.empty() ? 0 : 1;
}

int playInWindow(const PlayArguments& a) {
    Engine engine(EngineOptions{.realClock = true, .seed = a.seed});
    window::loadAssetOverrides(engine, assetFolder());
    engine.system<Input>();
    content::addBuildList(engine);
    if (!engine.loadScene(content::kTileSceneName)) return 2;
    return window::run(engine);
}

}  // namespace

int playTiles(const PlayArguments& a) { return headlessOrWindow(a, playHeadless, playInWindow); }

}  // namespace minicade::app
