/*
 * Lays out balance reports as plain text for a terminal, one report alone or two compared. Both
 * tables take their columns from kTableFigures and their spacing from padded, so a header stays
 * above its values only while header and rows use the same widths. The statistics come in
 * ready-made; the code here selects, rounds and aligns them.
 */
#include "content/lab/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Text.h"

namespace minicade::content {

namespace {

// The figures a terminal row has room for.
constexpr MinuteFigure kTableFigures[] = {MinuteFigure::Crowd, MinuteFigure::CrowdPeak, MinuteFigure::HitPoints,
                                          MinuteFigure::Level, MinuteFigure::Kills,     MinuteFigure::Coins,
                                          MinuteFigure::Deaths};

// Keeps one decimal: 12.34 becomes 123.4, then 123, then 12.3.
std::string rounded(double v) { return numberText(std::round(v * 10) / 10); }

// Aligns to the right and adds a space, so a column takes width + 1 characters. Text that is too
// long is kept whole and shifts the rest of the row; the size test also keeps the unsigned
// subtraction from wrapping.
std::string padded(const std::string& text, size_t width) {
    return text.size() >= width ? text + " " : std::string(width - text.size(), ' ') + text + " ";
}

std::string quartiles(const Spread& s) { return rounded(s.median) + " [" + rounded(s.lower) + "-" + rounded(s.upper) + "]"; }

// The weapons carried, the most carried first, each with its runs.
std::string weaponsText(const MinuteRow& row) {
    std::vector<std::pair<std::string, int>> weapons(row.weapons.begin(), row.weapons.end());
    // The sort is stable, so weapons with equal counts keep the order they had in the row.
    std::stable_sort(weapons.begin(), weapons.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [id, runs] : weapons) text += (text.empty() ? "" : ", ") + id + " " + std::to_string(runs);
    return text.empty() ? "-" : text;
}

std::string endsLine(const BalanceReport& r) {
    // An end that no run had may be absent from the map, where at would throw, so it counts as 0.
    auto count = [&](const char* end) { return r.ends.contains(end) ? r.ends.at(end) : 0; };
    return r.label + ": " + std::to_string(r.runs.size()) + " runs of " + numberText(r.seconds) + " s; won " +
           std::to_string(count("won")) + ", died " + std::to_string(count("died")) + ", still playing at the end " +
           std::to_string(count("time")) + "\n";
}

std::string runFiguresLine(const BalanceReport& r) {
    std::string line = "per run (median [quartiles], runs):";
    for (RunFigure figure : kRunFigures) {
        const Spread& s = r.runFigures.at(figure);
        // A count of 0 means no run supplied the figure, so there are no quartiles to show.
        line += std::string("\n  ") + figureWords(figure) + ": " +
                (s.count ? quartiles(s) + ", " + std::to_string(s.count) : "none");
    }
    return line + "\n";
}

// The widths 6, 7, 18 and 9 are repeated in balanceTable's rows and have to change together with
// them.
std::string header(const char* first) {
    std::string line = padded("minute", 6) + padded(first, 7);
    for (MinuteFigure figure : kTableFigures)
        line += padded(figure == MinuteFigure::Crowd ? "crowd [quartiles]" : figureKey(figure), figure == MinuteFigure::Crowd ? 18 : 9);
    return line;
}

// Medians of 12.5 and 15.2 read "12.5>15.2", with a star after them when the change is marked.
std::string change(const FigureChange& c) {
    return rounded(c.before.median) + ">" + rounded(c.after.median) + (c.marked() ? "*" : "");
}

}  // namespace

std::string balanceTable(const BalanceReport& r) {
    std::string out = endsLine(r) + header("runs") + " weapons carried (runs)\n";
    for (const MinuteRow& row : r.minutes) {
        std::string line = padded(std::to_string(row.minute), 6) + padded(std::to_string(row.runs), 7);
        for (MinuteFigure figure : kTableFigures) {
            // at throws on a missing figure, so each row has to carry all of kTableFigures.
            const Spread& s = row.figures.at(figure);
            line += figure == MinuteFigure::Crowd ? padded(quartiles(s), 18) : padded(rounded(s.median), 9);
        }
        out += line + " " + weaponsText(row) + "\n";
    }
    return out + runFiguresLine(r);
}

// `changes` has to come from these same two reports in the same order, because the cells are
// looked up in it by minute and figure key.
std::string comparisonTable(const BalanceReport& before, const BalanceReport& after, const ReportComparison& changes) {
    std::string out = "before: " + endsLine(before) + "after:  " + endsLine(after);
    out += padded("minute", 6) + padded("runs", 9);
    for (MinuteFigure figure : kTableFigures) out += padded(figureKey(figure), 13);
    out += "\n";
    // Rows are paired by index and end with the shorter report, the same pairing compareReports
    // uses.
    for (size_t i = 0; i < std::min(before.minutes.size(), after.minutes.size()); ++i) {
        const int minute = before.minutes[i].minute;
        std::string line = padded(std::to_string(minute), 6) +
                           padded(std::to_string(before.minutes[i].runs) + ">" + std::to_string(after.minutes[i].runs), 9);
        // Figures form the outer loop, so the cells follow the header's columns whatever order the
        // changes are in.
        for (MinuteFigure figure : kTableFigures)
            for (const FigureChange& c : changes.minutes)
                if (c.minute == minute && c.figure == figureKey(figure)) line += padded(change(c), 13);
        out += line + "\n";
    }
    out += "per run (medians):";
    for (const FigureChange& c : changes.runs) out += "\n  " + c.figure + ": " + change(c);
    out += "\n* a change larger than the seeds' spread (the wider interquartile range of the two); " +
           std::to_string(changes.markedCount()) + " marked\n";
    return out;
}

}  // namespace minicade::content
