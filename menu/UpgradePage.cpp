/*
 * Claims the shared page pointers, draws the balance and reports the visit in one path, shown(),
 * reached from the start step and from later activations. The profile is loaded before UpdateUI
 * draws it, and the server call sends the same balance.
 */
#include "menu/UpgradePage.h"

#include "services/SaveManager.h"
#include "services/ServerApi.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

UpgradePage* UpgradePage::Instance = nullptr;

void UpgradePage::onCreate() {
    Instance = this;
    CoinBalancePage::shown = this;
}

void UpgradePage::onDestroy() {
    // Cleared only while it still points here, so destroying an old page leaves a newer one
    // registered.
    if (Instance == this) Instance = nullptr;
    if (CoinBalancePage::shown == this) CoinBalancePage::shown = nullptr;
}

void UpgradePage::onStart() {
    started_ = true;
    shown();
}

void UpgradePage::onActivate() {
    // An activation before the start step is skipped, because onStart does that first showing.
    if (started_) shown();
}

void UpgradePage::shown() {
    Instance = this;
    CoinBalancePage::shown = this;
    SaveManager* saves = SaveManager::Instance;
    if (!saves) {
        Log::warning("the training room has no save manager; the balance cannot be shown");
        return;
    }
    saves->LoadGame();
    UpdateUI();
    startRoutine(Util::callApi("/trainroom",
                               OrderedStringMap{{"coin_balance", numberText(saves->loadedSaveData.pesos)}}));
}

void UpgradePage::UpdateUI() {
    if (!coinText || !SaveManager::Instance) return;
    coinText->text(numberText(SaveManager::Instance->loadedSaveData.pesos));
}

}  // namespace minicade
