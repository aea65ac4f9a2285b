// minicade: the games, their tools and the local game server in one executable.
#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "content/art/GameArt.h"
#include "platform/services/Files.h"
#include "platform/services/LogLevelSetting.h"
#include "platform/services/Settings.h"

namespace {

// Settings file, then environment, then the command line, each overriding the one before; the
// log's minimum level follows them.
bool applySettings(const std::vector<std::string>& assignments, const std::string& server) {
    using minicade::Settings;
    Settings::loadFile(minicade::assetFolder() / "settings.conf");
    Settings::applyEnvironment();
    for (auto& a : assignments)
        if (!Settings::applyOverride(a)) return false;
    if (!server.empty()) Settings::set("server", server);
    minicade::applyLogLevelSetting();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace minicade::app;
    minicade::content::stockGameArt();
    CLI::App app{"Minicade: an arena game, a tile-matching game and a ruler simulator, with their tools."};
    app.set_version_flag("--version", "minicade 1.0.0");
    app.footer("Settings (file assets/settings.conf; environment MINICADE_<KEY>; --set key=value):\n" +
               minicade::Settings::describe());
    RunOptions opt;
    addRunOptions(app, opt);
    std::vector<std::string> assignments;
    std::string server;
    app.add_option("--set", assignments, "override a setting: --set key=value (repeatable)");
    app.add_option("--server", server, "game server base address (setting 'server', env MINICADE_SERVER)");

    Action action;
    addServerCommand(app, action);
    addSaveCommand(app, action);
    addBulletsCommand(app, action);
    addWavesCommand(app, action);
    addItemsCommand(app, action);
    addPlayCommand(app, action);
    addTilesCommand(app, action);
    addMapCommand(app, action);
    std::vector<std::string> forwarded;
    addBalanceCommand(app, action, forwarded);
    for (auto* sub : app.get_subcommands({})) sub->fallthrough();  // --set and --server after the command too

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version exit 0; every usage error is bad input, exit code 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (!runOptionsFit(app)) return 2;
    if (!applySettings(assignments, server)) return 2;
    forwarded = assignments;
    if (!server.empty()) forwarded.push_back("server=" + server);
    if (action) return action();
    if (opt.headless) return runHeadless(opt);
    return runWindow(opt);
}
