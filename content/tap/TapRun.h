#pragma once
// One run of the tap game: its clock and figures, the difficulty level under way, and its end.
// When the hero's life is defeated the run ends once: the profile keeps the time survived and the
// best time and is credited the coins collected, the game server hears of the end, and the
// game-over scene (which the hero opens) is left the run's figures and the way to play again.
#include <string>
#include <string_view>
#include <vector>

#include "content/tap/TapLoot.h"
#include "enemies/DifficultyLevel.h"
#include "enemies/TapToDamageLife.h"
#include "enemies/TapToDamageMovement.h"
#include "services/SaveManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventList.h"


namespace minicade::content {

struct TapFigures {
    double timeSurvived = 0;
    int level = 0;  // 1-based; 0 before the first level starts
    int enemiesDefeated = 0;
    int taps = 0;
    int abilityUses = 0;
    int loot = 0;
    int coins = 0;
    int hearts = 0;
    bool ended = false;
    double bestTime = 0;
};

class TapRun : public Component {
public:
    Ref<Life> heroLife;
    float heroMaxLife = 10;
    Ref<PushBackHeroAbility> ability;
    Ref<SaveManager> saves;
    // In the order the level manager runs them.
    std::vector<Ref<DifficultyLevel>> levels;
    bool networkingEnabled = true;
    // The scene that plays the game again, from the game-over scene.
    std::string sceneName = "Tap";
    // Raised once, with the final figures, when the hero falls (the scene is left at the end of
    // that frame).
    EventList<const TapFigures&> Ended;

    TapFigures figures() const;
    bool ended() const { return ended_; }

    void enemyDefeated() { ++defeated_; }
    void lootCollected(TapLootKind kind);
    void playSound(std::string_view clip);

protected:
    void onStart() override;
    void onFrame() override;

private:
    void countTap();
    void soundChanges();
    void end();
    void keepInProfile();
    void leaveOutcome();

    double started_ = 0, endedAt_ = 0;
    double bestAtStart_ = 0;
    int defeated_ = 0, taps_ = 0, loot_ = 0, coins_ = 0, hearts_ = 0;
    int level_ = 0;
    bool ended_ = false;
    float lastLife_ = 0;
    int lastUses_ = 0;
};

}  // namespace minicade::content
