// The "nearby_lightning" skill: while an enemy stands within reach, volleys of strikes fall on
// the nearest enemy and on others drawn from the whole arena.
#include <cmath>

#include "core/EnemySpawnerView.h"
#include "core/GameManager.h"
#include "core/LightningStrikes.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "core/SlashLight.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "skills/SkillLookup.h"

namespace minicade {

namespace {

// This distance only decides whether a volley starts; the strikes themselves may land on enemies
// farther away.
constexpr float kLightningReach = 2;
constexpr float kIdleWait = 1;
constexpr float kStrikeLifetime = 0.8f;

}  // namespace

// The loop looks up the skill and the spawner again on each pass, so a skill gained, raised or
// lost during the run takes effect on the next pass without restarting the routine.
Routine Player::castLightning() {
    for (;;) {
        const Skill* skill = findSkill(skills, "nearby_lightning");
        EnemySpawnerView* spawner = EnemySpawnerView::instance;
        if (!skill || !spawner || !enemyWithinReach(*spawner)) {
            co_await wait(kIdleWait);
            continue;
        }
        // Copied before the volley, so the warning below does not have to read through the skill
        // pointer afterwards.
        const int coolDown = skill->skillCoolDown;
        float interval = lightningStrikes(skill->skillLevel, skill->skillDamage, static_cast<float>(coolDown)).interval;
        castLightningVolley();
        // A cool-down of 0 or less would strike every frame; such a skill strikes once a second.
        if (!(interval > 0) || !std::isfinite(interval)) {
            Log::warning("nearby_lightning: cool-down {0} is not positive; striking every {1} s", coolDown, kIdleWait);
            interval = kIdleWait;
        }
        co_await wait(interval);
    }
}

// Sorts the spawner's own list by distance from the player, which is what makes front() the
// nearest enemy. castLightningVolley() then draws its indexes from that same sorted list. An empty
// list or a null first entry counts as nobody within reach.
bool Player::enemyWithinReach(EnemySpawnerView& spawner) {
    spawner.sortEnemiesByDistance(transform().position());
    const auto& enemies = spawner.liveEnemies();
    GameObject* nearest = enemies.empty() ? nullptr : enemies.front().get();
    return nearest &&
           Vec2::distance(nearest->transform().position().xy(), transform().position().xy()) <= kLightningReach;
}

void Player::castLightningVolley() {
    const Skill* skill = findSkill(skills, "nearby_lightning");
    GameManager* game = RunContext::gameOf(engine());
    EnemySpawnerView* spawner = EnemySpawnerView::instance;
    if (!skill || !spawner) return;
    if (!game || !game->scene().lightning) {
        if (!warnedNoLightning_) Log::warning("nearby_lightning: there is no lightning template; no strike");
        warnedNoLightning_ = true;
        return;
    }
    LightningStrikes strikes =
        lightningStrikes(skill->skillLevel, skill->skillDamage, static_cast<float>(skill->skillCoolDown));
    const auto& enemies = spawner->liveEnemies();
    // Truncated once, so the strikes of a volley all carry the same whole number. It has to stay
    // at 0 or above: SlashLight takes a negative value as a request for the current weapon's
    // damage.
    const int damage = truncateTowardZero(strikes.damage);
    for (int index : sampleUniqueIndexes(strikes.count, static_cast<int>(enemies.size()), engine().random())) {
        GameObject* enemy = enemies[static_cast<size_t>(index)].get();
        // An entry may be null; its strike is dropped and not given to another enemy.
        if (!enemy) continue;
        GameObject& strike = engine().instantiate(game->scene().lightning, enemy->transform().position());
        strike.transform().localScale({strikes.scale, strikes.scale, strikes.scale});
        // The strike's slash deals a fixed damage rather than the current weapon's.
        if (auto* slash = strike.componentInChildren<SlashLight>())
            slash->damageValue = damage;
        else
            Log::error("nearby_lightning: the lightning template '{0}' has no slash to deal its damage",
                       game->scene().lightning.name);
        // The strike is handed over for delayed destruction at once, so nothing here has to keep
        // track of it.
        engine().destroy(strike, kStrikeLifetime);
    }
}

}  // namespace minicade
