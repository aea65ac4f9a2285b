// The routine scheduler's timers: each comes out once, at the first look at or after its time,
// however far ahead it was set and however far time jumps between looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/TimerWheel.h"

using namespace minicade;

namespace {

struct Timer {
    double due;
    int id;
};

struct Wheel {
    TimerWheel<Timer> wheel;
    std::vector<int> take(double now) {
        std::vector<int> out;
        wheel.takeDue(now, [&](const Timer& t) { out.push_back(t.id); });
        std::sort(out.begin(), out.end());
        return out;
    }
};

using Ids = std::vector<int>;

TEST(TimerWheel, EachTimerComesOutOnceAtTheFirstLookAtOrAfterItsTime) {
    struct Case {
        const char* what;
        std::vector<double> dues;       // timer i is due at dues[i]
        std::vector<double> looks;      // times of the looks, in order
        std::vector<Ids> expected;      // what each look takes
    };
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Case> cases = {
        {"within one slot, exactly at its time", {0.001, 0.002}, {0.001, 0.002}, {{0}, {1}}},
        {"60 looks a second", {0.05, 0.1}, {1.0 / 60, 2.0 / 60, 3.0 / 60, 6.0 / 60, 7.0 / 60}, {{}, {}, {0}, {1}, {}}},
        {"beyond the ring's reach", {40, 100.5}, {39.99, 40, 100, 101}, {{}, {0}, {}, {1}}},
        {"a jump over many rings takes all passed", {1, 17, 33, 1000}, {500}, {{0, 1, 2}}},
        {"already due when set", {-5, 0}, {0}, {{0, 1}}},
        {"never", {inf}, {1e12}, {{}}},
    };
    for (const Case& c : cases) {
        Wheel w;
        for (size_t i = 0; i < c.dues.size(); ++i) w.wheel.push({c.dues[i], static_cast<int>(i)});
        for (size_t i = 0; i < c.looks.size(); ++i) EXPECT_EQ(w.take(c.looks[i]), c.expected[i]) << c.what << ", look " << i;
    }
}

// Timers in every slot of the ring and beyond, looked at by frames and by long jumps.
TEST(TimerWheel, ADenseSetComesOutWholeAndNeverEarly) {
    for (double step : {1.0 / 60, 7.3, 40.0}) {
        Wheel w;
        const int count = 20 * 256;  // one every 1/256 s for 20 s
        for (int i = 0; i < count; ++i) w.wheel.push({i / 256.0, i});
        std::vector<int> seen(count, 0);
        for (double now = 0; now < 21 + step; now += step)
            w.wheel.takeDue(now, [&](const Timer& t) {
                EXPECT_LE(t.due, now) << "step " << step;
                ++seen[static_cast<size_t>(t.id)];
            });
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), count) << "step " << step;
    }
}

// Timers set later, between looks, for times the wheel has already passed or has not reached.
TEST(TimerWheel, TimersSetBetweenLooksKeepTheirTimes) {
    Wheel w;
    EXPECT_EQ(w.take(10), Ids{});
    w.wheel.push({10.004, 1});  // in the slot the wheel stands on
    w.wheel.push({9, 2});       // in the past
    w.wheel.push({26.5, 3});    // just beyond the reach from 10
    EXPECT_EQ(w.take(10.001), Ids{2});
    EXPECT_EQ(w.take(10.004), Ids{1});
    EXPECT_EQ(w.take(26.49), Ids{});
    EXPECT_EQ(w.take(26.5), Ids{3});
}

TEST(TimerWheel, PruningDropsRefusedFarTimersAndKeepsTheRestInOrder) {
    Wheel w;
    for (int i = 0; i < 10; ++i) w.wheel.push({100.0 + i, i});
    w.wheel.pruneFar([](const Timer& t) { return t.id % 2 == 0; });
    EXPECT_EQ(w.wheel.farCount(), 5u);
    EXPECT_EQ(w.take(104), (Ids{0, 2, 4}));
    EXPECT_EQ(w.take(200), (Ids{6, 8}));
}

}  // namespace
