#pragma once
// The map file: where it lives, how its text is read and checked, and how it is written.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/MapData.h"

namespace minicade {

// The data folder's "map.json".
std::filesystem::path mapFilePath();

struct MapFileRead {
    // The map; nullopt when the file is missing or unreadable.
    std::optional<MapData> map;
    // Why the text is unreadable; empty for a good file and for a missing one.
    std::string error;
};

// The map from its JSON text: not JSON, a value of the wrong type or a number that is not
// finite rejects the whole text, with the reason in `error`.
MapFileRead parseMapText(std::string_view text);

// Reads and parses the file. An unreadable file is kept aside under a new name (see keepAside)
// and logged, so that the next save does not overwrite what the author may still want.
MapFileRead loadMapFile(const std::filesystem::path& path);

// The map as compact JSON, written atomically. False (logged) when the write fails.
bool saveMapFile(const std::filesystem::path& path, const MapData& map);

}  // namespace minicade
