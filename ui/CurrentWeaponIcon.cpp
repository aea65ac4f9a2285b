/*
 * Copies a sprite from the player's weapon object into the image on this object, each time the
 * weapon change event fires.
 */
#include "ui/CurrentWeaponIcon.h"

#include "core/Player.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace minicade {

void CurrentWeaponIcon::onStart() {
    if (!player) return;
    Ref<CurrentWeaponIcon> self(this);
    player->currentWeaponChanged.addListener([self] {
        if (self) self->UpdateHUD();
    });
}

void CurrentWeaponIcon::UpdateHUD() {
    auto* image = gameObject().component<Image>();
    GameObject* weapon = player ? player->currentWeaponGo() : nullptr;
    // Without a weapon the image keeps its last picture, as it does when no renderer is enabled.
    if (!image || !weapon) return;
    for (SpriteRenderer* r : weapon->componentsInChildren<SpriteRenderer>(true))
        if (r->enabled()) {
            image->sprite(r->sprite());
            return;
        }
}

}  // namespace minicade
