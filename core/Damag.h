#pragma once
// The damage record: what one hit does to the fighter it is sent to (as the message
// "ReceiveDamage"). Built from a weapon at the moment of the hit, or blank for hits that fill in
// their own numbers (traps, lightning).
#include "platform/Math.h"

namespace minicade {

class Weapon;

struct Damag {
    enum class ElementType { None = 0, All = 1, Fire = 2, Ice = 3, Lightning = 4, Poision = 5, Blood = 6, Light = 7, Dark = 8 };

    // World position the hit came from; push-back points away from it.
    Vec3 origin{};
    int damageAmount = 0;
    // Length of the push-back vector.
    float pushForce = 0;
    // Seconds the target's movement stays frozen after damageTime.
    float freezeTime = 0;
    // Game time at which the record was made.
    double damageTime = 0;
    bool isCritical = false;
    ElementType elementType = ElementType::None;

    // A blank record stamped with the current game time.
    Damag();
    // The weapon's hit now: its damage, push force of its level, freeze time and element, and the
    // critical roll. A critical hit doubles the amount and heals the weapon's owner once per
    // "hp_stealth_for_crit" skill it has. Takes the weapon mutably because reading its damage
    // syncs its level from a same-named skill.
    explicit Damag(Weapon& weapon);
};

}  // namespace minicade
