#pragma once
// The player's five weapon templates ("amulet", "throwing_gossip", "rotating_gossip", "sword",
// "icepick_gun"), the starting one first, with their projectiles. A template's name is its
// weapon's name and skill id, which is how a learnt weapon skill finds its template.
#include <string_view>
#include <vector>

#include "platform/Template.h"

namespace minicade::content {

const std::vector<Template>& arenaWeaponTemplates();
// The template of that name; an empty template for a name that is not one of the five.
Template arenaWeaponTemplate(std::string_view name);

}  // namespace minicade::content
