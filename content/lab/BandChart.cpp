/*
 * Draws one figure over the minutes of play as SVG text. frameOf scans all series first, so the
 * sides share one scale, and the resulting Frame turns minutes and values into pixels for axes and
 * series alike. Order matters because SVG paints later shapes over earlier ones: the axes come
 * first, then for each side the wide faint band, the narrower band and the median line.
 */
#include "content/lab/BandChart.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "platform/services/SvgPicture.h"

namespace minicade::content {

namespace {

constexpr int kWidth = 760, kHeight = 250, kLeft = 56, kRight = 16, kTop = 34, kBottom = 34;

// The defaults of 1 keep x and y from dividing by zero when the series have no points.
struct Frame {
    int lastMinute = 1;
    double top = 1;

    double x(double minute) const { return kLeft + (kWidth - kLeft - kRight) * minute / lastMinute; }
    // SVG's y grows downwards, so the value is taken off the bottom edge: 0 lands at 250 - 34 =
    // 216 and `top` at 34.
    double y(double value) const { return kHeight - kBottom - (kHeight - kTop - kBottom) * value / top; }
};

// A round number at or above `value`, so the axis reads 0, half and the top.
double niceTop(double value) {
    // The logarithm below needs a value above 0.
    if (value <= 0) return 1;
    // The step is the power of ten at or below the value. For 37 it is 10; 10, 20 and 25 are too
    // low, so the axis ends at 50.
    const double step = std::pow(10, std::floor(std::log10(value)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * step >= value) return m * step;
    return 10 * step;
}

Frame frameOf(const std::vector<BandSeries>& series) {
    Frame f;
    double most = 0;
    for (const BandSeries& s : series)
        for (const auto& [minute, spread] : s.points) {
            f.lastMinute = std::max(f.lastMinute, minute);
            most = std::max(most, spread.most);
        }
    f.top = niceTop(most);
    return f;
}

void drawAxes(SvgPicture& svg, const Frame& f) {
    for (double share : {0.0, 0.5, 1.0}) {
        const double y = f.y(f.top * share);
        svg.line({kLeft, y}, {kWidth - kRight, y}, share == 0 ? "#888" : "#ddd");
        svg.text(kLeft - 6, y + 4, numberText(f.top * share), "end");
    }
    for (int m = 0; m <= f.lastMinute; ++m) svg.text(f.x(m), kHeight - kBottom + 16, std::to_string(m), "middle");
    svg.text(kWidth - kRight, kHeight - 4, "minute of game time", "end", "#555");
    svg.breakLine();
}

// The area between two edges of the spread, left to right along one and back along the other.
std::vector<SvgPoint> band(const BandSeries& s, const Frame& f, double Spread::*low, double Spread::*high) {
    std::vector<SvgPoint> points;
    for (const auto& [minute, spread] : s.points) points.push_back({f.x(minute), f.y(spread.*high)});
    // Walking back keeps the outline from crossing itself.
    for (auto it = s.points.rbegin(); it != s.points.rend(); ++it) points.push_back({f.x(it->first), f.y(it->second.*low)});
    return points;
}

void drawSeries(SvgPicture& svg, const BandSeries& s, const Frame& f) {
    svg.polygon(band(s, f, &Spread::least, &Spread::most), s.colour, 0.12);
    svg.polygon(band(s, f, &Spread::lower, &Spread::upper), s.colour, 0.3);
    std::vector<SvgPoint> medians;
    for (const auto& [minute, spread] : s.points) medians.push_back({f.x(minute), f.y(spread.median)});
    svg.polyline(medians, s.colour);
    svg.breakLine();
}

}  // namespace

std::string bandChart(const std::string& title, const std::vector<BandSeries>& series) {
    const Frame f = frameOf(series);
    SvgPicture svg(kWidth, kHeight, title);
    svg.text(kLeft, 16, title);
    // Entries sit at fixed steps, at 316 and 546 for two sides.
    double legend = kLeft + 260;
    for (const BandSeries& s : series) {
        svg.rect(legend, 6, 12, 12, s.colour);
        svg.text(legend + 18, 16, s.name);
        legend += 230;
    }
    svg.breakLine();
    drawAxes(svg, f);
    for (const BandSeries& s : series) drawSeries(svg, s, f);
    return svg.finish();
}

}  // namespace minicade::content
