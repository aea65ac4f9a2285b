/*
 * Writes the number of revives left into its label on each activation, provided a game and a label
 * exist.
 */
#include "ui/DeathMenu.h"

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

void DeathMenu::onActivate() {
    if (GameManager* game = RunContext::gameOf(engine()); game && remainingReviveCount)
        remainingReviveCount->text(numberText(game->revives().remainingReviveCount()));
}

}  // namespace minicade
