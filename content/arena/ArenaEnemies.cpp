#include "content/arena/ArenaEnemies.h"

#include <filesystem>

#include "content/arena/ArenaBoss.h"
#include "content/arena/ArenaEnemyParts.h"
#include "enemies/Enemy.h"
#include "enemies/LootContainer.h"
#include "enemies/SupporterEnemy.h"
#include "platform/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/Files.h"
#include "enemies/Enemy_Chest.h"
#include "weapons/RangedWeapon.h"

namespace minicade::content {

namespace {

// Balance. The crowd is many and weak. Hit points against the amulet's 6 damage at level 0: a
// chaser falls to one shot, a striker to three, so the first minutes are a warm-up and the
// crowds of the later waves need levelled weapons by their numbers.
// Speeds in units per second against the player's 2.4: the chaser is a little slower than the
// player, so walking away works but standing still does not; the striker is slower still but
// charges at four times its speed.
constexpr int kChaserHp = 6, kStrikerHp = 16, kShooterHp = 12, kSupporterHp = 10;
constexpr float kChaserSpeed = 1.9f, kStrikerSpeed = 1.3f, kShooterSpeed = 1.4f, kSupporterSpeed = 1.6f;
// Contact damage: the player's immunity after a hit lets at most one hit in 0.6 s through, so a
// crowd of chasers takes about 3 hit points a second from a player who stands in it, a charging
// striker takes 4 at once.
const EnemyBody kChaserBody{"enemy_chaser", {0.6f, 0.5f}, 2, 1.5f};
const EnemyBody kStrikerBody{"enemy_striker", {0.7f, 0.7f}, 4, 3};
const EnemyBody kShooterBody{"enemy_shooter", {0.6f, 0.8f}, 2, 1};
const EnemyBody kSupporterBody{"enemy_supporter", {0.6f, 0.7f}, 1, 1};
// Gems: 1 for the fodder, 2 for the kinds that need more work; the healer sometimes leaves a heart.
const LootNumbers kChaserLoot{1, 0.35f, 1, 0.03f};
const LootNumbers kStrikerLoot{2, 0.5f, 2, 0.05f};
const LootNumbers kShooterLoot{2, 0.5f, 2, 0.05f};
const LootNumbers kSupporterLoot{2, 0.6f, 2, 0.1f, 0.08f};
// The striker winds up for 0.8 s once within 2.5 units, then charges for at most 0.6 s.
constexpr float kStrikeReach = 2.5f, kStrikeWindUp = 0.8f, kStrikeLength = 0.6f, kStrikeCooldown = 2.5f;
// The shooter stops this far away and fires; near enough for the player's auto-aim to answer.
// Its shots are what wears a moving player down, so they are weak and seldom: a dozen shooters
// in range still hurt less than the player's regeneration and the blood bags make up.
constexpr float kShooterStandOff = 1.8f;
constexpr float kShooterCoolDown = 3.5f;
constexpr int kShooterBulletDamage = 1;
// The supporter stays behind the ally it follows, and heals 5 every 4 s: several of them must
// not out-heal a single weapon, or a crowd would never fall.
constexpr float kSupporterStandOff = 1.2f;
constexpr float kSupporterHealInterval = 4;
// The mimic waits as a chest until the player comes within 1.5 units, then chases within 6.
constexpr int kMimicHp = 30, kMimicXp = 6;
constexpr float kMimicTrigger = 1.5f, kMimicChase = 6, kMimicSpeed = 2.1f;

template <class E>
E& enemyOn(GameObject& root, const EnemyBody& body, int hp, float speed) {
    buildEnemyBody(root, body);
    auto& e = root.addComponent<E>();
    configureArenaEnemy(e, hp, speed);
    return e;
}

Template chaserTemplate() {
    return {"Enemy Chaser", [](GameObject& o) {
                enemyOn<main::Enemy>(o, kChaserBody, kChaserHp, kChaserSpeed);
                addEnemyLoot(o, kChaserLoot);
                o.setActive(false);
            }};
}

Template strikerTemplate() {
    return {"Enemy Striker", [](GameObject& o) {
                auto& e = enemyOn<main::Enemy>(o, kStrikerBody, kStrikerHp, kStrikerSpeed);
                e.enableStrike = true;
                e.strikeTriggerLength = kStrikeReach;
                e.prepareStrikeDuration = kStrikeWindUp;
                e.strikeDuration = kStrikeLength;
                e.strikeCooldown = kStrikeCooldown;
                addEnemyLoot(o, kStrikerLoot);
                o.setActive(false);
            }};
}

Template shooterTemplate(std::string script) {
    return {"Enemy Shooter", [script](GameObject& o) {
                auto& e = enemyOn<main::Enemy>(o, kShooterBody, kShooterHp, kShooterSpeed);
                e.minChaseDistance = kShooterStandOff;
                addEnemyGun(o, e, EnemyGun{script, {}, "enemy_bullet", kShooterCoolDown, 3, 7, kShooterBulletDamage});
                addEnemyLoot(o, kShooterLoot);
                o.setActive(false);
            }};
}

Template supporterTemplate() {
    return {"Enemy Supporter", [](GameObject& o) {
                auto& e = enemyOn<main::SupporterEnemy>(o, kSupporterBody, kSupporterHp, kSupporterSpeed);
                e.minChaseDistance = kSupporterStandOff;
                e.supportCd = kSupporterHealInterval;
                addEnemyLoot(o, kSupporterLoot);
                o.setActive(false);
            }};
}

std::vector<Template> buildTemplates() {
    return {chaserTemplate(), strikerTemplate(), shooterTemplate(bulletScript("bullets/shooter.bullets")),
            supporterTemplate(), arenaBossTemplate()};
}

}  // namespace

// Built once per asset folder: the bullet scripts are read when the templates are made, and a
// run (or a test) that points the assets elsewhere gets templates with that folder's scripts.
const std::vector<Template>& arenaEnemyTemplates() {
    static std::vector<Template> templates;
    static std::filesystem::path builtFrom;
    if (templates.empty() || builtFrom != assetFolder()) {
        templates = buildTemplates();
        builtFrom = assetFolder();
    }
    return templates;
}

Template arenaEnemyBulletTemplate() { return enemyBulletTemplate("enemy_bullet"); }

// A chest that bites: it rests as a chest, shows its teeth while it chases, and is worth a large
// gem. It stands on the map, so it is destroyed on death rather than pooled.
Template arenaMimicTemplate() {
    return {"Enemy Mimic", [](GameObject& o) {
                auto& e = enemyOn<main::Enemy_Chest>(o, EnemyBody{"item_chest", {0.8f, 0.7f}, 4, 2}, kMimicHp, kMimicSpeed);
                e.usePool = false;
                e.triggerLength = kMimicTrigger;
                e.chaseLength = kMimicChase;
                e.xpValue = kMimicXp;
                e.increasePlayerExpAfterDeath = true;
                auto& library = o.engine().system<SpriteLibrary>();
                e.sprites = {library.get("item_chest"), library.get("enemy_mimic")};
                addEnemyLoot(o, {1, 1, 5, 0.3f, 0.5f});
            }};
}

void placeMimics(Engine& engine) {
    for (Vec3 at : {Vec3{-20, 12, 0}, Vec3{22, -13, 0}}) engine.instantiate(arenaMimicTemplate(), at);
}

}  // namespace minicade::content
