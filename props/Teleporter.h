#pragma once
// A teleporter of the arena: once the player has walked into it, it is activated and shows on the
// map, where a click takes the player back to it. Collecting it also opens the map menu.
#include "core/GameManager.h"
#include "core/MapWayPoint.h"
#include "core/RunContext.h"
#include "enemies/Collectable.h"
#include "ui/UIManager.h"

namespace minicade {

class Teleporter : public Collectable, public MapWayPoint {
public:
    bool activated = false;

    bool reached() const override { return activated; }
    Vec3 wayPointPosition() const override { return transform().position(); }

    void use() override {
        activated = true;
        GameManager* game = RunContext::gameOf(engine());
        if (game && game->UIManager) game->UIManager->toggleMenu();
    }
};

}  // namespace minicade
