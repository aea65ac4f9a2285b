#include "content/arena/ArenaEnemyParts.h"

#include "content/arena/ArenaAssets.h"
#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaLoot.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHitBox.h"
#include "enemies/LootContainer.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ContactFilter.h"
#include "platform/physics/Layers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"

namespace minicade::content {

namespace {

// Every arena enemy chases the player wherever it is: the trigger and chase lengths exceed the
// arena's diagonal.
constexpr float kChaseEverywhere = 80;
// The hit box reaches a little beyond the body, so touching the player is a hit.
constexpr float kHitBoxMargin = 0.15f;
constexpr float kEnemyBulletRadius = 0.12f;

}  // namespace

SpriteRenderer& buildEnemyBody(GameObject& root, const EnemyBody& body) {
    root.tag("Fighter");
    root.layer(layers::Enemy);
    auto& renderer = root.addComponent<SpriteRenderer>(root.engine().system<SpriteLibrary>().get(body.sprite));
    renderer.sortingLayer(kStandingLayer);
    root.addComponent<BoxCollider>(body.box);
    decorateFigure(root);

    GameObject& hitBox = root.engine().createObject("HitBox", &root);
    hitBox.layer(layers::Enemy);
    auto& box = hitBox.addComponent<BoxCollider>(Vec2{body.box.x + kHitBoxMargin, body.box.y + kHitBoxMargin});
    box.isTrigger(true);
    // The hit box finds the player by its own overlap checks; contact pairs with the crowd of
    // enemy bodies around the player would only cost.
    box.reportsContacts(false);
    auto& touch = hitBox.addComponent<EnemyHitBox>();
    touch.damage = body.touchDamage;
    touch.pushForce = body.touchPush;
    touch.filter = ContactFilter::layers(layerMask("Player"), false);
    touch.spreadFirstCheck = true;
    return renderer;
}

void configureArenaEnemy(main::Enemy& enemy, int hitPoints, float speed) {
    enemy._maxHitPoint = hitPoints;
    enemy.enableHpRegen = false;
    enemy._speedMultiple = speed;
    enemy.triggerLength = enemy.chaseLength = kChaseEverywhere;
    enemy.usePool = true;
    // The gem carries the experience; granting xpValue as well would count every kill twice.
    enemy.increasePlayerExpAfterDeath = false;
    enemy.changeFacingDirectionToMoveDirection = true;
    // A dead arena enemy goes back to its pool; coming back where it first stood would refill
    // the arena behind the player and keep the level from ever being cleared.
    enemy.canRespawn = false;
    // Always chasing, an arena enemy has no idle time to patrol in.
    enemy.enablePatrolling = false;
    // The touch check looks for the player only, not through the whole crowd.
    enemy.filter = ContactFilter::layers(layerMask("Player"), false);
    if (Transform* hitBox = enemy.transform().find("HitBox")) enemy.enemyHitBox = hitBox->gameObject().component<EnemyHitBox>();
}

LootContainer& addEnemyLoot(GameObject& root, const LootNumbers& numbers) {
    auto& loot = root.addComponent<LootContainer>();
    loot.dropExpAmount = numbers.experience;
    loot.dropCoinProbability = numbers.coinProbability;
    loot.dropCoinAmount = numbers.coins;
    loot.dropBloodProbability = numbers.bloodProbability;
    if (numbers.heartProbability > 0) {
        loot.lootItems = {heartTemplate()};
        loot.lootItemProbabilities = {numbers.heartProbability};
    }
    return loot;
}

RangedWeapon& addEnemyGun(GameObject& root, main::Enemy& enemy, const EnemyGun& gun) {
    GameObject& hand = root.engine().createObject("Hand", &root);
    enemy.hand = hand;
    GameObject& weaponObject = root.engine().createObject("EnemyWeapon", &hand);
    weaponObject.layer(layers::Weapon);
    auto& w = weaponObject.addComponent<RangedWeapon>();
    w.name = "enemy_gun";
    w.owner = root;
    w.bullet = enemyBulletTemplate(gun.bulletSprite);
    w.levelsDamagePoint = {gun.damage};
    w.pushForce = {1};
    w.m_swingCoolDown = gun.coolDown;
    w._bulletSpeed = gun.bulletSpeed;
    w._shootDistance = gun.shootDistance;
    w.autoAttack = true;
    // Shots fly at the player's position, refreshed before every shot.
    w.autoTarget = true;
    w.weaponSwing = false;
    w.ammoPerShot = 0;
    w.canDamageEnemy = false;
    w.attackSoundName = "shoot";
    w.is_melee = false;
    w.is_ranged = true;
    w.fullModeText = gun.script;
    w.stageModesText = gun.stageScripts;
    return w;
}

Template enemyBulletTemplate(const char* sprite) {
    return {std::string("EnemyBullet ") + sprite, [sprite](GameObject& o) {
                o.tag("Bullet");
                o.layer(layers::Bullet);
                o.addComponent<CircleCollider>(kEnemyBulletRadius).isTrigger(true);
                auto& r = o.addComponent<SpriteRenderer>(o.engine().system<SpriteLibrary>().get(sprite));
                r.sortingLayer("Effects");
                o.addComponent<FlamingSword>().filter = ContactFilter::layers(layerMask("Player"), false);
            }};
}

std::string bulletScript(const char* relative) {
    return arenaAssetOrEmpty(relative, "the weapon fires default shots");
}

}  // namespace minicade::content
