// The balance lab against the real program: its runs are the single runs of `play arena`, the
// same seeds give the same report, and a denser wave script shows in the crowd.
#include <gtest/gtest.h>

#include <cstdio>

#include "content/lab/BalanceJson.h"
#include "content/lab/BalanceReport.h"
#include "content/lab/BalanceRunner.h"
#include "content/lab/ReportComparison.h"
#include "tests/platform/TempDataFolder.h"

namespace minicade::content {
namespace {

// Two whole minutes and five seconds over, which is why the tests expect two minute samples from a
// run that lasts the full time.
constexpr double kSeconds = 125;
const std::vector<uint64_t> kSeeds{1, 2, 3};

LabPlan plan(std::vector<LabSide> sides, int jobs = 6) {
    return LabPlan{MINICADE_PROGRAM, kSeeds, kSeconds, jobs, std::move(sides), {}};
}

LabSide denseSide() { return {"dense", {"arena.waves=" + std::string(MINICADE_TEST_DATA) + "/dense-opening.waves"}}; }

// The message reads the first failure only when the expectation fails, and then the list has one.
// A side outside the plan makes at() throw.
std::vector<LabRun> runsOf(const LabPlan& p, size_t side = 0) {
    LabResults results = runLab(p);
    EXPECT_TRUE(results.failures.empty()) << results.failures.front();
    return results.sides.at(side);
}

// The lines `play arena --headless --bot` prints for a seed, in a data folder of its own.
std::vector<std::string> singleRun(uint64_t seed, const char* more = "") {
    // Declared first, so the folder outlives the child process: pclose below waits for it to exit
    // before the function returns.
    testsupport::TempDataFolder data;
    // The seconds are cast to a whole number, so the command says 125 and not 125.000000. Error
    // output is discarded, leaving only the lines to compare.
    std::string command = std::string("'") + MINICADE_PROGRAM + "' play arena --headless --bot --seconds " +
                          std::to_string(static_cast<int>(kSeconds)) + " --seed " + std::to_string(seed) + more + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    // A status of 0 means a normal exit with code 0, so a crash or an error code in the program
    // fails here with its command.
    EXPECT_EQ(pclose(out), 0) << command;
    std::vector<std::string> lines;
    // Only text ended by a newline becomes a line; a last piece without one is left out.
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) lines.push_back(text.substr(at, end - at));
    return lines;
}

TEST(LabRuns, EachRunIsTheSingleRunOfItsSeedAndTheMinutesAddUpToItsSummary) {
    std::vector<LabRun> runs = runsOf(plan({{"shipped", {}}}));
    ASSERT_EQ(runs.size(), kSeeds.size());
    BalanceReport report = buildReport("shipped", kSeconds, runs);
    ASSERT_EQ(report.minutes.size(), 2u);
    std::vector<double> killsAtTwo;
    for (const LabRun& run : report.runs) {
        const std::vector<std::string> plain = singleRun(run.seed);
        ASSERT_EQ(plain.size(), 1u);
        EXPECT_EQ(run.summary, plain[0]);
        // With the extra flag the minutes line comes second, after the summary. If it were absent,
        // at(1) would throw and fail the test.
        EXPECT_EQ(singleRun(run.seed, " --minutes").at(1), minutesLine(run.minutes));
        ASSERT_EQ(run.minutes.minutes.size(), 2u);
        const MinuteSample& last = run.minutes.minutes.back();
        // The summary is taken a few seconds later, when the bot has left for the menu.
        EXPECT_LE(last.kills, run.kills);
        EXPECT_LE(last.level, run.level);
        EXPECT_GE(last.level, run.minutes.minutes.front().level);
        EXPECT_GT(last.crowdPeak, 0);
        EXPECT_GT(last.maxHitPoints, 0);
        EXPECT_FALSE(last.weapons.empty());
        // Gathers the second-minute kills of each seed, so that the median in the report can be
        // worked out again independently and compared with index 1, the second minute.
        killsAtTwo.push_back(last.kills);
    }
    EXPECT_EQ(report.minutes[1].figures.at(MinuteFigure::Kills).median, spreadOf(killsAtTwo).median);
}

// With six jobs the three seeds can overlap and finish in any order; with one they follow each
// other. Comparing the whole JSON text catches results stored by finishing order as well as
// differing figures.
TEST(LabRuns, TheSameSeedsGiveTheSameReportWhateverRunsAtOnce) {
    std::vector<LabRun> together = runsOf(plan({{"shipped", {}}}, 6));
    std::vector<LabRun> oneByOne = runsOf(plan({{"shipped", {}}}, 1));
    EXPECT_EQ(balanceJson(kSeeds, kSeconds, {buildReport("shipped", kSeconds, together)}, nullptr),
              balanceJson(kSeeds, kSeconds, {buildReport("shipped", kSeconds, oneByOne)}, nullptr));
}

TEST(LabRuns, ADenserScriptGivesALargerCrowdAndTheChangeIsMarked) {
    LabPlan both = plan({{"shipped", {}}, denseSide()});
    LabResults results = runLab(both);
    ASSERT_TRUE(results.failures.empty()) << results.failures.front();
    BalanceReport shipped = buildReport("shipped", kSeconds, results.sides[0]);
    BalanceReport dense = buildReport("dense", kSeconds, results.sides[1]);
    ReportComparison changes = compareReports(shipped, dense);
    for (const FigureChange& c : changes.minutes)
        if (c.figure == "crowdPeak") {
            // The two ranges may not even touch: if the shipped seeds peaked between 10 and 20,
            // the lowest dense peak would have to be above 20.
            EXPECT_GT(c.after.least, c.before.most) << "minute " << c.minute;
            EXPECT_TRUE(c.marked()) << "minute " << c.minute;
        }
    EXPECT_GT(changes.markedCount(), 0);
}

TEST(LabRuns, ARunThatCannotStartIsAFailureNamingItsSeed) {
    LabPlan broken = plan({{"shipped", {}}});
    broken.program = "/nonexistent/minicade";
    LabResults results = runLab(broken);
    // The side keeps its place in the results with no runs in it, so index 0 stays valid, and each
    // seed adds one failure, in seed order.
    EXPECT_TRUE(results.sides[0].empty());
    ASSERT_EQ(results.failures.size(), kSeeds.size());
    EXPECT_NE(results.failures[0].find("seed 1"), std::string::npos) << results.failures[0];
}

}  // namespace
}  // namespace minicade::content
