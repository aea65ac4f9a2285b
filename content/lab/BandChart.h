#pragma once
// A figure over the minutes of play as inline SVG: per side, the median as a line, the middle
// half of the seeds (quartiles) as a band around it and the extremes as a fainter band.
#include <string>
#include <utility>
#include <vector>

#include "content/lab/Spread.h"

namespace minicade::content {

struct BandSeries {
    std::string name;
    std::string colour;
    // (minute, spread) in minute order.
    std::vector<std::pair<int, Spread>> points;
};

std::string bandChart(const std::string& title, const std::vector<BandSeries>& series);

}  // namespace minicade::content
