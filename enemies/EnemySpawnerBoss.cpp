// A boss's introduction: the game stands still, the screen blinks, the boss camera may show it, then play goes on.
#include "enemies/EnemySpawner.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "enemies/Enemy.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/Engine.h"
#include "ui/UIManager.h"

namespace minicade::main {

// ---- bosses ----

Routine EnemySpawner::bossIntroduction(Ref<GameObject> enemy) {
    GameManager* game = RunContext::gameOf(engine());
    auto player = [this] { return RunContext::playerOf(engine()); };
    auto cutScene = [&enemy] {
        Enemy* e = enemy ? enemy->component<Enemy>() : nullptr;
        return e && e->enableBoosCameraCutScene;
    };
    if (enemy) {
        bossesInIntroduction_.emplace_back(enemy);
        enemy->setActive(false);
    }
    if (Player* p = player()) p->enableBehave = false;
    engine().time().timeScale(0);
    if (UIManager* ui = UIManager::of(game)) ui->startRoutine(ui->screenBlink(2, 0, false));
    co_await waitRealtime(2.5);
    game = RunContext::gameOf(engine());
    if (cutScene() && game && game->scene().bossCamera) {
        game->scene().bossCamera->enabled(true);
        if (game->scene().bossDeathCamera) game->scene().bossDeathCamera->enabled(true);
        game->scene().bossCamera->follow(enemy.get());
        game->scene().bossCamera->priority(game->scene().bossCamera->priority() + 2);
    }
    co_await waitRealtime(2);
    if (enemy) {
        enemy->setActive(true);
        // A pooled boss was armed before its deactivation above ended its routines.
        if (Enemy* e = enemy->component<Enemy>()) e->ensureArmed();
    }
    std::erase_if(bossesInIntroduction_, [&enemy](const Ref<GameObject>& b) { return !b || b == enemy; });
    co_await waitRealtime(1);
    game = RunContext::gameOf(engine());
    if (cutScene() && game && game->scene().bossCamera) {
        game->scene().bossCamera->priority(game->scene().bossCamera->priority() - 2);
        co_await waitRealtime(1);
    }
    game = RunContext::gameOf(engine());
    // Back to running unless a pause screen holds the game meanwhile.
    if (game) game->restoreTimeScale();
    else engine().time().timeScale(1);
    if (Player* p = player()) p->enableBehave = true;
}

}  // namespace minicade::main
