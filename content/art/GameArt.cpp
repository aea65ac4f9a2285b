/*
 * Makes the default pictures and sounds on first use, keeps them for the life of the process, and
 * registers those same shared objects with each library it is given. stockGameArt hands over the
 * two register functions, not the art itself.
 */
#include "content/art/GameArt.h"

#include "content/art/GameArtParts.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/SpriteLibrary.h"

namespace minicade::content {

namespace {
const std::vector<game_art::NamedSprite>& sprites() {
    static const auto made = game_art::makeDefaultSprites();
    return made;
}
const std::vector<AudioClipPtr>& sounds() {
    static const auto made = game_art::makeDefaultSounds();
    return made;
}
}  // namespace

void stockGameArt() {
    SpriteLibrary::stockWith(registerGameSprites);
    AudioLibrary::stockWith(registerGameSounds);
}

void registerGameSprites(SpriteLibrary& library) {
    for (const auto& s : sprites()) library.registerSprite(s.sprite, s.folder);
}

void registerGameSounds(AudioLibrary& library) {
    for (const auto& c : sounds()) library.registerClip(c);
}

const std::vector<std::string>& gameSpriteNames() {
    // Read from the sprites themselves, so the list can't drift from what is registered; the first
    // call may have to draw the pictures.
    static const auto names = [] {
        std::vector<std::string> out;
        for (const auto& s : sprites()) out.push_back(s.sprite->name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& gameSoundNames() {
    static const auto names = [] {
        std::vector<std::string> out;
        for (const auto& c : sounds()) out.push_back(c->name());
        return out;
    }();
    return names;
}

}  // namespace minicade::content
