#pragma once
// The bag the player carries through a run: the inventory's catalogue, grid and saved bag file
// (the same as the inventory screen's), healing the run's player, recharging the weapon in hand,
// and the panel that shows it.
namespace minicade {
class UIManager;
}

namespace minicade::content {

class ArenaBagToggle;

// Builds the bag under the interface's root, so that it lives and is kept as long as the
// interface, and loads the saved bag; returns what opens its panel.
ArenaBagToggle& buildArenaBag(UIManager& ui);

}  // namespace minicade::content
