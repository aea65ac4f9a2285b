// The ranged weapon's bullet-script runner: the lines of the attack chosen for the owner's stage, each
// parsed once, run as one shot after another with the gun placed where a line says.
#include "weapons/RangedWeapon.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/ArmedEnemy.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "weapons/BulletCommands.h"
#include "weapons/FlamingSword.h"

namespace minicade {

namespace bs = bullet_script;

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
    Player* player = RunContext::playerOf(engine());
    if (ownerIsNamedEnemy() && refreshTargetPosition && player) targetPosition = player->transform().position();
    if (shot.useRelativeTarget)
        targetPosition = (ownerIsNamedEnemy() ? cachePosition : transform().position()) + shot.relativeTarget;

    // A count below zero (skills can take it there) fires nothing.
    int n = std::max(shot.bulletCount, 0);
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
    cacheShot(fired);
    if (callback) callback(fired);
    giveBackShotList(std::move(fired));
}

void RangedWeapon::cacheShot(const std::vector<Ref<GameObject>>& fired) {
    std::erase_if(cacheBullets, [](const Ref<GameObject>& b) { return !b; });
    // Pooled projectiles never leave the cache by themselves; past the limit the oldest go, so a
    // script that never clears it does not grow it (and its cache commands) without end. They go
    // before the shot's come in, so the cache's room never grows past the limit either: a crowd of
    // shooters each fills its cache, and then none grows it again.
    const size_t added = std::min(fired.size(), kMaxCachedBullets);
    const size_t kept = std::min(cacheBullets.size(), kMaxCachedBullets - added);
    cacheBullets.erase(cacheBullets.begin(), cacheBullets.end() - static_cast<std::ptrdiff_t>(kept));
    if (const size_t needed = kept + added; cacheBullets.capacity() < needed)
        cacheBullets.reserve(std::min(kMaxCachedBullets, std::max(needed, 2 * cacheBullets.capacity())));
    cacheBullets.insert(cacheBullets.end(), fired.end() - static_cast<std::ptrdiff_t>(added), fired.end());
}

std::shared_ptr<const RangedWeapon::ParsedLine> RangedWeapon::parsedLine(const std::string& line) {
    if (auto it = parsedLines_.find(line); it != parsedLines_.end()) return it->second;
    // Scripts have few distinct lines; a weapon fed ever new ones starts over rather than grow.
    if (parsedLines_.size() >= kMaxParsedLines) parsedLines_.clear();
    auto parsed = std::make_shared<const ParsedLine>(ParsedLine{line, bs::parseLine(line)});
    parsedLines_.emplace(line, parsed);
    return parsed;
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

}  // namespace minicade
