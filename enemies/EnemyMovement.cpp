// The enemy's movement routine: the arc sweep of a formation member, or patrol legs while idle.
#include <cmath>

#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade::main {

namespace {
constexpr float kAttackFreeze = 0.5f;
constexpr float kIdlePoll = 0.1f;
constexpr float kArcRadius = 10;
}  // namespace

Routine Enemy::updateMove() {
    co_await wait(0.2f);
    while (!enableBehave) co_await wait(kIdlePoll);
    arcAngle_ = 180;
    arcUpward_ = true;
    patrolIndex_ = 0;
    for (;;) {
        if (movingShape == EnemyGroupShape::Arc) {
            arcStep();
            co_await wait(waitSeconds(each_patrol_duration));
        } else if (!chasing && enablePatrolling) {
            patrolLeg();
            co_await wait(waitSeconds(each_patrol_duration));
        } else {
            co_await wait(kIdlePoll);
            continue;
        }
        if (chasing) continue;
        UpdateMotor(Vec3{}, speedMultiple(), 0, kAttackFreeze);
        co_await wait(waitSeconds(each_patrol_delay));
    }
}

// The sweep runs 180..200 upward, jumps to 20 and runs down to -20, jumps to 160 and runs up again.
void Enemy::arcStep() {
    float a = static_cast<float>(arcAngle_) * kDegToRad;
    chasingTargetLocalOffset(Vec3{kArcRadius * std::cos(a), kArcRadius * std::sin(a), 0});
    Log::debug("angle: {0}, chasingTargetLocalOffset: {1}", arcAngle_, vectorText(_chasingTargetLocalOffset));
    if (arcAngle_ >= 200) {
        arcAngle_ = 20;
        arcUpward_ = false;
    } else if (arcAngle_ <= -20) {
        arcAngle_ = 160;
        arcUpward_ = true;
    } else {
        arcAngle_ += arcUpward_ ? 5 : -5;
    }
}

// A listed leg covers its displacement in one leg's duration; without a list a leg goes a random
// way at the current speed.
void Enemy::patrolLeg() {
    Vec2 direction;
    float speed;
    if (!patrollingPoints.empty()) {
        direction = patrollingPoints[patrolIndex_ % patrollingPoints.size()];
        patrolIndex_ = (patrolIndex_ + 1) % patrollingPoints.size();
        speed = each_patrol_duration > 0 && std::isfinite(each_patrol_duration) ? direction.length() / each_patrol_duration : 0.f;
    } else {
        direction = directionFromDegrees(engine().random().range(0.f, 360.f));
        speed = speedMultiple();
    }
    sidewalk_x_speed = direction.x;
    sidewalk_y_speed = direction.y;
    UpdateMotor(Vec3(direction), speed, 0, kAttackFreeze);
}

}  // namespace minicade::main
