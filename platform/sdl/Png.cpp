// Pictures to and from PNG files, and SDL surfaces to model textures.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/Window.h"

namespace minicade::window {

// The pixels are copied from a converted surface that is freed here on each path; the caller still
// owns the one passed in. Returns null on failure.
std::shared_ptr<Texture> textureFromSurface(SDL_Surface* surface, std::string name) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::warning("picture '{0}' cannot be converted: {1}", name, SDL_GetError());
        return nullptr;
    }
    auto tex = Texture::create(std::move(name), rgba->w, rgba->h);
    // The copy below writes w * h * 4 bytes, so a texture of another size must not reach it.
    if (tex->width() != rgba->w || tex->height() != rgba->h) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    SDL_LockSurface(rgba);
    // Only the pixels of a row are copied, since a surface's pitch may be longer than its row: 3
    // pixels are 12 bytes whatever the pitch.
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)  // SDL rows run top-down, the model's bottom-up
        std::memcpy(&tex->mutablePixels()[static_cast<size_t>(rgba->h - 1 - y) * row],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->apply();
    return tex;
}

bool savePng(const Texture& picture, const std::filesystem::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const size_t row = static_cast<size_t>(picture.width()) * 4;
    // The flip of textureFromSurface in reverse: in a picture 4 high, surface row 0 is read from
    // model row 3.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                    &picture.pixels()[static_cast<size_t>(picture.height() - 1 - y) * row], row);
    // IMG_SavePNG returns 0 on success.
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) Log::error("could not write '{0}': {1}", file.string(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::shared_ptr<Texture> loadPng(const std::filesystem::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) {
        Log::warning("could not read picture '{0}': {1}", file.string(), IMG_GetError());
        return nullptr;
    }
    // The texture is named after the file without folder or extension: art/hero.png becomes hero.
    auto tex = textureFromSurface(s, file.stem().string());
    SDL_FreeSurface(s);
    return tex;
}

}  // namespace minicade::window
