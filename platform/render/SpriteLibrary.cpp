/*
 * Keeps sprites in order_, in order of first registration, with index_ mapping a name to its slot
 * there. Slots are not removed or moved, so stored indices stay valid as order_ grows. Lookups go
 * through find(), and get() falls back on one shared checkerboard.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/Log.h"

namespace minicade {

SpriteLibrary::SpriteLibrary(Engine&) {
    if (stock_) stock_(*this);
}

void SpriteLibrary::registerSprite(SpritePtr sprite, std::string_view folder) {
    if (!sprite || sprite->name.empty()) {
        Log::warning("sprite library: a sprite without a name was not registered");
        return;
    }
    auto it = index_.find(sprite->name);
    if (it != index_.end()) {
        // Replacing swaps the pointer in the same slot, so the order holds; code already holding
        // the old SpritePtr keeps the old picture.
        Entry& e = order_[it->second];
        e.sprite = std::move(sprite);
        if (!folder.empty()) e.folder = std::string(folder);
        return;
    }
    // Reads the name before the next line moves the sprite away.
    index_.emplace(sprite->name, order_.size());
    order_.push_back({std::move(sprite), std::string(folder)});
}

SpritePtr SpriteLibrary::find(std::string_view name) const {
    auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : order_[it->second].sprite;
}

SpritePtr SpriteLibrary::get(std::string_view name) const {
    if (SpritePtr s = find(name)) return s;
    // insert() reports true just for a new name, so a sprite asked for every frame warns once.
    if (reportedMissing_.insert(std::string(name)).second)
        Log::warning("sprite '{0}' not found; drawing the magenta stand-in", name);
    return missingSprite();
}

std::vector<SpritePtr> SpriteLibrary::folder(std::string_view folder) const {
    std::vector<SpritePtr> out;
    for (const Entry& e : order_) {
        std::string_view f = e.folder;
        // The slash test keeps "UI2" out of "UI" while "UI/icons" is in.
        bool inside = f == folder || (f.size() > folder.size() && f.substr(0, folder.size()) == folder &&
                                      f[folder.size()] == '/');
        if (inside) out.push_back(e.sprite);
    }
    return out;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(order_.size());
    for (const Entry& e : order_) out.push_back(e.sprite->name);
    return out;
}

SpritePtr SpriteLibrary::missingSprite() {
    static const SpritePtr missing = [] {
        auto tex = Texture::create("missing", 8, 8);
        // Squares of 4 pixels: (0, 0) gives 0, magenta; (5, 0) gives 1, black.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                tex->setPixel(x, y, ((x / 4 + y / 4) % 2) ? Color::black() : Color{1, 0, 1, 1});
        return SpritePtr(Sprite::fromTexture(tex, 8));
    }();
    return missing;
}

}  // namespace minicade
