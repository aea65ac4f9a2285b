#pragma once
// Numbers as a player reads them in names and descriptions.
#include <string>

namespace minicade {

// Plain decimal rounded to seven significant digits, without trailing zeros or exponent:
// 0.3f × 100 gives "30" (not "30.000002"), 0.2f gives "0.2", 1e7 gives "10000000".
// NaN and infinities read "NaN", "Infinity" and "-Infinity"; negative zero reads "0".
std::string displayNumber(double value);

}  // namespace minicade
