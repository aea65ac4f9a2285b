/*
 * Turns a component's play and stop calls into voices of the AudioSystem. Only the clip's own
 * voice is remembered, in voice_, where 0 means none; one-shots are started and left to run.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace minicade {

void AudioSource::clip(AudioClipPtr c) {
    if (c == clip_) return;
    // Stops only the clip's voice; one-shots keep sounding. Setting the same clip again returns
    // above and does not interrupt it.
    if (voice_) engine().system<AudioSystem>().stop(voice_);
    voice_ = 0;
    clip_ = std::move(c);
}

const std::string& AudioSource::clipName() const {
    static const std::string none;
    return clip_ ? clip_->name() : none;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("audio source on '{0}' cannot play: it is disabled or inactive", name());
        return;
    }
    auto& audio = engine().system<AudioSystem>();
    if (voice_) audio.stop(voice_);
    voice_ = clip_ ? audio.start(clip_, 1, loop_, this, false) : 0;
}

void AudioSource::stop() {
    if (voice_) engine().system<AudioSystem>().stop(voice_);
    voice_ = 0;
}

void AudioSource::playOneShot(AudioClipPtr c, float volumeScale) {
    if (!c) return;
    if (!isActiveAndEnabled()) {
        Log::warning("audio source on '{0}' cannot play: it is disabled or inactive", name());
        return;
    }
    // The returned id is dropped, so stop() and play() cannot reach this voice.
    engine().system<AudioSystem>().start(std::move(c), clamp01(volumeScale), false, this, true);
}

bool AudioSource::isPlaying() const {
    auto* audio = engine().findSystem<AudioSystem>();
    return audio && audio->anyPlaying(*this);
}

float AudioSource::playbackTime() const {
    auto* audio = engine().findSystem<AudioSystem>();
    // voice_ may still hold the id of a clip that ran out; elapsed() answers 0 for it.
    return audio && voice_ ? audio->elapsed(voice_) : 0.f;
}

void AudioSource::onActivate() {
    if (playOnActivate_) play();
}

}  // namespace minicade
