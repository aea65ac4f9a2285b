#include "platform/sdl/TextureCache.h"

#include <cstring>
#include <vector>

#include "platform/Log.h"

namespace minicade::window {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.gpu) SDL_DestroyTexture(e.gpu);
}

bool TextureCache::upload(Entry& e, const Texture& t) {
    // The model keeps rows bottom-up, SDL top-down.
    const int w = t.width(), h = t.height();
    std::vector<uint32_t> flipped(static_cast<size_t>(w) * static_cast<size_t>(h));
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w)], &t.pixels()[static_cast<size_t>(y) * row], row);
    if (SDL_UpdateTexture(e.gpu, nullptr, flipped.data(), static_cast<int>(row)) != 0) return false;
    if (keepTexels_) {
        e.opaqueOrClear = true;
        for (size_t i = 3; i < t.pixels().size() && e.opaqueOrClear; i += 4)
            e.opaqueOrClear = t.pixels()[i] == 0 || t.pixels()[i] == 255;
        e.texels = std::move(flipped);
    }
    SDL_SetTextureScaleMode(e.gpu, t.smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    e.revision = t.revision();
    return true;
}

TextureCache::Picture TextureCache::picture(const std::shared_ptr<Texture>& texture) {
    if (!texture) return {};
    if (texture.get() == last_ && texture->revision() == lastRevision_) return lastPicture_;
    Entry& e = entries_[texture.get()];
    if (e.source.lock() != texture) {  // new, or another texture at a recycled address
        if (e.gpu) SDL_DestroyTexture(e.gpu);
        e = {};
        e.source = texture;
        e.gpu = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width(),
                                  texture->height());
        if (e.gpu) SDL_SetTextureBlendMode(e.gpu, SDL_BLENDMODE_BLEND);
    }
    if (!e.gpu || (e.revision != texture->revision() && !upload(e, *texture))) {
        if (!reportedFailure_) Log::error("texture '{0}' could not be uploaded: {1}", texture->name(), SDL_GetError());
        reportedFailure_ = true;
        return {};
    }
    last_ = texture.get();
    lastRevision_ = texture->revision();
    lastPicture_ = {e.gpu, e.texels.empty() ? nullptr : e.texels.data(), e.opaqueOrClear};
    return lastPicture_;
}

void TextureCache::prune() {
    last_ = nullptr;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            if (it->second.gpu) SDL_DestroyTexture(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace minicade::window
