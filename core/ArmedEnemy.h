#pragma once
// What a weapon and its projectiles read from the enemy that carries them: whether the enemy lets
// its weapons attack now, its current stage (which picks the bullet script), the extra objects its
// scripts may place, and whether its shots aim at a target point. The enemy component implements
// this next to its Mover base; weapons find it on their owner with component<ArmedEnemy>().
#include <vector>

#include "platform/Template.h"

namespace minicade {

class ArmedEnemy {
public:
    virtual ~ArmedEnemy() = default;

    // The enemy's behaviour and its weapon attacks are both switched on.
    virtual bool weaponsMayAttack() const = 0;
    // Index of the enemy's current stage.
    virtual int currentStageIdx() const = 0;
    // Templates a bullet script may place by index ("createGunIndex").
    virtual const std::vector<Template>& createGuns() const = 0;
    // The enemy aims its shots at a target point rather than where its weapon points.
    virtual bool enableAttackTargetPosition() const = 0;
};

}  // namespace minicade
