/*
 * Turns computed Stats into one HTML string, appended from top to bottom. renderStatsPage writes
 * the head and the summary line, then one section per chart; a section joins a heading to markup
 * from the chart functions, and the training section adds a table. Nothing is counted from reports
 * or sorted here, so rows appear in the order they arrive.
 */
#include "server/StatsPage.h"

#include "platform/services/HtmlEscape.h"
#include "server/SvgChart.h"

namespace minicade::server {

namespace {

constexpr const char* style = R"css(
body { font-family: sans-serif; margin: 24px; color: #222; background: #fff; max-width: 800px; }
h1 { font-size: 22px; margin-bottom: 4px; }
h2 { font-size: 16px; margin: 28px 0 6px; border-bottom: 1px solid #ddd; padding-bottom: 4px; }
p.range, p.note { color: #555; margin: 4px 0; }
p.empty { color: #888; font-style: italic; }
table { border-collapse: collapse; font-size: 13px; }
td, th { border: 1px solid #ccc; padding: 3px 10px; text-align: right; }
td:first-child, th:first-child { text-align: left; }
)css";

// Sums the rows as handed over, so a folded "other" row counts too and the heading covers labels
// the chart does not name.
long long total(const std::vector<CountRow>& rows) {
    long long sum = 0;
    for (const auto& row : rows) sum += row.count;
    return sum;
}

// Only the title is escaped. The body must be finished markup, with any text from a report escaped
// before it gets here.
std::string section(const std::string& title, const std::string& body) {
    return "<h2>" + htmlEscape(title) + "</h2>\n" + body;
}

std::string devicesSection(const Stats& stats) {
    int fresh = 0;
    // Adding up days works for new devices, as each has a single first day; the same sum over
    // `seen` would count a returning device once per day.
    for (const auto& day : stats.devices) fresh += day.fresh;
    return section("Devices seen and new per day",
        deviceDaysChart(stats.devices) + "<p class=\"note\">New devices in the range: " + std::to_string(fresh) +
            "</p>\n");
}

std::string trainingTable(const std::vector<TrainingRow>& rows) {
    if (rows.empty()) return "<p class=\"empty\">no reports in this range</p>\n";
    std::string table = "<table><tr><th>talent</th><th>level</th><th>bought</th><th>refused</th></tr>\n";
    for (const auto& row : rows)
        table += "<tr><td>" + htmlEscape(row.skill) + "</td><td>" + htmlEscape(row.level) + "</td><td>" +
                 std::to_string(row.bought) + "</td><td>" + std::to_string(row.refused) + "</td></tr>\n";
    return table + "</table>\n";
}

std::vector<CountRow> trainingBars(const std::vector<TrainingRow>& rows) {
    std::vector<CountRow> bars;
    // A level with refusals only gets no bar but keeps its table row: bought 3, refused 1 gives a
    // bar of 3, while bought 0, refused 4 gives none.
    for (const auto& row : rows)
        if (row.bought > 0) bars.push_back({row.skill + " level " + row.level, row.bought});
    return bars;
}

}  // namespace

std::string renderStatsPage(const Stats& stats) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>Minicade reports " +
                       htmlEscape(stats.range.first) + " to " + htmlEscape(stats.range.last) + "</title>\n<style>" +
                       style + "</style></head>\n<body>\n";
    page += "<h1>Minicade reports</h1>\n<p class=\"range\">" + htmlEscape(stats.range.first) + " to " +
            htmlEscape(stats.range.last) + " (UTC days, both included): " + std::to_string(stats.requests) +
            " requests</p>\n";
    page += devicesSection(stats);
    page += section("Runs started per game (" + std::to_string(total(stats.runsPerGame)) + ")",
        horizontalBarChart(stats.runsPerGame, "#59a14f"));
    page += section("Survive time at death (" + std::to_string(total(stats.surviveTimes)) + " deaths)",
        columnChart(stats.surviveTimes, "#e15759"));
    // No total in this heading: a death counts for every skill held, so the sum would not be a
    // number of deaths.
    page += section("Skills most often held at death", horizontalBarChart(stats.skillsAtDeath, "#b07aa1"));
    page += section("Revives and advert rewards", horizontalBarChart(stats.rewards, "#edc948"));
    page += section("Training-room purchases by talent and level",
        horizontalBarChart(trainingBars(stats.training), "#76b7b2") + trainingTable(stats.training));
    page += section("Versions reported at start-up (" + std::to_string(total(stats.versions)) + ")",
        horizontalBarChart(stats.versions, "#9c755f"));
    page += "<p class=\"note\">Pick the days with ?from=YYYY-MM-DD&amp;to=YYYY-MM-DD.</p>\n";
    return page + "</body></html>\n";
}

}  // namespace minicade::server
