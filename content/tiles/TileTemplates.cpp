/*
 * Puts together the tile, the enemy and the hero from components. The two template functions
 * return recipes that run when an object is instantiated, while the hero is built at once. Sprites
 * are fetched by name, so the tile art must be registered before a recipe runs or the hero is
 * built.
 */
#include "content/tiles/TileTemplates.h"

#include "content/tiles/TileScene.h"
#include "core/Fighter.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "tiles/Tile.h"
#include "tiles/TileLayout.h"

namespace minicade::content {

namespace {

constexpr Vec3 kHeroStart{-3.2f, -4.6f, 0};

// Makes a child object for one sprite, so that each layer of a tile has a renderer of its own that
// can be changed or hidden separately.
SpriteRenderer& layerSprite(GameObject& parent, const char* name, const char* sprite) {
    GameObject& o = parent.engine().createObject(name, &parent);
    return o.addComponent<SpriteRenderer>(parent.engine().system<SpriteLibrary>().get(sprite));
}

// The hero's animator: the trigger "attack" of every strike puts it into its attack state.
Animator& strikeAnimator(GameObject& o) {
    auto& animator = o.addComponent<Animator>();
    animator.addState("Idle");
    animator.addState("Attack");
    animator.addTriggerTransition("", "Attack", "attack");
    return animator;
}

}  // namespace

Template tileTemplate() {
    return {"Tile", [](GameObject& o) {
                o.layer(kTileLayer);
                // The collider sits on the tile's root, the object that carries the layer; the
                // three picture children have none.
                o.addComponent<BoxCollider>(ThreeTilesMatch::kTileSize);
                SpriteRenderer& background = layerSprite(o, "Background", "tile_card");
                SpriteRenderer& picture = layerSprite(o, "Picture", "tile_pic_00");
                SpriteRenderer& mask = layerSprite(o, "Mask", "tile_mask");
                auto& tile = o.addComponent<ThreeTilesMatch::Tile>();
                tile.cardBackgroundRenderer = background;
                tile.cardImageRenderer = picture;
                tile.maskRenderer = mask;
                // A new tile counts as covered until other code clears this flag.
                tile.isOverlapped = true;
            }};
}

Template tileEnemyTemplate() {
    return {"TileEnemy", [](GameObject& o) {
                auto& sprite = o.addComponent<SpriteRenderer>(o.engine().system<SpriteLibrary>().get("tile_enemy"));
                sprite.sortingOrder(500);
                auto& fighter = o.addComponent<Fighter>();
                fighter._maxHitPoint = kTileEnemyHitPoints;
                // Every match strikes once; two matches close together must both count.
                fighter.ImmuneTime = 0;
                // A push would shift the enemy away from its spawn point.
                fighter.enablePushWhenDamaged = false;
                // Without regeneration the damage of successive matches adds up, however long the
                // player takes between them.
                fighter.enableHpRegen = false;
            }};
}

// Unlike the enemy, the hero gets no Fighter and so has no hit points here.
GameObject& buildTileHero(Engine& engine) {
    GameObject& o = engine.createObject("TileHero");
    o.transform().position(kHeroStart);
    auto& sprite = o.addComponent<SpriteRenderer>(engine.system<SpriteLibrary>().get("tile_hero"));
    sprite.sortingOrder(500);
    strikeAnimator(o);
    return o;
}

}  // namespace minicade::content
