/*
 * Sorts a figure's values once and reads its summary numbers from that order; an empty list gives
 * a Spread of zeros.
 */
#include "content/lab/Spread.h"

#include <algorithm>

namespace minicade::content {

namespace {

// Needs at least one value, in ascending order. For {1, 2, 3, 4} and q = 0.25, at is 0.75, so the
// result is 1 + 1 * 0.75 = 1.75.
double quantile(const std::vector<double>& sorted, double q) {
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(at);
    if (below + 1 >= sorted.size()) return sorted.back();
    return sorted[below] + (sorted[below + 1] - sorted[below]) * (at - static_cast<double>(below));
}

}  // namespace

Spread spreadOf(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.count = static_cast<int>(values.size());
    s.median = quantile(values, 0.5);
    s.lower = quantile(values, 0.25);
    s.upper = quantile(values, 0.75);
    s.least = values.front();
    s.most = values.back();
    return s;
}

}  // namespace minicade::content
