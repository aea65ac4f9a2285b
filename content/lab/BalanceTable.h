#pragma once
// The balance lab's short table for a terminal: per minute the runs in play and the medians
// (the crowd with its quartiles), then the runs' ends and per-run figures. With two reports,
// each figure as "before>after", a change larger than the seeds' spread marked with '*'.
#include <string>

#include "content/lab/BalanceReport.h"
#include "content/lab/ReportComparison.h"

namespace minicade::content {

std::string balanceTable(const BalanceReport& report);
std::string comparisonTable(const BalanceReport& before, const BalanceReport& after, const ReportComparison& changes);

}  // namespace minicade::content
