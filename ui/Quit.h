#pragma once
// Quits the application when Escape (the back key on a phone) goes down.
#include "platform/Component.h"

namespace minicade {

class Quit : public Component {
protected:
    void onFrame() override;
};

}  // namespace minicade
