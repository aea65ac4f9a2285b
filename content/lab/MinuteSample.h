#pragma once
// What a run looks like at the end of one minute of game time, and a run's minutes as one JSON
// line (the second line `play arena --headless --minutes` prints after the summary):
//   {"seed":S,"minutes":[{"minute":M,"crowd":N,"crowdPeak":N,"hp":H,"maxHp":H,"level":L,
//     "kills":K,"coins":C,"deaths":D,"revives":R,"weapons":["id",...],"skills":{"id":level,...}},...],
//    "bossSeen":T,"bossDown":T}
// `crowd` is the live enemies at the minute's end, `crowdPeak` the most at once during the
// minute; `weapons` those the player carries and that are active (the one in hand and those
// learnt beside it), by name, each once; skills are counted as in the summary. `bossSeen` is the game time a boss was first alive in play, `bossDown` the time it
// died (null when that never happened).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minicade::content {

struct MinuteSample {
    int minute = 0;
    int crowd = 0;
    int crowdPeak = 0;
    int hitPoints = 0;
    int maxHitPoints = 0;
    int level = 0;
    int kills = 0;
    int coins = 0;
    int deaths = 0;
    int revives = 0;
    std::vector<std::string> weapons;
    std::map<std::string, int> skills;

    bool operator==(const MinuteSample&) const = default;
};

struct RunMinutes {
    uint64_t seed = 0;
    std::vector<MinuteSample> minutes;
    std::optional<double> bossSeen;
    std::optional<double> bossDown;

    bool operator==(const RunMinutes&) const = default;
};

std::string minutesLine(const RunMinutes& run);
// The line read back; nullopt (with the reason) when it is not one.
std::optional<RunMinutes> parseMinutesLine(std::string_view line, std::string& error);

}  // namespace minicade::content
