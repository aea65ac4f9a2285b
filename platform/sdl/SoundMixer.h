#pragma once
// Plays the AudioSystem's voices through SDL_mixer: each frame new voices start on a free
// channel, ended or stopped ones halt, and volumes follow their sources. Clips are converted to
// the device's format once and kept while the clip exists. Without an audio device the mixer
// stays silent after one log line and the game goes on.
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioClip.h"

namespace minicade {
class Engine;
}

namespace minicade::window {

class SoundMixer {
public:
    SoundMixer();
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    bool open() const { return open_; }
    void update(Engine& engine);
    // Voices sounding on a channel now.
    size_t activeVoices() const { return channels_.size(); }

private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const AudioClipPtr& clip);
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);
    void prune();

    bool open_ = false;
    int deviceRate_ = 0, deviceChannels_ = 0;
    Uint16 deviceFormat_ = 0;
    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::unordered_map<uint64_t, std::pair<int, Mix_Chunk*>> channels_;  // voice id -> channel, chunk
    uint64_t updates_ = 0;
};

}  // namespace minicade::window
