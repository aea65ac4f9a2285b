/*
 * Looks up a script command by its key in a table of handlers and runs the one it finds. A handler
 * reads the value text with the bullet_script readers, then changes the shot being prepared, the
 * weapon, or the projectiles in the weapon's cache. Changes to the shot belong to that shot, while
 * changes to the weapon and cached projectiles remain after it. Bad values come back as a Fail
 * outcome with a text, and waiting or stopping is likewise reported to the caller, which has to
 * act on it.
 */
#include "weapons/BulletCommands.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "core/ArmedEnemy.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "weapons/BulletShot.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"

namespace minicade {

namespace {

namespace bs = bullet_script;
using Kind = CommandOutcome::Kind;
using Handler = std::function<CommandOutcome(RangedWeapon&, BulletShot&, std::string_view)>;

constexpr float kDegreesPerRadian = 180.f / std::numbers::pi_v<float>;

// A handler that reads its value with `read` and hands it to `apply`.
template <class Read, class Apply>
Handler reading(Read read, Apply apply) {
    // A value that cannot be read returns before apply runs, so a failed command of this kind
    // changes nothing.
    return [read, apply](RangedWeapon& w, BulletShot& shot, std::string_view value) {
        auto parsed = read(value);
        if (!parsed) return CommandOutcome::fail(parsed.error());
        apply(w, shot, *parsed);
        return CommandOutcome::next();
    };
}

// For commands that need no value; text after the "=" is ignored, not reported.
template <class Apply>
Handler plain(Apply apply) {
    return [apply](RangedWeapon& w, BulletShot& shot, std::string_view) {
        apply(w, shot);
        return CommandOutcome::next();
    };
}

// List commands add to what is there: speedRatio=1|2 followed by speedRatio=3 leaves 1, 2, 3.
void append(std::vector<float>& to, const std::vector<float>& items) { to.insert(to.end(), items.begin(), items.end()); }

// Guarantees exactly two items on success, which lets the handlers index [0] and [1] unchecked. An
// unreadable list keeps its own error, while "3" or "1|2|3" gets the one made here.
bs::Parsed<std::vector<float>> pair(std::string_view value) {
    auto list = bs::numberList(value);
    if (list && list->size() != 2)
        return bs::Parsed<std::vector<float>>::failure("'" + std::string(value) + "' is not two numbers a|b");
    return list;
}

// Every usable cached projectile with its index in the cache (unusable entries keep their index).
template <class Visit>
void forEachCached(RangedWeapon& w, Visit visit) {
    // The index passed on is the position in the cache, not a running count of visits. If entry 1
    // of three is unusable, visit receives 0 and 2, so per-index values and b[N] references keep
    // their meaning.
    for (size_t k = 0; k < w.cacheBullets.size(); ++k)
        if (FlamingSword* fs = w.cachedProjectile(static_cast<int>(k))) visit(*fs, static_cast<int>(k));
}

// A negative index is stored without a check against the guns. From 0 up it must name one of the
// enemy owner's guns: with 3 guns, 0 to 2 pass and 3 fails. An owner that is not an enemy counts
// as having none.
CommandOutcome gunIndex(RangedWeapon& w, BulletShot& shot, std::string_view value) {
    auto index = bs::integer(value);
    if (!index) return CommandOutcome::fail(index.error());
    if (*index >= 0) {
        ArmedEnemy* enemy = w.ownerEnemy();
        size_t count = enemy ? enemy->createGuns().size() : 0;
        // The cast is sound because negative values were excluded above.
        if (static_cast<size_t>(*index) >= count)
            return CommandOutcome::fail("gun index " + std::to_string(*index) + " is beyond the owner's " +
                                        std::to_string(count) + " guns");
    }
    shot.gunIndex = *index;
    return CommandOutcome::next();
}

CommandOutcome gunPosition(RangedWeapon& w, BulletShot& shot, std::string_view value) {
    auto p = w.parseGeneralPosition(value);
    if (!p) return CommandOutcome::fail(p.error());
    Log::debug("createGunPosition: ({0}, {1}), bullet {2}, offsets {3}, {4}", p->point.x, p->point.y, p->bulletIdx,
               p->offsetX, p->offsetY);
    shot.gunPosition = p->point;
    return CommandOutcome::next();
}

// Gun rotation on; a bullet reference gives the flight angle of that projectile, anything else 0.
CommandOutcome gunRotation(RangedWeapon& w, BulletShot& shot, std::string_view value) {
    // These two are set before the reference is read, so they stay set even when the command then
    // fails.
    shot.gunRotationOn = true;
    shot.gunRotation = 0;
    if (value.substr(0, 2) != "b[") return CommandOutcome::next();
    auto index = bs::bulletReference(value);
    if (!index) return CommandOutcome::fail(index.error());
    FlamingSword* fs = w.cachedProjectile(*index);
    if (!fs) return CommandOutcome::fail("bullet " + std::to_string(*index) + " is not in flight for this weapon");
    // The angle is in degrees, counted from the positive x axis: speeds x = 0, y = 5 give 90, and
    // x = 5, y = -5 give -45.
    shot.gunRotation = std::atan2(fs->y_speed(), fs->x_speed()) * kDegreesPerRadian;
    return CommandOutcome::next();
}

// The new ratios join the shot's own list before the cache is visited. The cached projectiles
// therefore pick from the whole list, including values an earlier speedRatio put there, and the
// shot keeps the ratios too.
CommandOutcome allCacheSpeedRatio(RangedWeapon& w, BulletShot& shot, std::string_view value) {
    auto list = bs::numberList(value);
    if (!list) return CommandOutcome::fail(list.error());
    append(shot.speedRatios, *list);
    forEachCached(w, [&](FlamingSword& fs, int k) { fs.speedRatio(BulletShot::cycled(shot.speedRatios, k, 1)); });
    return CommandOutcome::next();
}

CommandOutcome allCacheInverseDirection(RangedWeapon& w, BulletShot&, std::string_view value) {
    auto on = bs::boolean(value);
    if (!on) return CommandOutcome::fail(on.error());
    forEachCached(w, [&](FlamingSword& fs, int) {
        // The flag is assigned, not toggled, so the value states the wanted setting.
        fs.inverseSpeedDirection = *on;
        if (fs.x_speed() != 0 && fs.y_speed() != 0) fs.updateSpeed();
    });
    return CommandOutcome::next();
}

// The value is ignored. Without a named enemy as owner, or without a player, the command does
// nothing and the script goes on.
CommandOutcome allCacheRefreshTarget(RangedWeapon& w, BulletShot&, std::string_view) {
    Player* player = RunContext::playerOf(w.engine());
    if (!w.ownerIsNamedEnemy() || !player) return CommandOutcome::next();
    // Read once, so all projectiles receive the same point.
    Vec3 target = player->transform().position();
    forEachCached(w, [&](FlamingSword& fs, int) {
        fs.targetPosition = target;
        fs.updateSpeed();
    });
    return CommandOutcome::next();
}

// For other owners the command is skipped before its value is read, so even a malformed value
// passes there.
CommandOutcome allCacheTarget(RangedWeapon& w, BulletShot&, std::string_view value) {
    if (!w.ownerIsNamedEnemy()) return CommandOutcome::next();
    // The point is worked out before any projectile is changed, so stopping or turning the
    // referenced one cannot shift it for the rest.
    auto p = w.parseGeneralPosition(value);
    if (!p) return CommandOutcome::fail(p.error());
    forEachCached(w, [&](FlamingSword& fs, int k) {
        // The reference point itself stops where it is.
        if (k == p->bulletIdx && p->offsetX == 0 && p->offsetY == 0) {
            fs._x_speed(0);
            fs._y_speed(0);
            return;
        }
        fs.useFixedTarget = true;
        fs.targetPosition = p->point;
        fs.updateSpeed();
    });
    return CommandOutcome::next();
}

// Starts the destruction but does not erase the cache entry here, so the indexes of later
// projectiles do not move. A reference to an unusable entry is a failure, unlike in the all_cache
// commands, which pass over it.
CommandOutcome destroyCached(RangedWeapon& w, BulletShot&, std::string_view value) {
    auto index = bs::bulletReference(value);
    if (!index) return CommandOutcome::fail(index.error());
    FlamingSword* fs = w.cachedProjectile(*index);
    if (!fs) return CommandOutcome::fail("bullet " + std::to_string(*index) + " is not in flight for this weapon");
    fs->startDestroy();
    return CommandOutcome::next();
}

CommandOutcome waitCommand(RangedWeapon&, BulletShot&, std::string_view value) {
    auto seconds = bs::number(value);
    if (!seconds) return CommandOutcome::fail(seconds.error());
    // Nothing is suspended here; the seconds travel in the outcome to the caller.
    return {Kind::Wait, *seconds, {}};
}

// Built on the first call and shared by all weapons afterwards, so handlers must keep no state of
// one shot. The string_view keys point at string literals, which live as long as the program.
const std::unordered_map<std::string_view, Handler>& commandTable() {
    using S = BulletShot;
    using W = RangedWeapon;
    static const std::unordered_map<std::string_view, Handler> table = [] {
        std::unordered_map<std::string_view, Handler> t;
        // Registers one handler under a short and a long name, so "bc=3" and
        // "instantBulletCount=3" act alike.
        auto both = [&t](std::string_view a, std::string_view b, Handler h) {
            t[a] = h;
            t[b] = h;
        };
        both("bc", "instantBulletCount", reading(bs::count, [](W&, S& s, int n) { s.bulletCount = n; }));
        both("rso", "rotationStartOffset", reading(bs::number, [](W&, S& s, float v) { s.rotationStartOffset = v; }));
        // The random value is drawn when the command runs, not when the table is built, so each
        // run draws again between the two bounds.
        both("randrso", "randomRotationStartOffset", reading(pair, [](W& w, S& s, const std::vector<float>& ab) {
                 s.rotationStartOffset = w.engine().random().range(ab[0], ab[1]);
             }));
        both("bsi", "bulletSpacingInterval",
             reading(bs::number, [](W&, S& s, float v) { s.bulletSpacingInterval = v; }));
        both("sba", "siblingBulletAngle", reading(bs::number, [](W&, S& s, float v) { s.siblingBulletAngle = v; }));
        both("oo", "orthogonalOffsets",
             reading(bs::numberList, [](W&, S& s, const std::vector<float>& v) { append(s.orthogonalOffsets, v); }));
        both("fo", "forwardOffsets",
             reading(bs::numberList, [](W&, S& s, const std::vector<float>& v) { append(s.forwardOffsets, v); }));
        // Adds to the indexes already listed, as the float lists do.
        t["skipIndexes"] = reading(bs::integerList, [](W&, S& s, const std::vector<int>& v) {
            s.skipIndexes.insert(s.skipIndexes.end(), v.begin(), v.end());
        });
        t["x_acc_speed"] =
            reading(bs::numberList, [](W&, S& s, const std::vector<float>& v) { append(s.xAccelerations, v); });
        t["y_acc_speed"] =
            reading(bs::numberList, [](W&, S& s, const std::vector<float>& v) { append(s.yAccelerations, v); });
        t["x_max_speed"] = reading(bs::number, [](W&, S& s, float v) { s.xMaxSpeed = v; });
        t["y_max_speed"] = reading(bs::number, [](W&, S& s, float v) { s.yMaxSpeed = v; });
        t["speedRatio"] =
            reading(bs::numberList, [](W&, S& s, const std::vector<float>& v) { append(s.speedRatios, v); });
        t["createGunIndex"] = gunIndex;
        t["createGunPosition"] = gunPosition;
        t["createGunRotation"] = gunRotation;
        t["destroyCreatedGunDelay"] = reading(bs::number, [](W&, S& s, float v) { s.gunLife = v; });
        t["useRelativeTargetPosition"] = reading(bs::boolean, [](W&, S& s, bool on) { s.useRelativeTarget = on; });
        t["targetPosition"] = reading(pair, [](W&, S& s, const std::vector<float>& xy) {
            s.relativeTarget = {xy[0], xy[1], 0};
        });
        t["weaponAutoTarget"] = reading(bs::boolean, [](W& w, S&, bool on) { w.autoTarget = on; });
        // Stored on the weapon, so it outlasts this shot; resetcd puts the value of
        // originalAttackCd back.
        t["cd"] = reading(bs::number, [](W& w, S&, float v) { w.m_swingCoolDown = v; });
        t["resetcd"] = plain([](W& w, S&) { w.m_swingCoolDown = w.originalAttackCd; });
        t["refreshTargetPosition"] = reading(bs::boolean, [](W& w, S&, bool on) { w.refreshTargetPosition = on; });
        t["update_weapon_cache_position"] = plain([](W& w, S&) { w.cachePosition = w.transform().position(); });
        // Empties the list of remembered projectiles without calling startDestroy on them. The
        // all_cache commands then find nothing to visit until the cache is filled again.
        t["clear_cache"] = plain([](W& w, S&) { w.cacheBullets.clear(); });
        t["all_cache_speedRatio"] = allCacheSpeedRatio;
        t["all_cache_inverseDirection"] = allCacheInverseDirection;
        t["all_cache_refreshTargetPosition"] = allCacheRefreshTarget;
        t["all_cache_targetPosition"] = allCacheTarget;
        t["destroyBullet"] = destroyCached;
        t["wait"] = waitCommand;
        t["noop"] = [](W&, S&, std::string_view) { return CommandOutcome{Kind::Stop, 0, {}}; };
        return t;
    }();
    return table;
}

}  // namespace

// Keys must match exactly, including letter case. A misspelt key is passed over with Next, so it
// shows up as a missing effect and not as an error.
CommandOutcome runBulletCommand(RangedWeapon& weapon, BulletShot& shot, const bullet_script::Command& command) {
    const auto& table = commandTable();
    auto it = table.find(command.key);
    if (it == table.end()) return CommandOutcome::next();
    return it->second(weapon, shot, command.value);
}

}  // namespace minicade
