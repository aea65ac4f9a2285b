#pragma once
// The shipped tile levels: one level per file ("*.txt") in a folder, in the order of the file
// names, so an author adds a level by adding a file.
#include <filesystem>
#include <string>
#include <vector>

namespace minicade::ThreeTilesMatch {

struct LevelFile {
    std::string source;  // the file's name, for log lines
    std::string text;    // empty when the file cannot be read (logged)
};

// Missing folder: no levels, logged.
std::vector<LevelFile> readLevelFolder(const std::filesystem::path& folder);

}  // namespace minicade::ThreeTilesMatch
