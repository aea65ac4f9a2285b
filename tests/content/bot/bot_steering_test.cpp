/*
 * Checks how the bot turns its surroundings into a walking direction, and how that direction
 * becomes movement keys. Tables of cases describe a scene through a chain of setters, pass it to
 * steer and compare the result after keyboardDirection has reduced it to one of eight directions
 * or none. The heading itself must be a unit vector or zero. steer also returns the sense in which
 * the bot circles, 1 for counter-clockwise and -1 for clockwise, which has a table of its own. The
 * last two tests feed keyboardDirection alone, first without and then with keys already held.
 */
#include <gtest/gtest.h>

#include "content/bot/BotSteering.h"

using namespace minicade;
using namespace minicade::content;

namespace {

// Surroundings built up field by field.
struct Around {
    // The setters return a reference to a temporary, so a case must copy s out within the same
    // expression, as the tables do by ending each chain in .s. Keeping the reference itself would
    // leave it dangling.
    BotSurroundings s;
    Around& enemies(std::vector<Vec2> v) { s.enemies = std::move(v); return *this; }
    Around& bullets(std::vector<Vec2> v) { s.enemyBullets = std::move(v); return *this; }
    Around& pickups(std::vector<Vec2> v) { s.pickups = std::move(v); return *this; }
    Around& bounds(Rect r) { s.bounds = r; return *this; }
    Around& wander(Vec2 w) { s.wander = w; return *this; }
    Around& walking() { s.walking = true; return *this; }
    // Without this call the sense is counter-clockwise, 1.
    Around& clockwise() { s.circleSense = -1; return *this; }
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

TEST(BotSteering, CirclesTheCrowdDodgesBulletsAndHeadsForPickupsInsideTheMap) {
    // The map runs from -10 to 10 on both axes: a corner, then a width and a height of 20.
    const Rect map{-10, -10, 20, 20};
    // Six enemies in a column at `x`: more than the few that are hunted first.
    auto crowdAt = [](float x) {
        std::vector<Vec2> crowd;
        for (int i = 0; i < 6; ++i) crowd.push_back({x, 0.02f * static_cast<float>(i - 3)});
        return crowd;
    };
    // Close enough that nothing is calm: only the flight counts.
    const std::vector<Vec2> crowdToTheRight{{1.8f, 0}, {1.8f, 0.3f}, {1.8f, -0.3f}};
    // Directions follow from the circling. With an enemy at (2, 0) the bot stands on the left of
    // its circle, so counter-clockwise leads down and clockwise leads up. In the case with six
    // enemies, both pickups are 9 away, so distance cannot decide, and the one at (9, 0) loses
    // because of the enemies next to it. With a single enemy left, that enemy is hunted even
    // though a pickup is on offer.
    const SteerCase cases[] = {
        {"nothing around, no wander: stand", at({0, 0}).s, {0, 0}},
        {"wander only", at({0, 0}).wander({0, 1}).s, {0, 1}},
        {"an enemy to the right: off to the side, counter-clockwise", at({0, 0}).enemies({{2, 0}}).s, {0, -1}},
        {"the same, clockwise", at({0, 0}).enemies({{2, 0}}).clockwise().s, {0, 1}},
        {"an enemy beyond reach is hunted", at({0, 0}).enemies({{9, 0}}).wander({0, -1}).s, {1, 0}},
        {"but no nearer than the hunting distance", at({0, 0}).enemies({{3.2f, 0}}).wander({0, -1}).walking().s, {0, -1}},
        {"enemies left and below", at({0, 0}).enemies({{-2, 0}, {0, -2}}).s, {-1, 1}},
        {"pressed close: straight away", at({0, 0}).enemies({{0.8f, 0}}).s, {-1, 0}},
        {"standing on an enemy still moves", at({0, 0}).enemies({{0, 0}}).s, {1, 0}},
        {"pickup beats wandering", at({0, 0}).pickups({{0, -5}}).wander({1, 0}).s, {0, -1}},
        {"nearest pickup wins", at({0, 0}).pickups({{6, 0}, {-3, 0}}).s, {-1, 0}},
        {"a threat beats a pickup behind it", at({0, 0}).enemies({{1, 0}}).pickups({{4, 0}}).s, {-1, 0}},
        {"the last enemies are hunted before the pickups", at({0, 0}).enemies({{9, 1}}).pickups({{0, -9}}).s, {1, 0}},
        {"with more left, a pickup beside an enemy is left for a free one",
         at({0, 0}).enemies({{9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}}).pickups({{9, 0}, {0, -9}}).s, {0, -1}},
        {"a crowd alone", at({0, 0}).enemies(crowdToTheRight).s, {-1, -1}},
        {"a pickup just ahead bends the loop", at({0, 0}).enemies(crowdToTheRight).pickups({{-0.3f, -3}}).s, {0, -1}},
        {"a pickup beside the crowd is not", at({0, 0}).enemies(crowdToTheRight).pickups({{1.8f, -1}}).s, {-1, -1}},
        {"a close bullet beats a farther enemy", at({0, 0}).enemies({{-4, 0}}).bullets({{0.5f, 0}}).s, {-1, 0}},
        {"pressed against the left border", at({-9.8f, 0}).bounds(map).wander({-1, 0}).s, {1, 0}},
        {"in a corner", at({9.9f, 9.9f}).bounds(map).s, {-1, -1}},
        {"fleeing into the border turns along it", at({-9.5f, 0}).enemies({{-7.5f, -1}}).bounds(map).s, {0, -1}},
        {"circling out of the map turns the other way", at({0, 9.5f}).enemies({{2, 9.5f}}).clockwise().bounds(map).s,
         {0, -1}},
        {"a crowd that keeps its distance still keeps it moving", at({0, 0}).enemies(crowdAt(3.2f)).s, {0, -1}},
        {"with room, a pickup behind wins over the flight", at({0, 0}).enemies(crowdAt(4)).pickups({{2.5f, 2}}).s, {1, 0}},
    };
    for (const auto& c : cases) {
        Vec2 heading = steer(c.around).heading;
        EXPECT_EQ(keyboardDirection(heading), c.expected) << c.what << " heading " << heading.x << ", " << heading.y;
        // Standing still must be a true zero vector, and any other heading has length 1, so a weak
        // push may not come out as a short heading.
        float expectedLength = c.expected == Vec2i{} ? 0.f : 1.f;
        EXPECT_NEAR(heading.length(), expectedLength, 1e-4) << c.what;
    }
}

// The sense flips when the way round leads out of the map. At (0, 9.5) with the enemy to the
// right, clockwise leads up through the border at 10, so -1 becomes 1. In the corner case the bot
// stands to the right of the enemy, where clockwise leads down and stays inside, so -1 is kept.
TEST(BotSteering, KeepsItsWayRoundUnlessABorderBlocksItAndNotTheOther) {
    const Rect map{-10, -10, 20, 20};
    struct Case {
        const char* what;
        BotSurroundings around;
        int sense;
    };
    const Case cases[] = {
        {"in the open, clockwise stays", at({0, 0}).enemies({{2, 0}}).clockwise().s, -1},
        {"in the open, counter-clockwise stays", at({0, 0}).enemies({{2, 0}}).s, 1},
        {"clockwise would leave by the top", at({0, 9.5f}).enemies({{2, 9.5f}}).clockwise().bounds(map).s, 1},
        {"counter-clockwise heads down from the top: kept", at({0, 9.5f}).enemies({{2, 9.5f}}).bounds(map).s, 1},
        {"in the top right corner clockwise runs down the right border: kept", at({9.5f, 9.5f}).enemies({{7.5f, 9.5f}}).clockwise().bounds(map).s,
         -1},
    };
    for (const auto& c : cases) EXPECT_EQ(steer(c.around).circleSense, c.sense) << c.what;
}

TEST(BotSteering, EightKeyboardDirections) {
    struct Case {
        Vec2 heading;
        Vec2i keys;
    };
    // Each direction owns 45 degrees, 22.5 to either side. (1, 0.3) lies about 17 degrees above
    // the right and stays plain right, while a zero heading presses nothing.
    const Case cases[] = {
        {{1, 0}, {1, 0}},     {{1, 0.3f}, {1, 0}},   {{1, 1}, {1, 1}},     {{0.3f, 1}, {0, 1}},
        {{-1, 1}, {-1, 1}},   {{-1, 0.1f}, {-1, 0}}, {{-1, -0.1f}, {-1, 0}}, {{-1, -1}, {-1, -1}},
        {{0, -1}, {0, -1}},   {{0.7f, -0.7f}, {1, -1}}, {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyboardDirection(c.heading), c.keys) << c.heading.x << ", " << c.heading.y;
}

// A held direction is kept up to 30 degrees away, beyond the 22.5 of its own sector, so a heading
// that wavers around an edge does not make the keys flicker.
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
    // The heading is the right-hand direction turned counter-clockwise by degrees. At 25 the
    // diagonal is nearer, 20 degrees against 25, so with right held it is the hold that decides.
    for (const auto& c : cases)
        EXPECT_EQ(keyboardDirection(rotate({1, 0}, c.degrees), c.held), c.keys) << c.degrees;
}

}  // namespace
