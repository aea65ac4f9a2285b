// The editor's map file. A map that reads has finite positions and delays and reads back equal
// from the text it is written as.
#include <cmath>

#include "core/MapFile.h"
#include "FuzzInput.h"

using namespace minicade;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    MapFileRead read = parseMapText(fuzz::text(data, size));
    if (!read.map) return 0;
    for (const MapElement& e : read.map->mapElements) {
        fuzz::require(std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.position.z) &&
                          std::isfinite(e.delay),
                      "a map element with a number that is not finite");
    }
    std::string text = toJsonText(*read.map);
    MapFileRead again = parseMapText(text);
    fuzz::require(again.map && toJsonText(*again.map) == text, "a map that does not read back equal");
    return 0;
}
