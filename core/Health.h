#pragma once
// A bounded counter (the player's stamina, a weapon's wear): every set stores the value clamped
// to 0 ... maxValue and then tells its listeners. It starts full.
#include "platform/Component.h"
#include "platform/ui/EventList.h"

namespace minicade {

class Health : public Component {
public:
    int maxValue = 100;
    // Called after every set: the HUD's refresh, then the engine-side listeners.
    EventList<> OnUIChange;
    EventList<> HealthChanged;

    int value() const { return _value; }
    void value(int v);

protected:
    void onStart() override;

private:
    int _value = 0;
};

}  // namespace minicade
