#pragma once
// Two reports over the same seeds side by side (`balance --vs`): every figure's median on both
// sides and the change. A change is marked when it is larger than the seeds' spread, i.e. than
// the wider of the two sides' interquartile ranges: a change inside the spread is what another
// handful of seeds could show as well. A change finer than the reports' tenth is never marked.
#include <string>
#include <vector>

#include "content/lab/BalanceReport.h"

namespace minicade::content {

struct FigureChange {
    // 0 for a per-run figure.
    int minute = 0;
    std::string figure;
    Spread before, after;

    double change() const { return after.median - before.median; }
    double spread() const;
    bool marked() const;
};

struct ReportComparison {
    std::vector<FigureChange> minutes;
    std::vector<FigureChange> runs;

    int markedCount() const;
};

// Minutes that both reports have; per-run figures that both sides have.
ReportComparison compareReports(const BalanceReport& before, const BalanceReport& after);

}  // namespace minicade::content
