#pragma once
// Where the arena bot wants to walk. Around a crowd it circles: it flees at an angle off straight
// away, so the crowd trails behind it on a wide loop instead of pushing it into a corner, and it
// flees straighter the nearer the closest enemy comes. It dodges enemy bullets, bends its loop
// toward pickups just ahead; when nothing threatens it, it walks to pickups where no enemy waits,
// else toward the nearest enemy (the last few enemies before any pickup); it keeps back from the map's edges, and with nothing around it
// follows a wandering heading. Pure arithmetic over
// a picture of the surroundings, so it is the same on every machine and easy to test.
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
    // The way the bot circles a crowd: +1 counter-clockwise, -1 clockwise.
    int circleSense = 1;
};

struct BotSteeringTuning {
    float enemyReach = 5.0f;    // enemies farther away are ignored
    float bulletReach = 3.0f;   // enemy bullets farther away are ignored
    float bulletWeight = 2.0f;  // a close bullet pushes harder than a close enemy
    float pickupReach = 14.0f;  // pickups farther away are not chased
    float pickupWeight = 0.8f;
    float guardRadius = 1.5f;       // a pickup with an enemy this near it is left alone
    float aheadReach = 4.0f;        // under threat, pickups this near and ...
    float aheadAngle = 60;          // ... this many degrees off the flight bend it toward them
    float aheadWeight = 0.6f;
    float safeWithin = 1.0f;        // the nearest enemy this close leaves no room for pickups ...
    float safeBeyond = 3.0f;        // ... and this far all the room
    float pickupRoom = 0.6f;        // how much of the flight gives way to pickups with all the room
    float circleAngle = 70;         // degrees off straight away while the crowd keeps its distance
    float pressedWithin = 0.8f;     // the nearest enemy this close: flee straight away
    float freeBeyond = 2.0f;        // the nearest enemy this far: circle at the full angle
    float edgeMargin = 2.5f;    // how close to a border the push back starts
    float edgeWeight = 0.5f;    // the pull back inside at a border
    float huntBeyond = 3.5f;        // with nothing to pick up, walk toward an enemy this far away
    float huntWeight = 0.5f;
    int huntFirstUpTo = 5;          // this few enemies left: hunt them before picking anything up
    float wanderWeight = 0.35f;
    float threatFull = 0.5f;    // a threat this strong leaves no room for pickups and wandering
    float stopBelow = 0.12f;    // a smaller wish means standing still
};

struct Steering {
    // The heading to walk, unit length, or zero to stand still.
    Vec2 heading;
    // The way to circle from now on: the one asked for, unless a border blocks it and not the other.
    int circleSense = 1;
};

Steering steer(const BotSurroundings& around, const BotSteeringTuning& tuning = {});

// The keyboard's eight directions: each axis -1, 0 or +1, for a heading (zero stays zero). The
// keys `current`ly held are kept while the heading is within 30 degrees of them.
Vec2i keyboardDirection(Vec2 heading, Vec2i current = {});

}  // namespace minicade::content
