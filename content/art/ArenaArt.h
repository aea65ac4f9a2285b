#pragma once
// The arena's generated art: a pixel-art sprite for every kind of object the arena shows, an icon
// for every skill of the catalogue, and the arena's sound effects. Registered into the engine's
// sprite and sound libraries; calling it again does nothing.
//
// World sprites are drawn at 16 texture pixels per world unit with the pivot at their centre;
// things that point (weapons, projectiles) point along +x. The tiles ("floor_grass",
// "floor_stone", "floor_dirt", "wall_stone", "wall_top", and "road") are 1 × 1 unit, opaque and
// seamless; the boss's three looks ("enemy_boss0", "enemy_boss0_rage", "enemy_boss0_final") are
// 2 × 2 units. Skill icons are 32 × 32 pixels, named by the catalogue's icon names, filed in
// "UI/icons". Each weapon has two upgraded looks ("weapon_sword_tier1", "_tier2"); the map has
// "map_player" and "map_teleporter", the arena's teleporters "teleporter". Sounds: "enemy_die",
// "boss_roar", "coin", "sword", "heal", "dodge".
//
// A name the libraries already hold (a default picture such as "coin", or a file loaded from the
// asset folder) is left as it is.
namespace minicade {
class Engine;
namespace content {

void registerArenaArt(Engine& engine);

}  // namespace content
}  // namespace minicade
