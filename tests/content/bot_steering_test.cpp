/*
 * Checks a steering that flees straight from danger, makes for pickups and stays inside the map.
 * Each case builds its surroundings with chained setters, and steer's result is used directly as
 * the heading. That heading must have length 1 or 0, and keyboardDirection must turn it into the
 * expected pair of keys. Two further tables cover keyboardDirection by itself: the eight sectors,
 * and the slack given to keys already held.
 */
#include <gtest/gtest.h>

#include "content/bot/BotSteering.h"

using namespace minicade;
using namespace minicade::content;

namespace {

// Surroundings built up field by field.
struct Around {
    // Every setter hands back the same object, so calls chain in any order. The chain starts from
    // a temporary, which is why each case copies s before the expression ends.
    BotSurroundings s;
    Around& enemies(std::vector<Vec2> v) { s.enemies = std::move(v); return *this; }
    Around& bullets(std::vector<Vec2> v) { s.enemyBullets = std::move(v); return *this; }
    Around& pickups(std::vector<Vec2> v) { s.pickups = std::move(v); return *this; }
    Around& bounds(Rect r) { s.bounds = r; return *this; }
    Around& wander(Vec2 w) { s.wander = w; return *this; }
    // Says that the bot is already moving, which lowers the push needed to go on.
    Around& walking() { s.walking = true; return *this; }
};
Around at(Vec2 self) {
    Around a;
    a.s.self = self;
    return a;
}

struct SteerCase {
    const char* what;
    BotSurroundings around;
    Vec2i expected;  // the keyboard direction the heading gives
};

// Enemies and bullets push away, pickups pull, and wandering counts when neither has a say.
TEST(BotSteering, HeadsAwayFromDangerTowardPickupsAndInsideTheMap) {
    const Rect map{-10, -10, 20, 20};
    // Enemies to the left and below push right and up, hence (1, 1). Near the left border the push
    // from (-7.5, -1) points left and up; the left part is blocked, and up remains. An enemy on
    // the very same spot gives no direction to flee in, yet the bot must still move. The enemy at
    // 3.5 appears twice: its push is too faint to start a standing bot but enough to keep a
    // walking one going.
    const SteerCase cases[] = {
        {"nothing around, no wander: stand", at({0, 0}).s, {0, 0}},
        {"wander only", at({0, 0}).wander({0, 1}).s, {0, 1}},
        {"enemy to the right", at({0, 0}).enemies({{2, 0}}).s, {-1, 0}},
        {"enemy beyond reach is ignored", at({0, 0}).enemies({{9, 0}}).wander({0, -1}).s, {0, -1}},
        {"enemies left and below", at({0, 0}).enemies({{-2, 0}, {0, -2}}).s, {1, 1}},
        {"pickup beats wandering", at({0, 0}).pickups({{0, -5}}).wander({1, 0}).s, {0, -1}},
        {"nearest pickup wins", at({0, 0}).pickups({{6, 0}, {-3, 0}}).s, {-1, 0}},
        {"a threat beats a pickup behind it", at({0, 0}).enemies({{1, 0}}).pickups({{-4, 0}, {4, 0}}).s, {-1, 0}},
        {"a pickup beside an enemy is left", at({0, 0}).enemies({{9, 1}}).pickups({{9, 0}}).wander({0, 1}).s, {0, 1}},
        {"a close bullet beats a farther enemy", at({0, 0}).enemies({{-4, 0}}).bullets({{0.5f, 0}}).s, {-1, 0}},
        {"pressed against the left border", at({-9.8f, 0}).bounds(map).wander({-1, 0}).s, {1, 0}},
        {"in a corner", at({9.9f, 9.9f}).bounds(map).s, {-1, -1}},
        {"fleeing into the border turns along it", at({-9.5f, 0}).enemies({{-7.5f, -1}}).bounds(map).s, {0, 1}},
        {"standing on an enemy still moves", at({0, 0}).enemies({{0, 0}}).s, {1, 0}},
        {"a faint push does not start a stop", at({0, 0}).enemies({{3.5f, 0}}).s, {0, 0}},
        {"but keeps one walking", at({0, 0}).enemies({{3.5f, 0}}).walking().s, {-1, 0}},
    };
    for (const auto& c : cases) {
        Vec2 heading = steer(c.around);
        EXPECT_EQ(keyboardDirection(heading), c.expected) << c.what << " heading " << heading.x << ", " << heading.y;
        // The length check catches what the keys would hide, such as a heading that points the
        // right way but was never normalised.
        float expectedLength = c.expected == Vec2i{} ? 0.f : 1.f;
        EXPECT_NEAR(heading.length(), expectedLength, 1e-4) << c.what;
    }
}

TEST(BotSteering, EightKeyboardDirections) {
    struct Case {
        Vec2 heading;
        Vec2i keys;
    };
    // The slight tilts, such as (-1, 0.1) and (-1, -0.1), lie about 6 degrees off the axis and
    // must not press a vertical key.
    const Case cases[] = {
        {{1, 0}, {1, 0}},     {{1, 0.3f}, {1, 0}},   {{1, 1}, {1, 1}},     {{0.3f, 1}, {0, 1}},
        {{-1, 1}, {-1, 1}},   {{-1, 0.1f}, {-1, 0}}, {{-1, -0.1f}, {-1, 0}}, {{-1, -1}, {-1, -1}},
        {{0, -1}, {0, -1}},   {{0.7f, -0.7f}, {1, -1}}, {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyboardDirection(c.heading), c.keys) << c.heading.x << ", " << c.heading.y;
}

// The outcome depends on the held keys as well as on the angle: 25 degrees gives plain right when
// right is held, but the diagonal when nothing is.
TEST(BotSteering, HeldKeysStayNearASectorsEdge) {
    struct Case {
        float degrees;
        Vec2i held, keys;
    };
    const Case cases[] = {
        {25, {1, 0}, {1, 0}},    // past the edge at 22.5, within 30 of the held right
        {35, {1, 0}, {1, 1}},    // too far: the diagonal
        {20, {1, 1}, {1, 1}},    // 25 from the held diagonal
        {10, {1, 1}, {1, 0}},    // 35 from it
        {180, {1, 0}, {-1, 0}},  // a reversal is never held back
        {25, {0, 0}, {1, 1}},    // nothing held: the plain sector
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyboardDirection(rotate({1, 0}, c.degrees), c.held), c.keys) << c.degrees;
}

}  // namespace
