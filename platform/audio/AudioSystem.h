#pragma once
// The sounds playing now, as "voices" the window backend mixes: each voice is one clip started at
// an unscaled time, once or looping, from an AudioSource or on its own (playClipAtPoint). A voice
// that does not loop ends when its clip's length has passed (unscaled time: sounds go on while
// the game is paused); a source's voices end with it (stop, deactivation, destruction).
// Without a window nothing is heard, but every query answers the same.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"

namespace minicade {

class Engine;
class AudioSource;

struct Voice {
    uint64_t id = 0;
    AudioClipPtr clip;
    float volumeScale = 1;
    bool loop = false;
    bool oneShot = false;
    double startedAt = 0;
    std::optional<Vec3> position;  // where it sounds from, for one-shots at a point
    Ref<AudioSource> source;
    bool fromSource = false;
};

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}

    float masterVolume() const { return masterVolume_; }
    void masterVolume(float v) { masterVolume_ = clamp01(v); }

    // Plays the named sound once at a world point; false (logged once per name) when unknown.
    bool playClipAtPoint(std::string_view clipName, Vec3 position, float volume = 1);

    uint64_t start(AudioClipPtr clip, float volumeScale, bool loop, AudioSource* source, bool oneShot,
                   std::optional<Vec3> position = {});
    void stop(uint64_t voiceId);
    void stopAll(const AudioSource& source);
    bool isPlaying(uint64_t voiceId) const;
    bool anyPlaying(const AudioSource& source) const;
    // Seconds since the voice started, or 0 once it ended.
    float elapsed(uint64_t voiceId) const;

    // The voices that are playing now, oldest first.
    std::vector<const Voice*> playing() const;
    // Source volume (0 when muted) × the voice's scale × master volume.
    float volumeOf(const Voice& v) const;

    void componentDisabled(Component& c) override;
    void frameEnd() override;

private:
    const Voice* find(uint64_t id) const;
    bool alive(const Voice& v) const;
    double now() const;

    Engine& engine_;
    std::vector<Voice> voices_;
    uint64_t nextId_ = 1;
    float masterVolume_ = 1;
};

}  // namespace minicade
