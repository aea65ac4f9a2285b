#pragma once
// The balance lab's numbers for one wave script (or one set of settings) over many seeds: per
// minute of game time, how the runs still in play spread; per run, how it ended. A run that
// ended (won, died) before a minute's end counts in no later minute: the row's `runs` says how
// many runs a row stands on.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/lab/LabRun.h"
#include "content/lab/Spread.h"

namespace minicade::content {

// The figures of a minute, in the order the reports show them.
enum class MinuteFigure { Crowd, CrowdPeak, HitPoints, Level, Kills, Coins, Deaths, Revives };
inline constexpr MinuteFigure kMinuteFigures[] = {MinuteFigure::Crowd, MinuteFigure::CrowdPeak, MinuteFigure::HitPoints,
                                                  MinuteFigure::Level, MinuteFigure::Kills,     MinuteFigure::Coins,
                                                  MinuteFigure::Deaths, MinuteFigure::Revives};
// The figure's key in JSON ("crowd") and its words in a page or table ("crowd in play").
const char* figureKey(MinuteFigure figure);
const char* figureWords(MinuteFigure figure);

struct MinuteRow {
    int minute = 0;
    int runs = 0;
    std::map<MinuteFigure, Spread> figures;
    // How many of the runs carry each weapon, and have learnt each skill.
    std::map<std::string, int> weapons;
    std::map<std::string, int> skills;
};

// The per-run figures, over the runs.
enum class RunFigure { EndTime, FirstLevelUp, BossTimeToDie, MaxEnemies };
inline constexpr RunFigure kRunFigures[] = {RunFigure::EndTime, RunFigure::FirstLevelUp, RunFigure::BossTimeToDie,
                                            RunFigure::MaxEnemies};
const char* figureKey(RunFigure figure);
const char* figureWords(RunFigure figure);

struct BalanceReport {
    // What was played: "shipped waves", a wave file, settings.
    std::string label;
    double seconds = 0;
    std::vector<LabRun> runs;
    std::vector<MinuteRow> minutes;
    // Over the runs that have the figure (a run without a boss's death has no time for it).
    std::map<RunFigure, Spread> runFigures;
    // Runs by their end: "won", "died", "time".
    std::map<std::string, int> ends;
};

// `runs` in seed order.
BalanceReport buildReport(std::string label, double seconds, std::vector<LabRun> runs);

}  // namespace minicade::content
