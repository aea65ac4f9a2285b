#pragma once
// The life counter of the tap-to-damage game. Every change that leaves it at or below 0 raises
// Defeated again: there is no guard, so listeners see each finishing blow.
#include "platform/Component.h"
#include "platform/ui/EventList.h"

namespace minicade {

class Life : public Component {
public:
    float _life = 1;
    // Called with the defeated counter.
    EventList<Life&> Defeated;

    float life() const { return _life; }
    void life(float value);
    void DealDamage(float damage);
    void Defeat();

protected:
    virtual void OnDefeated();
};

}  // namespace minicade
