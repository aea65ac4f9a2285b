// The balance lab's arithmetic: spreads, seed lists, the minutes of runs that end early, and
// which changes are marked.
#include <gtest/gtest.h>

#include "content/lab/BalanceReport.h"
#include "content/lab/LabRun.h"
#include "content/lab/ReportComparison.h"
#include "content/lab/SeedList.h"
#include "content/lab/Spread.h"

namespace minicade::content {
namespace {

// Quartiles are interpolated between sorted values. For 1 and 4 the lower one lies a quarter of
// the way, 1 + 0.25 × 3 = 1.75, and the upper at 3.25. Input need not be sorted, a single value
// fills every figure, and no values give zeros instead of an error.
TEST(LabSpread, MedianQuartilesAndExtremesOfFewAndManyValues) {
    struct Case {
        std::vector<double> values;
        Spread expected;
    };
    const Case cases[] = {
        {{}, {0, 0, 0, 0, 0, 0}},
        {{7}, {1, 7, 7, 7, 7, 7}},
        {{4, 1}, {2, 2.5, 1.75, 3.25, 1, 4}},
        {{9, 1, 5}, {3, 5, 3, 7, 1, 9}},
        {{1, 2, 3, 4, 100}, {5, 3, 2, 4, 1, 100}},
    };
    for (const Case& c : cases) {
        Spread s = spreadOf(c.values);
        EXPECT_EQ(s.count, c.expected.count);
        EXPECT_DOUBLE_EQ(s.median, c.expected.median) << c.values.size();
        EXPECT_DOUBLE_EQ(s.lower, c.expected.lower) << c.values.size();
        EXPECT_DOUBLE_EQ(s.upper, c.expected.upper) << c.values.size();
        EXPECT_DOUBLE_EQ(s.least, c.expected.least);
        EXPECT_DOUBLE_EQ(s.most, c.expected.most);
    }
}

// A seed named again is dropped and keeps its first place: 9, 2-3, 3, 7 gives 9, 2, 3, 7. Ranges
// include both ends.
TEST(LabSeeds, RangesAndListsInOrderEachOnceAndBadTextNamed) {
    std::string error;
    EXPECT_EQ(parseSeedList("1-5", error), (std::vector<uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(parseSeedList("9, 2-3,3,7", error), (std::vector<uint64_t>{9, 2, 3, 7}));
    // This is the largest value 64 bits can hold; the twenty nines among the bad texts go beyond
    // it and must be refused, not wrapped round.
    EXPECT_EQ(parseSeedList("18446744073709551615", error), (std::vector<uint64_t>{18446744073709551615u}));
    struct Bad {
        const char* text;
        const char* named;
    };
    const Bad bad[] = {{"", "''"}, {"5-1", "runs backwards"}, {"1-", "'1-'"}, {"a", "'a'"}, {"1,,2", "''"},
                       {"-3", "'-3'"}, {"1-20000", "more than 10000"}, {"1.5", "'1.5'"}, {"99999999999999999999", "'9"}};
    for (const Bad& b : bad) {
        // Emptied for each text, so a message left from the case before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(parseSeedList(b.text, error)) << b.text;
        EXPECT_NE(error.find(b.named), std::string::npos) << b.text << ": " << error;
    }
}

// The weapons and skills are taken by value and moved into the sample; skills may be left out
// where a test does not look at them.
MinuteSample sample(int minute, int crowd, int level, std::vector<std::string> weapons,
                    std::map<std::string, int> skills = {}) {
    MinuteSample s;
    s.minute = minute;
    s.crowd = crowd;
    s.level = level;
    s.weapons = std::move(weapons);
    s.skills = std::move(skills);
    return s;
}

// The seed goes into both the run and its minutes, which have to agree: parseLabRun refuses output
// where they differ.
LabRun run(uint64_t seed, std::vector<MinuteSample> minutes, bool won = false, int deaths = 0) {
    LabRun r;
    r.seed = seed;
    r.levelFinished = won;
    r.deaths = deaths;
    r.minutes.seed = seed;
    r.minutes.minutes = std::move(minutes);
    return r;
}

// A run that died in its second minute stands in minute 1 only; the weapons and skills are
// counted by runs.
TEST(LabReport, ARunThatEndedCountsInNoLaterMinute) {
    // The seeds come as 3, 1, 2 on purpose, so that the report has to sort the runs itself.
    std::vector<LabRun> runs{
        run(3, {sample(1, 10, 2, {"sword"}, {{"sword", 2}}),
                sample(2, 30, 4, {"sword", "amulet"}, {{"sword", 3}, {"amulet", 1}})}),
        run(1, {sample(1, 20, 3, {"amulet"}, {{"amulet", 2}})}, false, 2),
        run(2, {sample(1, 40, 3, {"sword"}, {{"sword", 1}}), sample(2, 50, 5, {"amulet"}, {{"amulet", 1}})}, true),
    };
    // 120 seconds make two minutes. Seed 1 has a sample for the first alone, so the second is
    // worked out from two runs.
    BalanceReport r = buildReport("x", 120, runs);
    ASSERT_EQ(r.minutes.size(), 2u);
    EXPECT_EQ(r.runs.front().seed, 1u);
    EXPECT_EQ(r.minutes[0].runs, 3);
    EXPECT_EQ(r.minutes[0].figures.at(MinuteFigure::Crowd).median, 20);
    EXPECT_EQ(r.minutes[1].runs, 2);
    // The median of 30 and 50. Counting the ended run as a crowd of 0 would pull it down to 30.
    EXPECT_EQ(r.minutes[1].figures.at(MinuteFigure::Crowd).median, 40);
    EXPECT_EQ(r.minutes[1].figures.at(MinuteFigure::Level).least, 4);
    EXPECT_EQ(r.minutes[0].weapons, (std::map<std::string, int>{{"amulet", 1}, {"sword", 2}}));
    EXPECT_EQ(r.minutes[1].weapons, (std::map<std::string, int>{{"amulet", 2}, {"sword", 1}}));
    // A skill counts once for each run that has it, whatever its level: sword at level 3 still
    // adds 1.
    EXPECT_EQ(r.minutes[1].skills, (std::map<std::string, int>{{"amulet", 2}, {"sword", 1}}));
    // Each run ends in one way: seed 2 finished the level, seed 1 has deaths, and seed 3 ran out
    // its time.
    EXPECT_EQ(r.ends, (std::map<std::string, int>{{"died", 1}, {"time", 1}, {"won", 1}}));
}

// One run of one minute for each crowd, with seeds counted from 1, so that crowd is the one figure
// that varies between reports.
BalanceReport crowdReport(std::vector<int> crowds) {
    std::vector<LabRun> runs;
    uint64_t seed = 1;
    for (int c : crowds) runs.push_back(run(seed++, {sample(1, c, 1, {"sword"})}));
    return buildReport("x", 60, runs);
}

// A spread is the width between the quartiles, and the wider of the two sides is the bar. For 20,
// 20, 20 against 5, 15, 45 the median moves by 5, but the second side's quartiles are 10 and 30,
// so 5 stays well inside 20.
TEST(LabComparison, AChangeIsMarkedOnlyWhenLargerThanTheWiderSpread) {
    struct Case {
        std::vector<int> before, after;
        bool marked;
    };
    const Case cases[] = {
        {{10, 10, 10}, {10, 10, 10}, false},
        {{10, 10, 10}, {11, 11, 11}, true},    // no spread at all: any change stands out
        {{10, 20, 30}, {19, 29, 39}, false},   // 9 inside quartiles 15-25 (width 10)
        {{10, 20, 30}, {21, 31, 41}, true},    // 11 beyond it
        {{20, 20, 20}, {5, 15, 45}, false},    // the other side's wide spread counts too
        {{30, 30, 30}, {10, 10, 10}, true},    // downwards as well
    };
    for (const Case& c : cases) {
        ReportComparison changes = compareReports(crowdReport(c.before), crowdReport(c.after));
        auto crowd = std::find_if(changes.minutes.begin(), changes.minutes.end(),
                                  [](const FigureChange& f) { return f.figure == "crowd"; });
        // Fatal, because the iterator is dereferenced next and the end of the list must not be.
        ASSERT_NE(crowd, changes.minutes.end());
        EXPECT_EQ(crowd->marked(), c.marked) << crowd->change() << " against " << crowd->spread();
    }
    // Ends three milliseconds apart are the frame clock's grain; a tenth of a second is not.
    EXPECT_FALSE((FigureChange{0, "endTime", spreadOf({720.037}), spreadOf({720.04})}.marked()));
    // With one value on each side both spreads are 0, so the spread alone would mark any
    // difference; an end time also needs a change larger than the clock's grain.
    EXPECT_TRUE((FigureChange{0, "endTime", spreadOf({720.0}), spreadOf({720.1})}.marked()));
}

// A run's output is its summary line followed by its minutes line. Both are needed, and both must
// carry the same seed.
TEST(LabRunOutput, TheTwoLinesOfARunOrWhyNot) {
    const std::string summary =
        R"({"seed":4,"gameTime":120.033,"level":5,"kills":90,"coins":20,"deaths":1,"revives":1,"skills":{},)"
        R"("wavesDone":30,"levelFinished":false,"bossKilled":false,"maxEnemies":40,"firstLevelUp":21.5,"errors":0})";
    RunMinutes minutes;
    minutes.seed = 4;
    minutes.minutes = {sample(1, 12, 3, {"sword"}, {{"sword", 2}})};
    // The boss is first seen at 100 and down at 130.5, which gives the 30.5 expected below.
    minutes.bossSeen = 100;
    minutes.bossDown = 130.5;
    std::string error;
    std::optional<LabRun> parsed = parseLabRun(summary + "\n" + minutesLine(minutes) + "\n", error);
    ASSERT_TRUE(parsed) << error;
    // The summary is kept word for word as well as parsed, so it can be passed on unchanged.
    EXPECT_EQ(parsed->summary, summary);
    EXPECT_EQ(parsed->minutes, minutes);
    EXPECT_EQ(parsed->bossTimeToDie(), 30.5);
    EXPECT_EQ(parsed->firstLevelUp, 21.5);
    // The summary has one death but also one revive, so the run still counts as having reached its
    // time and not as died.
    EXPECT_EQ(parsed->end(), "time");

    RunMinutes otherSeed = minutes;
    otherSeed.seed = 5;
    // In order: no output, no minutes line, a minutes line without its fields, a summary with
    // nothing but the seed, and two valid lines from different seeds. Each must fail with a
    // reason.
    const std::string bad[] = {"", summary, summary + "\n{}", "{\"seed\":4}\n" + minutesLine(minutes),
                               summary + "\n" + minutesLine(otherSeed)};
    for (const std::string& output : bad) {
        error.clear();
        EXPECT_FALSE(parseLabRun(output, error)) << output;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace minicade::content
