#include "content/arena/ArenaBoss.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/arena/ArenaEnemyParts.h"
#include "enemies/Boss0.h"
#include "enemies/EnemyHitBox.h"
#include "enemies/EnemySpawner.h"
#include "platform/Engine.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ContactFilter.h"
#include "platform/physics/Layers.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::content {

namespace {

// Balance: about a minute of fire from a run's weapons at their late levels. The stages
// change at two thirds and at a quarter of the hit points; the boss's own rage (a fifth) comes
// inside the last stage.
constexpr int kBossHp = 600;
constexpr int kBossExperience = 40;
constexpr float kBossSpeed = 1.2f;
const std::array<float, 3> kStageThresholds{400, 150, 0};
const EnemyBody kBossBody{"enemy_boss0", {1.4f, 1.6f}, 8, 4};
constexpr const char* kStageLooks[] = {"enemy_boss0", "enemy_boss0_rage", "enemy_boss0_final"};
// Stage 0 walks and fires; stage 1 adds charges; stage 2 fires and charges in quick turns.
const char* const kStageCommands[] = {
    "onlyChase,2\nweaponAttack,6\n",
    "weaponAttack,4\nstrike,3\n",
    "weaponAttack,3\nstrike,2\n",
};
constexpr float kFireballDistance = 1.6f;
constexpr int kFireballDamage = 5;
// The boss's introduction is its birth: a burst of dark particles where it appears.
constexpr float kBirthParticleSpeed = 1.5f;

void addFireball(GameObject& root, main::Boss0& boss, const char* name) {
    GameObject& ball = root.engine().createObject(name, &root);
    ball.layer(layers::Enemy);
    auto& r = ball.addComponent<SpriteRenderer>(root.engine().system<SpriteLibrary>().get("bullet_boss"));
    r.sortingLayer("Effects");
    auto& collider = ball.addComponent<CircleCollider>(0.25f);
    collider.isTrigger(true);
    // Like the enemies' hit boxes, the fireball finds the player by its own overlap checks;
    // contact pairs with the crowd around the boss would only cost.
    collider.reportsContacts(false);
    auto& touch = ball.addComponent<EnemyHitBox>();
    touch.damage = kFireballDamage;
    touch.pushForce = 2;
    touch.filter = ContactFilter::layers(layerMask("Player"), false);
    boss.fireballs.emplace_back(ball);
}

void addBirthParticle(GameObject& root, main::Boss0& boss) {
    auto& particles = root.addComponent<ParticleEffect>();
    particles.settings.looping = true;
    particles.settings.playOnActivate = true;
    particles.settings.speed = kBirthParticleSpeed;
    particles.settings.startColor = Color::rgba8(90, 30, 60);
    particles.settings.endColor = Color::rgba8(90, 30, 60, 0);
    boss.birthParticle = particles;
}

void configureStages(main::Boss0& boss) {
    boss.stages.assign(std::begin(kStageCommands), std::end(kStageCommands));
    boss.stagesHpThreshold.assign(kStageThresholds.begin(), kStageThresholds.end());
    boss.stagesColor = {Color::white(), Color::rgba8(255, 200, 150), Color::rgba8(255, 140, 140)};
    boss.enableWeaponAttack = false;
    boss.enableBoosCameraCutScene = true;
    boss.strikeTriggerLength = 3;
    boss.prepareStrikeDuration = 0.7f;
    boss.strikeDuration = 0.8f;
    boss.strikeCooldown = 1.5f;
}

// Each stage shows its own look.
void swapLookByStage(GameObject& root, main::Boss0& boss, SpriteRenderer& renderer) {
    Ref<SpriteRenderer> look(renderer);
    Engine* engine = &root.engine();
    boss.stageChanged.addListener([look, engine](int, int stage) {
        if (!look || stage < 0 || stage >= static_cast<int>(std::size(kStageLooks))) return;
        look->sprite(engine->system<SpriteLibrary>().get(kStageLooks[stage]));
    });
}

EnemyGun bossGun() {
    return EnemyGun{{},
                    {bulletScript("bullets/boss0_stage0.bullets"), bulletScript("bullets/boss0_stage1.bullets"),
                     bulletScript("bullets/boss0_stage2.bullets")},
                    "bullet_boss",
                    1.3f,
                    2.8f,
                    14,  // long-lived shots: the last stage stops its rings and sends them back
                    5};
}

}  // namespace

Template arenaBossTemplate() {
    return {"Enemy Boss", [gun = bossGun()](GameObject& o) {
                SpriteRenderer& renderer = buildEnemyBody(o, kBossBody);
                auto& boss = o.addComponent<main::Boss0>();
                configureArenaEnemy(boss, kBossHp, kBossSpeed);
                boss.spriteRenderer = renderer;
                configureStages(boss);
                addEnemyGun(o, boss, gun);
                addFireball(o, boss, "Fireball A");
                addFireball(o, boss, "Fireball B");
                boss.fireballDistance = kFireballDistance;
                addBirthParticle(o, boss);
                swapLookByStage(o, boss, renderer);
                addEnemyLoot(o, {kBossExperience, 1, 12, 1, 1});
                o.setActive(false);
            }};
}

}  // namespace minicade::content
