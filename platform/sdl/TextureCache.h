#pragma once
// GPU copies of the model's textures, uploaded on first use and again whenever a texture's
// revision changes. Entries of textures that no longer exist are dropped.
#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace minicade::window {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the texture cannot be made (logged once).
    SDL_Texture* get(const std::shared_ptr<Texture>& texture);
    // Drops entries whose texture is gone; call now and then.
    void prune();

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        SDL_Texture* gpu = nullptr;
        uint64_t revision = 0;
    };
    bool upload(Entry& e, const Texture& t);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    bool reportedFailure_ = false;
};

}  // namespace minicade::window
