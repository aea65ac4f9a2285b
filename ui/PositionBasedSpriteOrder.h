#pragma once
// Draws objects lower on the screen in front: every frame the sprite's sorting order becomes
// -(y × 100), rounded to the nearest whole number (halves to the even neighbour).
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class SpriteRenderer;

class PositionBasedSpriteOrder : public Component {
public:
    Ref<SpriteRenderer> _spriteRenderer;

    // The sorting order for an object at height y.
    static int orderFor(float y);

protected:
    void onCreate() override;
    void onFrame() override;
};

}  // namespace minicade
