// `minicade map show [FILE] [--json] [--png PICTURE]`: what a map file holds (each element's
// template name, position and delay, with names no building item has flagged) and, with --png, a
// picture of the whole arena with the map's objects standing in it, drawn by the game's renderer.
// The file is only read: an unreadable one is reported, not moved (the game does that itself).
#include <cstdio>
#include <memory>
#include <set>

#include "app/Commands.h"
#include "app/ExitCode.h"
#include "app/ToolScene.h"
#include "content/arena/ArenaBuildingItems.h"
#include "content/arena/ArenaMap.h"
#include "content/hub/BuildList.h"
#include "core/GameManager.h"
#include "core/MapFile.h"
#include "core/RunContext.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"
#include "platform/ui/Canvas.h"

namespace minicade::app {

namespace {

struct MapShowOptions {
    std::string file;
    bool json = false;
    std::string png;
};

std::set<std::string> knownNames() {
    std::set<std::string> names;
    for (const Template& t : content::arenaBuildingItems()) names.insert(t.name);
    return names;
}

void printText(const std::filesystem::path& file, const MapData& map, const std::set<std::string>& known) {
    std::printf("%s: %zu element(s)\n", file.string().c_str(), map.mapElements.size());
    for (size_t i = 0; i < map.mapElements.size(); ++i) {
        const MapElement& e = map.mapElements[i];
        std::printf("  %3zu  %-12s (%.2f, %.2f, %.2f)  delay %s%s\n", i, e.name.c_str(), e.position.x, e.position.y,
                    e.position.z, numberText(e.delay).c_str(), known.count(e.name) ? "" : "  <- no building item of this name");
    }
}

void printJson(const std::filesystem::path& file, const MapData& map, const std::set<std::string>& known) {
    nlohmann::ordered_json out;
    out["file"] = file.string();
    out["elements"] = nlohmann::ordered_json::array();
    int unknown = 0;
    for (const MapElement& e : map.mapElements) {
        bool isKnown = known.count(e.name) > 0;
        unknown += isKnown ? 0 : 1;
        out["elements"].push_back({{"name", e.name},
                                   {"position", {{"x", e.position.x}, {"y", e.position.y}, {"z", e.position.z}}},
                                   {"delay", e.delay},
                                   {"known", isKnown}});
    }
    out["unknown"] = unknown;
    std::printf("%s\n", dumpCompact(out).c_str());
}

// The arena in editor mode (no waves) over a scratch data folder holding the map, the interface
// hidden and the view on the whole floor.
bool drawMap(const std::string& mapText, const std::string& png) {
    ToolDataFolder scratch;
    if (scratch.path().empty() || !writeFileAtomic(mapFilePath(), mapText)) return false;
    Engine engine(EngineOptions{.realClock = false, .seed = 1});
    window::loadAssetOverrides(engine, assetFolder());
    content::addBuildList(engine);
    // A picture reports nothing to the game server, and the scene's start-up chatter is not the
    // map's: only warnings and errors are printed while it is drawn.
    engine.onSceneLoaded([&engine](Scene&) {
        if (GameManager* game = RunContext::gameOf(engine)) game->networkingEnabled = false;
    });
    const LogLevel level = Log::minimumLevel();
    Log::minimumLevel(LogLevel::Warning);
    struct Restore {
        LogLevel level;
        ~Restore() { Log::minimumLevel(level); }
    } restore{level};
    if (!engine.loadScene("Editor")) return false;
    engine.step();
    engine.step();
    std::vector<Canvas*> canvases;
    engine.findObjectsOfType(canvases);
    for (Canvas* c : canvases) c->gameObject().setActive(false);
    const Vec2i size{1280, 720};
    if (VirtualCamera* view = engine.system<CameraRig>().liveCamera()) {
        view->follow(nullptr);
        view->transform().position({0, 0, view->transform().position().z});
        view->orthographicSize(content::kArenaSize.y / 2.f + 1);
    }
    auto picture = window::renderOffscreen(engine, 2, size);
    if (!picture || !window::savePng(*picture, png)) {
        Log::error("map show: the picture {0} could not be written", png);
        return false;
    }
    return true;
}

int runMapShow(const MapShowOptions& opt) {
    const std::filesystem::path file = opt.file.empty() ? mapFilePath() : std::filesystem::path(opt.file);
    auto text = readFile(file, fileKinds::map);
    if (!text) {
        Log::error("map show: cannot read {0}", file.string());
        return 2;
    }
    MapFileRead read = parseMapText(*text);
    if (!read.map) {
        Log::error("map show: {0}: {1}", file.string(), read.error);
        return 2;
    }
    const auto known = knownNames();
    if (opt.json) printJson(file, *read.map, known);
    else printText(file, *read.map, known);
    if (!opt.png.empty() && !drawMap(*text, opt.png)) return 1;
    return 0;
}

}  // namespace

void addMapCommand(CLI::App& root, Action& action) {
    auto* map = root.add_subcommand("map", "Read the map editor's map file");
    map->require_subcommand(1);
    auto opt = std::make_shared<MapShowOptions>();
    auto* show = map->add_subcommand("show", "List a map file's elements and draw the arena with them");
    show->add_option("FILE", opt->file, "the map file (default: map.json in the data folder)");
    show->add_flag("--json", opt->json,
                   "one JSON object: {file, elements: [{name, position: {x, y, z}, delay, known}], unknown}");
    show->add_option("--png", opt->png, "draw the whole arena with the map's objects to this PNG");
    show->footer(std::string(exitCodeHelp) + "\nUnknown names are flagged, not errors; a file that is not JSON, holds a wrong type or a\n"
                 "number that is not finite is bad input.");
    show->callback([opt, &action] { action = [opt] { return runMapShow(*opt); }; });
}

}  // namespace minicade::app
