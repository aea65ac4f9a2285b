// The ranged weapon's projectile supply: the pooled projectiles of the player's shots, the cache of
// the latest ones that scripts address by index, and each projectile readied for its shot.
#include "weapons/RangedWeapon.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "weapons/FlamingSword.h"
#include "weapons/ProjectilePools.h"

namespace minicade {

namespace bs = bullet_script;

// ---------------------------------------------------------------- the cache and positions

FlamingSword* RangedWeapon::cachedProjectile(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= cacheBullets.size()) return nullptr;
    GameObject* o = cacheBullets[static_cast<size_t>(index)].get();
    // A pooled projectile may be back in the pool, or flying again for another weapon.
    if (!o || !o->activeInHierarchy()) return nullptr;
    FlamingSword* fs = o->component<FlamingSword>();
    // prepareProjectile stamps the firing weapon's object on the projectile, so one since reused
    // elsewhere carries a different object here and is refused.
    return fs && fs->weapon.get() == &gameObject() ? fs : nullptr;
}

void RangedWeapon::forgetProjectile(const GameObject& projectile) {
    // Entries are emptied rather than erased, so the remaining projectiles keep the indices
    // scripts use. The loop runs to the end because one projectile may fill several entries.
    for (Ref<GameObject>& entry : cacheBullets)
        if (entry.get() == &projectile) entry.reset();
}

// Each axis is either a plain number or the current coordinate of a cached projectile plus an
// offset: with bullet 2 at x = 3 and an offset of 1.5, x becomes 4.5. A bad text or an absent
// projectile comes back as a failure.
bs::Parsed<RangedWeapon::ResolvedPosition> RangedWeapon::parseGeneralPosition(std::string_view value) const {
    using Result = bs::Parsed<ResolvedPosition>;
    auto parsed = bs::position(value);
    if (!parsed) return Result::failure(parsed.error());
    ResolvedPosition out;
    auto coordinate = [&](const bs::Axis& axis, bool isX, float& result) -> std::string {
        // A negative index marks an axis that refers to no projectile; its number is used as it
        // is, without the offset.
        if (axis.bulletIdx < 0) {
            result = axis.number;
            return {};
        }
        FlamingSword* fs = cachedProjectile(axis.bulletIdx);
        if (!fs) return "bullet " + std::to_string(axis.bulletIdx) + " is not in flight for this weapon";
        Vec3 at = fs->transform().position();
        result = (isX ? at.x : at.y) + axis.offset;
        return {};
    };
    // x is resolved first, so when both axes fail the caller sees only the error for x.
    if (std::string e = coordinate(parsed->x, true, out.point.x); !e.empty()) return Result::failure(e);
    if (std::string e = coordinate(parsed->y, false, out.point.y); !e.empty()) return Result::failure(e);
    out.bulletIdx = parsed->bulletIdx();
    out.offsetX = parsed->x.offset;
    out.offsetY = parsed->y.offset;
    return out;
}

std::vector<Ref<GameObject>> RangedWeapon::takeShotList() {
    if (spareShotLists_.empty()) return {};
    std::vector<Ref<GameObject>> list = std::move(spareShotLists_.back());
    spareShotLists_.pop_back();
    return list;
}

void RangedWeapon::giveBackShotList(std::vector<Ref<GameObject>> list) {
    if (spareShotLists_.size() >= kSpareShotLists) return;
    // Clearing drops the references but keeps the capacity, so the next takeShotList gets an empty
    // list that can fill without allocating.
    list.clear();
    spareShotLists_.push_back(std::move(list));
}

// Returns null only without a template. The sword test precedes the enemy test, so a sword with an
// owner takes the playerProjectile path whoever holds it.
GameObject* RangedWeapon::obtainProjectile() {
    if (!bullet) {
        Log::error("weapon '{0}': no bullet template; no shot", name);
        return nullptr;
    }
    if (name == "sword" && owner) return playerProjectile(owner.get());
    if (!ownerIsNamedEnemy()) return playerProjectile(nullptr);
    GameManager* game = RunContext::gameOf(engine());
    GameObject* o = game ? game->createBullet(bullet) : nullptr;
    // Without a game manager, or when it supplies no bullet, a fresh instance is used and needs
    // none of the resetting below.
    if (!o) return &engine().instantiate(bullet, cachePosition, 0);
    if (FlamingSword* fs = o->component<FlamingSword>()) {
        // Nothing of the projectile's previous flight (scale, flags, hidden parts) carries over.
        fs->restoreTemplateState();
        fs->isPoolObject = true;
    }
    o->transform().position(cachePosition);
    Vec3 scale = o->transform().localScale();
    // Undoes a horizontal mirroring: an x scale of -1.5 becomes 1.5, while y and z keep their
    // sign.
    o->transform().localScale({std::abs(scale.x), scale.y, scale.z});
    o->transform().rotation(0);
    return o;
}

GameObject* RangedWeapon::playerProjectile(GameObject* parent) {
    ProjectilePools& pools = engine().system<ProjectilePools>();
    bool reused = false;
    GameObject& o = pools.take(bullet, transform().position(), parent, reused);
    if (!reused) return &o;
    if (FlamingSword* fs = o.component<FlamingSword>()) {
        fs->restoreTemplateState();
        // A new instance resets at its start step, with the values the shot gives it.
        pools.resetAtStart(*fs);
    }
    return &o;
}

// Call once per obtained projectile: the size ratio multiplies the current scale, so a second call
// at ratio 1.5 would give 2.25.
void RangedWeapon::prepareProjectile(FlamingSword& fs, const BulletShot& shot, int i, float startAngle) {
    fs.owner = owner;
    fs.weapon = Ref<GameObject>(gameObject());
    fs.startPositionJitter = 0;
    fs.speed(bulletSpeed());
    fs.speedRatio(BulletShot::cycled(shot.speedRatios, i, 1));
    fs.x_acc_speed(BulletShot::cycled(shot.xAccelerations, i, 0));
    fs.y_acc_speed(BulletShot::cycled(shot.yAccelerations, i, 0));
    fs.x_max_speed(shot.xMaxSpeed);
    fs.y_max_speed(shot.yMaxSpeed);
    fs.shootDistance = shootDistance();
    fs.penetration = penetration();
    if (autoTarget) {
        fs.useFixedTarget = true;
        fs.targetPosition = targetPosition;
    }
    fs.orthogonalOffset = BulletShot::cycled(shot.orthogonalOffsets, i, 0);
    // With no start offset, a startAngle of -10 and a sibling angle of 10, projectiles 0, 1 and 2
    // get -10, 0 and 10.
    fs.rotationOffset = shot.rotationStartOffset + startAngle + shot.siblingBulletAngle * static_cast<float>(i);
    fs.forwardOffset = name == "sword" ? 0.4f : BulletShot::cycled(shot.forwardOffsets, i, 0);
    Vec3 scale = fs.transform().localScale();
    float ratio = bulletSizeRatio();
    fs.transform().localScale({scale.x * ratio, scale.y * ratio, scale.z});
    // Stays last so the reset finds the values set above already in place.
    if (fs.isPoolObject) fs.reset(true);
}

}  // namespace minicade
