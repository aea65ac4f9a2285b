// `minicade waves`: runs a wave script headless against a player who stands still, and prints
// every spawn (game time, template, position), every script error and when the level finished.
// The arena runs in a data folder of its own, never the player's.
#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/ExitCode.h"
#include "app/ToolScene.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/Stamina.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"

namespace minicade::app {

namespace {

// Previews a wave script by playing it in a small arena on a virtual clock and recording what the
// spawner reports. The parsed arguments reach previewWaves through the stored action; it reads the
// script, sets up the scratch data folder and hands the text to runPreview. That function fills
// one Preview from the log sink and the spawner's callbacks while it steps the engine. Printing
// starts only after the run has ended, from the Preview alone, so text and JSON show the same
// events.
constexpr const char* kJsonHelp =
    "With --json one object is printed:\n"
    "  {\"script\": FILE, \"templates\": N, \"seconds\": S,\n"
    "   \"spawns\": [{\"time\": game seconds, \"template\": index, \"x\": x, \"y\": y}, ...],\n"
    "   \"errors\": [{\"time\": game seconds, \"line\": index among the script's wave lines,\n"
    "               \"message\": text}, ...],\n"
    "   \"warnings\": [text, ...],\n"
    "   \"levelFinished\": game seconds, or null when the level did not finish in time}\n"
    "Lines are counted after comments, separators and blank lines are dropped, from 0.";

struct WavesArguments {
    std::string script;
    int templates = 3;
    double seconds = 120;
    bool json = false;
    bool killAll = false;
};

// The time is kept as the engine gave it and rounded only when printed. The index is the place in
// the spawner's enemy list, counted from 0.
struct Spawn {
    double time;
    int index;
    Vec3 position;
};

struct ScriptError {
    double time;
    int line;
    std::string message;
};

// The level's finish time stays empty when the run reaches its time limit first; the printers turn
// that into a sentence or a JSON null.
struct Preview {
    std::vector<Spawn> spawns;
    std::vector<ScriptError> errors;
    std::vector<std::string> warnings;
    std::optional<double> levelFinished;
};

// The index goes into the name only: all templates build the same enemy, so a preview tells them
// apart by number and not by behaviour.
Template enemyTemplate(int index) {
    return {"enemy " + numberText(index), [](GameObject& o) {
                auto& e = o.addComponent<main::Enemy>();
                e.enableHpRegen = false;
                e.increasePlayerExpAfterDeath = false;  // level-ups would pause and shift the schedule
                o.setActive(false);
            }};
}

// The player gets no input here, and immunity keeps enemies from cutting the run short. Networking
// and the heartbeat are switched off because a preview has no use for a server.
void buildArena(Engine& engine) {
    addToolCamera(engine);
    Template manager{"GameManager", [](GameObject& o) {
                         auto& g = o.addComponent<GameManager>();
                         g.networkingEnabled = false;
                         g.heartbeat().heartbeatEnabled = false;
                     }};
    engine.instantiate(manager);
    GameObject& body = engine.createObject("Player");
    body.addComponent<Stamina>();
    body.addComponent<CapsuleCollider>();
    auto& player = body.addComponent<Player>();
    player.hand = engine.createObject("Hand", &body);
    player.enableHpRegen = false;
    player.isImmune = true;
}

// Works in two passes so that the list does not shrink while it is being walked. A reference can
// be empty once its object is gone, hence the test before each use. An enemy still active after
// its death stays listed, and the isAlive test guards against killing it again on the next frame.
void killEveryone(std::vector<Ref<GameObject>>& spawned) {
    for (auto& o : spawned) {
        if (!o || !o->activeInHierarchy()) continue;
        if (auto* e = o->component<main::Enemy>(); e && e->isAlive) e->Death(false);
    }
    std::erase_if(spawned, [](const Ref<GameObject>& o) { return !o || !o->activeInHierarchy(); });
}

Preview runPreview(const WavesArguments& args, const std::string& text) {
    Preview preview;
    Engine engine;
    // Installed before the arena is built, so warnings from the setup are listed as well. Errors
    // logged at a higher level land in the same list, and lower levels are dropped.
    Log::Sink previous = Log::setSink([&preview](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Warning) preview.warnings.push_back(line);
    });
    buildArena(engine);
    auto& spawner = engine.createObject("EnemySpawner").addComponent<main::EnemySpawner>();
    // Position and name agree: with three templates the list holds "enemy 0", "enemy 1" and "enemy
    // 2", matching the index passed to the spawn callback.
    for (int i = 0; i < args.templates; ++i) spawner.enemies.push_back(enemyTemplate(i));
    spawner.wavesText = text;
    std::vector<Ref<GameObject>> spawned;
    spawner.onEnemySpawned = [&](int index, GameObject& e) {
        // The position is copied at the moment of the report, before the enemy can walk away from
        // its spawn point.
        preview.spawns.push_back({engine.time().time(), index, e.transform().position()});
        spawned.emplace_back(e);
    };
    spawner.onScriptError = [&](int line, const std::string& message) {
        preview.errors.push_back({engine.time().time(), line, message});
    };
    // The limit counts unscaled time because game time can stand still; a limit on game time might
    // then never be reached. With 0 seconds no frame is run and the level counts as not finished.
    while (engine.time().unscaledTime() < args.seconds) {
        engine.step();
        // Killing follows the step, so a spawn is recorded before its enemy dies, and the dead no
        // longer hold up a level that waits for them.
        if (args.killAll) killEveryone(spawned);
        if (spawner.levelFinishedCalled()) {
            preview.levelFinished = engine.time().time();
            break;
        }
    }
    Log::setSink(previous);
    return preview;
}

// Game time to the millisecond: the frame clock's sums carry float noise in the last digits.
double shownTime(double t) { return std::round(t * 1000) / 1000; }

std::string positionText(Vec3 p) { return "(" + numberText(p.x) + ", " + numberText(p.y) + ")"; }

// Events are grouped by kind, not merged by time, so an error at 2 s is printed after a spawn at
// 90 s. The closing totals leave warnings out.
void printText(const Preview& p) {
    for (const auto& s : p.spawns)
        std::cout << numberText(shownTime(s.time)) << " s  template " << s.index << "  at " << positionText(s.position) << "\n";
    for (const auto& e : p.errors)
        std::cout << numberText(shownTime(e.time)) << " s  error in line " << e.line << ": " << e.message << "\n";
    for (const auto& w : p.warnings) std::cout << "warning: " << w << "\n";
    if (p.levelFinished) std::cout << numberText(shownTime(*p.levelFinished)) << " s  level finished\n";
    else std::cout << "level not finished in the time run\n";
    std::cout << p.spawns.size() << " spawns, " << p.errors.size() << " errors" << std::endl;
}

void printJson(const WavesArguments& args, const Preview& p) {
    ordered_json out;
    out["script"] = args.script;
    out["templates"] = args.templates;
    out["seconds"] = args.seconds;
    // Set explicitly because a key that is never pushed to would otherwise be missing; a script
    // without spawns then gives [].
    out["spawns"] = ordered_json::array();
    for (const auto& s : p.spawns)
        out["spawns"].push_back({{"time", shownTime(s.time)}, {"template", s.index}, {"x", json_detail::floatValue(s.position.x)},
                                 {"y", json_detail::floatValue(s.position.y)}});
    out["errors"] = ordered_json::array();
    for (const auto& e : p.errors) out["errors"].push_back({{"time", shownTime(e.time)}, {"line", e.line}, {"message", e.message}});
    out["warnings"] = p.warnings;
    out["levelFinished"] = p.levelFinished ? ordered_json(shownTime(*p.levelFinished)) : ordered_json(nullptr);
    std::cout << dumpCompact(out) << std::endl;
}

// The script is read first, so an unreadable one costs no temporary folder. The folder object must
// live until runPreview returns, since its destructor removes the folder. Script errors give the
// bad input code even though the preview was printed in full; warnings or an unfinished level do
// not affect the code.
int previewWaves(const WavesArguments& args) {
    auto text = readFile(args.script, fileKinds::script);
    if (!text) {
        Log::error("waves: cannot read the script {0}", args.script);
        return exitBadInput;
    }
    ToolDataFolder scratch;
    if (scratch.path().empty()) return exitFailed;
    Preview preview = runPreview(args, *text);
    if (args.json) printJson(args, preview);
    else printText(preview);
    return preview.errors.empty() ? exitSuccess : exitBadInput;
}

}  // namespace

