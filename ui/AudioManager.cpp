/*
 * Keeps a name-to-clip table and the list of sound sources on its own object, and plays clips
 * through them. onCreate fills the table from AudioClipArray and picks the music source; the play
 * and stop calls by name then look clips up through find, and an unknown or empty name does
 * nothing. The table, the music source and the source list are static, so every manager shares
 * them, while the volume belongs to each instance.
 */
#include "ui/AudioManager.h"

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"

namespace minicade {

std::map<std::string, AudioClipPtr, std::less<>> AudioManager::_DicAudio;
AudioSource* AudioManager::audioBGM = nullptr;
std::vector<AudioSource*> AudioManager::audioSources;

void AudioManager::onCreate() {
    _DicAudio.clear();
    // Empty slots are skipped, and emplace leaves an existing entry alone, so the order of
    // AudioClipArray decides which of two equal names wins.
    for (auto& clip : AudioClipArray)
        if (clip && !_DicAudio.emplace(clip->name(), clip).second)
            Log::warning("AudioManager: clip name '{0}' is used twice; the first one is kept", clip->name());
    audioBGM = gameObject().component<AudioSource>();
    if (!audioBGM) audioBGM = &gameObject().addComponent<AudioSource>();
    if (GameManager* game = RunContext::gameOf(engine()); game && game->gameMode == GameManager::GameMode::MapEditor)
        audioBGM->enabled(false);
    refreshSources();
    // This stores the volume without touching any source; playing sources take it in SetVolume,
    // others when they are next started.
    if (volumeSlider) Volume(volumeSlider->value());
}

void AudioManager::onDestroy() {
    // The tables are shared; only the manager that filled them clears them.
    if (audioBGM && &audioBGM->gameObject() == &gameObject()) {
        audioBGM = nullptr;
        audioSources.clear();
    }
}

void AudioManager::refreshSources() { audioSources = gameObject().componentsOfType<AudioSource>(); }

AudioClipPtr AudioManager::find(std::string_view name) const {
    if (name.empty()) return nullptr;
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    auto it = _DicAudio.find(name);
    return it == _DicAudio.end() ? nullptr : it->second;
}

void AudioManager::PlayEffect(std::string_view acName, bool loop) {
    if (auto clip = find(acName)) PlayEffect(clip, loop);
}

void AudioManager::PlayEffect(const AudioClipPtr& ac, bool loop) {
    if (!ac) return;
    refreshSources();
    // Both loops start at 1 because slot 0 is the music, which an effect must not take over.
    for (size_t i = 1; i < audioSources.size(); ++i)
        if (audioSources[i]->isPlaying() && audioSources[i]->clipName() == ac->name()) return;
    AudioSource* idle = nullptr;
    for (size_t i = 1; i < audioSources.size() && !idle; ++i)
        if (!audioSources[i]->isPlaying()) idle = audioSources[i];
    if (!idle) {
        idle = &gameObject().addComponent<AudioSource>();
        // The list does not grow by itself when a component is added, so it is read again.
        refreshSources();
    }
    idle->loop(loop);
    idle->clip(ac);
    idle->volume(volume_);
    idle->play();
}

void AudioManager::PlayEffectAtPosition(std::string_view acName, Vec3 position, float volume) {
    if (auto clip = find(acName)) engine().system<AudioSystem>().start(clip, volume, false, nullptr, true, position);
}

void AudioManager::StopEffect(std::string_view acName, bool) {
    if (!find(acName)) return;
    // Unlike PlayEffect, this covers slot 0 too, so music playing the same clip also stops.
    refreshSources();
    for (AudioSource* s : audioSources)
        if (s->clipName() == acName) s->stop();
}

void AudioManager::BGMPlay(std::string_view acName) {
    if (auto clip = find(acName)) BGMPlay(clip);
}

void AudioManager::BGMPlay(const AudioClipPtr& ac) {
    if (!audioBGM || !ac) return;
    audioBGM->clip(ac);
    audioBGM->loop(true);
    audioBGM->volume(volume_);
    audioBGM->play();
}

void AudioManager::StopBGMPlay() {
    if (audioBGM) audioBGM->stop();
}

void AudioManager::SetVolume() {
    if (volumeSlider) Volume(volumeSlider->value());
    refreshSources();
    for (AudioSource* s : audioSources) s->volume(volume_);
}

}  // namespace minicade
