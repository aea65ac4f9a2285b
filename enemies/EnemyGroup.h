#pragma once
// A formation of enemies from one template, placed when the group starts: a line that extends
// away from the player, or a ring. A ring can turn as a whole, each member steering along the
// circle's tangent. Members that drift far off screen are removed; the group goes once it has
// no members left.
#include <string>
#include <vector>

#include "core/EnemyGroupShape.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Template.h"

namespace minicade {

class EnemyGroup : public Component {
public:
    enum class EnemyGroupOrientation { Horizontal = 0, Vertical = 1 };
    using EnemyGroupShape = minicade::EnemyGroupShape;

    Template enemyPrefab;
    int count = 0;
    EnemyGroupOrientation orientation = EnemyGroupOrientation::Horizontal;
    EnemyGroupShape shape = EnemyGroupShape::Line;
    // Circle makes the ring turn; other values leave steering to the members.
    EnemyGroupShape movingShape = EnemyGroupShape::Line;
    float changeDirectionInterval = 2;
    // Degrees the ring turns per steering update.
    float rotationAngleSpeed = 36;
    float radius = 1;
    std::vector<Ref<GameObject>> enemies;
    // Per member: its steering angle in degrees (ring only).
    std::vector<float> enemyRotationAngles;

    // Moves the group to the player's current y, keeping its x and z.
    void setPositionToPlayerPath();

    // The base speed that makes a ring member cover one chord of a turning step per interval.
    static float ringSpeedMultiple(float rotationAngleSpeed, float radius, float changeDirectionInterval);

protected:
    void onStart() override;

private:
    void placeMembers();
    // Sets the template's base speed and chase offset, so every later copy has them too.
    void changeTemplate(bool ring, Vec3 chaseOffset);
    Vec3 memberOffset(int i, float d);
    Routine updateMove();
    Routine destroyEnemiesOutOfScreen();
};

}  // namespace minicade
