#pragma once
// The start scene (build index 0, "Menu"): the start menu as the collection's hub (see
// StartHub.h) with its contact line and the training room, the version checker with its dialog, the advert
// coordinator (kept across scene loads) with its dialogs, the save manager the training room
// and the coin reward use, and the store start-up.
namespace minicade {
class Engine;
namespace content {

void buildStartScene(Engine& engine);

}  // namespace content
}  // namespace minicade
