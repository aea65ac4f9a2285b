#include "enemies/Enemy_Chest.h"

#include <string>

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::main {

void Enemy_Chest::onFrame() {
    Enemy::onFrame();
    // A template without the two sprites keeps the one it was drawn with.
    const SpritePtr& sprite = sprites[chasing ? 1 : 0];
    if (!sprite) return;
    if (auto* renderer = gameObject().component<SpriteRenderer>()) renderer->sprite(sprite);
}

// Marked dead first: the object goes only at the end of the frame, and a second hit in between
// must not grant the experience or drop the loot again.
void Enemy_Chest::Death(bool) {
    if (!isAlive) return;
    isAlive = false;
    // Whoever counts the living enemies hears of this death like any other.
    died.invoke();
    engine().destroy(gameObject());
    GameManager* game = RunContext::gameOf(engine());
    if (!game) return;
    game->GrantXP(xpValue);
    game->ShowText("+" + std::to_string(xpValue) + " xp", 30, Color{1, 0, 1, 1}, transform().position(),
                   Vec3{0, 1, 0} * 40.f, 1);
}

}  // namespace minicade::main
