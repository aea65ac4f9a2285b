#pragma once
// Corrects a light for builds that render in gamma colour space: a set intensity replaces the
// light's, otherwise intensities above 1 are raised to the power 1/2.2.
#include "platform/Component.h"

namespace minicade {

class LightIntensityAdjuster : public Component {
public:
    float intensity = -1;

protected:
    void onStart() override;
};

}  // namespace minicade
