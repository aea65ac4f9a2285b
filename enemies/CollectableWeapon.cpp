/*
 * Bobs a weapon until it is picked up, then moves it into the player's weaponInstances. OnCollect
 * replaces the base version entirely, so the sound, afterCollected, loot and destruction steps do
 * not run.
 */
#include "enemies/CollectableWeapon.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "core/Weapon.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Animator.h"

namespace minicade {

void WeaponCollectable::onLateFrame() {
    if (collected) return;
    Vec3 p = transform().localPosition();
    // 128 frames up and 128 down, 0.064 units each way, bring the weapon back to its starting
    // height; the pace follows the frame rate.
    p.y += floatTimes < 128 ? kBob : -kBob;
    transform().localPosition(p);
    floatTimes = (floatTimes + 1) % 256;
}

void WeaponCollectable::OnCollect(Collider&, bool) {
    if (collected) return;
    collected = true;
    enabled(false);
    GameObject& self = gameObject();
    if (auto* animator = self.component<Animator>()) animator->enabled(true);
    if (auto* weapon = self.component<Weapon>()) weapon->enabled(true);
    self.setActive(false);
    GameManager* game = RunContext::gameOf(engine());
    Player* player = game ? game->player.get() : nullptr;
    if (!player) {
        Log::warning("weapon {0} collected with no player to take it", self.name());
        return;
    }
    player->weaponInstances.push_back(Ref<GameObject>(self));
    // Invoked after the push, so listeners find the new weapon in the list.
    player->currentWeaponChanged.invoke();
}

}  // namespace minicade
