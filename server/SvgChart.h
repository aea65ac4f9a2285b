#pragma once
// The statistics page's pictures, drawn as inline SVG text: no scripts, no fonts or files from
// elsewhere, so the page reads the same offline and in any browser.
#include <string>
#include <vector>

#include "server/Stats.h"

namespace minicade::server {

// One bar per row, label on the left and the count after the bar.
std::string horizontalBarChart(const std::vector<CountRow>& rows, const std::string& colour);
// One column per row, labels beneath (for an ordered scale such as a histogram).
std::string columnChart(const std::vector<CountRow>& rows, const std::string& colour);
// Devices seen and new devices, two columns per day.
std::string deviceDaysChart(const std::vector<DeviceDay>& days);

}  // namespace minicade::server
