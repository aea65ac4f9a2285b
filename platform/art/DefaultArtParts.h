#pragma once
// Inside the default art: the makers of the pictures and sounds, called once per process.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"

namespace minicade::art_detail {

struct NamedSprite {
    SpritePtr sprite;
    std::string folder;
};

std::vector<NamedSprite> makeDefaultSprites();
std::vector<AudioClipPtr> makeDefaultSounds();

}  // namespace minicade::art_detail
