#pragma once
// The start menu's pictures: the background scene behind the hub ("menu_background", 320 × 180
// pixels, drawn to fill the screen) and the small coin badge beside the balance ("menu_coin").
// Filed in "UI/menu"; calling it again does nothing, and a picture loaded from the asset folder
// under the same name keeps its place.
namespace minicade {
class Engine;
namespace content {

void registerMenuArt(Engine& engine);

}  // namespace content
}  // namespace minicade
