// Tile levels ("column,row,layer,picture" per line). A level that reads has finite places and
// pictures within the count it was read for; a refused one says where.
#include <cmath>

#include "FuzzInput.h"
#include "tiles/LevelText.h"

using namespace minicade;
using namespace minicade::ThreeTilesMatch;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    constexpr int kPictures = 12;
    ParsedLevel level = parseLevelText(fuzz::text(data, size), kPictures);
    for (const LevelError& e : level.errors) {
        fuzz::require(e.line >= 0 && !e.message.empty(), "a level error without a place or a reason");
        (void)describeLevelError("fuzz.txt", e);
    }
    if (!level.ok()) return 0;
    for (const TileLine& t : level.tiles) {
        fuzz::require(std::isfinite(t.column) && std::isfinite(t.row), "a tile off any place");
        fuzz::require(t.picture >= 0 && t.picture < kPictures, "a tile picture beyond the count");
    }
    return 0;
}