// The shared arguments outlive this function because the callback, and later the stored action,
// hold copies of the pointer.
void addWavesCommand(CLI::App& root, Action& action) {
    auto args = std::make_shared<WavesArguments>();
    CLI::App* waves = root.add_subcommand("waves", "Preview a wave script: spawn times, templates and positions");
    waves->add_option("SCRIPT", args->script, "Wave script file")->required();
    waves->add_option("--templates", args->templates, "Number of enemy templates the weights refer to")
        ->check(CLI::Range(1, 64));
    waves->add_option("--seconds", args->seconds, "Unscaled seconds to run on the virtual clock (they go on "
                                                  "while game time stops for boss introductions)")
        ->check(CLI::Range(0.0, 36000.0));
    waves->add_flag("--json", args->json, "Print one JSON object (described below)");
    waves->add_flag("--kill-all", args->killAll, "Every enemy dies as soon as it appears, so the level can finish");
    waves->footer(std::string(kJsonHelp) + "\n" + exitCodeHelp);
    waves->callback([args, &action] {
        // The action runs after parsing, outside main's try block, so exceptions are turned into
        // an exit code here. The cast gives both returns the type int, which the lambda's deduced
        // return type requires.
        action = [args] {
            try {
                return previewWaves(*args);
            } catch (const std::exception& e) {
                Log::error("waves: {0}", e.what());
                return static_cast<int>(exitFailed);
            }
        };
    });
}

}  // namespace minicade::app
