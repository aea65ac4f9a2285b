#include "weapons/RangedWeapon.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "core/Fighter.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "skills/SkillLookup.h"
#include "core/ArmedEnemy.h"
#include "weapons/BulletCommands.h"
#include "weapons/FlamingSword.h"
#include "weapons/ProjectilePools.h"

namespace minicade {

namespace {

namespace bs = bullet_script;

// Adds `bonus` for every threshold in `levels` that the skill's level reaches.
Weapon::SkillRule levelSteps(std::initializer_list<int> levels, float bonus) {
    std::vector<int> thresholds(levels);
    return [thresholds, bonus](const Skill& skill, float value) {
        for (int level : thresholds)
            if (skill.skillLevel >= level) value += bonus;
        return value;
    };
}

std::string vectorText(Vec3 v) { return format("({0}, {1}, {2})", v.x, v.y, v.z); }

Player* thePlayer() {
    GameManager* game = GameManager::instance;
    return game ? game->player.get() : nullptr;
}

constexpr float kGunFireSeconds = 0.26f;
constexpr float kEnemyFireRange = 5;

}  // namespace

// ---------------------------------------------------------------- derived numbers

// The rules are built once: each holds its table on the heap, and these numbers are read for
// every projectile fired.
float RangedWeapon::bulletSpeed() const {
    static const SkillRule throwing = levelSteps({2, 5}, 0.2f), rotating = levelSteps({3, 6}, 0.2f);
    float f = findSkillAndApply("throwing_gossip", 1, throwing, true);
    f = findSkillAndApply("rotating_gossip", f, rotating, true);
    return _bulletSpeed * f;
}

float RangedWeapon::shootDistance() const {
    static const SkillRule throwing = levelSteps({2, 5}, 0.2f);
    return _shootDistance * findSkillAndApply("throwing_gossip", 1, throwing, true);
}

float RangedWeapon::bulletSizeRatio() const {
    Fighter* fighter = ownerFighter();
    float r = 1 + (fighter ? skillTotal(fighter->skills, "bullet_size") : 0.f);
    r = findSkillAndApply("increase_bullet_size_after_hit_enemy", r,
                          [this](const Skill& s, float v) { return v + std::min(s.skillDamage * successiveHitEnemyCount(), 2.f); },
                          false);
    static const SkillRule sword = levelSteps({3, 7}, 0.3f);
    r = findSkillAndApply("sword", r, sword, true);
    return _bulletSizeRatio * r;
}

int RangedWeapon::penetration() const {
    Fighter* fighter = ownerFighter();
    float p = m_penetration + (fighter ? skillTotal(fighter->skills, "penetration") : 0.f);
    static const SkillRule amulet = levelSteps({5}, 1), icepick = levelSteps({3}, 1);
    p = findSkillAndApply("amulet", p, amulet, true);
    p = findSkillAndApply("icepick_gun", p, icepick, true);
    return truncateTowardZero(p);
}

int RangedWeapon::instantBulletCount() const {
    Fighter* fighter = ownerFighter();
    float c = m_instantBulletCount + (fighter ? skillTotal(fighter->skills, "parallel_bullets_count") : 0.f);
    static const SkillRule amulet = levelSteps({2, 6, 8}, 1), throwing = levelSteps({4, 7}, 1),
                           rotating = levelSteps({2, 5, 8}, 1), sword = levelSteps({2, 6}, 1),
                           icepick = levelSteps({2, 4, 6, 8}, 1);
    c = findSkillAndApply("amulet", c, amulet, true);
    c = findSkillAndApply("throwing_gossip", c, throwing, true);
    c = findSkillAndApply("rotating_gossip", c, rotating, true);
    c = findSkillAndApply("sword", c, sword, true);
    c = findSkillAndApply("icepick_gun", c, icepick, true);
    return truncateTowardZero(c);
}

void RangedWeapon::currentClipAmmo(int value) {
    _currentClipAmmo = value;
    ammoChanged.invoke();
}

void RangedWeapon::totalAmmo(int value) {
    _totalAmmo = value;
    ammoChanged.invoke();
}

// ---------------------------------------------------------------- start and attack

void RangedWeapon::onStart() {
    // The scripts are ready before the weapon's life routines start, since an orbiting weapon
    // fires its first ring from them.
    for (const std::string& text : stageModesText) stageModes.push_back(bs::stageLines(text));
    cachePosition = transform().position();
    Weapon::onStart();
}

void RangedWeapon::NormalAttack() {
    Weapon::NormalAttack();
    currentClipAmmo(currentClipAmmo() - ammoPerShot);
    if (currentClipAmmo() <= 0 && totalAmmo() > 0) {
        int64_t k = std::min<int64_t>(ammoPerClip, int64_t{totalAmmo()} - int64_t{ammoPerClip} * currentClip);
        // A reload of nothing or less would only move rounds the wrong way.
        if (k > 0) {
            currentClipAmmo(static_cast<int>(k));
            totalAmmo(totalAmmo() - static_cast<int>(k));
        } else {
            Log::warning("weapon '{0}': a reload of {1} rounds is refused", name, k);
        }
    }
    if (currentClipAmmo() <= 0) return;
    if (ownerIsNamedEnemy() && (outOfMap() || tooFarFromPlayer())) return;
    heldFire_ = HeldFire::None;
    startRoutine(Swing());
    startRoutine(CreateBullet());
}

// True when the reason is new, so that the caller logs it.
bool RangedWeapon::holdsFire(HeldFire reason) {
    bool changed = heldFire_ != reason;
    heldFire_ = reason;
    return changed;
}

bool RangedWeapon::outOfMap() {
    GameManager* game = GameManager::instance;
    if (!game || !game->mapBorderTopLeftPoint) return false;
    Vec3 p = owner->transform().position();
    Vec3 topLeft = game->mapBorderTopLeftPoint->transform().position();
    Vec3 bottomRight = game->mapBorderBottomRightPoint ? game->mapBorderBottomRightPoint->transform().position()
                                                       : game->mapBorderBottomRightPointPosition;
    if (p.x >= topLeft.x && p.x <= bottomRight.x && p.y <= topLeft.y && p.y >= bottomRight.y) return false;
    if (holdsFire(HeldFire::OutOfMap))
        Log::info("enemy cannot fire because it is out of map, position: {0}, border: {1}, {2}", vectorText(p),
                  vectorText(topLeft), vectorText(bottomRight));
    return true;
}

bool RangedWeapon::tooFarFromPlayer() {
    Player* player = thePlayer();
    if (!player) return false;
    float distance = Vec3::distance(owner->transform().position(), player->transform().position());
    if (distance <= kEnemyFireRange) return false;
    if (holdsFire(HeldFire::TooFar))
        Log::info("enemy cannot fire because it is too far from player, distance: {0}, limit: 5f", distance);
    return true;
}

Routine RangedWeapon::showGunFire() {
    if (!gunfire) co_return;
    Ref<GameObject> flash = gunfire;
    flash->setActive(true);
    co_await wait(kGunFireSeconds);
    if (flash) flash->setActive(false);
}

Routine RangedWeapon::destroyObjectAfterDelay(Ref<GameObject> obj, float delay) {
    co_await wait(delay);
    if (obj) engine().destroy(*obj);
}

// ---------------------------------------------------------------- the cache and positions

FlamingSword* RangedWeapon::cachedProjectile(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= cacheBullets.size()) return nullptr;
    GameObject* o = cacheBullets[static_cast<size_t>(index)].get();
    // A pooled projectile may be back in the pool, or flying again for another weapon.
    if (!o || !o->activeInHierarchy()) return nullptr;
    FlamingSword* fs = o->component<FlamingSword>();
    return fs && fs->weapon.get() == &gameObject() ? fs : nullptr;
}

