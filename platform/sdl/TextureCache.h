#pragma once
// GPU copies of the model's textures, uploaded on first use and again whenever a texture's
// revision changes. Entries of textures that no longer exist are dropped. When asked, it also
// keeps each upload's pixels in memory, for drawing by hand into a software surface.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace minicade::window {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, bool keepTexels) : renderer_(renderer), keepTexels_(keepTexels) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the texture cannot be made (logged once).
    SDL_Texture* get(const std::shared_ptr<Texture>& texture) { return picture(texture).gpu; }
    // The same, with the uploaded pixels (RGBA32, rows top-down) when the cache keeps them, and
    // whether every one of them is either opaque or clear.
    struct Picture {
        SDL_Texture* gpu = nullptr;
        const uint32_t* texels = nullptr;
        bool opaqueOrClear = false;
    };
    Picture picture(const std::shared_ptr<Texture>& texture);
    // Forgets the textures looked up lately: within a frame the few textures looked up again
    // and again are found without the map (a texture is checked against the map once a frame),
    // but across frames an address may name another texture.
    void startFrame() { recentCount_ = 0; }
    // Drops entries whose texture is gone; call now and then.
    void prune();

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        SDL_Texture* gpu = nullptr;
        uint64_t revision = 0;
        std::vector<uint32_t> texels;
        bool opaqueOrClear = false;
    };
    bool upload(Entry& e, const Texture& t);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    bool keepTexels_;
    // The textures looked up this frame, at most kRecent of them, the latest first.
    struct Recent {
        const Texture* texture;
        uint64_t revision;
        Picture picture;
    };
    static constexpr int kRecent = 8;
    Recent recent_[kRecent]{};
    int recentCount_ = 0;
    bool reportedFailure_ = false;
};

}  // namespace minicade::window
