#pragma once
// How one figure spreads over the seeds: the median, the quartiles and the extremes. Quartiles
// interpolate between the sorted values (the median of an even count is the mean of the middle
// two), so a few seeds give sensible numbers too.
#include <vector>

namespace minicade::content {

struct Spread {
    int count = 0;
    double median = 0, lower = 0, upper = 0, least = 0, most = 0;

    // The interquartile range: what the middle half of the seeds spans.
    double width() const { return upper - lower; }
};

Spread spreadOf(std::vector<double> values);

}  // namespace minicade::content
