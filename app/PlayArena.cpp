// `minicade play arena`: the arena headless with the bot or a replay, or in the window.
#include <cstdio>
#include <memory>

#include "app/Commands.h"
#include "app/PlayArguments.h"
#include "content/bot/ArenaRun.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"

namespace minicade::app {

namespace {

content::ArenaRunOptions runOptions(const PlayArguments& a) {
    return {.seconds = a.seconds, .seed = a.seed, .bot = a.bot, .recordFile = a.record, .replayFile = a.replay};
}

int playHeadless(const PlayArguments& a) {
    content::ArenaRunOutcome outcome = content::runArena(runOptions(a));
    if (!outcome.error.empty())
        for (std::string_view line : split(outcome.error, '\n')) Log::error("play: {0}", line);
    if (!outcome.summary.empty()) std::printf("%s\n", outcome.summary.c_str());
    return outcome.exitCode;
}

// The arena in a window on the real clock; a replay is fed as recorded, though the real clock
// makes the frames differ from the recorded run's.
int playInWindow(const PlayArguments& a) {
    std::optional<InputScript> replay;
    if (!a.replay.empty()) {
        auto text = readFile(a.replay);
        auto parsed = text ? InputScript::parse(*text) : InputScript::Parsed{std::nullopt, "cannot read the file"};
        if (!parsed) {
            for (std::string_view line : split(parsed.error, '\n')) Log::error("play: replay {0}: {1}", a.replay, line);
            return 2;
        }
        replay = std::move(parsed.script);
    }
    Engine engine(EngineOptions{.realClock = true, .seed = a.seed});
    window::loadAssetOverrides(engine, assetFolder());
    engine.system<Input>();
    auto& recorder = engine.system<InputRecorder>();
    auto& player = engine.system<InputScriptPlayer>();
    content::prepareArenaStart(engine, a.bot && !replay, a.seed);
    if (replay) player.play(std::move(*replay));
    int code = window::run(engine);
    if (!a.record.empty() && !writeFileAtomic(a.record, recorder.toText())) {
        Log::error("play: cannot write the recording {0}", a.record);
        return 1;
    }
    return code;
}

}  // namespace

int playArena(const PlayArguments& a) {
    if (a.headless) return playHeadless(a);
    if (!window::displayAvailable()) {
        Log::info("no display (DISPLAY, WAYLAND_DISPLAY); running headless");
        return playHeadless(a);
    }
    return playInWindow(a);
}

}  // namespace minicade::app
