#pragma once
// A placed spawn point of a wave: the template it creates, where it stands.
#include "platform/Component.h"
#include "platform/Template.h"

namespace minicade {

class EnemySpawn : public Component {
public:
    Template enemy;

    GameObject* SpawnEnemy();

protected:
    void onCreate() override;
};

}  // namespace minicade
