#include "content/art/ArenaArt.h"

#include "content/art/ArenaArtParts.h"
#include "platform/Engine.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/SpriteLibrary.h"

namespace minicade::content {

namespace {

using namespace arena_art;

const SpriteList& arenaSprites() {
    static const SpriteList made = [] {
        SpriteList all;
        for (auto maker : {makeEnemySprites, makeItemSprites, makePropSprites, makeTileSprites, makeSkillIconSprites,
                           makeWeaponLevelSprites, makeMapSprites}) {
            SpriteList group = maker();
            all.insert(all.end(), group.begin(), group.end());
        }
        return all;
    }();
    return made;
}

const std::vector<AudioClipPtr>& arenaSounds() {
    static const auto made = makeArenaSounds();
    return made;
}

}  // namespace

// Only names the libraries lack are added: a picture or sound loaded from the asset folder keeps
// its place, and a second call finds everything present and changes nothing.
void registerArenaArt(Engine& engine) {
    auto& sprites = engine.system<SpriteLibrary>();
    for (const auto& s : arenaSprites())
        if (!sprites.has(s.sprite->name)) sprites.registerSprite(s.sprite, s.folder);
    auto& sounds = engine.system<AudioLibrary>();
    for (const auto& clip : arenaSounds())
        if (clip && !sounds.find(clip->name())) sounds.registerClip(clip);
}

}  // namespace minicade::content
