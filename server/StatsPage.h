#pragma once
// The statistics page: one self-contained HTML document (inline style and SVG, nothing loaded
// from elsewhere, no scripts) for a range of days.
#include <string>

#include "server/Stats.h"

namespace minicade::server {

std::string renderStatsPage(const Stats& stats);

}  // namespace minicade::server
