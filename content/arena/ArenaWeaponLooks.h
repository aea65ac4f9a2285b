#pragma once
// The weapons' pictures by level: the plain look up to level 2, the steel look ("_tier1") from
// level 3 and the gold look ("_tier2") from level 6. A weapon's picture follows its level however
// the level was reached (an upgrade bought in the menu, a learnt weapon skill, the profile), and
// the game manager's `weaponSprites` is the list of its current weapon (`GameManager.weapon`),
// which the upgrade and the menu's picture read.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"

namespace minicade {
class Engine;
class GameManager;
class Weapon;
namespace content {

// One picture per weapon level 0 to 8, from the weapon's own picture name.
std::vector<SpritePtr> weaponLevelLooks(Engine& engine, std::string_view spriteName);

class WeaponLook : public Component {
public:
    std::vector<SpritePtr> looks;

protected:
    void onLateFrame() override;

private:
    int shownLevel_ = 0;
};

// Puts the looks of game.weapon into game.weaponSprites (nothing for a weapon without looks).
void syncWeaponSprites(GameManager& game);

}  // namespace content
}  // namespace minicade
