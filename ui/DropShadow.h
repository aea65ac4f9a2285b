#pragma once
// Puts the game manager's shadow template under this object's sprite, so a figure stands on the
// ground. The created object is named "Shadow"; the enemy's culling shows and hides it.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class DropShadow : public Component {
public:
    float x_offset = 0;
    float y_offset = 0;
    Ref<GameObject> shadow;

    // Creates the shadow as a child at (x_offset, y_offset - half the sprite's height); a shadow
    // made before is replaced. Logged and skipped without a game manager or its shadow template.
    void CreateDropShadow();

protected:
    void onStart() override;
};

}  // namespace minicade
