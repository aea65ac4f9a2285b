/*
 * Swaps in the open sprite when an object named "Player" touches the door; nothing here swaps it
 * back.
 */
#include "props/Door.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

void Door::OnCollide(Collider& coll) {
    if (coll.gameObject().name() != "Player") return;
    if (auto* renderer = gameObject().component<SpriteRenderer>()) renderer->sprite(doorOpenSprite);
}

}  // namespace minicade
