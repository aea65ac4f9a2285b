// The game in a window, or drawn offscreen into a PNG with --screenshot; headless where no
// display exists.
#include "app/Commands.h"
#include "content/hub/BuildList.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"

namespace minicade::app {

namespace {

void startFirstScene(Engine& engine) {
    window::loadAssetOverrides(engine, assetFolder());
    content::addBuildList(engine);
    engine.loadScene(0);
    engine.step();  // the load takes effect before the first frame drawn
}

int writeScreenshot(const RunOptions& options) {
    Engine engine(EngineOptions{.realClock = false, .seed = options.seed});
    startFirstScene(engine);
    auto picture = window::renderOffscreen(engine, options.frames);
    if (!picture || !window::savePng(*picture, options.screenshot)) {
        Log::error("screenshot '{0}' not written", options.screenshot);
        return 1;
    }
    Log::info("screenshot of frame {0} written to {1}", engine.time().frameCount(), options.screenshot);
    return 0;
}

}  // namespace

int runWindow(const RunOptions& options) {
    if (!options.screenshot.empty()) return writeScreenshot(options);
    if (!window::displayAvailable()) {
        Log::info("no display (DISPLAY, WAYLAND_DISPLAY); running headless");
        return runHeadless(options);
    }
    Engine engine(EngineOptions{.realClock = true, .seed = options.seed});
    startFirstScene(engine);
    return window::run(engine);
}

}  // namespace minicade::app
