#include "content/arena/ArenaWeaponLooks.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::content {

namespace {

constexpr int kLevels = 9;
// The first level of each look after the plain one.
constexpr int kSteelFrom = 3, kGoldFrom = 6;

}  // namespace

std::vector<SpritePtr> weaponLevelLooks(Engine& engine, std::string_view spriteName) {
    auto& library = engine.system<SpriteLibrary>();
    const std::string base(spriteName);
    const SpritePtr plain = library.get(base);
    // A look missing from the library (an asset folder that replaced only the plain picture)
    // falls back on the look below it.
    SpritePtr steel = library.find(base + "_tier1");
    if (!steel) steel = plain;
    SpritePtr gold = library.find(base + "_tier2");
    if (!gold) gold = steel;
    std::vector<SpritePtr> looks;
    for (int level = 0; level < kLevels; ++level) looks.push_back(level >= kGoldFrom ? gold : level >= kSteelFrom ? steel : plain);
    return looks;
}

void WeaponLook::onLateFrame() {
    auto* weapon = gameObject().component<Weapon>();
    if (!weapon || looks.empty() || weapon->weaponLevel == shownLevel_) return;
    shownLevel_ = weapon->weaponLevel;
    const int last = static_cast<int>(looks.size()) - 1;
    if (SpriteRenderer* r = weapon->SpriteRenderer.get())
        r->sprite(looks[static_cast<size_t>(std::clamp(shownLevel_, 0, last))]);
}

void syncWeaponSprites(GameManager& game) {
    Weapon* weapon = game.weapon.get();
    auto* look = weapon ? weapon->gameObject().component<WeaponLook>() : nullptr;
    if (look && game.scene().weaponSprites != look->looks) game.scene().weaponSprites = look->looks;
}

}  // namespace minicade::content
