// The player's weapons: creating them under the hand, switching and replacing them, and aiming
// and facing after every frame's updates.
#include <algorithm>
#include <cmath>

#include "core/EnemySpawnerView.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/Util.h"
#include "core/RunContext.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace minicade {

namespace {

// Beyond this distance from the hand the nearest enemy no longer draws the aim.
constexpr float kAutoAimReach = 2;

}  // namespace

// The point that aiming, auto-target sorting and the mouse marker measure from; without a hand it
// is the player's own position.
Vec3 Player::handPosition() const { return hand ? hand->transform().position() : transform().position(); }

// ---------------------------------------------------------------- creating

GameObject* Player::createWeapon(const Template& weaponPrefab) {
    if (!weaponPrefab) {
        Log::error("createWeapon: empty weapon template");
        return nullptr;
    }
    GameObject& parent = hand ? *hand : gameObject();
    GameObject& created = engine().instantiate(weaponPrefab, parent);
    auto* weapon = created.component<Weapon>();
    // The check needs a built object, so one that turns out to have no weapon is destroyed again
    // before the failure is reported.
    if (!weapon) {
        Log::error("createWeapon: template '{0}' builds no weapon", weaponPrefab.name);
        engine().destroy(created);
        return nullptr;
    }
    created.setActive(true);
    created.transform().localPosition({});
    // The owner is where the weapon finds its fighter's skills, its stamina and its facing;
    // without it those fall back to neutral values.
    weapon->owner = gameObject();
    // The new weapon becomes the game's current one right here, so a caller that needs the
    // previous one must fetch it before calling.
    if (GameManager* game = RunContext::gameOf(engine())) game->weapon = weapon;
    return &created;
}

GameObject* Player::createWeapon(const std::string& name) {
    auto it = std::find_if(weapons.begin(), weapons.end(), [&](const Template& t) { return t.name == name; });
    if (it == weapons.end()) {
        Log::warning("createWeapon: no weapon template named '{0}'", name);
        return nullptr;
    }
    return createWeapon(*it);
}

// ---------------------------------------------------------------- switching

void Player::ChangeWeapon(int /*weaponIndex*/) {
    if (weaponInstances.empty()) {
        Log::info("ChangeWeapon: the player holds no weapon to switch to");
        return;
    }
    // The old weapon is switched off before the index moves, because currentWeaponGo() follows the
    // index. Its deactivation also ends a running swing or rage.
    if (GameObject* current = currentWeaponGo()) current->setActive(false);
    int count = static_cast<int>(weaponInstances.size());
    // Steps one place and wraps round: with 3 weapons, index 2 gives 3 % 3 = 0. Adding count
    // before the second remainder keeps the result in range for a negative index too: -3 gives -2,
    // then 1.
    currentWeaponIndex = ((currentWeaponIndex + 1) % count + count) % count;
    GameObject* next = currentWeaponGo();
    // The index has already moved on, so the next switch continues past the vanished weapon
    // instead of stopping at it again.
    if (!next) {
        Log::warning("ChangeWeapon: weapon {0} no longer exists", currentWeaponIndex);
        return;
    }
    next->setActive(true);
    if (GameManager* game = RunContext::gameOf(engine())) game->weapon = next->component<Weapon>();
    showWeaponIcon(*next);
    // Raised last, when the game's current weapon and the icon already match the new choice.
    currentWeaponChanged.invoke();
}

void Player::ChangeWeapon(const Template& weaponPrefab) {
    GameManager* game = RunContext::gameOf(engine());
    // Must be read before createWeapon(), which overwrites game->weapon with the new one.
    Ref<Weapon> previous = game ? game->weapon : nullptr;
    GameObject* created = createWeapon(weaponPrefab);
    if (!created) return;  // the old weapon stays in hand
    Weapon* weapon = created->component<Weapon>();
    if (previous) {
        // The slash is carried over while the old weapon still exists; it is destroyed only after
        // its list entry has been replaced.
        weapon->slashLight = previous->slashLight;
        // The new weapon takes the old one's place in the list, so switching and aiming reach it.
        for (Ref<GameObject>& held : weaponInstances)
            if (held == &previous->gameObject()) held = *created;
        engine().destroy(previous->gameObject());
    }
    if (game) game->weapon = weapon;
    showWeaponIcon(*created);
    currentWeaponChanged.invoke();
}

