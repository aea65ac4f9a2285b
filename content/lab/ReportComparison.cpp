#include "content/lab/ReportComparison.h"

#include <algorithm>
#include <cmath>

namespace minicade::content {

namespace {

// Below the tenth the reports show, a change is the frame clock's grain (an end at 720.037 s
// against 720.04 s), not the script's doing, even where the seeds do not spread at all.
constexpr double kFinestChange = 0.05;

}  // namespace

double FigureChange::spread() const { return std::max(before.width(), after.width()); }

bool FigureChange::marked() const {
    return before.count > 0 && after.count > 0 && std::abs(change()) > std::max(spread(), kFinestChange);
}

int ReportComparison::markedCount() const {
    auto marked = [](const FigureChange& c) { return c.marked(); };
    return static_cast<int>(std::count_if(minutes.begin(), minutes.end(), marked) +
                            std::count_if(runs.begin(), runs.end(), marked));
}

ReportComparison compareReports(const BalanceReport& before, const BalanceReport& after) {
    ReportComparison out;
    const size_t shared = std::min(before.minutes.size(), after.minutes.size());
    for (size_t i = 0; i < shared; ++i)
        for (MinuteFigure figure : kMinuteFigures)
            out.minutes.push_back({before.minutes[i].minute, figureKey(figure), before.minutes[i].figures.at(figure),
                                   after.minutes[i].figures.at(figure)});
    for (RunFigure figure : kRunFigures) {
        const Spread& a = before.runFigures.at(figure);
        const Spread& b = after.runFigures.at(figure);
        if (a.count > 0 && b.count > 0) out.runs.push_back({0, figureKey(figure), a, b});
    }
    return out;
}

}  // namespace minicade::content
