/*
 * Looks up a texture's GPU copy in two steps: a short list of recent lookups, then a map keyed by
 * the texture's address. The map entry holds a weak reference, which tells whether the address
 * still means the same texture, and a revision, which tells whether the pixels must be uploaded
 * again. Pictures point into entries without owning anything, so the recent list has to be emptied
 * whenever entries may go.
 */
#include "platform/sdl/TextureCache.h"

#include <cstring>
#include <utility>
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
        // Starts at the first alpha byte and stops at the first value between 0 and 255.
        for (size_t i = 3; i < t.pixels().size() && e.opaqueOrClear; i += 4)
            e.opaqueOrClear = t.pixels()[i] == 0 || t.pixels()[i] == 255;
        e.texels = std::move(flipped);
    }
    SDL_SetTextureScaleMode(e.gpu, t.smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Set only after success, so a failed upload is tried again at the next lookup.
    e.revision = t.revision();
    return true;
}

// The pointers returned hold until the texture is uploaded anew or its entry is dropped.
TextureCache::Picture TextureCache::picture(const std::shared_ptr<Texture>& texture) {
    if (!texture) return {};
    for (int i = 0; i < recentCount_; ++i)
        if (recent_[i].texture == texture.get() && recent_[i].revision == texture->revision()) {
            if (i > 0) std::swap(recent_[i], recent_[0]);
            return recent_[0].picture;
        }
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
    const Picture picture{e.gpu, e.texels.empty() ? nullptr : e.texels.data(), e.opaqueOrClear};
    // A texture met again this frame at a new revision replaces its own entry, else the oldest.
    int slot = 0;
    while (slot < recentCount_ && recent_[slot].texture != texture.get()) ++slot;
    if (slot == recentCount_) slot = recentCount_ < kRecent ? recentCount_++ : kRecent - 1;
    // Shifts the newer ones down over `slot`, freeing the front.
    for (int i = slot; i > 0; --i) recent_[i] = recent_[i - 1];
    recent_[0] = {texture.get(), texture->revision(), picture};
    return picture;
}

void TextureCache::prune() {
    // Recent pictures may point into entries erased below.
    recentCount_ = 0;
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
