// `minicade play GAME`: opens a game directly. Only the arena is playable this way so far.
//   play arena [--headless] [--seconds N] [--seed S] [--bot] [--record FILE] [--replay FILE]
// Headless, it runs N seconds of game time on the virtual clock and prints the run's summary as
// one JSON line (see content/bot/RunSummary.h); in a window, the arena starts at once.
#include <cstdio>
#include <memory>

#include "app/Commands.h"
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

struct PlayArguments {
    std::string game;
    bool headless = false;
    double seconds = 60;
    uint64_t seed = 1;
    bool bot = false;
    std::string record, replay;
};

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

int play(const PlayArguments& a) {
    if (a.game != "arena") {
        Log::error("play: unknown game '{0}'; the game that can be played directly is: arena", a.game);
        return 2;
    }
    if (a.headless) return playHeadless(a);
    if (!window::displayAvailable()) {
        Log::info("no display (DISPLAY, WAYLAND_DISPLAY); running headless");
        return playHeadless(a);
    }
    return playInWindow(a);
}

}  // namespace

void addPlayCommand(CLI::App& root, Action& action) {
    auto args = std::make_shared<PlayArguments>();
    CLI::App* cmd = root.add_subcommand("play", "Play a game directly (arena)");
    cmd->add_option("GAME", args->game, "The game: arena")->required();
    cmd->add_flag("--headless", args->headless, "Run without a window on the virtual clock and print a summary");
    cmd->add_option("--seconds", args->seconds, "Headless: seconds of game time to run")->check(CLI::Range(0.0, 36000.0));
    cmd->add_option("--seed", args->seed, "Seed of the random source");
    cmd->add_flag("--bot", args->bot, "Let the bot play");
    cmd->add_option("--record", args->record, "Write every input event of the run, with its frame, to FILE");
    cmd->add_option("--replay", args->replay, "Play the input recorded in FILE instead of the bot");
    cmd->footer("The headless summary is one JSON line: seed, gameTime, level, kills, coins, deaths, revives,\n"
                "skills (id: level), wavesDone, levelFinished, errors (error lines logged).\n"
                "Exit code 2 for an unknown game or a bad replay file.");
    cmd->callback([args, &action] { action = [args] { return play(*args); }; });
}

}  // namespace minicade::app
