#include "core/GameManager.h"

namespace minicade {

GameManager* GameManager::instance = nullptr;

void GameManager::onCreate() {
    if (!instance) instance = this;
}

void GameManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace minicade
