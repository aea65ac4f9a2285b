// Wave scripts: the lines as the spawner keeps them, each parsed against a screen, a player and
// the player cache. A parsed wave has a count within the cap, finite bounded weights and a
// finite position.
#include <cmath>

#include "FuzzInput.h"
#include "services/Util.h"
#include "enemies/WaveScript.h"

using namespace minicade;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    WavePlace place;
    place.screenLowerLeft = {-8, -5};
    place.screenUpperRight = {8, 5};
    place.player = {3, 4, 0};
    for (const std::string& line : Util::parseStringList(std::string(fuzz::text(data, size)))) {
        WaveParse parsed = parseWaveLine(line, place);
        if (!parsed) {
            fuzz::require(!parsed.error.empty(), "a rejected wave line without a reason");
            continue;
        }
        const WaveLine& wave = *parsed.wave;
        fuzz::require(wave.count <= kMaxWaveCount, "a wave count above the cap");
        double sum = 0;
        for (float w : wave.enemyWeights) {
            fuzz::require(std::isfinite(w) && w >= 0 && w <= kLargestWaveWeight, "a wave weight out of range");
            sum += w;
        }
        fuzz::require(std::isfinite(static_cast<float>(sum)), "wave weights whose sum overflows");
        // The player stands at (3, 4): a position is a screen edge or the player plus a bounded offset.
        fuzz::require(std::fabs(wave.pos.x) <= kLargestWaveCoordinate + 10 && std::fabs(wave.pos.y) <= kLargestWaveCoordinate + 10,
                      "a wave position beyond the coordinate range");
        // The weighted draw must answer for any weights a line can give.
        if (!wave.enemyWeights.empty()) {
            int index = Util::WeightedIndexForDraw(wave.enemyWeights, 0.5f);
            fuzz::require(index < static_cast<int>(wave.enemyWeights.size()), "a draw beyond the weights");
        }
    }
    return 0;
}
