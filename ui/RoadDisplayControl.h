#pragma once
// Hides a road until a group of enemies is gone: the road object `trans` is hidden at start and
// shown on the first frame on which `enemys` has no children left.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class RoadDisplayControl : public Component {
public:
    Ref<GameObject> enemys;
    Ref<GameObject> trans;
    int num = 0;

    void DisplayRoad();

protected:
    void onStart() override;
    void onFrame() override;

private:
    bool groupMissingLogged_ = false;
};

}  // namespace minicade
