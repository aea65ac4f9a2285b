/*
 * Runs once at start on the first Light2D found on the object or its children, and leaves it alone
 * without a game manager in gamma mode.
 */
#include "core/LightIntensityAdjuster.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "platform/GameObject.h"
#include "platform/render/Light2D.h"

namespace minicade {

void LightIntensityAdjuster::onStart() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game || !game->isColorSpaceGamma) return;
    auto* light = gameObject().componentInChildren<Light2D>();
    if (!light) return;
    // With the default -1, a light at 4 drops to about 1.88 and one at 0.8 stays.
    if (intensity > 0) light->intensity(intensity);
    else if (light->intensity() > 1) light->intensity(std::pow(light->intensity(), 0.45454544f));
}

}  // namespace minicade
