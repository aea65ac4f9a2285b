/*
 * While a target is in contact, damage sets its Mover's speed ratio, and leaving resets it; a
 * Mover that is striking keeps its speed in both cases.
 */
#include "weapons/ChangeSpeedWeapon.h"

#include "core/Mover.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace minicade {

void ChangeSpeedWeapon::damage(Collider& coll) {
    // At 0 damage the base hit is skipped, but the slow-down below still applies.
    if (damagePoint() > 0) Weapon::damage(coll);
    if (Mover* mover = coll.gameObject().component<Mover>(); mover && !mover->striking)
        mover->setSpeedByRatio(changeSpeedRatio);
}

void ChangeSpeedWeapon::onContactExit(Collider& coll) {
    if (Mover* mover = coll.gameObject().component<Mover>(); mover && !mover->striking) mover->resetSpeed();
    resetCollideTimes();
}

}  // namespace minicade
