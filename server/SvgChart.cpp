/*
 * Draws the three chart kinds as SVG text. Each function first finds the largest count, returns a
 * plain paragraph when there is nothing to draw, and otherwise scales the counts so that the
 * largest fills the plot area. SVG's y axis points down, so a column's top is the baseline minus
 * its height.
 */
#include "server/SvgChart.h"

#include <algorithm>
#include <string>

#include "platform/services/SvgPicture.h"

namespace minicade::server {

namespace {

constexpr int chartWidth = 760;
constexpr const char* seenColour = "#4e79a7";
constexpr const char* freshColour = "#f28e2b";

// Long labels (a skill list, a game name sent by a modified client) are cut for the picture.
std::string shortened(const std::string& label, std::size_t most) {
    // The mark takes the place of the last kept byte, so the result is exactly `most` bytes: a
    // label of 40 cut to 32 keeps 31 and the "~".
    return label.size() <= most ? label : label.substr(0, most - 1) + "~";
}

const char* nothingToShow = "<p class=\"empty\">no reports in this range</p>\n";

}  // namespace

std::string horizontalBarChart(const std::vector<CountRow>& rows, const std::string& colour) {
    long long most = 0;
    for (const auto& row : rows) most = std::max(most, row.count);
    // Rows that are all zero count as nothing to show; this also keeps the division by `most`
    // below from dividing by zero.
    if (rows.empty() || most == 0) return nothingToShow;
    constexpr int rowHeight = 24, labelWidth = 230, countWidth = 60;
    const int height = static_cast<int>(rows.size()) * rowHeight + 8;
    SvgPicture svg(chartWidth, height, "bar chart");
    // 760 - 230 - 60 leaves 470 pixels for the longest bar. With a largest count of 10, one count
    // is 47 pixels and a row of 4 is 188 wide; the last 60 pixels hold the number after the
    // longest bar.
    const double scale = static_cast<double>(chartWidth - labelWidth - countWidth) / most;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        double y = 4 + static_cast<double>(i) * rowHeight;
        double width = rows[i].count * scale;
        svg.text(labelWidth - 8, y + 16, shortened(rows[i].label, 32), "end");
        // A zero row still gets a sliver one pixel wide, so the row is visible beside its label.
        svg.rect(labelWidth, y + 3, std::max(width, 1.0), rowHeight - 6, colour);
        svg.text(labelWidth + width + 6, y + 16, std::to_string(rows[i].count));
        svg.breakLine();
    }
    return svg.finish();
}

std::string columnChart(const std::vector<CountRow>& rows, const std::string& colour) {
    long long most = 0;
    for (const auto& row : rows) most = std::max(most, row.count);
    if (rows.empty() || most == 0) return nothingToShow;
    constexpr int height = 240, top = 20, bottom = 40;
    // Ten rows share 740 pixels, 74 each; a column takes the middle 70 percent of its slot,
    // leaving 15 percent free on both sides.
    const double slot = static_cast<double>(chartWidth - 20) / static_cast<double>(rows.size());
    const double scale = static_cast<double>(height - top - bottom) / most;
    SvgPicture svg(chartWidth, height, "column chart");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        double x = 10 + static_cast<double>(i) * slot;
        double barHeight = rows[i].count * scale;
        double y = height - bottom - barHeight;
        svg.rect(x + slot * 0.15, y, slot * 0.7, std::max(barHeight, 0.5), colour);
        svg.text(x + slot / 2, y - 4, std::to_string(rows[i].count), "middle");
        svg.text(x + slot / 2, height - bottom + 16, shortened(rows[i].label, 18), "middle");
        svg.breakLine();
    }
    return svg.finish();
}

std::string deviceDaysChart(const std::vector<DeviceDay>& days) {
    int most = 0;
    // Both series share one maximum and so one scale, which keeps the two columns of a day
    // comparable.
    for (const auto& day : days) most = std::max({most, day.seen, day.fresh});
    if (days.empty() || most == 0) return nothingToShow;
    constexpr int height = 280, top = 34, bottom = 44, left = 40;
    const double slot = static_cast<double>(chartWidth - left - 10) / static_cast<double>(days.size());
    const double scale = static_cast<double>(height - top - bottom) / most;
    // A date under every column up to two weeks, fewer for longer ranges.
    const std::size_t labelEvery = std::max<std::size_t>(1, (days.size() + 13) / 14);
    SvgPicture svg(chartWidth, height, "devices per day");
    svg.rect(left, 6, 12, 12, seenColour);
    svg.text(left + 18, 16, "devices seen");
    svg.rect(left + 130, 6, 12, 12, freshColour);
    svg.text(left + 148, 16, "new devices");
    svg.breakLine();
    svg.text(left - 6, top + 4, std::to_string(most), "end");
    svg.text(left - 6, height - bottom, "0", "end");
    svg.line({left, height - bottom}, {chartWidth - 10, height - bottom}, "#888");
    svg.breakLine();
    for (std::size_t i = 0; i < days.size(); ++i) {
        double x = left + static_cast<double>(i) * slot;
        double seen = days[i].seen * scale, fresh = days[i].fresh * scale;
        // The pair fills the slot from 10 to 90 percent, seen on the left and new on the right,
        // touching in the middle.
        svg.rect(x + slot * 0.1, height - bottom - seen, slot * 0.4, seen, seenColour);
        svg.rect(x + slot * 0.5, height - bottom - fresh, slot * 0.4, fresh, freshColour);
        // Drops the year: "2025-03-09" becomes "03-09". The day text must have at least five
        // characters, as substr throws beyond the end.
        if (i % labelEvery == 0) svg.text(x + slot / 2, height - bottom + 16, days[i].day.substr(5), "middle");
        svg.breakLine();
    }
    return svg.finish();
}

}  // namespace minicade::server
