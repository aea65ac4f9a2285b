// The wave-line grammar: accepted and rejected lines, every position token and the player caches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/WaveScript.h"

using namespace minicade;

namespace {

// Screen from (-8, -5) to (8, 5); player at (3, 4); cached (1, 2).
WavePlace place() {
    WavePlace p;
    p.screenLowerLeft = {-8, -5};
    p.screenUpperRight = {8, 5};
    p.player = {3, 4, 0};
    p.cachePlayerX = 1;
    p.cachePlayerY = 2;
    return p;
}

}  // namespace

TEST(WaveScript, AcceptedLinesGiveCountWeightsIntervalAndPosition) {
    struct Case {
        const char* line;
        int count, interval;
        std::vector<float> weights;
        bool hasPos;
        Vec3 pos;
    };
    const Case cases[] = {
        {"5,1,3", 5, 3, {1}, false, {}},
        {"10,3-1,5", 10, 5, {3, 1}, false, {}},
        {" +2 , 0.5-0-1.25 , -1 ", 2, -1, {0.5f, 0, 1.25f}, false, {}},
        {"1,1,10,2.5|-1", 1, 10, {1}, true, {2.5f, -1, 0}},
        {"1,1,10,1|2|3,extra,fields", 1, 10, {1}, true, {1, 2, 0}},  // later bars and fields ignored
        {"0,1,0", 0, 0, {1}, false, {}},
        {"1000,1,1", 1000, 1, {1}, false, {}},
    };
    for (const Case& c : cases) {
        WavePlace p = place();
        WaveParse r = parseWaveLine(c.line, p);
        ASSERT_TRUE(r) << c.line << ": " << r.error;
        EXPECT_EQ(r.wave->count, c.count) << c.line;
        EXPECT_EQ(r.wave->interval, c.interval) << c.line;
        EXPECT_EQ(r.wave->enemyWeights, c.weights) << c.line;
        EXPECT_EQ(r.wave->hasPos, c.hasPos) << c.line;
        EXPECT_EQ(r.wave->pos, c.pos) << c.line;
    }
}

TEST(WaveScript, RejectedLinesSayWhy) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"5,1", "expected"},
        {"five,1,3", "count"},
        {"1.5,1,3", "count"},
        {"1001,1,3", "above 1000"},
        {"5,1,2.5", "interval"},  // intervals are whole seconds
        {"5,1,", "interval"},
        {"5,1,99999999999", "interval"},
        {"5,a-1,3", "weight"},
        {"5,1--1,3", "weight"},  // "-" separates, so no weight can be negative
        {"5,nan,3", "weight"},
        {"5,inf-1,3", "weight"},
        {"5,1,3,scrr", "'|'"},
        {"5,1,3,abc|1", "x"},
        {"5,1,3,1|py+x", "offset"},
        {"5,1,3,1e39|0", "x"},  // beyond float: not finite
        {"5,3e38-3e38,3", "above 1000000"},  // their sum would overflow and every draw miss
        {"5,1,3,3e38|0", "within ±1000000"},
        {"5,1,3,0|py+3e38", "within ±1000000"},
    };
    for (const Case& c : cases) {
        WavePlace p = place();
        WaveParse r = parseWaveLine(c.line, p);
        EXPECT_FALSE(r) << c.line;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.line << " -> " << r.error;
    }
}

TEST(WaveScript, PositionTokensReadScreenPlayerAndCache) {
    struct Case {
        const char* xy;
        Vec3 pos;
        float cacheX, cacheY;  // the cache after the line
    };
    const Case cases[] = {
        {"scrl|scrt", {-8, -5, 0}, 1, 2},  // "scrt" is the bottom edge, "scrb" the top
        {"scrr|scrb", {8, 5, 0}, 1, 2},
        {"px|py", {3, 4, 0}, 1, 2},
        {"px+2|py+2", {3, 6, 0}, 1, 2},  // x takes no offset, y does
        {"px_cache|py_cache+1.5", {1, 3.5f, 0}, 1, 2},
        {"px_clearcache|py_clearcache+-1", {3, 3, 0}, 3, 4},
        {"scrrXYZ|pyjunk", {8, 4, 0}, 1, 2},  // matched by the beginning, rest ignored
        {" 0.25 | -7 ", {0.25f, -7, 0}, 1, 2},
    };
    for (const Case& c : cases) {
        WavePlace p = place();
        WaveParse r = parseWaveLine(std::string("1,1,1,") + c.xy, p);
        ASSERT_TRUE(r) << c.xy << ": " << r.error;
        EXPECT_EQ(r.wave->pos, c.pos) << c.xy;
        EXPECT_EQ(p.cachePlayerX, c.cacheX) << c.xy;
        EXPECT_EQ(p.cachePlayerY, c.cacheY) << c.xy;
    }
}

TEST(WaveScript, ClearCacheStoresThePlayerForLaterLines) {
    WavePlace p = place();
    ASSERT_TRUE(parseWaveLine("1,0-0-1,20,scrr|py_clearcache", p));
    p.player = {-6, -6, 0};  // the player moves on
    WaveParse later = parseWaveLine("1,0-0-1,2,scrr|py_cache+1.5", p);
    ASSERT_TRUE(later);
    EXPECT_EQ(later.wave->pos, Vec3(8, 5.5f, 0));
}
