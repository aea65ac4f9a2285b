// The options of minicade itself (the start menu in a window, headless or as a screenshot), and
// the check that none of them was given where it does nothing: with a command, which has options
// of its own, or in a mode that does not read it.
#include <optional>
#include <string>

#include "app/Commands.h"
#include "platform/Log.h"

namespace minicade::app {

namespace {

constexpr const char* kRunOptions[] = {"--headless", "--seconds", "--seed", "--screenshot", "--frames"};

bool given(const CLI::App& app, const char* name) { return app.get_option(name)->count() > 0; }

std::optional<std::string> unusedInMode(const CLI::App& app) {
    if (given(app, "--screenshot") && given(app, "--headless")) return "--screenshot and --headless do not go together";
    if (given(app, "--frames") && !given(app, "--screenshot")) return "--frames applies with --screenshot only";
    if (given(app, "--seconds") && !given(app, "--headless")) return "--seconds applies with --headless only";
    return std::nullopt;
}

}  // namespace

void addRunOptions(CLI::App& app, RunOptions& opt) {
    app.add_flag("--headless", opt.headless, "run without a window, on the virtual clock");
    app.add_option("--seconds", opt.seconds, "with --headless: seconds of game time to run")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", opt.seed, "seed of the random source");
    app.add_option("--screenshot", opt.screenshot, "render offscreen and write a PNG of the last frame");
    app.add_option("--frames", opt.frames, "with --screenshot: frames to render first")->check(CLI::PositiveNumber);
}

bool runOptionsFit(const CLI::App& app) {
    auto commands = app.get_subcommands();
    if (!commands.empty()) {
        for (const char* name : kRunOptions)
            if (given(app, name)) {
                Log::error("{0} is an option of minicade itself; '{1}' does not use it", name, commands.front()->get_name());
                return false;
            }
        return true;
    }
    if (auto refused = unusedInMode(app)) {
        Log::error("{0}", *refused);
        return false;
    }
    return true;
}

}  // namespace minicade::app
