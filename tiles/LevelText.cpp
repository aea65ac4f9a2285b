/*
 * Turns level text into tile lines and back. parseLevelText cuts the text at newlines, skips lines
 * that carry no tile and hands the rest to parseLine, which splits at commas and checks the fields
 * from left to right. Tiles and errors gather side by side, so one pass reports the bad lines up
 * to the limit, and a single error empties the tile list. writeLevelText does the reverse, and
 * describeLevelError makes an error readable.
 */
#include "tiles/LevelText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Text.h"

namespace minicade::ThreeTilesMatch {

namespace {

// Layers become z and drawing orders 3L .. 3L + 2; far beyond any board, but never overflowing.
constexpr int kLayerLimit = 100000;

std::string_view trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool skipped(std::string_view line) { return line.empty() || line.starts_with('#') || line.starts_with("----"); }

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // There is one more field than there are commas, empty ones included: '1,2,,3' gives four
    // fields with an empty third, which readInteger then rejects.
    while (true) {
        size_t comma = line.find(',', start);
        fields.push_back(trimmed(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

bool readDecimal(std::string_view text, float& out) {
    // from_chars takes a leading minus but no plus, so the plus is dropped first.
    if (text.starts_with('+')) text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing characters such as the x in 1.5x, and isfinite refuses inf
    // and nan, which from_chars accepts; a nan would also slip through the range tests in
    // parseLine, since its comparisons are false.
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

bool readInteger(std::string_view text, int& out) {
    if (text.starts_with('+')) text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number too large for int comes back as an error code, and 3.0 fails because reading stops
    // at the point.
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// One tile line; the first wrong field is reported.
bool parseLine(std::string_view line, int lineNumber, int pictureCount, TileLine& tile, LevelError& error) {
    auto fail = [&](std::string field, std::string message) {
        error = {lineNumber, std::move(field), std::move(message)};
        return false;
    };
    std::vector<std::string_view> f = fieldsOf(line);
    // The count is checked first because the code below indexes f[0] to f[3].
    if (f.size() != 4)
        return fail("fields", format("expected 4 fields (column,row,layer,picture), found {0} in '{1}'", f.size(),
                                     std::string(line.substr(0, 60))));
    tile.sourceLine = lineNumber;
    if (!readDecimal(f[0], tile.column)) return fail("column", format("'{0}' is not a number", std::string(f[0])));
    if (tile.column < -kLevelPlaceLimit || tile.column > kLevelPlaceLimit)
        return fail("column", format("'{0}' is outside -{1} .. {1}", std::string(f[0]), kLevelPlaceLimit));
    if (!readDecimal(f[1], tile.row)) return fail("row", format("'{0}' is not a number", std::string(f[1])));
    if (tile.row < -kLevelPlaceLimit || tile.row > kLevelPlaceLimit)
        return fail("row", format("'{0}' is outside -{1} .. {1}", std::string(f[1]), kLevelPlaceLimit));
    if (!readInteger(f[2], tile.layer)) return fail("layer", format("'{0}' is not a whole number", std::string(f[2])));
    if (tile.layer < -kLayerLimit || tile.layer > kLayerLimit)
        return fail("layer", format("{0} is outside -{1} .. {1}", tile.layer, kLayerLimit));
    if (!readInteger(f[3], tile.picture))
        return fail("picture", format("'{0}' is not a whole number", std::string(f[3])));
    if (tile.picture < 0 || tile.picture >= pictureCount)
        return fail("picture", format("{0} is beyond the {1} pictures (0 .. {2})", tile.picture, pictureCount,
                                      pictureCount - 1));
    return true;
}

}  // namespace

ParsedLevel parseLevelText(std::string_view text, int pictureCount) {
    ParsedLevel level;
    int lineNumber = 0;
    size_t start = 0;
    // start may equal the size: a text ending in a newline yields one last empty line, which is
    // skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lineNumber;
        std::string_view line = trimmed(raw);
        // Skipped lines do not count. With 10000 tile lines read, good or bad, the next one adds a
        // level error and ends the parse.
        if (!skipped(line) && level.tiles.size() + level.errors.size() >= kLevelLineLimit) {
            level.errors.push_back({0, "level", format("more than {0} tile lines (the limit); line {1} is one too many",
                                                       kLevelLineLimit, lineNumber)});
            break;
        }
        if (!skipped(line)) {
            TileLine tile;
            LevelError error;
            if (parseLine(line, lineNumber, pictureCount, tile, error)) level.tiles.push_back(tile);
            else level.errors.push_back(std::move(error));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (level.ok() && level.tiles.empty()) level.errors.push_back({0, "level", "the level has no tiles"});
    // A rejected level hands out no tiles, so a caller cannot build part of it.
    if (!level.ok()) level.tiles.clear();
    return level;
}

// sourceLine is not written. A header entry must be a single line, because only its start gets the
// comment sign.
std::string writeLevelText(const std::vector<TileLine>& tiles, const std::vector<std::string>& header) {
    std::string text;
    for (const std::string& line : header) text += "# " + line + "\n";
    for (const TileLine& t : tiles)
        text += numberText(t.column) + "," + numberText(t.row) + "," + numberText(t.layer) + "," + numberText(t.picture) + "\n";
    return text;
}

std::string describeLevelError(std::string_view file, const LevelError& error) {
    if (error.line == 0) return format("{0}: {1}", std::string(file), error.message);
    return format("{0} line {1} field {2}: {3}", std::string(file), error.line, error.field, error.message);
}

}  // namespace minicade::ThreeTilesMatch
