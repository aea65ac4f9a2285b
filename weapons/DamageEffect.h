#pragma once
// Base of the effects a projectile puts on what it hits (a slow-down, for one). The projectile
// calls trigger on each of its effect components, in component order, after every hit.
#include "platform/Component.h"

namespace minicade {
class Collider;
}

namespace minicade::main {

class DamageEffect : public Component {
public:
    // Nothing here; effects override it.
    virtual void trigger(Collider&) {}
};

}  // namespace minicade::main
