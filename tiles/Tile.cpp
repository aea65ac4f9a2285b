/*
 * Passes a tile's mask, hint colour and drawing orders on to its three sprite renderers; a
 * renderer that is not set is skipped.
 */
#include "tiles/Tile.h"

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::ThreeTilesMatch {

void Tile::onCreate() {
    contactFilter = ContactFilter::noTriggers();
    if (isOverlapped) masked(true);
    // Read once, at creation: a sprite set later does not change the name, and without a sprite
    // the name keeps its earlier value.
    if (cardImageRenderer && cardImageRenderer->sprite()) name = cardImageRenderer->sprite()->name;
}

BoxCollider* Tile::collider() const { return gameObject().component<BoxCollider>(); }

bool Tile::masked() const { return maskRenderer && maskRenderer->enabled(); }

void Tile::masked(bool on) {
    if (maskRenderer) maskRenderer->enabled(on);
}

void Tile::hinted(bool on) {
    // Kept even without a background renderer, so hinted() reports the flag and not the colour.
    hinted_ = on;
    if (cardBackgroundRenderer) cardBackgroundRenderer->color(on ? Color::rgba8(255, 214, 80) : Color::white());
}

void Tile::sortingOrders(int background, int picture, int mask) {
    if (cardBackgroundRenderer) cardBackgroundRenderer->sortingOrder(background);
    if (cardImageRenderer) cardImageRenderer->sortingOrder(picture);
    if (maskRenderer) maskRenderer->sortingOrder(mask);
}

}  // namespace minicade::ThreeTilesMatch
