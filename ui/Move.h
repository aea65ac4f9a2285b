#pragma once
// Constant drift: every frame the object moves by (x_speed, y_speed) × frame time.
#include "platform/Component.h"

namespace minicade {

class Move : public Component {
public:
    float x_speed = 0;
    float y_speed = 0;

protected:
    void onFrame() override;
};

}  // namespace minicade
