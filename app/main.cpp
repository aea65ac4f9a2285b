// minicade: the games, their tools and the local game server in one executable.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "content/BuildList.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

struct RunOptions {
    bool headless = false;
    double seconds = 60;
    uint64_t seed = 1;
};

int runHeadless(const RunOptions& opt) {
    using namespace minicade;
    Engine engine(EngineOptions{.realClock = false, .seed = opt.seed});
    content::addBuildList(engine);
    engine.loadScene(0);
    engine.runFor(opt.seconds);
    nlohmann::ordered_json summary;
    summary["seed"] = opt.seed;
    summary["scene"] = engine.activeScene().name();
    summary["gameTime"] = engine.time().time();
    summary["frames"] = engine.time().frameCount();
    summary["objects"] = engine.objectCount();
    summary["errors"] = Log::errorCount();
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Minicade: an arena game, a tile-matching game and a ruler simulator, with their tools."};
    app.set_version_flag("--version", "minicade 1.0.0");
    RunOptions opt;
    app.add_flag("--headless", opt.headless, "run without a window, on the virtual clock");
    app.add_option("--seconds", opt.seconds, "headless: seconds of game time to run")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", opt.seed, "seed of the random source");

    minicade::app::Action action;
    minicade::app::addServerCommand(app, action);

    CLI11_PARSE(app, argc, argv);
    if (action) return action();
    if (!opt.headless) minicade::Log::info("no window backend in this build; running headless");
    return runHeadless(opt);
}
