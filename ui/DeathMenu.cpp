#include "ui/DeathMenu.h"

#include "core/GameManager.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

void DeathMenu::onActivate() {
    if (GameManager* game = GameManager::instance; game && remainingReviveCount)
        remainingReviveCount->text(numberText(game->revives().remainingReviveCount()));
}

}  // namespace minicade
