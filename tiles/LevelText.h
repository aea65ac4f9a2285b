#pragma once
// A tile level's text: one tile per line, "column,row,layer,picture". Lines are trimmed; empty
// lines and lines starting with "#" or "----" are skipped. A level with any bad line is rejected
// whole, with the line (counted from 1 in the text) and the field that is wrong.
#include <string>
#include <string_view>
#include <vector>

namespace minicade::ThreeTilesMatch {

// Columns and rows lie in -kLevelPlaceLimit .. kLevelPlaceLimit: far beyond any board, yet a board
// that wide still measures and draws in int pixels without overflow.
inline constexpr int kLevelPlaceLimit = 1000;
// Tile lines (good or bad) in one level: bounds the picture, the solver's setup, the level menu's
// work and the error list.
inline constexpr size_t kLevelLineLimit = 10000;

struct TileLine {
    float column = 0;
    float row = 0;
    int layer = 0;
    int picture = 0;
    int sourceLine = 0;  // in the text, from 1
};

struct LevelError {
    int line = 0;        // 0: the level as a whole
    std::string field;   // "column", "row", "layer", "picture", "fields" or "level"
    std::string message;
};

struct ParsedLevel {
    std::vector<TileLine> tiles;
    std::vector<LevelError> errors;
    bool ok() const { return errors.empty(); }
};

// `pictureCount`: how many pictures the level may refer to (indices 0 .. pictureCount - 1).
ParsedLevel parseLevelText(std::string_view text, int pictureCount);

// The text of a level, one line per tile in order, after `header` as "# " comment lines; it
// reads back to the same tiles.
std::string writeLevelText(const std::vector<TileLine>& tiles, const std::vector<std::string>& header = {});

// "FILE line N field F: message" (or "FILE: message" for the level as a whole).
std::string describeLevelError(std::string_view file, const LevelError& error);

}  // namespace minicade::ThreeTilesMatch
