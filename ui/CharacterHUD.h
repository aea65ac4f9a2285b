#pragma once
// The always-visible HUD: level, hit points, experience and rage bars, coins and kills, and the
// apples and chargers in the carried bag.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "ui/HealthBar.h"

namespace minicade {

class GameManager;
class Image;

class CharacterHUD : public Component {
public:
    Ref<HealthBar> healthBar;
    Ref<HealthBar> bottomHpBar;
    Ref<GameObject> xpBar;
    Ref<GameObject> rageBar;
    Ref<GameObject> rImage;
    Ref<TextLabel> level;
    Ref<TextLabel> coinText;
    Ref<TextLabel> killCountText;
    Ref<TextLabel> appleCountText;
    Ref<TextLabel> chargerCountText;

    // The bag's items whose counts the HUD shows.
    static constexpr int kAppleId = 1004;
    static constexpr int kChargerId = 1002;

    void UpdateHUD();

private:
    // The counts of the first apple and charger stacks of the carried bag, when one is carried.
    void showBagCounts();
};

// Experience inside the current level: done and needed (needed 0 at the last level).
struct LevelProgress {
    int done = 0, needed = 0;
    bool lastLevel = false;
    float ratio() const { return lastLevel ? 1.f : needed > 0 ? static_cast<float>(done) / needed : 0.f; }
};
// Where the run `game` stands between its last level and the next (all 0 without a run).
LevelProgress levelProgress(const GameManager* game);

}  // namespace minicade
