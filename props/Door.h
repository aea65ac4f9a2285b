#pragma once
// A door that shows itself open once the player touches it.
#include "core/Colliderable.h"
#include "platform/render/Sprite.h"

namespace minicade {

class Door : public Colliderable {
public:
    SpritePtr doorOpenSprite;

    void OnCollide(Collider& coll) override;
};

}  // namespace minicade
