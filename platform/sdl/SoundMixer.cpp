/*
 * Keeps SDL_mixer's channels in step with the voices the audio system reports as playing. Each
 * update compares voice ids with channels_, halts what has gone, converts and starts what is new,
 * and then sets the volumes. The chunk cache and the channel map are tied together: a converted
 * clip is dropped only when the clip has died and no channel entry names its chunk. Nothing
 * touches the mixer unless the constructor got as far as setting open_.
 */
#include "platform/sdl/SoundMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace minicade::window {

namespace {

// Probing a machine without any sound device makes the sound libraries print screens of errors;
// look for a device or a sound server first. A chosen driver is always tried.
bool soundDeviceLikely() {
    // SDL also reads this hint from the environment, so a driver chosen there counts. An empty
    // value counts as no choice.
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if ((hint && *hint) || std::getenv("PULSE_SERVER")) return true;
    // With an error code the checks do not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime) return false;
    std::filesystem::path dir(runtime);
    return std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec);
}

}  // namespace

SoundMixer::SoundMixer() {
    if (!soundDeviceLikely()) {
        Log::info("no audio device found; the game goes on silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info("no audio ({0}); the game goes on silent", SDL_GetError());
        return;
    }
    // 1024 frames at 44100 Hz make a buffer of about 23 ms. On failure the subsystem is shut down
    // here, because the destructor does nothing while open_ is false.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::info("no audio device ({0}); the game goes on silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0, channels = 0;
    // The device may have been opened with a rate or channel count other than those asked for.
    // Chunks are handed over raw, without conversion by the mixer, so chunkFor must aim at the
    // values reported here.
    Mix_QuerySpec(&frequency, &deviceFormat_, &channels);
    deviceRate_ = frequency;
    deviceChannels_ = channels;
    Mix_AllocateChannels(32);
    open_ = true;
}

SoundMixer::~SoundMixer() {
    if (!open_) return;
    // Playback stops before the chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Float samples at the clip's rate and channels, converted to the device's format.
Mix_Chunk* SoundMixer::chunkFor(const AudioClipPtr& clip) {
    // The key is only an address, which a new clip may take over from a dead one. Comparing the
    // locked weak pointer with the clip tells the two apart.
    Converted& entry = chunks_[clip.get()];
    if (entry.clip.lock() == clip) return entry.chunk;  // null when it failed before: not retried
    if (entry.chunk) Mix_FreeChunk(entry.chunk);
    // The entry is reset before the conversion, so each early return below leaves a null chunk
    // behind that is remembered for this clip.
    entry = {clip, nullptr};
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
        Log::warning("sound '{0}' cannot be converted: {1}", clip->name(), SDL_GetError());
        return nullptr;
    }
    const size_t bytes = clip->samples().size() * sizeof(float);
    if (bytes == 0) return nullptr;
    // SDL converts in place, so the buffer needs room for the input times len_mult, the largest
    // size on the way.
    cvt.len = static_cast<int>(bytes);
    // SDL_mixer frees the chunk's buffer with SDL_free, so it must come from SDL_malloc.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1))));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, clip->samples().data(), bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        Log::warning("sound '{0}' cannot be converted: {1}", clip->name(), SDL_GetError());
        return nullptr;
    }
    // len_cvt is filled in by the conversion alone; without one the input length stands.
    entry.chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (entry.chunk) entry.chunk->allocated = 1;  // the chunk owns the buffer from now on
    else SDL_free(cvt.buf);
    return entry.chunk;
}

// Returns the channel, or -1 when none could be had.
int SoundMixer::playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: make more, at most a few hundred
        // Asking for -1 channels only reports the present number. It doubles from 32 over 64 and
        // 128 to 256 and then stays, so a further voice fails here and is tried again at the next
        // update.
        int now = Mix_AllocateChannels(-1);
        if (now < 256) Mix_AllocateChannels(now * 2);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

void SoundMixer::update(Engine& engine) {
    if (!open_) return;
    auto* audio = engine.findSystem<AudioSystem>();
    // Without an audio system the list is empty, so every channel still held is halted below.
    std::vector<const Voice*> playing = audio ? audio->playing() : std::vector<const Voice*>{};
    std::unordered_set<uint64_t> live;
    for (const Voice* v : playing) live.insert(v->id);
    // Halts first, so a channel freed now can take a new voice below.
    for (auto it = channels_.begin(); it != channels_.end();) {
        auto [channel, chunk] = it->second;
        if (!live.contains(it->first)) {
            // A sound that ran out by itself may have left its channel to a later voice. The
            // channel is halted only if it still plays this voice's chunk.
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Voice* v : playing) {
        auto it = channels_.find(v->id);
        if (it == channels_.end()) {
            Mix_Chunk* chunk = chunkFor(v->clip);
            // The voice stays out of channels_ and comes round again next time, which costs little
            // because chunkFor remembers the failure.
            if (!chunk) continue;
            int channel = playOnFreeChannel(chunk, v->loop);
            if (channel < 0) continue;
            it = channels_.emplace(v->id, std::make_pair(channel, chunk)).first;
        }
        // The volume becomes a whole number from 0 to 128, so 0.5 gives 64. audio is not null
        // here, since the list would otherwise be empty.
        Mix_Volume(it->second.first, static_cast<int>(std::clamp(audio->volumeOf(*v), 0.f, 1.f) * MIX_MAX_VOLUME));
    }
    if (++updates_ % 600 == 0) prune();
}

void SoundMixer::prune() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool inUse = false;
        // channels_ holds no null chunks, so the entry of a failed conversion never counts as in
        // use and goes as soon as its clip has died.
        for (auto& [id, cc] : channels_) inUse = inUse || cc.second == it->second.chunk;
        if (it->second.clip.expired() && !inUse) {
            if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace minicade::window
