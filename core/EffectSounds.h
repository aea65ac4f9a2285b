#pragma once
// What the player asks of the scene's sound-effect player (the object "AudioManager"): to start an
// effect by name, or stop it; a looping effect that already plays is not started again.
#include <string_view>

namespace minicade {

class EffectSounds {
public:
    virtual ~EffectSounds() = default;

    virtual void PlayEffect(std::string_view name, bool loop) = 0;
    virtual void StopEffect(std::string_view name, bool loop) = 0;
};

}  // namespace minicade
