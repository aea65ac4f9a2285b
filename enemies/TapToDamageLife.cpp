/*
 * Raises Defeated from the setter once the new value is stored, or from Defeat() with the value
 * untouched.
 */
#include "enemies/TapToDamageLife.h"

namespace minicade {

void Life::life(float value) {
    _life = value;
    if (_life <= 0) OnDefeated();
}

void Life::DealDamage(float damage) { life(_life - damage); }
void Life::Defeat() { OnDefeated(); }
void Life::OnDefeated() { Defeated.invoke(*this); }

}  // namespace minicade
