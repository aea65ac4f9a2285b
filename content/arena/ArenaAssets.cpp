/*
 * Loads script text from the asset folder; the second reader wraps the first and turns its failure
 * into empty text.
 */
#include "content/arena/ArenaAssets.h"

#include "platform/Log.h"
#include "platform/services/Files.h"

namespace minicade::content {

std::optional<std::string> readArenaAsset(std::string_view relative, std::string_view fallback) {
    const auto path = assetFolder() / std::string(relative);
    std::optional<std::string> text = readFile(path, fileKinds::script);
    // `fallback` only words the warning; it is never returned as content.
    if (!text) Log::warning("arena asset {0} is missing; {1}", path.string(), fallback);
    return text;
}

std::string arenaAssetOrEmpty(std::string_view relative, std::string_view fallback) {
    // A missing file and an empty one look alike to the caller; only the warning tells them apart.
    return readArenaAsset(relative, fallback).value_or(std::string());
}

}  // namespace minicade::content
