#pragma once
// The engine's sounds by name. Created on first use holding the stock the program set
// (stockWith): the game's sounds, which the engine itself does not know; the window backend
// replaces entries with sound files of the same name from the asset folder.
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/audio/AudioClip.h"

namespace minicade {

class Engine;

class AudioLibrary : public EngineSystem {
public:
    explicit AudioLibrary(Engine& engine);
    // An empty library, whatever the stock.
    AudioLibrary() = default;

    // What every library made for an engine starts with, from now on: set once at startup, before
    // the first engine, by the program that builds the game. Unset, new libraries start empty.
    using Stock = void (*)(AudioLibrary&);
    static void stockWith(Stock fill) { stock_ = fill; }

    void registerClip(AudioClipPtr clip);
    // The clip of that name; a missing name is logged once and reads as null.
    AudioClipPtr get(std::string_view name) const;
    // The clip of that name or null, quietly.
    AudioClipPtr find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    static inline Stock stock_ = nullptr;
    std::unordered_map<std::string, AudioClipPtr> clips_;
    std::vector<std::string> order_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace minicade
