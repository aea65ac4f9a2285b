/*
 * Condenses the lab runs of one side into a report: buildReport sorts the runs, makes a row for
 * each minute that some run reached, then spreads the per-run figures and counts the ends. The
 * enum switches connect a figure to its names and to the field it is read from, so a new figure
 * needs a case in each of its switches and an entry in the header's list that the loops walk.
 */
#include "content/lab/BalanceReport.h"

#include <algorithm>
#include <optional>

namespace minicade::content {

// These keys name the fields of the JSON output and head the columns of the changes table, so they
// must stay distinct, and changing one affects scripts that read it. The empty string after the
// switch is reached just for a value outside the enum.
const char* figureKey(MinuteFigure figure) {
    switch (figure) {
        case MinuteFigure::Crowd: return "crowd";
        case MinuteFigure::CrowdPeak: return "crowdPeak";
        case MinuteFigure::HitPoints: return "hp";
        case MinuteFigure::Level: return "level";
        case MinuteFigure::Kills: return "kills";
        case MinuteFigure::Coins: return "coins";
        case MinuteFigure::Deaths: return "deaths";
        case MinuteFigure::Revives: return "revives";
    }
    return "";
}

const char* figureWords(MinuteFigure figure) {
    switch (figure) {
        case MinuteFigure::Crowd: return "crowd in play";
        case MinuteFigure::CrowdPeak: return "largest crowd in the minute";
        case MinuteFigure::HitPoints: return "player's hit points";
        case MinuteFigure::Level: return "level";
        case MinuteFigure::Kills: return "kills";
        case MinuteFigure::Coins: return "coins";
        case MinuteFigure::Deaths: return "deaths";
        case MinuteFigure::Revives: return "revives";
    }
    return "";
}

const char* figureKey(RunFigure figure) {
    switch (figure) {
        case RunFigure::EndTime: return "endTime";
        case RunFigure::FirstLevelUp: return "firstLevelUp";
        case RunFigure::BossTimeToDie: return "bossTimeToDie";
        case RunFigure::MaxEnemies: return "maxEnemies";
    }
    return "";
}

const char* figureWords(RunFigure figure) {
    switch (figure) {
        case RunFigure::EndTime: return "game time at the end (s)";
        case RunFigure::FirstLevelUp: return "first level-up (s)";
        case RunFigure::BossTimeToDie: return "boss's time to die (s)";
        case RunFigure::MaxEnemies: return "largest crowd";
    }
    return "";
}

namespace {

double sampleValue(const MinuteSample& s, MinuteFigure figure) {
    switch (figure) {
        case MinuteFigure::Crowd: return s.crowd;
        case MinuteFigure::CrowdPeak: return s.crowdPeak;
        case MinuteFigure::HitPoints: return s.hitPoints;
        case MinuteFigure::Level: return s.level;
        case MinuteFigure::Kills: return s.kills;
        case MinuteFigure::Coins: return s.coins;
        case MinuteFigure::Deaths: return s.deaths;
        case MinuteFigure::Revives: return s.revives;
    }
    return 0;
}

// The end time and the largest crowd exist for every run. The other two may be empty, which keeps
// the run out of that figure's spread instead of counting it as 0.
std::optional<double> runValue(const LabRun& run, RunFigure figure) {
    switch (figure) {
        case RunFigure::EndTime: return run.gameTime;
        case RunFigure::FirstLevelUp: return run.firstLevelUp;
        case RunFigure::BossTimeToDie: return run.bossTimeToDie();
        case RunFigure::MaxEnemies: return run.maxEnemies;
    }
    return std::nullopt;
}

// Expects at most one sample per run, since the number of samples becomes the row's number of
// runs.
MinuteRow minuteRow(int minute, const std::vector<const MinuteSample*>& samples) {
    MinuteRow row;
    row.minute = minute;
    row.runs = static_cast<int>(samples.size());
    for (MinuteFigure figure : kMinuteFigures) {
        std::vector<double> values;
        for (const MinuteSample* s : samples) values.push_back(sampleValue(*s, figure));
        row.figures[figure] = spreadOf(std::move(values));
    }
    for (const MinuteSample* s : samples) {
        // A missing id starts at 0 when first counted, so the maps hold just what some run had. A
        // skill listed at level 0 isn't learnt and is left out.
        for (const std::string& weapon : s->weapons) ++row.weapons[weapon];
        for (const auto& [id, level] : s->skills)
            if (level > 0) ++row.skills[id];
    }
    return row;
}

}  // namespace

BalanceReport buildReport(std::string label, double seconds, std::vector<LabRun> runs) {
    BalanceReport report;
    report.label = std::move(label);
    report.seconds = seconds;
    std::sort(runs.begin(), runs.end(), [](const LabRun& a, const LabRun& b) { return a.seed < b.seed; });
    // The runs are moved in before the loop because the samples below are pointers into them; the
    // vector must not change while these are in use.
    report.runs = std::move(runs);
    // The number of minutes isn't known beforehand, so the loop goes on until no run has a sample.
    // If one run has minutes 1 and 2 and another 1 to 5, the rows stand on 2, 2, 1, 1 and 1 runs,
    // and minute 6 ends the loop.
    for (int minute = 1;; ++minute) {
        std::vector<const MinuteSample*> samples;
        for (const LabRun& run : report.runs)
            for (const MinuteSample& s : run.minutes.minutes)
                if (s.minute == minute) samples.push_back(&s);
        if (samples.empty()) break;
        report.minutes.push_back(minuteRow(minute, samples));
    }
    for (RunFigure figure : kRunFigures) {
        std::vector<double> values;
        // Tests whether there is a value, not whether it is zero, so a time of 0 still counts.
        for (const LabRun& run : report.runs)
            if (std::optional<double> v = runValue(run, figure)) values.push_back(*v);
        report.runFigures[figure] = spreadOf(std::move(values));
    }
    // Ends that didn't occur get no entry, so readers of the map have to supply the 0 themselves.
    for (const LabRun& run : report.runs) ++report.ends[run.end()];
    return report;
}

}  // namespace minicade::content
