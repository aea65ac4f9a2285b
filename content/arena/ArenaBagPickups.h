#pragma once
// Pickups that go into the carried bag rather than being used at once: apples (eaten with F) and
// chargers (used from the bag on the weapon in hand), lying at fixed places of the map.
#include "platform/Template.h"

namespace minicade {
class Engine;
class GameObject;
namespace content {

Template appleTemplate();
Template chargerTemplate();
// A few apples and chargers beside the crates. Fixed places: they draw nothing from the run's
// random source.
void placeBagPickups(Engine& engine, GameObject& parent);

}  // namespace content
}  // namespace minicade
