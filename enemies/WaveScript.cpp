/*
 * Parses one wave line into counts, weights and an optional position, or into an error text.
 * parseWaveLine checks the numbers first, then resolves the position through parseWaveX and
 * parseWaveY, which turn keywords into screen edges or player coordinates. The caller's WavePlace
 * is written as well as read: a "clearcache" keyword stores the player's coordinate and later
 * "cache" keywords reuse it, so lines sharing a WavePlace depend on the order they are parsed in.
 */
#include "enemies/WaveScript.h"

#include <cmath>
#include <limits>

#include "platform/Text.h"

namespace minicade {

namespace {

// Numbers are read without locale and only as finite values: "nan" or "inf" would otherwise
// pass the text parse and poison positions and weights.
std::optional<float> finiteFloat(std::string_view text) {
    auto v = parseFloat(trim(text));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// A coordinate or offset: finite and within kLargestWaveCoordinate, so that enemies are never
// placed where positions and distances overflow.
std::optional<float> coordinate(std::string_view text) {
    auto v = finiteFloat(text);
    if (!v || std::fabs(*v) > kLargestWaveCoordinate) return std::nullopt;
    return v;
}

std::optional<int> wholeNumber(std::string_view text) {
    auto v = parseInt(trim(text));
    if (!v) return std::nullopt;
    long long n = *v;
    // Checked while still wide, so 3000000000 is rejected instead of wrapping to another number.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

std::string coordinateLimitText() { return numberText(static_cast<long long>(kLargestWaveCoordinate)); }

// substr stops at the end of the text, so a token shorter than the prefix just compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The part after a player keyword: "+n" adds n, anything else (or nothing) adds 0.
std::optional<float> offsetAfter(std::string_view rest, std::string& error) {
    // For "py+1.5" the rest is "+1.5" and gives 1.5. A downward offset needs the plus too: "py+-2"
    // gives -2, while "py-2" gives 0.
    if (rest.empty() || rest.front() != '+') return 0.f;
    auto v = coordinate(rest.substr(1));
    if (!v) error = "offset '" + std::string(rest) + "' is not a number within ±" + coordinateLimitText();
    return v;
}

std::optional<std::vector<float>> parseWeights(std::string_view field, std::string& error) {
    std::vector<float> weights;
    // "3-1-2" becomes {3, 1, 2}. As '-' separates, no weight can carry a minus sign, which is why
    // only an upper limit is tested below.
    for (std::string_view part : split(field, '-')) {
        auto w = finiteFloat(part);
        if (!w) {
            error = "weight '" + std::string(trim(part)) + "' is not a number";
            return std::nullopt;
        }
        if (*w > kLargestWaveWeight) {
            error = "weight '" + std::string(trim(part)) + "' is above " +
                    numberText(static_cast<long long>(kLargestWaveWeight));
            return std::nullopt;
        }
        weights.push_back(*w);
    }
    return weights;
}

}  // namespace

std::optional<float> parseWaveX(std::string_view token, WavePlace& place, std::string& error) {
    token = trim(token);
    // Keywords match by prefix, so text after one is ignored: "scrl5" means the same as "scrl".
    if (startsWith(token, "scrl")) return place.screenLowerLeft.x;
    if (startsWith(token, "scrr")) return place.screenUpperRight.x;
    // The longer keywords must be tested first, since "px" is a prefix of both and would catch
    // them.
    if (startsWith(token, "px_clearcache")) return place.cachePlayerX = place.player.x;
    if (startsWith(token, "px_cache")) return place.cachePlayerX;
    if (startsWith(token, "px")) return place.player.x;  // no offset for x: the rest is ignored
    auto v = coordinate(token);
    if (!v) error = "x '" + std::string(token) + "' is neither a token nor a number within ±" + coordinateLimitText();
    return v;
}

std::optional<float> parseWaveY(std::string_view token, WavePlace& place, std::string& error) {
    token = trim(token);
    // The bottom edge reads "scrt" and the top edge "scrb": the script authors' names, kept.
    if (startsWith(token, "scrt")) return place.screenLowerLeft.y;
    if (startsWith(token, "scrb")) return place.screenUpperRight.y;
    struct Keyword {
        std::string_view name;
        float base;
    };
    // Caches the player's y without the offset: with the player at 2, "py_clearcache+1" returns 3
    // and a later "py_cache" returns 2. The store stands even if the offset turns out invalid.
    if (startsWith(token, "py_clearcache")) place.cachePlayerY = place.player.y;
    for (Keyword k : {Keyword{"py_clearcache", place.player.y}, Keyword{"py_cache", place.cachePlayerY},
                      Keyword{"py", place.player.y}}) {
        if (!startsWith(token, k.name)) continue;
        auto offset = offsetAfter(token.substr(k.name.size()), error);
        if (!offset) return std::nullopt;
        return k.base + *offset;
    }
    auto v = coordinate(token);
    if (!v) error = "y '" + std::string(token) + "' is neither a token nor a number within ±" + coordinateLimitText();
    return v;
}

WaveParse parseWaveLine(std::string_view line, WavePlace& place) {
    WaveParse result;
    auto fields = split(line, ',');
    if (fields.size() < 3) {
        result.error = "expected count,weights,interval[,x|y]";
        return result;
    }
    WaveLine wave;
    auto count = wholeNumber(fields[0]);
    auto interval = wholeNumber(fields[2]);
    if (!count) result.error = "count '" + std::string(trim(fields[0])) + "' is not a whole number";
    else if (*count > kMaxWaveCount) result.error = "count " + numberText(*count) + " is above " + numberText(kMaxWaveCount);
    else if (!interval) result.error = "interval '" + std::string(trim(fields[2])) + "' is not a whole number";
    // The chain above keeps the first problem only, so a bad count hides a bad interval.
    if (!result.error.empty()) return result;
    auto weights = parseWeights(fields[1], result.error);
    if (!weights) return result;
    wave.count = *count;
    wave.interval = *interval;
    wave.enemyWeights = std::move(*weights);
    // Fields after the fourth, and parts after a second '|', are ignored without an error.
    if (fields.size() >= 4) {
        auto parts = split(fields[3], '|');
        if (parts.size() < 2) {
            result.error = "position '" + std::string(trim(fields[3])) + "' has no '|'";
            return result;
        }
        // x is resolved before y, so a "px_clearcache" has already changed `place` when a bad y
        // rejects the line.
        auto x = parseWaveX(parts[0], place, result.error);
        if (!x) return result;
        auto y = parseWaveY(parts[1], place, result.error);
        if (!y) return result;
        wave.hasPos = true;
        wave.pos = {*x, *y, 0};
    }
    // Reached only when every field read has parsed, so a rejected line never hands over a
    // half-filled wave.
    result.wave = std::move(wave);
    return result;
}

}  // namespace minicade
