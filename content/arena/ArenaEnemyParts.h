#pragma once
// The parts every arena enemy template is made of: the body (sprite, solid box, tag and layer),
// the contact hit box as the first child, the hand with a bullet-script weapon, the loot, and the
// fields every arena enemy shares.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {
class GameObject;
class LootContainer;
class RangedWeapon;
class SpriteRenderer;
namespace main {
class Enemy;
}
namespace content {

struct EnemyBody {
    const char* sprite;
    Vec2 box;
    // Contact damage per hit and its push.
    int touchDamage;
    float touchPush;
};

// Sprite, solid box, "Fighter" tag, the enemy layer and the hit box child; call first, so the hit
// box is the object's first child (the enemy finds it there).
SpriteRenderer& buildEnemyBody(GameObject& root, const EnemyBody& body);

// The fields every arena enemy shares: always chasing the player, pooled, no respawn, no patrols,
// experience through its gem only, no regeneration.
void configureArenaEnemy(main::Enemy& enemy, int hitPoints, float speed);

struct LootNumbers {
    int experience;
    float coinProbability;
    int coins;
    float bloodProbability;
    // Chance of a heart (more maximum hit points) besides.
    float heartProbability = 0;
};
LootContainer& addEnemyLoot(GameObject& root, const LootNumbers& loot);

struct EnemyGun {
    std::string script;  // the bullet script; empty: default shots
    std::vector<std::string> stageScripts;  // one script per stage (boss)
    const char* bulletSprite;
    float coolDown;
    float bulletSpeed;
    float shootDistance;
    int damage;
};
// A hand child holding a bullet-script weapon owned by the root; the enemy's hand is set to it.
RangedWeapon& addEnemyGun(GameObject& root, main::Enemy& enemy, const EnemyGun& gun);

// An enemy projectile with that sprite: hurts only the player, through its solid colliders.
Template enemyBulletTemplate(const char* sprite);

// The bullet script at `relative` under the asset folder; the empty script (default shots) when
// it is missing, with a warning.
std::string bulletScript(const char* relative);

}  // namespace content
}  // namespace minicade
