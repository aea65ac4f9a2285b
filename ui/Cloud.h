#pragma once
// A cloud drifting across the view; bigger clouds drift slower. Every 5 s a cloud that has left
// the screen comes back at a new size on the left edge, at a random height in the middle two
// thirds of the screen.
#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class Cloud : public Component {
public:
    static constexpr float kRespawnCheckSeconds = 5;
    static constexpr float kOutOfScreenMargin = 0.1f;

    float _x_speed = 0;
    float y_speed = 0;
    float sizeRatio = 1;
    Vec3 originalScale{1, 1, 1};

    // The drift speed along x: `_x_speed` / `sizeRatio`.
    float x_speed() const;

    // Moves the cloud back to the left edge at a new size when it is out of screen.
    void respawnIfOutOfScreen();

protected:
    void onStart() override;
    void onFrame() override;

private:
    Routine respawnChecks();
};

}  // namespace minicade
