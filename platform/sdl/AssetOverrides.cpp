// Picture and sound files from the asset folder in place of the generated art.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/Window.h"

namespace minicade::window {

namespace {

namespace fs = std::filesystem;

// Files of the folder and its sub-folders with the extension, with their sub-folder ("" at top).
std::vector<std::pair<fs::path, std::string>> filesIn(const fs::path& folder, const char* extension) {
    std::vector<std::pair<fs::path, std::string>> out;
    // The error_code overloads, increment(ec) included, make a missing or unreadable folder end
    // the listing instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The comparison is exact, so "coin.PNG" is passed over when the extension asked for is
        // ".png".
        if (!it->is_regular_file(ec) || it->path().extension() != extension) continue;
        // A file directly in the folder has the relative path ".", which becomes the empty
        // sub-folder.
        std::string sub = fs::relative(it->path().parent_path(), folder, ec).generic_string();
        out.emplace_back(it->path(), sub == "." ? std::string() : sub);
    }
    // Directory iteration has no fixed order. Sorting makes it repeatable which of two files with
    // the same stem in different sub-folders is registered last and so wins.
    std::sort(out.begin(), out.end());
    return out;
}

void loadSprites(SpriteLibrary& sprites, const fs::path& folder) {
    for (const auto& [file, sub] : filesIn(folder, ".png")) {
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        if (!surface) {
            Log::warning("sprite file '{0}' not loaded: {1}", file.string(), IMG_GetError());
            continue;
        }
        auto tex = textureFromSurface(surface, file.stem().string());
        // Freed before the null check, so the surface is released whether or not a texture came
        // back.
        SDL_FreeSurface(surface);
        if (!tex) continue;
        // A replacement keeps the generated sprite's pivot, scale and border.
        SpritePtr old = sprites.find(tex->name());
        // A picture with no sprite to replace gets 16 pixels per unit and a centred pivot: 32
        // pixels wide is 2 world units.
        auto sprite = Sprite::fromTexture(tex, old ? old->pixelsPerUnit : 16, old ? old->pivot : Vec2{0.5f, 0.5f});
        if (old) sprite->border = old->border;
        // An empty sub leaves a replaced sprite in the folder it already had.
        sprites.registerSprite(sprite, sub);
        Log::info("sprite '{0}' from {1}", sprite->name, file.string());
    }
}

// Converts a WAV file to float samples at its own sample rate, with at most two channels. Returns
// null, after a warning, when loading or conversion fails.
AudioClipPtr clipFromWav(const fs::path& file) {
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &data, &length)) {
        Log::warning("sound file '{0}' not loaded: {1}", file.string(), SDL_GetError());
        return nullptr;
    }
    const int channels = std::min<int>(format.channels, 2);
    SDL_AudioCVT cvt;
    AudioClipPtr clip;
    // The result is negative on failure, 0 when the data already has the wanted format and 1 when
    // it must be converted.
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          format.freq) >= 0) {
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input; 16-bit samples, for one, double in size as floats.
        std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(buffer.data(), data, length);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (!cvt.needed || SDL_ConvertAudio(&cvt) == 0) {
            // len_cvt holds the converted length and is set just by a conversion; otherwise the
            // loaded length stands.
            size_t bytes = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
            std::vector<float> samples(bytes / sizeof(float));
            std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
            clip = AudioClip::fromFloat(file.stem().string(), std::move(samples), channels, format.freq);
        }
    }
    // Reached on success and failure alike once the file has loaded, so the SDL buffer is released
    // on both paths.
    SDL_FreeWAV(data);
    if (!clip) Log::warning("sound file '{0}' could not be converted", file.string());
    return clip;
}

void loadSounds(AudioLibrary& sounds, const fs::path& folder) {
    for (const auto& [file, sub] : filesIn(folder, ".wav")) {
        // A null clip has already been logged by clipFromWav(), so the loop just moves on to the
        // next file.
        if (AudioClipPtr clip = clipFromWav(file)) {
            sounds.registerClip(clip);
            Log::info("sound '{0}' from {1}", clip->name(), file.string());
        }
    }
}

}  // namespace

void loadAssetOverrides(Engine& engine, const std::filesystem::path& assetFolder) {
    SDL_Init(0);  // SDL_LoadWAV and the surface calls need no subsystem, only SDL itself
    // Asking for the library creates it with its stock if need be, so loadSprites() can find the
    // sprites whose pivot, scale and border it carries over.
    loadSprites(engine.system<SpriteLibrary>(), assetFolder / "sprites");
    loadSounds(engine.system<AudioLibrary>(), assetFolder / "sounds");
}

}  // namespace minicade::window
