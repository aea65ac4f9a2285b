/*
 * Draws the trap's block and its arrow from flat shapes painted on a clear texture, then traces a
 * dark outline and wraps the result as a centred sprite. The outline comes last because it inks
 * clear pixels that touch painted ones.
 */
#include "content/art/ArrowTrapArt.h"

#include "content/art/ArtKit.h"

namespace minicade::content::arena_art {

SpritePtr arrowTrapSprite() {
    auto tex = Texture::create("trap_arrow", 16, 16);
    const Color stone = hexColor("#8a8478"), dark = hexColor("#5e5a52"), light = hexColor("#aaa496");
    // Stops one pixel short of each side, which leaves the clear rim that traceOutline inks.
    fillRect(*tex, 1, 1, 14, 14, stone);
    fillRect(*tex, 1, 12, 14, 14, light);
    fillRect(*tex, 1, 1, 14, 2, dark);
    for (int x = 4; x <= 12; x += 4) tex->setPixel(x, 8, dark);  // the joints between the stones
    // The slit the arrows leave by, and the tip of the next one inside it.
    fillRect(*tex, 11, 6, 14, 9, hexColor("#1a1612"));
    tex->setPixel(13, 7, hexColor("#e4e8ee"));
    tex->setPixel(13, 8, hexColor("#e4e8ee"));
    traceOutline(*tex, hexColor("#1e1e24"));
    return worldSprite(tex);
}

SpritePtr arrowSprite() {
    auto tex = Texture::create("bullet_arrow", 12, 5);
    const Color shaft = hexColor("#b07a3a"), steel = hexColor("#e4e8ee"), feather = hexColor("#f0f0f0");
    // Corners are inclusive, so this is one row of eight pixels, 2 to 9.
    fillRect(*tex, 2, 2, 9, 2, shaft);
    tex->setPixel(10, 2, steel);
    tex->setPixel(11, 2, steel);
    tex->setPixel(9, 1, steel);
    tex->setPixel(9, 3, steel);
    for (int x : {0, 1, 2}) {
        tex->setPixel(x, 1, feather);
        tex->setPixel(x, 3, feather);
    }
    traceOutline(*tex, hexColor("#2a1a0e"));
    return worldSprite(tex);
}

}  // namespace minicade::content::arena_art
