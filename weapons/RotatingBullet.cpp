#include "weapons/RotatingBullet.h"

#include <cmath>
#include <numbers>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"

namespace minicade {

namespace {
constexpr float kStepSeconds = 0.05f;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.f;
}  // namespace

void RotatingBullet::startMotion(bool returns) {
    if (returns) startRoutine(returnHome());
    startRoutine(updateBullet());
}

Routine RotatingBullet::updateBullet() {
    while (true) {
        Player* player = RunContext::playerOf(engine());
        // Without a player the orb keeps its place.
        if (player) {
            float radius = speed() * kStepSeconds;
            float a = static_cast<float>(angle) * kRadiansPerDegree;
            transform().position(player->transform().position() + Vec3{std::cos(a) * radius, std::sin(a) * radius, 0});
        }
        // Wraps instead of overflowing on a very long life.
        angle = static_cast<int>((static_cast<long long>(angle) + angleSpeed) % 360);
        co_await wait(kStepSeconds);
    }
}

}  // namespace minicade