void RangedWeapon::forgetProjectile(const GameObject& projectile) {
    for (Ref<GameObject>& entry : cacheBullets)
        if (entry.get() == &projectile) entry.reset();
}

bs::Parsed<RangedWeapon::ResolvedPosition> RangedWeapon::parseGeneralPosition(std::string_view value) const {
    using Result = bs::Parsed<ResolvedPosition>;
    auto parsed = bs::position(value);
    if (!parsed) return Result::failure(parsed.error());
    ResolvedPosition out;
    auto coordinate = [&](const bs::Axis& axis, bool isX, float& result) -> std::string {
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
    if (std::string e = coordinate(parsed->x, true, out.point.x); !e.empty()) return Result::failure(e);
    if (std::string e = coordinate(parsed->y, false, out.point.y); !e.empty()) return Result::failure(e);
    out.bulletIdx = parsed->bulletIdx();
    out.offsetX = parsed->x.offset;
    out.offsetY = parsed->y.offset;
    return out;
}

// ---------------------------------------------------------------- the shot

bool RangedWeapon::chooseLines() {
    ArmedEnemy* enemy = ownerEnemy();
    if (stageModes.empty()) {
        // Cut again only when the text changed; the lines are what a fresh cut would give.
        if (std::string_view t = trim(fullModeText); t.size() != fullModeText.size()) fullModeText = std::string(t);
        if (fullModeText != fullModeSource_ || !fullModeCut_) {
            fullModeSource_ = fullModeText;
            fullModeLines_ = bs::fullModeLines(fullModeText);
            fullModeCut_ = true;
        }
        if (modes != fullModeLines_) modes = fullModeLines_;
        return true;
    }
    if (!enemy) return true;
    int stage = enemy->currentStageIdx();
    if (!randomSampleMode) {
        if (stage < 0 || static_cast<size_t>(stage) >= stageModes.size()) {
            Log::error("weapon '{0}': no bullet script for stage {1}; no shot", name, stage);
            return false;
        }
        if (modes != stageModes[static_cast<size_t>(stage)]) modes = stageModes[static_cast<size_t>(stage)];
        return true;
    }
    if (!needResampleModes) return true;
    if (stage < 0 || static_cast<size_t>(stage) >= stageModesText.size()) {
        Log::error("weapon '{0}': no bullet script for stage {1}; no shot", name, stage);
        return false;
    }
    auto groups = bs::sampleGroups(stageModesText[static_cast<size_t>(stage)]);
    size_t pick = static_cast<size_t>(engine().random().range(0, static_cast<int>(groups.size())));
    if (groups[pick].empty()) {
        Log::error("weapon '{0}': random group {1} of stage {2} has no lines; no shot", name, pick, stage);
        return false;
    }
    modes = std::move(groups[pick]);
    needResampleModes = false;
    return true;
}

BulletShot RangedWeapon::shotDefaults() const {
    BulletShot shot;
    shot.bulletCount = instantBulletCount();
    shot.rotationStartOffset = rotationStartOffset;
    shot.bulletSpacingInterval = bulletSpacingInterval;
    shot.siblingBulletAngle = siblingBulletAngle;
    return shot;
}

Routine RangedWeapon::CreateBullet(ShotCallback callback) {
    if (Fighter* fighter = ownerFighter(); fighter && !fighter->isAlive) co_return;
    if (!chooseLines()) co_return;
    BulletShot shot = shotDefaults();
    if (modes.empty()) {
        cachePosition = transform().position();
    } else {
        if (currentModeIndex < 0 || static_cast<size_t>(currentModeIndex) >= modes.size()) currentModeIndex = 0;
        // Held by the shot: a stage change during a wait may replace the lines.
        std::shared_ptr<const ParsedLine> parsed = parsedLine(modes[static_cast<size_t>(currentModeIndex)]);
        const std::string& line = parsed->text;
        for (const bs::Command& command : parsed->commands) {
            CommandOutcome outcome = runBulletCommand(*this, shot, command);
            if (outcome.kind == CommandOutcome::Kind::Wait) co_await wait(outcome.seconds);
            if (outcome.kind == CommandOutcome::Kind::Stop) co_return;
            if (outcome.kind == CommandOutcome::Kind::Fail) {
                Log::error("weapon '{0}': bullet script line '{1}' stopped at '{2}': {3}", name, line, command.key,
                           outcome.error);
                co_return;
            }
        }
        if (modes.empty() || static_cast<size_t>(currentModeIndex) + 1 >= modes.size()) needResampleModes = true;
        currentModeIndex = modes.empty() ? 0 : (currentModeIndex + 1) % static_cast<int>(modes.size());
    }
    placeGun(shot);
    Player* player = thePlayer();
    if (ownerIsNamedEnemy() && refreshTargetPosition && player) targetPosition = player->transform().position();
    if (shot.useRelativeTarget)
        targetPosition = (ownerIsNamedEnemy() ? cachePosition : transform().position()) + shot.relativeTarget;

    int n = shot.bulletCount;
    if (n > kMaxBulletsPerShot) {
        Log::warning("weapon '{0}': {1} bullets in one shot; fired {2}", name, n, kMaxBulletsPerShot);
        n = kMaxBulletsPerShot;
    }
    float startAngle = shot.siblingBulletAngle * static_cast<float>(n - 1) * -0.5f;
    std::vector<Ref<GameObject>> fired = takeShotList();
    for (int i = 0; i < n; ++i) {
        if (std::find(shot.skipIndexes.begin(), shot.skipIndexes.end(), i) != shot.skipIndexes.end()) continue;
        GameObject* o = obtainProjectile();
        if (!o) break;
        FlamingSword* fs = o->component<FlamingSword>();
        if (!fs) {
            Log::error("weapon '{0}': the bullet template '{1}' has no projectile component", name, bullet.name);
            engine().destroy(*o);
            break;
        }
        prepareProjectile(*fs, shot, i, startAngle);
        fired.emplace_back(*o);
        if (shot.bulletSpacingInterval > 0) co_await wait(shot.bulletSpacingInterval);
    }
    startRoutine(showGunFire());
    std::erase_if(cacheBullets, [](const Ref<GameObject>& b) { return !b; });
    cacheBullets.insert(cacheBullets.end(), fired.begin(), fired.end());
    // Pooled projectiles never leave the cache by themselves; past the limit the oldest go, so a
    // script that never clears it does not grow it (and its cache commands) without end.
    if (cacheBullets.size() > kMaxCachedBullets)
        cacheBullets.erase(cacheBullets.begin(),
                           cacheBullets.begin() + static_cast<std::ptrdiff_t>(cacheBullets.size() - kMaxCachedBullets));
    if (callback) callback(fired);
    giveBackShotList(std::move(fired));
}

std::shared_ptr<const RangedWeapon::ParsedLine> RangedWeapon::parsedLine(const std::string& line) {
    if (auto it = parsedLines_.find(line); it != parsedLines_.end()) return it->second;
    // Scripts have few distinct lines; a weapon fed ever new ones starts over rather than grow.
    if (parsedLines_.size() >= kMaxParsedLines) parsedLines_.clear();
    auto parsed = std::make_shared<const ParsedLine>(ParsedLine{line, bs::parseLine(line)});
    parsedLines_.emplace(line, parsed);
    return parsed;
}

std::vector<Ref<GameObject>> RangedWeapon::takeShotList() {
    if (spareShotLists_.empty()) return {};
    std::vector<Ref<GameObject>> list = std::move(spareShotLists_.back());
    spareShotLists_.pop_back();
    return list;
}

void RangedWeapon::giveBackShotList(std::vector<Ref<GameObject>> list) {
    if (spareShotLists_.size() >= kSpareShotLists) return;
    list.clear();
    spareShotLists_.push_back(std::move(list));
}

void RangedWeapon::placeGun(const BulletShot& shot) {
    if (shot.gunIndex < 0) return;
    ArmedEnemy* enemy = ownerEnemy();
    // Checked when the command ran; the owner may have changed during a wait since.
    if (!enemy || static_cast<size_t>(shot.gunIndex) >= enemy->createGuns().size()) {
        Log::error("weapon '{0}': gun {1} is no longer there; none placed", name, shot.gunIndex);
        return;
    }
    GameObject& gun = engine().instantiate(enemy->createGuns()[static_cast<size_t>(shot.gunIndex)], shot.gunPosition);
    if (shot.gunRotationOn) gun.transform().rotation(shot.gunRotation);
    if (!gun.activeSelf()) gun.setActive(true);
    if (shot.gunLife >= 0) startRoutine(destroyObjectAfterDelay(Ref<GameObject>(gun), shot.gunLife));
}

GameObject* RangedWeapon::obtainProjectile() {
    if (!bullet) {
        Log::error("weapon '{0}': no bullet template; no shot", name);
        return nullptr;
    }
    if (name == "sword" && owner) return playerProjectile(owner.get());
    if (!ownerIsNamedEnemy()) return playerProjectile(nullptr);
    GameManager* game = GameManager::instance;
    GameObject* o = game ? game->createBullet(bullet) : nullptr;
    if (!o) return &engine().instantiate(bullet, cachePosition, 0);
    if (FlamingSword* fs = o->component<FlamingSword>()) {
        // Nothing of the projectile's previous flight (scale, flags, hidden parts) carries over.
        fs->restoreTemplateState();
        fs->isPoolObject = true;
    }
    o->transform().position(cachePosition);
    Vec3 scale = o->transform().localScale();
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

void RangedWeapon::prepareProjectile(FlamingSword& fs, const BulletShot& shot, int i, float startAngle) {
    fs.owner = owner;
    fs.weapon = Ref<GameObject>(gameObject());
    fs.startPositionJitter = 0;
    fs.speed = bulletSpeed();
    fs.speedRatio = BulletShot::cycled(shot.speedRatios, i, 1);
    fs.x_acc_speed = BulletShot::cycled(shot.xAccelerations, i, 0);
    fs.y_acc_speed = BulletShot::cycled(shot.yAccelerations, i, 0);
    fs.x_max_speed = shot.xMaxSpeed;
    fs.y_max_speed = shot.yMaxSpeed;
    fs.shootDistance = shootDistance();
    fs.penetration = penetration();
    if (autoTarget) {
        fs.useFixedTarget = true;
        fs.targetPosition = targetPosition;
    }
    fs.orthogonalOffset = BulletShot::cycled(shot.orthogonalOffsets, i, 0);
    fs.rotationOffset = shot.rotationStartOffset + startAngle + shot.siblingBulletAngle * static_cast<float>(i);
    fs.forwardOffset = name == "sword" ? 0.4f : BulletShot::cycled(shot.forwardOffsets, i, 0);
    Vec3 scale = fs.transform().localScale();
    float ratio = bulletSizeRatio();
    fs.transform().localScale({scale.x * ratio, scale.y * ratio, scale.z});
    if (fs.isPoolObject) fs.reset(true);
}

}  // namespace minicade
