#pragma once
// Where the arena bot wants to walk: away from what can hurt it, toward what it can pick up
// where no enemy waits, back from the map's edges, and otherwise along a wandering heading. Pure arithmetic over a
// picture of the surroundings, so it is the same on every machine and easy to test.
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace minicade::content {

struct BotSurroundings {
    Vec2 self{};
    std::vector<Vec2> enemies;
    std::vector<Vec2> enemyBullets;
    std::vector<Vec2> pickups;
    // The walkable rectangle; none when the map has no known borders.
    std::optional<Rect> bounds;
    // The heading used when nothing nearby pulls or pushes (unit length or zero).
    Vec2 wander{};
    // The bot is walking already.
    bool walking = false;
};

struct BotSteeringTuning {
    float enemyReach = 5.0f;    // enemies farther away are ignored
    float bulletReach = 3.0f;   // enemy bullets farther away are ignored
    float bulletWeight = 2.0f;  // a close bullet pushes harder than a close enemy
    float pickupReach = 14.0f;  // pickups farther away are not chased
    float pickupWeight = 0.8f;
    float edgeMargin = 2.5f;    // how close to a border the push back starts
    float edgeWeight = 0.5f;    // the pull back inside at a border
    float wanderWeight = 0.35f;
    float threatFull = 0.5f;    // a threat this strong leaves no room for pickups and wandering
    float stopBelow = 0.12f;    // a smaller wish means standing still
};

// The heading to walk, unit length, or zero to stand still.
Vec2 steer(const BotSurroundings& around, const BotSteeringTuning& tuning = {});

// The keyboard's eight directions: each axis -1, 0 or +1, for a heading (zero stays zero). The
// keys `current`ly held are kept while the heading is within 30 degrees of them.
Vec2i keyboardDirection(Vec2 heading, Vec2i current = {});

}  // namespace minicade::content
