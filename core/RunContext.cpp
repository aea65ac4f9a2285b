/*
 * Reaches the player through the game manager, whose full definition the header lacks.
 */
#include "core/RunContext.h"

#include "core/GameManager.h"
#include "core/Player.h"

namespace minicade {

Player* RunContext::playerOf(Engine& engine) {
    GameManager* game = gameOf(engine);
    return game ? game->player.get() : nullptr;
}

}  // namespace minicade
