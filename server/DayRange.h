#pragma once
// A range of whole UTC days, "2024-05-01" to "2024-05-07" with both ends included, as the
// statistics page is asked for it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minicade::server {

struct DayRange {
    std::string first;  // "YYYY-MM-DD"
    std::string last;   // included

    // Every day of the range in order.
    std::vector<std::string> days() const;
    // The day after `last`: the exclusive end of the received times.
    std::string end() const;
};

inline constexpr int maxDaysInRange = 366;

// The valid calendar day of "YYYY-MM-DD", or nullopt.
std::optional<std::string> parseDay(std::string_view text);
std::string todayUtc();
// `days` days ending today, today included.
DayRange lastDays(int days);
// From the texts of a request or the command line; an empty text takes the default end
// (today) or start (29 days before the end). Nullopt and `error` for a malformed day, an end
// before the start or more than maxDaysInRange days.
std::optional<DayRange> makeDayRange(std::string_view first, std::string_view last, std::string& error);

}  // namespace minicade::server
