/*
 * Turns the text of a seed list into numbers, giving up on the whole list at its first bad part.
 * parseSeedList cuts the text at commas and reads each part as a range, a single seed being a
 * range from itself to itself, while one set shared by the parts drops repeats.
 */
#include "content/lab/SeedList.h"

#include <charconv>
#include <set>

#include "platform/Text.h"

namespace minicade::content {

namespace {

std::optional<uint64_t> seedNumber(std::string_view text) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters fail too, so "1-2-3" is refused: its second half is "2-3".
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<uint64_t>> parseSeedList(std::string_view text, std::string& error) {
    std::vector<uint64_t> seeds;
    std::set<uint64_t> seen;
    for (std::string_view part : split(text, ',')) {
        part = trim(part);
        const size_t dash = part.find('-');
        std::optional<uint64_t> first = seedNumber(part.substr(0, dash));
        std::optional<uint64_t> last = dash == std::string_view::npos ? first : seedNumber(part.substr(dash + 1));
        if (!first || !last) {
            error = "'" + std::string(part) + "' is not a seed or a range of seeds such as 1-50";
            return std::nullopt;
        }
        if (*last < *first) {
            error = "the range '" + std::string(part) + "' runs backwards";
            return std::nullopt;
        }
        // Tests the difference, since adding one could wrap: 1-10000 gives 9999 and passes,
        // 0-10000 gives 10000 and fails.
        if (*last - *first >= kMostSeeds) {
            error = "more than " + std::to_string(kMostSeeds) + " seeds";
            return std::nullopt;
        }
        for (uint64_t s = *first;; ++s) {
            if (seen.insert(s).second) seeds.push_back(s);
            if (seeds.size() > kMostSeeds) {
                error = "more than " + std::to_string(kMostSeeds) + " seeds";
                return std::nullopt;
            }
            // Leaving before the increment lets a range end at the largest uint64_t without
            // wrapping.
            if (s == *last) break;
        }
    }
    return seeds;
}

}  // namespace minicade::content
