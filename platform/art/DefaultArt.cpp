/*
 * Makes the stock sprites and sounds on first use and registers them in whichever libraries ask.
 * The made lists live in function statics, so later libraries and the name lists draw on the same
 * objects instead of generating them again.
 */
#include "platform/art/DefaultArt.h"

#include "platform/art/DefaultArtParts.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/SpriteLibrary.h"

namespace minicade {

namespace {
const std::vector<art_detail::NamedSprite>& sprites() {
    static const auto made = art_detail::makeDefaultSprites();
    return made;
}
const std::vector<AudioClipPtr>& sounds() {
    static const auto made = art_detail::makeDefaultSounds();
    return made;
}
}  // namespace

void registerDefaultSprites(SpriteLibrary& library) {
    for (const auto& s : sprites()) library.registerSprite(s.sprite, s.folder);
}

void registerDefaultSounds(AudioLibrary& library) {
    for (const auto& c : sounds()) library.registerClip(c);
}

void generateDefaultArt(SpriteLibrary& sprites, AudioLibrary& sounds) {
    registerDefaultSprites(sprites);
    registerDefaultSounds(sounds);
}

const std::vector<std::string>& defaultSpriteNames() {
    static const auto names = [] {
        std::vector<std::string> out;
        for (const auto& s : sprites()) out.push_back(s.sprite->name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& defaultSoundNames() {
    static const auto names = [] {
        std::vector<std::string> out;
        // Entries must not be null: registerClip() turns a null clip away, but this loop
        // dereferences each one.
        for (const auto& c : sounds()) out.push_back(c->name());
        return out;
    }();
    return names;
}

}  // namespace minicade
