/*
 * Writes the balance reports as one HTML page by joining strings, section by section: the setup,
 * how the runs ended, the changes between two sides, charts per minute, then tables of held
 * weapons and skills and of single runs. The section functions return finished markup and keep no
 * state, so balancePage alone decides their order. Table text passes through cell and headRow,
 * which escape it; text placed straight into headings and list items is escaped where it is added.
 */
#include "content/lab/BalancePage.h"

#include <cmath>
#include <set>

#include "content/lab/BalanceRunner.h"
#include "content/lab/BandChart.h"
#include "platform/Text.h"
#include "platform/services/HtmlEscape.h"

namespace minicade::content {

namespace {

// Picked by the report's index modulo 2, in the setup list and in the charts alike, so a label and
// its band match. A third report would get the first colour again.
constexpr const char* kColours[] = {"#4e79a7", "#e15759"};

// The class names l, marked, note and wide are used by the section functions below, so a rename
// has to be made in both places.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222;max-width:1100px}"
    "table{border-collapse:collapse;margin:8px 0 20px}td,th{border:1px solid #ccc;padding:2px 7px;text-align:right}"
    "th{background:#f3f3f3}td.l,th.l{text-align:left}td.marked{background:#ffe08a;font-weight:bold}"
    "svg{display:block;margin:6px 0 14px}.note{color:#555}.wide{overflow-x:auto}";

// One decimal is kept: 12.345 becomes 123.45, rounds to 123 and is shown as 12.3.
std::string rounded(double v) { return numberText(std::round(v * 10) / 10); }

// The text is escaped here, so callers pass it plain; escaping it beforehand would show the
// entities on the page. The class name goes in as it is and should be a literal.
std::string cell(const std::string& text, const char* cls = nullptr) {
    return std::string("<td") + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" + htmlEscape(text) + "</td>";
}

std::string headRow(const std::vector<std::string>& names) {
    std::string row = "<tr>";
    for (const std::string& n : names) row += "<th>" + htmlEscape(n) + "</th>";
    return row + "</tr>\n";
}

// Reads as in "12.3 [10.5 - 14.2] (8.1 - 20.4, 30 runs)": median, quartiles, least and most, and
// the runs behind them. Without any run it says "none", so that the zeros of an empty spread
// aren't taken for results.
std::string spreadText(const Spread& s) {
    if (!s.count) return "none";
    return rounded(s.median) + " [" + rounded(s.lower) + " - " + rounded(s.upper) + "] (" + rounded(s.least) + " - " +
           rounded(s.most) + ", " + std::to_string(s.count) + " runs)";
}

// The settings are read by the report's index without a bounds check, so the setup needs an entry
// for every report, an empty one where a side has no settings.
std::string setupSection(const PageSetup& setup, const std::vector<BalanceReport>& reports) {
    std::string html = "<p>" + std::to_string(setup.seeds.size()) + " seeds (" +
                       (setup.seeds.empty() ? "" : std::to_string(setup.seeds.front()) + " to " + std::to_string(setup.seeds.back())) +
                       "), " + numberText(setup.seconds) +
                       " s of game time each, the bot at the controls, every run in a fresh data folder. Per minute, "
                       "the line is the median over the runs still in play, the dark band the middle half of them "
                       "(quartiles), the light band all of them.</p>\n<ul>";
    for (size_t i = 0; i < reports.size(); ++i) {
        std::string settings;
        for (const std::string& s : setup.settings[i]) settings += (settings.empty() ? "" : ", ") + shownSetting(s);
        html += "<li><b style=\"color:" + std::string(kColours[i % 2]) + "\">" + htmlEscape(reports[i].label) + "</b>" +
                (settings.empty() ? "" : ": " + htmlEscape(settings)) + "</li>";
    }
    return html + "</ul>\n";
}

// One row per side. The header and the cells are built separately and must keep the same order;
// both walk kRunFigures for the last columns, so a new run figure appears in the two at once.
std::string endsSection(const std::vector<BalanceReport>& reports) {
    std::vector<std::string> names{"", "runs", "won", "died", "still playing"};
    for (RunFigure f : kRunFigures) names.push_back(figureWords(f));
    std::string html = "<h2>How the runs ended</h2>\n<table>" + headRow(names);
    for (const BalanceReport& r : reports) {
        // An end that no run had is missing from the map and shown as 0. The report is const, so
        // the map's inserting operator[] isn't available.
        auto count = [&](const char* end) { return std::to_string(r.ends.contains(end) ? r.ends.at(end) : 0); };
        html += "<tr>" + cell(r.label, "l") + cell(std::to_string(r.runs.size())) + cell(count("won")) + cell(count("died")) +
                cell(count("time"));
        for (RunFigure f : kRunFigures) html += cell(spreadText(r.runFigures.at(f)));
        html += "</tr>\n";
    }
    return html + "</table>\n<p class=\"note\">median [quartiles] (least - most, runs that have the figure)</p>\n";
}

std::string chartsSection(const std::vector<BalanceReport>& reports) {
    std::string html = "<h2>Per minute</h2>\n";
    for (MinuteFigure figure : kMinuteFigures) {
        // One chart per figure with a band per report, so the sides can be compared directly. A
        // side adds a point for each of its own minutes, and its band may therefore stop earlier
        // than the other's.
        std::vector<BandSeries> series;
        for (size_t i = 0; i < reports.size(); ++i) {
            BandSeries s{reports[i].label, kColours[i % 2], {}};
            for (const MinuteRow& row : reports[i].minutes) s.points.emplace_back(row.minute, row.figures.at(figure));
            series.push_back(std::move(s));
        }
        html += bandChart(figureWords(figure), series);
    }
    return html;
}

// Needs two reports, which the caller checks. The cells are placed in the order the changes
// arrive, without matching them to the header, so the changes must be grouped by minute and follow
// kMinuteFigures within each.
std::string changesSection(const ReportComparison& c, const std::vector<BalanceReport>& reports) {
    std::vector<std::string> names{"minute"};
    for (MinuteFigure f : kMinuteFigures) names.push_back(figureKey(f));
    std::string html = "<h2>Changes: " + htmlEscape(reports[0].label) + " &gt; " + htmlEscape(reports[1].label) +
                       "</h2>\n<p class=\"note\">Medians before &gt; after; a change larger than the seeds' spread "
                       "(the wider interquartile range of the two sides) is marked. " +
                       std::to_string(c.markedCount()) + " marked.</p>\n<table>" + headRow(names);
    // Zero stands for "no row open yet", as the reports count minutes from 1. The first change of
    // minute 1 opens a row, the first of minute 2 closes that row and opens the next, and the code
    // after the loop closes the last. With no changes, nothing is opened or closed.
    int minute = 0;
    for (const FigureChange& change : c.minutes) {
        if (change.minute != minute) {
            html += (minute ? "</tr>\n<tr>" : "<tr>") + cell(std::to_string(change.minute));
            minute = change.minute;
        }
        html += cell(rounded(change.before.median) + " > " + rounded(change.after.median), change.marked() ? "marked" : nullptr);
    }
    // The std::string is needed because two C strings can't be joined with +.
    html += (minute ? "</tr>\n" : "") + std::string("</table>\n<table>") + headRow({"per run (median)", "before > after"});
    for (const FigureChange& change : c.runs)
        html += "<tr>" + cell(change.figure, "l") +
                cell(rounded(change.before.median) + " > " + rounded(change.after.median), change.marked() ? "marked" : nullptr) +
                "</tr>\n";
    return html + "</table>\n";
}

// Runs carrying each weapon and having learnt each skill, out of the runs in play.
std::string heldSection(const BalanceReport& r) {
    // The ids are gathered over all minutes before any row is written, so that every row has the
    // same columns. The sets also drop repeats and put the ids in alphabetical order.
    std::set<std::string> weapons, skills;
    for (const MinuteRow& row : r.minutes) {
        for (const auto& [id, n] : row.weapons) weapons.insert(id);
        for (const auto& [id, n] : row.skills) skills.insert(id);
    }
    std::vector<std::string> names{"minute", "runs"};
    for (const std::string& w : weapons) names.push_back("carries " + w);
    for (const std::string& s : skills) names.push_back(s);
    // A skill a column: wider than the page, so the table scrolls on its own.
    std::string html = "<h3>Weapons and skills held: " + htmlEscape(r.label) + "</h3>\n<div class=\"wide\"><table>" +
                       headRow(names);
    // A minute's map lacks the ids nobody held then. A skill first learnt in minute 3 has its
    // column from the start and shows 0 in minutes 1 and 2.
    auto runs = [](const std::map<std::string, int>& m, const std::string& id) {
        return std::to_string(m.contains(id) ? m.at(id) : 0);
    };
    for (const MinuteRow& row : r.minutes) {
        html += "<tr>" + cell(std::to_string(row.minute)) + cell(std::to_string(row.runs));
        for (const std::string& w : weapons) html += cell(runs(row.weapons, w));
        for (const std::string& s : skills) html += cell(runs(row.skills, s));
        html += "</tr>\n";
    }
    return html + "</table></div>\n";
}

std::string runsSection(const BalanceReport& r) {
    std::string html = "<h3>Runs: " + htmlEscape(r.label) + "</h3>\n<table>" +
                       headRow({"seed", "end", "game time", "level", "kills", "coins", "largest crowd", "first level-up",
                                "boss's time to die"});
    // A dash marks something that didn't happen in the run, such as a boss that never died, where
    // a 0 would look like a time.
    auto time = [](const std::optional<double>& t) { return t ? rounded(*t) : std::string("-"); };
    for (const LabRun& run : r.runs)
        html += "<tr>" + cell(std::to_string(run.seed)) + cell(run.end(), "l") + cell(rounded(run.gameTime)) +
                cell(std::to_string(run.level)) + cell(std::to_string(run.kills)) + cell(std::to_string(run.coins)) +
                cell(std::to_string(run.maxEnemies)) + cell(time(run.firstLevelUp)) + cell(time(run.bossTimeToDie())) +
                "</tr>\n";
    return html + "</table>\n";
}

}  // namespace

std::string balancePage(const PageSetup& setup, const std::vector<BalanceReport>& reports,
                        const ReportComparison* comparison) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Minicade balance lab</title>"
                       "<style>" + std::string(kStyle) + "</style></head><body>\n<h1>Minicade balance lab</h1>\n";
    html += setupSection(setup, reports) + endsSection(reports);
    // Both conditions matter: the section reads reports 0 and 1 by index. The other sections work
    // for any number of reports.
    if (comparison && reports.size() == 2) html += changesSection(*comparison, reports);
    html += chartsSection(reports);
    // Two loops instead of one, so the held tables of all sides stand together before the long
    // lists of runs.
    for (const BalanceReport& r : reports) html += heldSection(r);
    for (const BalanceReport& r : reports) html += runsSection(r);
    return html + "</body></html>\n";
}

}  // namespace minicade::content
