#include "content/bot/BotSteering.h"

#include <algorithm>
#include <cmath>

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

// Toward the nearest pickup in reach, full strength whatever the distance.
Vec2 towardNearest(Vec2 self, const std::vector<Vec2>& pickups, float reach) {
    const Vec2* best = nullptr;
    float bestDistance = reach;
    for (const Vec2& p : pickups)
        if (float d = Vec2::distance(self, p); d < bestDistance) {
            bestDistance = d;
            best = &p;
        }
    return best ? (*best - self).normalized() : Vec2{};
}

// The pickups with no enemy within `reach` of them.
std::vector<Vec2> unguarded(const std::vector<Vec2>& pickups, const std::vector<Vec2>& enemies, float reach) {
    std::vector<Vec2> out;
    for (Vec2 p : pickups)
        if (std::none_of(enemies.begin(), enemies.end(), [&](Vec2 e) { return Vec2::distance(e, p) < reach; }))
            out.push_back(p);
    return out;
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

Vec2 steer(const BotSurroundings& around, const BotSteeringTuning& t) {
    Vec2 threat = awayFromAll(around.self, around.enemies, t.enemyReach) +
                  awayFromAll(around.self, around.enemyBullets, t.bulletReach) * t.bulletWeight;
    // Pickups, wandering and the pull back from the borders fade as the threat grows, instead of
    // switching off at once: a switch would send the bot back and forth across its edge.
    float calm = clamp01(1 - threat.length() / t.threatFull);
    Vec2 pickup = towardNearest(around.self, unguarded(around.pickups, around.enemies, t.enemyReach), t.pickupReach) *
                  t.pickupWeight;
    Vec2 idle = pickup.length() > 0 ? pickup : around.wander * t.wanderWeight;
    Vec2 wish = threat + idle * calm;
    if (around.bounds)
        wish = keptInside(wish, nearness(around.self, *around.bounds, t.edgeMargin), t.edgeWeight * calm * calm);
    // Once walking, the bot stops only at half the wish it starts at, so a wish on the edge
    // does not make it start and stop every decision.
    if (wish.length() < (around.walking ? t.stopBelow / 2 : t.stopBelow)) return {};
    return wish.normalized();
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
