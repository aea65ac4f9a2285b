/*
 * An attack does the base weapon's part and then starts two routines side by side, Swing for the
 * movement and ShowSlashLight for the visuals. The second holds isSwing true from its start until
 * trail and slashes are cleared away again.
 */
#include "weapons/MeleeWeapon.h"

#include <algorithm>

#include "core/Fighter.h"
#include "core/SlashLight.h"
#include "core/Trail.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade {

namespace {
constexpr float kWindUpSeconds = 0.05f;
constexpr float kNoSlashSeconds = 0.2f;
// More slashes than this would only stack on the same four quarter turns.
constexpr int kMaxSlashes = 64;

// Switches the first trail found below the children and leaves others alone.
void showTrail(GameObject& weapon, bool on) {
    for (Transform* child : weapon.transform().children())
        if (auto* trail = child->gameObject().componentInChildren<Trail>(true)) {
            trail->visible = on;
            return;
        }
}
}  // namespace

void MeleeWeapon::NormalAttack() {
    Weapon::NormalAttack();
    startRoutine(Swing());
    startRoutine(ShowSlashLight());
}

Routine MeleeWeapon::ShowSlashLight() {
    isSwing = true;
    co_await wait(kWindUpSeconds);
    if (showTrailWhenAttack) showTrail(gameObject(), true);
    std::vector<Ref<GameObject>> slashes;
    float length = kNoSlashSeconds;
    if (showSlashLight && slashLight) {
        Fighter* fighter = ownerFighter();
        // The slashes hang on the fighter's hand, else on the owner, else on the weapon itself, so
        // there is always a parent.
        GameObject* hand = fighter && fighter->hand ? fighter->hand.get() : owner.get();
        if (!hand) hand = &gameObject();
        for (int i = 0; i < std::min(slashCount, kMaxSlashes); ++i) {
            GameObject& slash = engine().instantiate(slashLight, *hand);
            float turn = -90.f * static_cast<float>(i);
            // The offset turns along with the slash: i = 2 gives -180 degrees and (-0.3, -0.1).
            Vec2 at = rotate({0.3f, 0.1f}, turn);
            slash.transform().localPosition({at.x, at.y, 0});
            slash.transform().localRotation(turn);
            if (!slash.activeSelf()) slash.setActive(true);
            slashes.emplace_back(slash);
        }
        // The first slash sets the wait for all of them; without one, or without its SlashLight,
        // kNoSlashSeconds stays.
        if (!slashes.empty())
            if (auto* first = slashes.front()->component<SlashLight>()) length = first->lifeLength();
    }
    co_await wait(length);
    // A slash may have gone during the wait, so each reference is tested before it is destroyed.
    for (const Ref<GameObject>& slash : slashes)
        if (slash) engine().destroy(*slash);
    if (showTrailWhenAttack) showTrail(gameObject(), false);
    isSwing = false;
}

}  // namespace minicade
