/*
 * Lists a folder, sorts the paths and reads each file in turn; a listing that fails part way
 * yields no levels at all.
 */
#include "tiles/TileLevelFiles.h"

#include <algorithm>
#include <system_error>

#include "platform/Log.h"
#include "platform/services/Files.h"

namespace minicade::ThreeTilesMatch {

std::vector<LevelFile> readLevelFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (it->is_regular_file(ec) && p.extension() == ".txt" && !p.filename().string().starts_with('.'))
            files.push_back(p);
    }
    if (ec) {
        Log::error("the tile level folder {0} cannot be read: {1}", folder.string(), ec.message());
        return {};
    }
    // Names compare as text, so level10.txt comes before level9.txt.
    std::sort(files.begin(), files.end());
    std::vector<LevelFile> levels;
    for (const auto& p : files) {
        auto text = readFile(p);
        if (!text) Log::error("the tile level {0} cannot be read", p.string());
        // A file that cannot be read keeps its place with an empty text, so the indices of later
        // levels do not shift.
        levels.push_back({p.filename().string(), text.value_or("")});
    }
    return levels;
}

}  // namespace minicade::ThreeTilesMatch
