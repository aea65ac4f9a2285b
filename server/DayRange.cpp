/*
 * Turns day texts into checked calendar dates and back, and does the arithmetic of day ranges on
 * them. calendarDay is the one gate for text coming in and format the one way out, so a DayRange
 * from makeDayRange holds valid days in order. sys_days counts days, which makes month ends and
 * leap years come out right when days are added.
 */
#include "server/DayRange.h"

#include <chrono>
#include <cstdio>

namespace minicade::server {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

std::string format(const year_month_day& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
        static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::optional<year_month_day> calendarDay(std::string_view text) {
    // The fixed length and dash positions come first, so the digit reads below stay inside the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](std::size_t at, std::size_t count, int& value) {
        value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            // Testing each character refuses signs and spaces, which a general number parser might
            // let through.
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0;
    if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day)) return std::nullopt;
    year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
        std::chrono::day(static_cast<unsigned>(day))};
    // Digits alone are not enough: 2024-02-30 has the right shape but is no day, while 2024-02-29
    // passes.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string shifted(const year_month_day& day, int days) { return format(sys_days(day) + std::chrono::days(days)); }

}  // namespace

std::optional<std::string> parseDay(std::string_view text) {
    auto day = calendarDay(text);
    if (!day) return std::nullopt;
    return format(*day);
}

std::string todayUtc() {
    return format(year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())));
}

DayRange lastDays(int days) {
    std::string today = todayUtc();
    // Today is one of the days, hence the 1: for 7 days the range starts 6 days back.
    return {shifted(*calendarDay(today), 1 - days), today};
}

std::vector<std::string> DayRange::days() const {
    std::vector<std::string> all;
    auto day = calendarDay(first);
    auto stop = calendarDay(last);
    if (!day || !stop) return all;
    // The fields are public, so a range may not have come from makeDayRange; the cap bounds the
    // list even then. An unreadable end gives an empty list, as does a last day before the first.
    for (sys_days d = sys_days(*day); d <= sys_days(*stop) && all.size() < maxDaysInRange; d += std::chrono::days(1))
        all.push_back(format(year_month_day(d)));
    return all;
}

std::string DayRange::end() const {
    auto day = calendarDay(last);
    return day ? shifted(*day, 1) : std::string();
}

std::optional<DayRange> makeDayRange(std::string_view first, std::string_view last, std::string& error) {
    std::optional<year_month_day> end = last.empty() ? calendarDay(todayUtc()) : calendarDay(last);
    if (!end) {
        error = "the last day is not a date of the form YYYY-MM-DD";
        return std::nullopt;
    }
    // The default start hangs on the end that was asked for, not on today, and makes 30 days with
    // both ends counted.
    std::optional<year_month_day> start = first.empty() ? calendarDay(shifted(*end, -29)) : calendarDay(first);
    if (!start) {
        error = "the first day is not a date of the form YYYY-MM-DD";
        return std::nullopt;
    }
    // Both ends count: 2024-05-01 to 2024-05-07 is a difference of 6 and a span of 7, and a single
    // day is 1.
    auto span = (sys_days(*end) - sys_days(*start)).count() + 1;
    if (span < 1) {
        error = "the last day comes before the first";
        return std::nullopt;
    }
    if (span > maxDaysInRange) {
        error = "a range holds at most " + std::to_string(maxDaysInRange) + " days";
        return std::nullopt;
    }
    return DayRange{format(*start), format(*end)};
}

}  // namespace minicade::server
