#pragma once
// The arrow trap's stone block and its arrow, drawn by code like the other arena pictures.
#include "platform/render/Sprite.h"

namespace minicade::content::arena_art {

SpritePtr arrowTrapSprite();  // "trap_arrow": a stone block with a dark slit facing right
SpritePtr arrowSprite();      // "bullet_arrow": a short arrow flying right

}  // namespace minicade::content::arena_art
