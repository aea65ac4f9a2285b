/*
 * Keeps the list of sounding voices and works out from the clock which are still alive. start()
 * adds a voice, and the stop calls, a disabled source or frameEnd() remove it. A voice that has
 * run out stays listed until frameEnd(), so the queries test alive() as well.
 */
#include "platform/audio/AudioSystem.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"

namespace minicade {

double AudioSystem::now() const { return engine_.time().unscaledTime(); }

bool AudioSystem::alive(const Voice& v) const {
    // fromSource remembers that a source existed, so a voice whose source is gone ends, while one
    // started without a source plays on.
    if (v.fromSource && !v.source) return false;
    if (v.loop) return true;
    return now() - v.startedAt < static_cast<double>(v.clip->length());
}

uint64_t AudioSystem::start(AudioClipPtr clip, float volumeScale, bool loop, AudioSource* source, bool oneShot,
                            std::optional<Vec3> position) {
    // 0 tells the caller that nothing started; AudioSource stores it as no voice.
    if (!clip) return 0;
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.volumeScale = volumeScale;
    v.loop = loop;
    v.oneShot = oneShot;
    v.startedAt = now();
    v.position = position;
    v.source = source;
    v.fromSource = source != nullptr;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

bool AudioSystem::playClipAtPoint(std::string_view clipName, Vec3 position, float volume) {
    AudioClipPtr clip = engine_.system<AudioLibrary>().get(clipName);
    if (!clip) return false;
    start(std::move(clip), clamp01(volume), false, nullptr, true, position);
    return true;
}

const Voice* AudioSystem::find(uint64_t id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioSystem::stop(uint64_t voiceId) {
    std::erase_if(voices_, [voiceId](const Voice& v) { return v.id == voiceId; });
}

void AudioSystem::stopAll(const AudioSource& source) {
    // Matches by source, so one-shots end as well, unlike stop(), which removes a single id.
    std::erase_if(voices_, [&source](const Voice& v) { return v.fromSource && v.source.get() == &source; });
}

bool AudioSystem::isPlaying(uint64_t voiceId) const {
    const Voice* v = find(voiceId);
    return v && alive(*v);
}

bool AudioSystem::anyPlaying(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.fromSource && v.source.get() == &source && alive(v)) return true;
    return false;
}

float AudioSystem::elapsed(uint64_t voiceId) const {
    const Voice* v = find(voiceId);
    if (!v || !alive(*v)) return 0;
    double t = now() - v->startedAt;
    float len = v->clip->length();
    // A looping 2 second clip reads 1 after 5 seconds. The length test keeps an empty clip from
    // reaching fmod with 0.
    return v->loop && len > 0 ? static_cast<float>(std::fmod(t, static_cast<double>(len))) : static_cast<float>(t);
}

// The pointers point into voices_, so they must not be kept past the next start, stop or
// frameEnd().
std::vector<const Voice*> AudioSystem::playing() const {
    std::vector<const Voice*> out;
    for (const Voice& v : voices_)
        if (alive(v)) out.push_back(&v);
    return out;
}

// Reads the source at each call, so a mute or volume change also affects voices already sounding.
// Source 0.5, scale 0.8 and master 0.5 give 0.2.
float AudioSystem::volumeOf(const Voice& v) const {
    float source = 1;
    if (const AudioSource* s = v.source.get()) source = s->mute() ? 0.f : s->volume();
    return source * v.volumeScale * masterVolume_;
}

void AudioSystem::componentDisabled(Component& c) {
    // Other component types fail the cast and are ignored.
    if (auto* s = dynamic_cast<AudioSource*>(&c)) stopAll(*s);
}

void AudioSystem::frameEnd() {
    std::erase_if(voices_, [this](const Voice& v) { return !alive(v); });
}

}  // namespace minicade
