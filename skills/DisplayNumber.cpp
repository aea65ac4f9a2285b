#include "skills/DisplayNumber.h"

#include <charconv>
#include <cmath>

namespace minicade {

namespace {
constexpr int kSignificantDigits = 7;

// Rounds through the scientific text so that float noise below the seventh digit disappears
// before the exact (shortest) fixed-point text is taken.
double roundToSignificantDigits(double value) {
    char buf[64];
    auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                 kSignificantDigits - 1);
    double rounded = value;
    std::from_chars(buf, written.ptr, rounded);
    return rounded;
}
}  // namespace

std::string displayNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    double rounded = roundToSignificantDigits(value);
    if (rounded == 0) return "0";
    // The longest fixed text of a double (the smallest subnormal) has about 330 characters.
    char buf[512];
    auto written = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
    return std::string(buf, written.ptr);
}

}  // namespace minicade
