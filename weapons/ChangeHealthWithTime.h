#pragma once
// Changes a counter of its object (health or stamina) by `delta` every `interval` seconds while
// the object is active, optionally switching the object off when the counter reaches 0.
#include "platform/Component.h"
#include "platform/Routine.h"

namespace minicade {

class ChangeHealthWithTime : public Component {
public:
    enum class ValueType { Health = 0, Mana = 1, Stamina = 2 };

    ValueType valueType = ValueType::Health;
    int delta = -1;
    float interval = 1;
    bool disableOnHealthZero = false;

    Routine DecreaseHealth();

protected:
    // The first run starts with the object (after its counter has filled); later runs at every
    // activation.
    void onStart() override;
    void onActivate() override;

private:
    bool started_ = false;
};

}  // namespace minicade
