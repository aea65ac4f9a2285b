#pragma once
// Constant spin: every frame the object turns about z by `angleSpeed` degrees per second.
#include "platform/Component.h"

namespace minicade::main {

class RotateAnimation : public Component {
public:
    float angleSpeed = 1;

protected:
    void onFrame() override;
};

}  // namespace minicade::main

namespace minicade {
using main::RotateAnimation;
}
