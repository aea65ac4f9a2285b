/*
 * Follows two events: a weapon change moves the listener from the old weapon to the new one, and
 * an ammunition change only redraws the numbers.
 */
#include "ui/AmmoUI.h"

#include "core/Player.h"
#include "platform/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "weapons/RangedWeapon.h"

namespace minicade {

void AmmoUI::onStart() {
    if (!player) return;
    Ref<AmmoUI> self(this);
    player->currentWeaponChanged.addListener([self] {
        if (self) self->followCurrentWeapon();
    });
    followCurrentWeapon();
}

void AmmoUI::followCurrentWeapon() {
    // The counter listens to one weapon at a time.
    if (weapon && ammoListener_ >= 0) weapon->ammoChanged.removeListener(ammoListener_);
    // The old listener is removed while weapon still names the old weapon; after the assignment
    // below it could no longer be reached.
    ammoListener_ = -1;
    Weapon* current = player ? player->currentWeapon() : nullptr;
    // The cast gives null for no weapon or another kind, and UpdateHUD then hides the labels.
    weapon = dynamic_cast<RangedWeapon*>(current);
    UpdateHUD();
    if (weapon) {
        Ref<AmmoUI> self(this);
        ammoListener_ = weapon->ammoChanged.addListener([self] {
            if (self) self->UpdateHUD();
        });
    }
}

void AmmoUI::UpdateHUD() {
    bool shown = static_cast<bool>(weapon);
    for (TextLabel* t : {splitterText.get(), currentClipAmmoText.get(), totalAmmoText.get()})
        if (t) t->enabled(shown);
    if (!weapon) return;
    if (currentClipAmmoText) currentClipAmmoText->text(numberText(weapon->currentClipAmmo()));
    if (totalAmmoText) totalAmmoText->text(numberText(weapon->totalAmmo()));
}

}  // namespace minicade
