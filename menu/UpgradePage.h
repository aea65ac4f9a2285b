#pragma once
// The training-room page: each time it is shown it reloads the profile, shows the coin balance
// and tells the game server about the visit. Its items (UpgradeItem) sell the talents.
#include "online/CoinBalancePage.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class TextMeshLabel;

class UpgradePage : public Component, public CoinBalancePage {
public:
    // The page most recently created; cleared when that page is destroyed.
    static UpgradePage* Instance;

    Ref<TextMeshLabel> coinText;

    // coinText = the profile's coin balance.
    void UpdateUI() override;

protected:
    void onCreate() override;
    // The first showing waits for the start step, so the fields set after creation are there.
    void onStart() override;
    void onActivate() override;
    void onDestroy() override;

private:
    void shown();
    bool started_ = false;
};

}  // namespace minicade
