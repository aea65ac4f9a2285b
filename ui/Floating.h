#pragma once
// Bobs its object up and down: over one cycle of `floatCycle` frames it rises by
// `unit` / 2 on every other frame of the first half and sinks back the same way in the second.
#include "platform/Component.h"

namespace minicade {

class Floating : public Component {
public:
    int floatTimes = 0;
    int floatCycle = 256;
    float unit = 0.001f;

protected:
    void onLateFrame() override;

private:
    bool warned_ = false;
};

}  // namespace minicade
