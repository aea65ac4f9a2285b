#include "core/Player.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"

namespace minicade {

void Player::OnLevelUp() {
    if (addMaxHPOnLevelUp) maxHitPoint(maxHitPoint() + 10);
    if (restoreHPOnLevelUp) hitPoint(maxHitPoint());
    if (GameManager::instance) GameManager::instance->OnUIChange();
}

void Player::SetLevel(int level) {
    for (int i = 0; i < level; ++i) OnLevelUp();
}

void Player::Respawn() {
    Heal(maxHitPoint());
    isAlive = true;
    transform().localRotation(0);
}

}  // namespace minicade
