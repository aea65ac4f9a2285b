/*
 * Checks weighted picks, string list parsing, angles and tile listing in Util, mostly with tables
 * of cases whose label is shown on failure. The random picks are checked by running an engine and
 * a separate `Random` from the same seed, so the expected index can be computed from the very
 * value the engine drew. That works only while both sources advance in step, one draw per pick.
 * Draws that a seeded stream is unlikely to yield are passed straight to WeightedIndexForDraw
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "services/Util.h"
#include "platform/Engine.h"
#include "platform/tilemap/Tilemap.h"

using namespace minicade;

namespace {

constexpr uint64_t kSeed = 42;

// Draws through the engine's random source beside a twin source with the same seed, so each
// pick can be checked against the exact value it was drawn with.
TEST(UtilWeightedIndex, PicksByCumulativeShareOfTheRandomValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<float> weights;
        int (*expected)(float r);
    };
    // Weights 0,1,3 total 4, so index 1 owns draws up to 1/4 and index 2 the rest: r = 0.2 gives
    // 1, r = 0.6 gives 2. Negative and non-finite weights count as nothing; adding -2 and 2 as
    // they stand would give a total of 0 and no pick.
    const Case cases[] = {
        {"0,1,3", {0, 1, 3}, [](float r) { return r <= 0.25f ? 1 : 2; }},
        {"0,0", {0, 0}, [](float) { return -1; }},
        {"-2,2", {-2, 2}, [](float) { return 1; }},
        {"empty", {}, [](float) { return -1; }},
        {"one", {5}, [](float) { return 0; }},
        {"not finite", {nan, inf, 1}, [](float) { return 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sources are rebuilt for each case, so a case that draws a different number of
        // values cannot shift the next one.
        Engine engine(EngineOptions{.seed = kSeed});
        Random twin(kSeed);
        for (int i = 0; i < 2000; ++i) {
            // The empty list has no use for a draw: its expected index is -1 whatever r is.
            float r = c.weights.empty() ? 0.f : twin.value();
            ASSERT_EQ(Util::GetRandomWeightedIndex(c.weights), c.expected(r)) << "r = " << r;
        }
    }
}

TEST(UtilWeightedIndex, AnExactBoundaryGoesToTheLowerIndex) {
    // With weights 1,1 the running sum after index 0 is exactly 0.5: r = 0.5 must pick 0. Search
    // the seeded stream for values on each side of the boundary and check both.
    Engine engine(EngineOptions{.seed = kSeed});
    Random twin(kSeed);
    const std::vector<float> weights{1, 1};
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        float r = twin.value();
        int picked = Util::GetRandomWeightedIndex(weights);
        EXPECT_EQ(picked, r <= 0.5f ? 0 : 1);
        (r <= 0.5f ? sawLow : sawHigh) = true;
    }
    // Without this the loop could pass with all draws on one side of the boundary, leaving the
    // other branch untested.
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(UtilWeightedIndex, EveryDrawFindsAnEntryWhileAnyWeightIsPositive) {
    const float top = std::nextafter(1.f, 0.f);  // the largest draw below 1
    const float big = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        std::vector<float> weights;
        float r;
        int expected;
    };
    // The rows cover rounding and overflow. Ten times 0.1f need not sum to exactly 1, yet the top
    // draw must still land on index 9, not run off the end or onto a trailing zero. Two largest
    // floats overflow a float sum to infinity, so the total needs a wider type or scaling: draw
    // 0.25 is half of the first weight and gives 0, draw 0.75 gives 1. A draw of 0 must pass over
    // a leading zero weight, although 0 <= 0 holds there.
    const Case cases[] = {
        {"ten tenths at the top draw", std::vector<float>(10, 0.1f), top, 9},
        {"ten tenths, a trailing zero weight is never drawn", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0}, top, 9},
        {"two largest floats, low draw", {big, big}, 0.25f, 0},
        {"two largest floats, high draw", {big, big}, 0.75f, 1},
        {"two largest floats, top draw", {big, big}, top, 1},
        {"no positive weight", {0, -1, 0}, 0.5f, -1},
        {"draw of zero takes the first positive weight", {0, 2, 3}, 0.f, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::WeightedIndexForDraw(c.weights, c.r), c.expected) << c.what;
}

TEST(UtilStringList, KeepsTrimmedEntriesAndDropsCommentsSeparatorsAndBlanks) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    // Lines are trimmed before they are judged, so an indented "#" or "----" still drops the line
    // and the CR of a CR LF ending disappears. The markers count only at the start, and the
    // separator takes four dashes: "---" is kept.
    const Case cases[] = {
        {"five CR LF lines", "# a comment\r\n----\r\n   a1  \r\n\r\nb2", {"a1", "b2"}},
        {"markers inside an entry stay", "x # y\nz ---- w\n-- short dash", {"x # y", "z ---- w", "-- short dash"}},
        {"indented comment", "  # not an entry\n\t---- neither\n", {}},
        {"three dashes is an entry", "---\n", {"---"}},
        {"empty text", "", {}},
        {"only blanks", " \n\t\r\n  ", {}},
        {"no final line feed", "one\ntwo", {"one", "two"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Util::parseStringList(c.text), c.expected);
    }
}

TEST(UtilAngles, AngleIsTheDirectionFromTheSecondPointTowardTheFirst) {
    struct Case {
        Vec3 a, b;
        float degrees;
    };
    // Angles are signed degrees, so straight down is -90 and not 270. Only x and y count: (3,3,9)
    // and (2,2,-4) differ by (1,1) in the plane, which is 45. Equal points have no direction and
    // give 0.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 0}, 0},      {{0, 1, 0}, {0, 0, 0}, 90},     {{-1, 0, 0}, {0, 0, 0}, 180},
        {{0, -1, 0}, {0, 0, 0}, -90},   {{3, 3, 9}, {2, 2, -4}, 45},    {{0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(Util::AngleBetweenTwoPoints(c.a, c.b), c.degrees, 1e-4f);
}

TEST(UtilTilePositions, ListsFilledCellsColumnByColumn) {
    Engine engine;
    auto& map = engine.createObject("Floor").addComponent<Tilemap>();
    Tile tile;
    tile.name = "floor";
    auto floor = std::make_shared<const Tile>(tile);
    for (Vec2i c : {Vec2i{0, 0}, Vec2i{0, 2}, Vec2i{1, 1}, Vec2i{2, 0}, Vec2i{-1, 0}, Vec2i{5, 5}})
        map.setTile(c, floor);
    struct Case {
        const char* what;
        int x, y, w, h;
        std::vector<Vec2i> expected;
    };
    const int big = std::numeric_limits<int>::max();
    // The expected order is by x first, then y, so (0,2) comes before (1,1). A negative width
    // yields nothing rather than reaching left to the filled cells there. In the last row 4 + big
    // does not fit an int, so the end of the range must not be computed by a plain int addition.
    const Case cases[] = {
        {"region", 0, 0, 3, 3, {{0, 0}, {0, 2}, {1, 1}, {2, 0}}},
        {"width 0", 0, 0, 0, 3, {}},
        {"height 0", 0, 0, 3, 0, {}},
        {"negative width", 2, 0, -3, 3, {}},
        {"beyond the map", 10, 10, 4, 4, {}},
        {"to the end of the int range", 4, 4, big, big, {{5, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Util::getValidTilePositions(map, c.x, c.y, c.w, c.h), c.expected);
    }
}

}  // namespace
