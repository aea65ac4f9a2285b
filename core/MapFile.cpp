/*
 * Turns the map file into a MapData and back. Loading reads the text, parses it and then checks
 * its numbers, while saving writes the given map without that check. Callers tell the outcomes of
 * a load apart by the result: a map alone, an error alone for rejected text, or neither when no
 * text could be read.
 */
#include "core/MapFile.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/services/Files.h"

namespace minicade {

namespace {

// The element that makes the map unusable, or an empty text when every number is finite.
std::string firstNonFinite(const MapData& map) {
    for (size_t i = 0; i < map.mapElements.size(); ++i) {
        const MapElement& e = map.mapElements[i];
        for (float v : {e.position.x, e.position.y, e.position.z, e.delay})
            if (!std::isfinite(v)) return "element " + std::to_string(i) + " ('" + e.name + "') has a number that is not finite";
    }
    return {};
}

}  // namespace

std::filesystem::path mapFilePath() { return dataFolder() / "map.json"; }

MapFileRead parseMapText(std::string_view text) {
    auto json = json_detail::parseLogged(text);
    if (!json) return {std::nullopt, "not JSON"};
    if (!json->is_object()) return {std::nullopt, "not a JSON object"};
    MapData map;
    if (!fromJson(*json, map)) return {std::nullopt, "a value has the wrong type"};
    // Matching types are not enough: LoadMap would place objects at these positions.
    if (std::string bad = firstNonFinite(map); !bad.empty()) return {std::nullopt, bad};
    return {std::move(map), {}};
}

MapFileRead loadMapFile(const std::filesystem::path& path) {
    auto text = readFile(path);
    if (!text) {
        Log::info("no map file at {0}; the arena starts without map objects", path.string());
        return {};
    }
    MapFileRead read = parseMapText(*text);
    if (read.map) return read;
    // This has to come before the arena starts, because LoadMap goes on with an empty map that a
    // later save writes to the same path.
    auto aside = keepAside(path);
    Log::error("the map file {0} cannot be read ({1}); it is kept as {2} and the arena starts without map objects",
               path.string(), read.error, aside ? aside->string() : std::string("it was"));
    return read;
}

bool saveMapFile(const std::filesystem::path& path, const MapData& map) {
    return writeFileAtomic(path, toJsonText(map));
}

}  // namespace minicade