// The picture comes from the sprite renderer on the weapon's first child, not on the weapon
// itself. If the icon, the child or the renderer is missing, the old picture stays.
void Player::showWeaponIcon(const GameObject& weapon) {
    GameObject* iconObject = engine().find("WeaponIcon");
    auto* icon = iconObject ? iconObject->component<Image>() : nullptr;
    if (!icon) return;
    const auto& children = weapon.transform().children();
    auto* sprite = children.empty() ? nullptr : children.front()->gameObject().component<SpriteRenderer>();
    if (sprite) icon->sprite(sprite->sprite());
}

// ---------------------------------------------------------------- aiming and facing

bool Player::anyWeaponAutoTargets() const {
    return std::any_of(weaponInstances.begin(), weaponInstances.end(), [](const Ref<GameObject>& go) {
        auto* weapon = go ? go->component<Weapon>() : nullptr;
        return weapon && weapon->autoTarget;
    });
}

float Player::baseAimAngle() const {
    GameManager* game = RunContext::gameOf(engine());
    // Aim angles here point back from the target towards the hand, hence the negated direction:
    // moving left, (-1, 0), gives 0 degrees, and moving right gives a half turn.
    if (game && game->isMobile)
        return std::atan2(-lastTryMoveDirection.y, -lastTryMoveDirection.x) * kRadToDeg;
    return Util::AngleBetweenObjectAndMouse(handPosition());
}

void Player::aimWeapons() {
    const float base = baseAimAngle();
    int activeIndex = 0;
    for (const Ref<GameObject>& go : weaponInstances) {
        // Inactive weapons are skipped without taking an index, so index 0 is the first weapon
        // actually in use, the one that may turn the player.
        if (!go || !go->activeInHierarchy()) continue;
        auto* weapon = go->component<Weapon>();
        if (!weapon) continue;
        float angle = weaponAngle(*weapon, base, activeIndex);
        face(angle, activeIndex == 0);
        // Read after face(), which may just have flipped the player. Aiming left gives angle 0 and
        // a mirrored player, so the rotation is 0; aiming right gives 180 unmirrored, and 180 +
        // 180 is again a level weapon.
        bool unmirrored = transform().localScale().x > 0;
        Transform& turned = rotateHand && hand ? hand->transform() : go->transform();
        turned.localRotation(angle + (unmirrored ? 180.f : 0.f));
        ++activeIndex;
    }
}

float Player::weaponAngle(const Weapon& weapon, float base, int activeIndex) {
    EnemySpawnerView* spawner = EnemySpawnerView::instance;
    if (!weapon.autoTarget || !spawner || spawner->liveEnemies().empty()) return base;
    const auto& enemies = spawner->liveEnemies();
    const Vec3 from = handPosition();
    GameObject* nearest = enemies.front().get();
    // Depends on the list being sorted already. If even the nearest enemy is out of reach, the
    // weapon follows the ordinary aim.
    if (!nearest || Vec2::distance(nearest->transform().position().xy(), from.xy()) > kAutoAimReach) return base;
    // Later weapons spread over the nearest few; the sword always takes the nearest.
    int k = weapon.name == "sword" ? 0 : engine().random().range(0, activeIndex + 1);
    // Keeps the pick inside the list: with two enemies alive, a pick of 2 becomes 1. The list is
    // known not to be empty here.
    k = std::min(k, static_cast<int>(enemies.size()) - 1);
    GameObject* target = enemies[static_cast<size_t>(k)].get();
    if (!target) return base;
    return Util::AngleBetweenTwoPoints(from, target->transform().position());
}

void Player::face(float angle, bool firstActive) {
    GameManager* game = RunContext::gameOf(engine());
    // While the current weapon swings, the player keeps the facing last stored, so a moving aim
    // cannot flip the player mid-swing.
    if (game && game->weapon && game->weapon->isSwing) {
        transform().localScale({prevFacingDirection, originalSize.y, originalSize.y});
        return;
    }
    // Later weapons may aim at other enemies; letting them turn the player too would make the
    // weapons fight over the facing.
    if (!firstActive) return;
    Vec3 scale = transform().localScale();
    // Angles from -90 to 90, both ends included, mean the target is on the left and mirror the
    // player. An angle of 0 turns an x scale of 1 into -1; when the facing already fits, neither
    // branch applies and the scale stays.
    if (angle >= -90 && angle <= 90 && scale.x > 0)
        scale.x = -originalSize.x;
    else if (scale.x < 0 && (angle > 90 || angle < -90))
        scale.x = originalSize.x;
    transform().localScale(scale);
    prevFacingDirection = scale.x;
}

}  // namespace minicade
