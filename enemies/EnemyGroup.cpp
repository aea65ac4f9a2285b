/*
 * Builds a formation of enemies from one template, then steers it and cleans it up. Placement runs
 * once at start and fills the member list, plus one steering angle per member for a ring; two
 * routines then work on that shared state. One turns the angles into chase offsets at each
 * interval, the other drops lost members and finally destroys the group. Placement has to come
 * first, since the steering routine reads the lists it fills.
 */
#include "enemies/EnemyGroup.h"

#include <cmath>
#include <optional>
#include <numbers>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "services/Util.h"
#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade {

namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }

// Without a player this yields the origin, so callers then compare against x = 0 or move to y = 0.
Vec3 playerPosition(Engine& engine) {
    Player* player = RunContext::playerOf(engine);
    return player ? player->transform().position() : Vec3{};
}

}  // namespace

// Chord length 2 * r * sin(angle / 2) over the interval: 36 degrees, radius 1 and 2 seconds give 2
// * 0.309 / 2, about 0.31.
float EnemyGroup::ringSpeedMultiple(float rotationAngleSpeed, float radius, float changeDirectionInterval) {
    return 2 * std::sin(radians(rotationAngleSpeed / 2)) * radius / changeDirectionInterval;
}

void EnemyGroup::onStart() {
    placeMembers();
    startRoutine(updateMove());
    startRoutine(destroyEnemiesOutOfScreen());
}

// Members are placed around the group's position at start, so a call before then lines up the
// whole formation.
void EnemyGroup::setPositionToPlayerPath() {
    Vec3 p = transform().position();
    p.y = playerPosition(engine()).y;
    transform().position(p);
}

void EnemyGroup::changeTemplate(bool ring, Vec3 chaseOffset) {
    std::optional<float> speed;
    if (ring) {
        // An interval of 0 would divide by zero: the template keeps its own speed then.
        if (changeDirectionInterval > 0) speed = ringSpeedMultiple(rotationAngleSpeed, radius, changeDirectionInterval);
        else Log::warning("enemy group '{0}': changeDirectionInterval must be above 0; ring speed left as is", name());
    }
    // The wrapper holds its own copy of the old template; capturing enemyPrefab itself would make
    // build call itself. The old build runs first so that the values set here win.
    Template original = enemyPrefab;
    enemyPrefab.build = [original, speed, chaseOffset](GameObject& root) {
        if (original.build) original.build(root);
        if (auto* enemy = root.component<main::Enemy>()) {
            if (speed) enemy->_speedMultiple = *speed;
            enemy->_chasingTargetLocalOffset = chaseOffset;
        }
    };
}

void EnemyGroup::placeMembers() {
    // A negative count would turn into a huge size in the cast below.
    if (count < 0) count = 0;
    bool ring = shape == EnemyGroupShape::Circle;
    if (ring) enemyRotationAngles.assign(static_cast<size_t>(count), 0.f);
    float d = transform().position().x - playerPosition(engine()).x;
    Log::debug("delta: {0}", d);
    // Must precede the instantiation loop, as members take speed and offset from the template.
    // With the group to the player's right (d >= 0) the offset points left.
    changeTemplate(ring, {d >= 0 ? -20.f : 20.f, 0, 0});
    for (int i = 0; i < count; ++i) {
        GameObject& member = engine().instantiate(enemyPrefab, transform().position(), 0, &gameObject());
        member.transform().position(member.transform().position() + memberOffset(i, d));
        member.setActive(true);
        enemies.emplace_back(member);
    }
}

Vec3 EnemyGroup::memberOffset(int i, float d) {
    switch (shape) {
        case EnemyGroupShape::Circle: {
            int a = (i * 360) / count;  // whole degrees, as the ring's layout is authored
            // The tangent is 90 degrees ahead of the radius: with four members, member 1 sits at
            // 90 and steers toward 180, so a positive turn runs counter-clockwise.
            enemyRotationAngles[static_cast<size_t>(i)] = static_cast<float>(a + 90);
            return Vec3{std::cos(radians(static_cast<float>(a))), std::sin(radians(static_cast<float>(a))), 0} * radius;
        }
        case EnemyGroupShape::Line:
            if (orientation == EnemyGroupOrientation::Vertical) return {0, 0.3f * static_cast<float>(i), 0};
            return {(d >= 0 ? 0.3f : -0.3f) * static_cast<float>(i), 0, 0};
        case EnemyGroupShape::Arc:
            // No spread: the members all start at the group's own position.
            return {};
    }
    return {};
}

Routine EnemyGroup::updateMove() {
    Log::debug("enemy group updateMove");
    if (movingShape != EnemyGroupShape::Circle) co_return;
    float pause = changeDirectionInterval / 2;  // centres the traced polygon on the circle
    while (true) {
        for (size_t i = 0; i < enemies.size() && i < enemyRotationAngles.size(); ++i) {
            auto* enemy = enemies[i] ? enemies[i]->component<main::Enemy>() : nullptr;
            if (!enemy) continue;
            float theta = radians(enemyRotationAngles[i]);
            enemy->chasingTargetLocalOffset({10 * std::cos(theta), 10 * std::sin(theta), 0});
        }
        // The remainder keeps angles bounded: 350 + 36 becomes 26.
        for (float& angle : enemyRotationAngles) angle = std::fmod(angle + rotationAngleSpeed, 360.f);
        co_await wait(pause);
        pause = changeDirectionInterval;
    }
}

Routine EnemyGroup::destroyEnemiesOutOfScreen() {
    co_await wait(5);
    auto gone = [](const Ref<GameObject>& m) { return !m || m->destroyPending(); };
    while (true) {
        // Pruned first, so members destroyed elsewhere since the last pass count as gone now.
        std::erase_if(enemies, gone);
        if (enemies.empty()) {
            engine().destroy(gameObject());
            co_return;
        }
        for (auto& member : enemies) {
            if (member && Util::isOutOfScreen(member->transform().position(), 4)) {
                Log::debug("out of screen");
                engine().destroy(*member);
            }
        }
        // Emptiness is tested only at the top of the loop, so a group that loses its last member
        // here goes one second later.
        std::erase_if(enemies, gone);
        co_await wait(1);
    }
}

}  // namespace minicade
