#pragma once
// The balance lab's report as JSON, for scripts (`balance --json`): one object
//   {"seeds":[...],"seconds":S,"sides":[REPORT, ...],"changes":CHANGES (with --vs only)}
// REPORT: {"label":..,"ends":{"won":N,"died":N,"time":N},
//          "runFigures":{"endTime":SPREAD,"firstLevelUp":SPREAD,"bossTimeToDie":SPREAD,"maxEnemies":SPREAD},
//          "minutes":[{"minute":M,"runs":N,"crowd":SPREAD,"crowdPeak":..,"hp":..,"level":..,"kills":..,
//                      "coins":..,"deaths":..,"revives":..,"weapons":{"id":runs},"skills":{"id":runs}}],
//          "runs":[{"seed":S,"end":"won|died|time","firstLevelUp":T,"bossTimeToDie":T,
//                   "summary":{the run's summary},"minutes":[the run's minutes]}]}
// SPREAD: {"count":N,"median":..,"lower":..,"upper":..,"least":..,"most":..} (quartiles as lower, upper)
// CHANGES: {"minutes":[CHANGE,...],"runs":[CHANGE,...],"marked":N}
// CHANGE: {"minute":M (0 per run),"figure":key,"before":median,"after":median,"change":..,"spread":..,"marked":B}
#include <cstdint>
#include <string>
#include <vector>

#include "content/lab/BalanceReport.h"
#include "content/lab/ReportComparison.h"

namespace minicade::content {

// `comparison` only with two reports.
std::string balanceJson(const std::vector<uint64_t>& seeds, double seconds, const std::vector<BalanceReport>& reports,
                        const ReportComparison* comparison);

}  // namespace minicade::content
