// A whole bullet script fired by an enemy's weapon in a headless arena, as `minicade bullets`
// does: every command runs against a live weapon and its cache of projectiles. Whatever the
// script says, the projectiles it makes have finite placements and directions.
#include <cmath>

#include "FuzzInput.h"
#include "content/art/GameArt.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "platform/Engine.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"

using namespace minicade;

namespace {

constexpr int kAttacks = 3;
constexpr int kFramesPerAttack = 20;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void requireSane(const FlamingSword& fs) {
    fuzz::require(std::isfinite(fs.rotationOffset) && std::isfinite(fs.speedRatio()), "a projectile's angle or ratio");
    fuzz::require(std::isfinite(fs.orthogonalOffset) && std::isfinite(fs.forwardOffset), "a projectile's offsets");
    fuzz::require(finite(fs.transform().position()), "a projectile's position");
}

}  // namespace

// The arena's engines hold the game's art, as in the game.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    content::stockGameArt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    if (size > 4096) return 0;  // scripts are short; long inputs only slow the search
    Engine engine;
    auto& game = engine.createObject("GameManager").addComponent<GameManager>();
    game.networkingEnabled = false;
    auto& playerObject = engine.createObject("Player");
    playerObject.transform().position({0, -4, 0});
    game.player = playerObject.addComponent<Player>();
    GameObject& owner = engine.createObject("enemy");
    auto& weapon = engine.createObject("gun", &owner).addComponent<RangedWeapon>();
    weapon.owner = owner;
    weapon.autoAttack = false;
    weapon.fullModeText = std::string(fuzz::text(data, size));
    weapon.bullet = Template{"bullet", [](GameObject& o) { o.addComponent<FlamingSword>(); }};
    engine.step();
    for (int attack = 0; attack < kAttacks; ++attack) {
        std::vector<Ref<GameObject>> made;
        weapon.startRoutine(weapon.CreateBullet([&](const std::vector<Ref<GameObject>>& shot) { made = shot; }));
        for (int frame = 0; frame < kFramesPerAttack; ++frame) engine.step();
        for (const auto& object : made)
            if (object)
                if (auto* fs = object->component<FlamingSword>()) requireSane(*fs);
    }
    return 0;
}
