#pragma once
// What the arena's scene hands its run: the templates the fighters, weapons and pickups copy, the
// sprite lists, the post-processing volumes with their looks, the boss cameras, the floor's tile
// map and its border points, the light, the finishing portal, the touch pad and the stone-pad
// chests. The arena's content fills it while it builds the scene; the game manager keeps it for
// the run and works out the border positions and the floor's size at its start.
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Sprite.h"
#include "platform/Template.h"

namespace minicade {

class GameObject;
class Light2D;
class Tilemap;
class VirtualCamera;

struct ArenaSceneRefs {
    Template gunHit, bloodBag, expItem, coin, dropShadow, lightning;
    Template stonePadChestPrefab;
    // What the map editor places and the map file names, by template name.
    std::vector<Template> buildingItems;

    std::vector<SpritePtr> playerSprites;
    std::vector<SpritePtr> weaponSprites;
    std::vector<SpritePtr> skillIcons;

    Ref<PostProcessVolume> volume, pauseVolume, playerDamagedVolume;
    PostProcessProfile mainVolumeProfile, pauseVolumeProfile, playerDamagedVolumeProfile;
    Ref<VirtualCamera> bossCamera, bossDeathCamera;

    Ref<GameObject> mapBorderTopLeftPoint, mapBorderBottomRightPoint;
    Vec3 mapBorderTopLeftPointPosition, mapBorderTopRightPointPosition, mapBorderBottomRightPointPosition,
        mapBorderBottomLeftPointPosition;
    Ref<Tilemap> mapMainTilemap;
    float tilemapWidth = 0, tilemapHeight = 0;

    Ref<Light2D> globalLight;
    Ref<GameObject> levelFinishedPortal;
    Ref<GameObject> touchPad;
    std::vector<Ref<GameObject>> stonePadChests;
};

}  // namespace minicade
