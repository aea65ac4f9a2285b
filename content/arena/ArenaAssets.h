#pragma once
// The arena's text assets (wave and bullet scripts), read from the asset folder.
#include <optional>
#include <string>
#include <string_view>

namespace minicade::content {

// The file at `relative` under the asset folder; a missing or unreadable one is logged as a
// warning naming what stands in for it, and gives nullopt.
std::optional<std::string> readArenaAsset(std::string_view relative, std::string_view fallback);
// The same, with the empty text standing in.
std::string arenaAssetOrEmpty(std::string_view relative, std::string_view fallback);

}  // namespace minicade::content
