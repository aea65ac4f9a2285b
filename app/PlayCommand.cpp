// `minicade play GAME`: opens a game directly; each game's play function lives in a file of its own.
//   play arena [--headless] [--seconds N] [--seed S] [--bot] [--record FILE] [--replay FILE] [--minutes]
//   play arena --screenshot FILE [--seconds N] [--seed S] [--bot]
//   play ruler [--headless --seconds N --seed S --bot [--answers 2,1,3,...]]
//   play tiles [--headless --bot --seed S];  play editor;  play inventory
//   play tap [--headless --seconds N --seed S --bot | --screenshot FILE --seconds N --seed S --bot]
// Headless, it runs N seconds of game time on the virtual clock and prints the run's summary as
// one JSON line (see content/bot/RunSummary.h); in a window, the arena starts at once.
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/PlayArguments.h"
#include "platform/Log.h"
#include "platform/sdl/Window.h"

namespace minicade::app {

namespace {

// Options only some games use are refused by the others rather than ignored.
std::optional<std::string> unusedByGame(const PlayArguments& a) {
    if (!a.answers.empty() && a.game != "ruler") return "--answers is for the ruler simulator only";
    if (a.minutes && a.game != "arena") return "--minutes is for the arena only";
    if (a.game == "arena" || a.game == "ruler") return std::nullopt;
    if (!a.record.empty() || !a.replay.empty()) return "--record and --replay are for the arena only";
    if (a.game == "tap") return std::nullopt;
    if (!a.screenshot.empty()) return "--screenshot is for the arena and the tap game";
    if (a.secondsGiven && a.game != "ruler") return "--seconds is for the arena, the ruler simulator and the tap game";
    return std::nullopt;
}

int play(const PlayArguments& a) {
    static const char* const kGames = "arena, tiles, ruler, tap, editor, inventory";
    if (a.game != "arena" && a.game != "tiles" && a.game != "ruler" && a.game != "tap" && a.game != "editor" &&
        a.game != "inventory") {
        Log::error("play: unknown game '{0}'; the games that can be played directly are: {1}", a.game, kGames);
        return 2;
    }
    if (auto refused = unusedByGame(a)) {
        Log::error("play {0}: {1}", a.game, *refused);
        return 2;
    }
    if (a.game == "arena") return playArena(a);
    if (a.game == "tiles") return playTiles(a);
    if (a.game == "ruler") return playRuler(a);
    if (a.game == "tap") return playTap(a);
    if (a.game == "inventory") return playInventory(a);
    return playEditor(a);
}

}  // namespace

int headlessOrWindow(const PlayArguments& a, PlayMode headless, PlayMode inWindow) {
    if (a.headless) return headless(a);
    if (!window::displayAvailable()) {
        Log::info("no display (DISPLAY, WAYLAND_DISPLAY); running headless");
        return headless(a);
    }
    return inWindow(a);
}

void addPlayCommand(CLI::App& root, Action& action) {
    auto args = std::make_shared<PlayArguments>();
    CLI::App* cmd = root.add_subcommand("play", "Play a game directly (arena, tiles, ruler, tap, editor, inventory)");
    cmd->add_option("GAME", args->game, "The game: arena, tiles, ruler, tap, editor or inventory")->required();
    cmd->add_flag("--headless", args->headless, "Run without a window on the virtual clock and print a summary");
    CLI::Option* seconds = cmd->add_option("--seconds", args->seconds, "Headless or --screenshot: seconds of game time to run")
                               ->check(CLI::Range(0.0, 36000.0));
    cmd->add_option("--seed", args->seed, "Seed of the random source");
    cmd->add_flag("--bot", args->bot, "Let the bot play");
    cmd->add_option("--record", args->record, "Write every input event of the run, with its frame, to FILE");
    cmd->add_option("--replay", args->replay, "Play the input recorded in FILE instead of the bot");
    cmd->add_option("--screenshot", args->screenshot, "Write a PNG of the game after --seconds of game time, drawn offscreen");
    cmd->add_flag("--minutes", args->minutes, "Arena, headless: after the summary, a second JSON line of the run at every minute");
    cmd->add_option("--answers", args->answers, "Ruler, headless: the answers to the situations in turn, e.g. 2,1,3");
    cmd->footer("The headless summary is one JSON line: seed, gameTime, level, kills, coins, deaths, revives,\n"
                "skills (id: level), wavesDone, levelFinished, errors (error lines logged); the tap game's:\n"
                "seed, timeSurvived, heroDefeated, level, enemiesDefeated, taps, abilityUses, loot, coins, bestTime, errors.\n"
                "Exit code 2 for an unknown game, a bad replay file or an option the mode does not use.");
    cmd->callback([args, seconds, &action] {
        args->secondsGiven = seconds->count() > 0;
        action = [args] { return play(*args); };
    });
}

}  // namespace minicade::app
