// `minicade play tap`: the tap game in the window, headless with the bot and its summary, or one
// picture of it drawn offscreen.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "app/PlayArguments.h"
#include "content/hub/BuildList.h"
#include "content/tap/TapBot.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/input/Input.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"

namespace minicade::app {

namespace {

int playHeadless(const PlayArguments& a) {
    if (!a.bot) Log::info("play tap headless: the bot plays");
    content::TapRunOptions options;
    options.addScenes = content::addBuildList;
    options.seconds = a.seconds;
    options.seed = a.seed;
    content::TapSummary summary = content::runTapGame(options);
    std::printf("%s\n", summary.json().c_str());
    return 0;
}

int playInWindow(const PlayArguments& a) {
    Engine engine(EngineOptions{.realClock = true, .seed = a.seed});
    window::loadAssetOverrides(engine, assetFolder());
    engine.system<Input>();
    content::prepareTapStart(engine, content::addBuildList, a.bot);
    return window::run(engine);
}

// The game on the virtual clock for `seconds` of game time (the bot playing with --bot, else a
// hero left alone), then one more frame drawn offscreen by the window's drawing code.
int screenshotTap(const PlayArguments& a) {
    Engine engine(EngineOptions{.realClock = false, .seed = a.seed});
    window::loadAssetOverrides(engine, assetFolder());
    engine.system<Input>();
    content::prepareTapStart(engine, content::addBuildList, a.bot);
    Time& time = engine.time();
    while (time.time() < a.seconds) engine.step();
    auto picture = window::renderOffscreen(engine, 1);
    if (!picture || !window::savePng(*picture, a.screenshot)) {
        Log::error("play: screenshot '{0}' not written", a.screenshot);
        return 1;
    }
    Log::info("play: the tap game after {0} s of game time written to {1}",
              numberText(std::round(time.time() * 100) / 100), a.screenshot);
    return 0;
}

// Options that do nothing in the mode chosen are refused rather than ignored.
std::optional<std::string> unusedOption(const PlayArguments& a) {
    if (!a.screenshot.empty() && a.headless) return "--screenshot draws the game offscreen; it does not go with --headless";
    if (a.screenshot.empty() && a.secondsGiven && !a.headless) return "--seconds applies with --headless or --screenshot only";
    return std::nullopt;
}

}  // namespace

int playTap(const PlayArguments& a) {
    if (auto refused = unusedOption(a)) {
        Log::error("play tap: {0}", *refused);
        return 2;
    }
    if (!a.screenshot.empty()) return screenshotTap(a);
    return headlessOrWindow(a, playHeadless, playInWindow);
}

}  // namespace minicade::app
