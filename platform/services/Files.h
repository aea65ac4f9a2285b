#pragma once
// Where the program keeps its data and finds its assets, and the one way it writes files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace minicade {

// $MINICADE_DATA_DIR, else $XDG_DATA_HOME/minicade, else $HOME/.local/share/minicade;
// created if it does not exist yet.
std::filesystem::path dataFolder();

// The setting "assets", else $MINICADE_ASSETS, else the source tree's assets folder.
std::filesystem::path assetFolder();

// The whole file as bytes. A missing file gives nullopt quietly (callers decide whether that is
// normal); any other failure is logged.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Replaces the file in one step: a temporary file in the same folder is written, flushed to disk
// and renamed over the target. On any failure the old file is left as it was, the temporary is
// removed, an error is logged and false is returned.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Moves a file that cannot be read out of the way, next to where it was, under a name that says
// so and is not yet taken ("map.json" -> "map.json.unreadable-1"), so nothing of it is lost and
// the next write starts afresh. The new path, or nullopt (logged) when the rename fails.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path);

}  // namespace minicade
