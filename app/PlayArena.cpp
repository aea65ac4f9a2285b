// `minicade play arena`: the arena headless with the bot or a replay, in the window, or one
// picture of it drawn offscreen.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/PlayArguments.h"
#include "content/bot/ArenaRun.h"
#include "content/hub/BuildList.h"
#include "content/lab/MinuteSampler.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/Text.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"

namespace minicade::app {

namespace {

content::ArenaRunOptions runOptions(const PlayArguments& a) {
    content::ArenaRunOptions run;
    run.addScenes = content::addBuildList;
    run.seconds = a.seconds;
    run.seed = a.seed;
    run.bot = a.bot;
    run.recordFile = a.record;
    run.replayFile = a.replay;
    return run;
}

int playHeadless(const PlayArguments& a) {
    content::ArenaRunOptions run = runOptions(a);
    content::MinuteSampler sampler(a.seed, a.seconds);
    if (a.minutes) run.everyFrame = [&sampler](Engine& engine) { sampler.observe(engine); };
    content::ArenaRunOutcome outcome = content::runArena(run);
    if (!outcome.error.empty())
        for (std::string_view line : split(outcome.error, '\n')) Log::error("play: {0}", line);
    if (!outcome.summary.empty()) std::printf("%s\n", outcome.summary.c_str());
    if (a.minutes && !outcome.summary.empty()) std::printf("%s\n", content::minutesLine(sampler.minutes()).c_str());
    return outcome.exitCode;
}

// The arena in a window on the real clock; a replay is fed as recorded, though the real clock
// makes the frames differ from the recorded run's.
int playInWindow(const PlayArguments& a) {
    std::optional<InputScript> replay;
    if (!a.replay.empty()) {
        auto text = readFile(a.replay, fileKinds::replay);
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
    content::prepareArenaStart(engine, content::addBuildList, a.bot && !replay, a.seed);
    if (replay) player.play(std::move(*replay));
    int code = window::run(engine);
    if (!a.record.empty() && !writeFileAtomic(a.record, recorder.toText())) {
        Log::error("play: cannot write the recording {0}", a.record);
        return 1;
    }
    return code;
}

// Pauses stop game time (a level-up offer nobody takes, the death menu); past this much unscaled
// time the picture is taken of whatever is on screen then.
double unscaledLimit(double seconds) { return seconds * 2 + 120; }

// The arena on the virtual clock for `seconds` of game time (the bot playing with --bot, else a
// player standing still), then one more frame drawn offscreen by the window's drawing code.
int screenshotArena(const PlayArguments& a) {
    Engine engine(EngineOptions{.realClock = false, .seed = a.seed});
    window::loadAssetOverrides(engine, assetFolder());
    engine.system<Input>();
    content::prepareArenaStart(engine, content::addBuildList, a.bot, a.seed);
    Time& time = engine.time();
    while (time.time() < a.seconds && time.unscaledTime() < unscaledLimit(a.seconds)) engine.step();
    auto picture = window::renderOffscreen(engine, 1);
    if (!picture || !window::savePng(*picture, a.screenshot)) {
        Log::error("play: screenshot '{0}' not written", a.screenshot);
        return 1;
    }
    Log::info("play: the arena after {0} s of game time written to {1}", numberText(std::round(time.time() * 100) / 100),
              a.screenshot);
    return 0;
}

// Options that do nothing in the mode chosen are refused rather than ignored.
std::optional<std::string> unusedOption(const PlayArguments& a) {
    if (!a.screenshot.empty()) {
        if (a.headless) return "--screenshot draws the arena offscreen; it does not go with --headless";
        if (!a.record.empty() || !a.replay.empty()) return "--screenshot does not go with --record or --replay";
        if (a.minutes) return "--minutes applies with --headless only";
        return std::nullopt;
    }
    if (a.secondsGiven && !a.headless) return "--seconds applies with --headless or --screenshot only";
    if (a.minutes && !a.headless) return "--minutes applies with --headless only";
    if (a.bot && !a.replay.empty()) return "--replay plays the recorded input in place of the bot; it does not go with --bot";
    return std::nullopt;
}

}  // namespace

int playArena(const PlayArguments& a) {
    if (auto refused = unusedOption(a)) {
        Log::error("play arena: {0}", *refused);
        return 2;
    }
    if (!a.screenshot.empty()) return screenshotArena(a);
    return headlessOrWindow(a, playHeadless, playInWindow);
}

}  // namespace minicade::app
