#pragma once
// The inventory screen ("Inventory"): the bag's page of 35 slots with kind tabs and page
// buttons, the status line, the tool-tip panel, the right-click menu and buttons that add sample
// items. The bag is kept in the data folder after every change and read back when the scene
// opens; a first visit starts with a few things to try.
namespace minicade {
class Engine;
}

namespace minicade::content {

inline constexpr int kInventoryCapacity = 70;

void buildInventoryScene(Engine& engine);

}  // namespace minicade::content
