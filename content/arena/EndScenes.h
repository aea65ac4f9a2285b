#pragma once
// The scenes after a run: "GameOver" and "Win", each with its message and the way back to the menu.
namespace minicade {
class Engine;
namespace content {

void buildGameOverScene(Engine& engine);
void buildWinScene(Engine& engine);

}  // namespace content
}  // namespace minicade
