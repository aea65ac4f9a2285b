#pragma once
// The tap game's generated art and sounds, registered into the engine's libraries (a name the
// libraries already hold, such as a file from the asset folder, is left as it is).
// Sprites (16 texture pixels per world unit): "tap_ground" (the meadow, 20 × 12 units),
// "tap_ring" (the push-back's shock wave, 5 units across), "tap_spark" (a tap's hit).
// Sounds: "tap_hit", "tap_push", "tap_hurt", "tap_coin".
#include <vector>

#include "platform/audio/AudioClip.h"

namespace minicade {
class Engine;
}

namespace minicade::content {

void registerTapArt(Engine& engine);

namespace tap_art {
std::vector<AudioClipPtr> makeTapSounds();
}

}  // namespace minicade::content
