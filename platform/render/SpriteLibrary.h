#pragma once
// The engine's sprites by name, optionally filed in folders ("UI", "Sprites/vossel"). Created on
// first use (engine.system<SpriteLibrary>()) holding the stock the program set (stockWith): the
// game's art, which the engine itself does not know; the window backend replaces entries with
// picture files of the same name from the asset folder.
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/render/Sprite.h"

namespace minicade {

class Engine;

class SpriteLibrary : public EngineSystem {
public:
    explicit SpriteLibrary(Engine& engine);
    // An empty library, whatever the stock.
    SpriteLibrary() = default;

    // What every library made for an engine starts with, from now on: set once at startup, before
    // the first engine, by the program that builds the game. Unset, new libraries start empty.
    using Stock = void (*)(SpriteLibrary&);
    static void stockWith(Stock fill) { stock_ = fill; }

    // Adds or replaces the sprite of that name (a replaced one keeps its folder unless one is given).
    void registerSprite(SpritePtr sprite, std::string_view folder = {});
    // The sprite of that name; a missing name is logged once and reads as the magenta stand-in.
    SpritePtr get(std::string_view name) const;
    // The sprite of that name, or null, quietly.
    SpritePtr find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // The sprites filed in `folder` and its sub-folders, in registration order.
    std::vector<SpritePtr> folder(std::string_view folder) const;
    std::vector<std::string> names() const;
    size_t size() const { return order_.size(); }

    // The magenta-and-black stand-in for missing sprites.
    static SpritePtr missingSprite();

private:
    static inline Stock stock_ = nullptr;
    struct Entry {
        SpritePtr sprite;
        std::string folder;
    };
    std::unordered_map<std::string, size_t> index_;
    std::vector<Entry> order_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace minicade
