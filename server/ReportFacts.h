#pragma once
// What the statistics count of one report, worked out once when it is stored: the day it came,
// the label of its bar in its chart, the skills a death held. The statistics then group stored
// facts in the database and never read the reports themselves.
#include <optional>
#include <string>
#include <vector>

#include "server/RecordedRequest.h"

namespace minicade::server {

struct ReportFacts {
    std::string day;    // "2024-05-01", the UTC day of the received time
    std::string label;  // "/gameStart": the game; "/init": the version; "/death": the survive-time bucket;
                        // "/trainroom_learn_skill": the skill; empty for the other paths
    std::string level;  // "/trainroom_learn_skill": the level pressed; empty otherwise
    bool bought = false;              // a training press whose balance reached the price
    std::vector<std::string> skills;  // "/death": each skill held, once, sorted
    bool operator==(const ReportFacts&) const = default;
};

ReportFacts factsOf(const RecordedRequest& request);

// The buckets of "/death" by survive time, in their order on the page, the unreadable last.
const std::vector<std::string>& surviveTimeBuckets();
// "03:25" is 205 seconds; nullopt for anything but minutes, ":", two-digit seconds below 60.
std::optional<int> parseSurviveTime(const std::string& text);
// "max_hp2" held at level 2 is the skill "max_hp": the level is the trailing digits.
std::string skillNameOf(const std::string& entry);

}  // namespace minicade::server
