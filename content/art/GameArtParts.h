#pragma once
// Inside the game's default art: the makers of the pictures and sounds, called once per process.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"

namespace minicade::content::game_art {

struct NamedSprite {
    SpritePtr sprite;
    std::string folder;
};

std::vector<NamedSprite> makeDefaultSprites();
std::vector<AudioClipPtr> makeDefaultSounds();

}  // namespace minicade::content::game_art
