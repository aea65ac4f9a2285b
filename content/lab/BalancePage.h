#pragma once
// The balance lab's report as one self-contained HTML page: charts as inline SVG, styles
// inline, no scripts and nothing fetched, so the file opens in any browser without a server.
// With two reports, both are drawn on the same charts and the changes larger than the seeds'
// spread are marked.
#include <cstdint>
#include <string>
#include <vector>

#include "content/lab/BalanceReport.h"
#include "content/lab/ReportComparison.h"

namespace minicade::content {

struct PageSetup {
    std::vector<uint64_t> seeds;
    double seconds = 0;
    // What each side played (its settings), in the order of the reports.
    std::vector<std::vector<std::string>> settings;
};

std::string balancePage(const PageSetup& setup, const std::vector<BalanceReport>& reports,
                        const ReportComparison* comparison);

}  // namespace minicade::content
