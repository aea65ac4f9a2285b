#include "props/Portal.h"

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "ui/SceneTranslate.h"

namespace minicade {

// The first overlap check runs inside the base start, so the box is armed before it: arming it
// after would undo a touch that check already acted on.
void Portal::onStart() {
    if (!SceneTranslate) SceneTranslate = gameObject().componentInChildren<minicade::SceneTranslate>();
    if (auto* box = gameObject().component<BoxCollider>()) box->enabled(true);
    Colliderable::onStart();
}

void Portal::OnCollide(Collider& coll) {
    if (coll.gameObject().name() != "Player") return;
    saveRun();
    if (auto* box = gameObject().component<BoxCollider>()) box->enabled(false);
    ChangeSceneTo(sceneName);
}

// The save credits the run's coins to the profile when the profile adds them up; the run's counter
// is then emptied, so the way back to the menu later cannot credit the same coins a second time.
void Portal::saveRun() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game) {
        Log::warning("portal to {0}: no arena run to save", sceneName);
        return;
    }
    minicade::SaveManager* saves = game->SaveManager.get();
    if (!saves) {
        game->SaveState(1);
        return;
    }
    if (saves->SaveGame(game, 1.f) && saves->incrementCoin) game->pesos(0);
}

void Portal::ChangeSceneTo(const std::string& name) {
    if (SceneTranslate) {
        SceneTranslate->ChangeToScene(name);
        return;
    }
    Log::warning("portal {0} has no scene transition; loading {1} directly", gameObject().name(), name);
    engine().loadScene(name);
}

void Portal::QuitGame() { engine().quit(); }

}  // namespace minicade
