#pragma once
// The start menu as the hub of the collection: the drawn background and the title, a button for
// each game whose scene is in the build list, the training room's button, the profile's coin
// balance, the version, and (on desktop builds) a quit button.
#include <functional>
#include <string_view>
#include <vector>

namespace minicade {
class Engine;
class GameObject;
namespace content {

struct HubGame {
    std::string_view scene;   // build-list name of the game's scene
    std::string_view button;  // the button object's name
    std::string_view label;   // the player's text
};

// Every game of the collection in the hub's order; a game appears once its scene is registered.
const std::vector<HubGame>& hubGames();

// The hub's widgets on `canvas`; `openTrainingRoom` is the training room button's action.
void buildHub(Engine& engine, GameObject& canvas, std::function<void()> openTrainingRoom);

}  // namespace content
}  // namespace minicade
