#pragma once
// Inside the arena art: the makers of each group of pictures and of the sounds. Each is called
// once per process; the registration shares what they made with every engine.
#include <vector>

#include "content/art/ArtKit.h"
#include "platform/audio/AudioClip.h"

namespace minicade::content::arena_art {

SpriteList makeEnemySprites();       // the enemy kinds, the boss's three looks, the mimic, the spikes
SpriteList makeItemSprites();        // weapons, projectiles and loot
SpriteList makePropSprites();        // chests, crates, fountain, door, portal, plants, torch, cloud
SpriteList makeTileSprites();        // the 1 × 1 unit floor and wall tiles, and the road
SpriteList makeSkillIconSprites();   // one 32 × 32 icon per icon name of the skill catalogue
SpriteList makeWeaponLevelSprites(); // each weapon's "_tier1" and "_tier2" looks
SpriteList makeMapSprites();         // the teleporter pad, the map's player marker and teleporter icon
std::vector<AudioClipPtr> makeArenaSounds();

}  // namespace minicade::content::arena_art
