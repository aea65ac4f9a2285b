/*
 * Fills the engine's sprite and sound libraries with the generated art, looking each name up first
 * so that an entry already there wins. The pictures can then be fetched by name as a list.
 */
#include "content/tiles/TileArt.h"

#include "content/tiles/TileSounds.h"
#include "platform/Engine.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/SpriteLibrary.h"

namespace minicade::content {

namespace {
constexpr const char* kFolder = "Sprites/tiles";

void keep(SpriteLibrary& library, SpritePtr sprite) {
    if (!library.find(sprite->name)) library.registerSprite(std::move(sprite), kFolder);
}
}  // namespace

void registerTileArt(Engine& engine) {
    auto& sprites = engine.system<SpriteLibrary>();
    // The card and the last picture stand for the whole set: when both are found, nothing is
    // generated, sounds included.
    if (sprites.find("tile_card") && sprites.find(tilePictureName(kTilePictureCount - 1))) return;
    for (int i = 0; i < kTilePictureCount; ++i) keep(sprites, tile_art::makeTilePicture(i));
    for (SpritePtr& s : tile_art::makeTilePieces()) keep(sprites, std::move(s));
    for (SpritePtr& s : tile_art::makeFightFigures()) keep(sprites, std::move(s));
    auto& sounds = engine.system<AudioLibrary>();
    for (AudioClipPtr& c : tile_art::makeTileSounds())
        if (!sounds.find(c->name())) sounds.registerClip(std::move(c));
}

std::vector<SpritePtr> tilePictures(Engine& engine) {
    std::vector<SpritePtr> pictures;
    auto& sprites = engine.system<SpriteLibrary>();
    // Position i must hold picture i, since levels refer to pictures by index.
    for (int i = 0; i < kTilePictureCount; ++i) pictures.push_back(sprites.get(tilePictureName(i)));
    return pictures;
}

}  // namespace minicade::content
