#include "content/bot/BotSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace minicade::content {

namespace {

// A push away from `from`, growing from 0 at `reach` to 1 on top of it.
Vec2 repulsion(Vec2 self, Vec2 from, float reach) {
    Vec2 away = self - from;
    float d = away.length();
    if (d >= reach) return {};
    float strength = 1 - d / reach;
    // Standing exactly on it gives no direction; any fixed one will do.
    Vec2 direction = d > 1e-4f ? away / d : Vec2{1, 0};
    return direction * (strength * strength);
}

Vec2 awayFromAll(Vec2 self, const std::vector<Vec2>& things, float reach) {
    Vec2 sum{};
    for (Vec2 t : things) sum += repulsion(self, t, reach);
    return sum;
}

// The nearest of `points` within `reach` of `self`, if any.
const Vec2* nearestWithin(Vec2 self, const std::vector<Vec2>& points, float reach) {
    const Vec2* best = nullptr;
    float bestDistance = reach;
    for (const Vec2& p : points)
        if (float d = Vec2::distance(self, p); d < bestDistance) {
            bestDistance = d;
            best = &p;
        }
    return best;
}

// Toward the nearest pickup in reach, full strength whatever the distance.
Vec2 towardNearest(Vec2 self, const std::vector<Vec2>& pickups, float reach) {
    const Vec2* best = nearestWithin(self, pickups, reach);
    return best ? (*best - self).normalized() : Vec2{};
}

// The pickups with no enemy within `reach` of them.
std::vector<Vec2> unguarded(const std::vector<Vec2>& pickups, const std::vector<Vec2>& enemies, float reach) {
    // Each pickup looks only at the enemies near it across: one whose gap on that axis alone is
    // beyond the reach is out of reach. The window is a little wider than the reach, so rounding
    // at its edge never drops an enemy the distance test would keep.
    std::vector<Vec2> byX(enemies);
    std::sort(byX.begin(), byX.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    const float window = reach * 1.001f + 1e-3f;
    std::vector<Vec2> out;
    for (Vec2 p : pickups) {
        auto it = std::lower_bound(byX.begin(), byX.end(), p.x - window, [](Vec2 e, float x) { return e.x < x; });
        bool guarded = false;
        for (; it != byX.end() && it->x <= p.x + window && !guarded; ++it) guarded = Vec2::distance(*it, p) < reach;
        if (!guarded) out.push_back(p);
    }
    return out;
}

float nearestDistance(Vec2 self, const std::vector<Vec2>& points) {
    float best = std::numeric_limits<float>::infinity();
    for (Vec2 p : points) best = std::min(best, Vec2::distance(self, p));
    return best;
}

// The flight from the crowd turned off straight away by the circling angle, which shrinks to
// nothing as the nearest enemy comes within `pressedWithin`.
Vec2 circled(Vec2 away, float nearest, int sense, const BotSteeringTuning& t) {
    float room = clamp01((nearest - t.pressedWithin) / (t.freeBeyond - t.pressedWithin));
    return rotate(away, t.circleAngle * room * static_cast<float>(sense));
}

// The nearest unguarded pickup within the look-ahead reach and angle of the flight bends it
// toward itself; a pickup behind or aside is left for the next lap.
Vec2 bentTowardPickup(Vec2 flight, Vec2 self, const std::vector<Vec2>& pickups, const BotSteeringTuning& t) {
    float length = flight.length();
    if (length < 1e-4f) return flight;
    Vec2 direction = flight / length;
    const float minCosine = std::cos(t.aheadAngle * kDegToRad);
    const Vec2* best = nullptr;
    float bestDistance = t.aheadReach;
    for (const Vec2& p : pickups) {
        Vec2 to = p - self;
        float d = to.length();
        if (d >= bestDistance || d < 1e-4f || (to.x * direction.x + to.y * direction.y) / d < minCosine) continue;
        best = &p;
        bestDistance = d;
    }
    if (!best) return flight;
    return (direction + (*best - self).normalized() * t.aheadWeight).normalized() * length;
}

// How near each border is: 0 at the margin or farther inside, 1 at the border and beyond.
struct BorderNearness {
    float left, right, bottom, top;
};

BorderNearness nearness(Vec2 self, const Rect& r, float margin) {
    auto near = [margin](float distanceInside) { return clamp01(1 - distanceInside / margin); };
    return {near(self.x - r.x), near(r.xMax() - self.x), near(self.y - r.y), near(r.yMax() - self.y)};
}

// Near a border the part of the wish that points out of the map fades, so a flight from danger
// turns along the border instead of into it, and a pull back inside is added.
Vec2 keptInside(Vec2 wish, const BorderNearness& n, float pull) {
    if (wish.x < 0) wish.x *= 1 - n.left;
    if (wish.x > 0) wish.x *= 1 - n.right;
    if (wish.y < 0) wish.y *= 1 - n.bottom;
    if (wish.y > 0) wish.y *= 1 - n.top;
    return wish + Vec2{n.left - n.right, n.bottom - n.top} * pull;
}

// Degrees from the held direction within which the keys stay (a sector's edge is 22.5 away).
constexpr float kKeepKeysWithin = 30;

}  // namespace

namespace {

// Toward the nearest enemy while it is farther than the hunting distance: the level ends only
// when the last of them is gone, and a straggler does not always come.
Vec2 hunt(const BotSurroundings& around, float nearest, const BotSteeringTuning& t) {
    if (!(nearest > t.huntBeyond) || std::isinf(nearest)) return {};
    const Vec2* prey = nearestWithin(around.self, around.enemies, std::numeric_limits<float>::max());
    return prey ? (*prey - around.self).normalized() * t.huntWeight : Vec2{};
}

// How much of a flight survives the fading at the borders: 1 in the open, 0 straight into one.
float unblocked(Vec2 flight, const std::optional<BorderNearness>& n) {
    float length = flight.length();
    if (!n || length < 1e-4f) return 1;
    return keptInside(flight, *n, 0).length() / length;
}

}  // namespace

Steering steer(const BotSurroundings& around, const BotSteeringTuning& t) {
    std::optional<BorderNearness> borders;
    if (around.bounds) borders = nearness(around.self, *around.bounds, t.edgeMargin);
    const Vec2 crowd = awayFromAll(around.self, around.enemies, t.enemyReach);
    const Vec2 bullets = awayFromAll(around.self, around.enemyBullets, t.bulletReach) * t.bulletWeight;
    const float nearest = nearestDistance(around.self, around.enemies);
    // How much room the nearest enemy leaves: 0 within safeWithin, 1 beyond safeBeyond.
    const float room = clamp01((nearest - t.safeWithin) / (t.safeBeyond - t.safeWithin));
    // A crowd in reach keeps the bot moving at a pace of its own, however far inside the reach
    // it is: standing still lets it close in from every side. The flight gives way to pickups
    // as the room grows.
    const Vec2 away = crowd.length() > 1e-6f ? crowd.normalized() * (1 - t.pickupRoom * room) : Vec2{};
    // Circle the way asked, unless a border stands across that way and not across the other.
    int sense = around.circleSense >= 0 ? 1 : -1;
    Vec2 flight = circled(away, nearest, sense, t);
    Vec2 other = circled(away, nearest, -sense, t);
    if (unblocked(flight, borders) < 0.5f && unblocked(other, borders) > 0.8f) {
        sense = -sense;
        flight = other;
    }
    const std::vector<Vec2> free = unguarded(around.pickups, around.enemies, t.guardRadius);
    Vec2 threat = bentTowardPickup(flight, around.self, free, t) + bullets;
    // Wandering, hunting and the pull back from the borders fade as the threat grows, instead of
    // switching off at once: a switch would send the bot back and forth across its edge. Pickups
    // fade only as the nearest enemy comes close.
    float calm = clamp01(1 - (crowd + bullets).length() / t.threatFull);
    // The last few enemies are hunted before the pickups: the level ends only when they are gone.
    const bool fewLeft = around.enemies.size() <= static_cast<size_t>(t.huntFirstUpTo);
    Vec2 idle = fewLeft ? hunt(around, nearest, t) * calm : Vec2{};
    if (idle.length() == 0) idle = towardNearest(around.self, free, t.pickupReach) * (t.pickupWeight * std::max(calm, room));
    if (idle.length() == 0) idle = hunt(around, nearest, t) * calm;
    if (idle.length() == 0) idle = around.wander * (t.wanderWeight * calm);
    Vec2 wish = threat + idle;
    if (borders) wish = keptInside(wish, *borders, t.edgeWeight * calm * calm);
    // Once walking, the bot stops only at half the wish it starts at, so a wish on the edge
    // does not make it start and stop every decision.
    if (wish.length() < (around.walking ? t.stopBelow / 2 : t.stopBelow)) return {{}, sense};
    return {wish.normalized(), sense};
}

Vec2i keyboardDirection(Vec2 heading, Vec2i current) {
    if (heading.length() < 1e-4f) return {};
    // Keep the keys held while the heading stays near them, so a heading on a sector's edge does
    // not flip the keys every decision.
    if (!(current == Vec2i{})) {
        Vec2 held = Vec2{static_cast<float>(current.x), static_cast<float>(current.y)}.normalized();
        float cosine = (held.x * heading.x + held.y * heading.y) / heading.length();
        if (cosine >= std::cos(kKeepKeysWithin * kDegToRad)) return current;
    }
    // Eight sectors of 45 degrees, centred on the axes and the diagonals.
    float angle = std::atan2(heading.y, heading.x);
    int sector = static_cast<int>(std::lround(angle / (std::numbers::pi_v<float> / 4)));
    constexpr Vec2i kSectors[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    return kSectors[sector + 4];
}

}  // namespace minicade::content
