#include "ui/Cloud.h"

#include "services/Util.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"

namespace minicade {

float Cloud::x_speed() const {
    // A ratio of 0 would fling the cloud off at infinite speed; it stands still instead.
    return sizeRatio != 0 ? _x_speed / sizeRatio : 0.f;
}

void Cloud::onStart() {
    originalScale = transform().localScale();
    startRoutine(respawnChecks());
}

void Cloud::onFrame() {
    float dt = time().deltaTime();
    transform().translate({x_speed() * dt, y_speed * dt, 0});
}

Routine Cloud::respawnChecks() {
    while (true) {
        co_await wait(kRespawnCheckSeconds);
        respawnIfOutOfScreen();
    }
}

void Cloud::respawnIfOutOfScreen() {
    Vec3 position = transform().position();
    if (!Util::isOutOfScreen(position, kOutOfScreenMargin)) return;
    Camera* camera = Camera::main(engine());
    if (!camera) return;  // isOutOfScreen answers false without one, so this is only a guard
    Random& random = engine().random();
    sizeRatio = random.range(0.5f, 1.5f);
    transform().localScale({sizeRatio, sizeRatio, sizeRatio});
    float height = camera->screenSize().y;
    int row = random.range(static_cast<int>(height / 6), static_cast<int>(height * 5 / 6));
    Vec3 edge = camera->screenToWorldPoint({0, static_cast<float>(row), 0});
    transform().position({edge.x, edge.y, position.z});
}

}  // namespace minicade
