#pragma once
// The wave script: one line per wave, "count,weights,interval[,x|y]". Weights are decimals
// joined by "-" (template k gets the k-th); the interval is whole seconds; the position tokens
// name screen edges, the player's coordinates or a cached player coordinate (see WavePlace).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace minicade {

// One parsed wave line.
struct WaveLine {
    int count = 0;
    // Seconds to wait after this wave.
    int interval = 0;
    std::vector<float> enemyWeights;
    bool hasPos = false;
    Vec3 pos{};
};

// What the position tokens read when a line is parsed. Parsing the clear-cache tokens writes the
// player's coordinate into the cache, so the context is passed by reference.
struct WavePlace {
    // World points under screen pixel (0, 0) and (width, height).
    Vec2 screenLowerLeft{}, screenUpperRight{};
    Vec3 player{};
    float cachePlayerX = 0, cachePlayerY = 0;
};

// A parsed line, or the reason it does not parse.
struct WaveParse {
    std::optional<WaveLine> wave;
    std::string error;
    explicit operator bool() const { return wave.has_value(); }
};

// More enemies than this in one frame would stall the game: such a line is a script error.
inline constexpr int kMaxWaveCount = 1000;
// Weights are relative; a larger one could make a line's sum overflow a float, after which
// every draw would pick nothing.
inline constexpr float kLargestWaveWeight = 1e6f;
// Positions and offsets in a line are at most this far from 0.
inline constexpr float kLargestWaveCoordinate = 1e6f;
// At most this many enemies of the script are alive at once; a wave that would pass it
// spawns only up to it (logged), so intervals of 0 cannot pile up enemies without end.
inline constexpr int kMaxLiveWaveEnemies = 2000;

WaveParse parseWaveLine(std::string_view line, WavePlace& place);

// x and y of a position field ("x|y"); the tokens are matched by their beginning.
std::optional<float> parseWaveX(std::string_view token, WavePlace& place, std::string& error);
std::optional<float> parseWaveY(std::string_view token, WavePlace& place, std::string& error);

}  // namespace minicade
