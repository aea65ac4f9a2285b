/*
 * Turns finished balance reports, and optionally a comparison of two, into one compact JSON text.
 * Small builders nest in each other: a spread goes into a minute, minutes and runs into a report,
 * reports into the whole. The ordered JSON type keeps keys in the order they are added, so the
 * order of the statements is the order of the output.
 */
#include "content/lab/BalanceJson.h"

#include <cmath>

#include "platform/services/Json.h"

namespace minicade::content {

namespace {

// Three decimals are more than any figure here means.
double shown(double v) { return std::round(v * 1000) / 1000; }

// A time that never came is written as null, so the key is there for every run and differs from a
// time of 0.
ordered_json optionalTime(const std::optional<double>& t) { return t ? ordered_json(shown(*t)) : ordered_json(nullptr); }

ordered_json spreadJson(const Spread& s) {
    return {{"count", s.count},          {"median", shown(s.median)}, {"lower", shown(s.lower)},
            {"upper", shown(s.upper)},   {"least", shown(s.least)},   {"most", shown(s.most)}};
}

ordered_json minuteJson(const MinuteRow& row) {
    ordered_json out{{"minute", row.minute}, {"runs", row.runs}};
    for (MinuteFigure figure : kMinuteFigures) out[figureKey(figure)] = spreadJson(row.figures.at(figure));
    // Set to an empty object first: without it, a minute in which no run carries a weapon would
    // give null instead of {}. The same goes for the skills and, with arrays, for the lists
    // further down.
    out["weapons"] = ordered_json::object();
    for (const auto& [id, runs] : row.weapons) out["weapons"][id] = runs;
    out["skills"] = ordered_json::object();
    for (const auto& [id, runs] : row.skills) out["skills"][id] = runs;
    return out;
}

ordered_json runJson(const LabRun& run) {
    ordered_json out{{"seed", run.seed},
                     {"end", run.end()},
                     {"firstLevelUp", optionalTime(run.firstLevelUp)},
                     {"bossTimeToDie", optionalTime(run.bossTimeToDie())}};
    // The summary is itself JSON text. Parsing it nests it as an object instead of an escaped
    // string, and text that doesn't parse becomes null.
    out["summary"] = parseJson(run.summary).value_or(ordered_json(nullptr));
    out["minutes"] = parseJson(minutesLine(run.minutes)).value_or(ordered_json(nullptr)).at("minutes");
    return out;
}

ordered_json reportJson(const BalanceReport& r) {
    ordered_json out{{"label", r.label}};
    // The report's map holds just the ends that occurred, so all three start at 0 and the loop
    // overwrites those that did. With 30 runs that all died, the result is won 0, died 30, time 0.
    out["ends"] = {{"won", 0}, {"died", 0}, {"time", 0}};
    for (const auto& [end, count] : r.ends) out["ends"][end] = count;
    out["runFigures"] = ordered_json::object();
    for (RunFigure figure : kRunFigures) out["runFigures"][figureKey(figure)] = spreadJson(r.runFigures.at(figure));
    out["minutes"] = ordered_json::array();
    for (const MinuteRow& row : r.minutes) out["minutes"].push_back(minuteJson(row));
    out["runs"] = ordered_json::array();
    for (const LabRun& run : r.runs) out["runs"].push_back(runJson(run));
    return out;
}

// Each number is rounded on its own for display, while the mark is asked of the unrounded change.
ordered_json changeJson(const FigureChange& c) {
    return {{"minute", c.minute},         {"figure", c.figure},        {"before", shown(c.before.median)},
            {"after", shown(c.after.median)}, {"change", shown(c.change())}, {"spread", shown(c.spread())},
            {"marked", c.marked()}};
}

ordered_json comparisonJson(const ReportComparison& c) {
    ordered_json out{{"minutes", ordered_json::array()}, {"runs", ordered_json::array()}};
    for (const FigureChange& change : c.minutes) out["minutes"].push_back(changeJson(change));
    for (const FigureChange& change : c.runs) out["runs"].push_back(changeJson(change));
    out["marked"] = c.markedCount();
    return out;
}

}  // namespace

std::string balanceJson(const std::vector<uint64_t>& seeds, double seconds, const std::vector<BalanceReport>& reports,
                        const ReportComparison* comparison) {
    ordered_json out{{"seeds", seeds}, {"seconds", seconds}, {"sides", ordered_json::array()}};
    for (const BalanceReport& r : reports) out["sides"].push_back(reportJson(r));
    // A null comparison leaves the key out altogether, which tells a reader that no two sides were
    // compared.
    if (comparison) out["changes"] = comparisonJson(*comparison);
    return dumpCompact(out);
}

}  // namespace minicade::content
