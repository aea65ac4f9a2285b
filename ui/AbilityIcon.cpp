/*
 * Changes only the alpha of its image, and SetIcon does nothing while no image is assigned or
 * found.
 */
#include "ui/AbilityIcon.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace minicade {

void AbilityIcon::onStart() {
    if (!icon) icon = gameObject().component<Image>();
}

void AbilityIcon::SetIcon(bool ready) {
    if (!icon) return;
    icon->color(icon->color().withAlpha(ready ? 1.f : onCooldownAlpha / 255.f));
}

}  // namespace minicade
