/*
 * Rebuilds the whole icon row from the player's skills instead of patching it. onStart subscribes
 * UpdateHUD to skillsChanged, so the player has to be set before then; a player set later is not
 * followed.
 */
#include "ui/CurrentSkillsIconPanel.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace minicade {

void CurrentSkillsIconPanel::onStart() {
    if (!player) return;
    Ref<CurrentSkillsIconPanel> self(this);
    player->skillsChanged.addListener([self] {
        if (self) self->UpdateHUD();
    });
}

void CurrentSkillsIconPanel::UpdateHUD() {
    // The old icons go first, so the row ends up empty when the player, run or template is
    // missing.
    for (auto& icon : currentSkillsIcons)
        if (icon) engine().destroy(icon->gameObject());
    currentSkillsIcons.clear();
    GameManager* game = RunContext::gameOf(engine());
    if (!player || !game || !iconImagePrefab) return;
    int m = 0;
    for (const Skill& s : player->skills) {
        // Skipped before m advances, so talents leave no gap.
        if (s.isTalent) continue;
        GameObject& o = engine().instantiate(iconImagePrefab, gameObject());
        auto* image = o.component<Image>();
        for (auto& sprite : game->scene().skillIcons)
            if (sprite && sprite->name == s.skillIconPath) {
                if (image) image->sprite(sprite);
                break;
            }
        // Icons run leftwards: x is -10, -45, -80 for the first three.
        if (auto* rect = o.component<RectTransform>()) rect->anchoredPosition({-35.f * m - 10, 2});
        o.setActive(true);
        if (image) currentSkillsIcons.emplace_back(image);
        ++m;
    }
}

}  // namespace minicade
