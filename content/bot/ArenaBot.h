#pragma once
// A bot that plays the arena through the controls a player has: it walks with the movement keys,
// circling the crowd and dodging enemy bullets, toward pickups, staying inside the map; it picks
// the level-up offer it values most (OfferValue) by clicking its button; at its first death it clicks the revive by
// advert and waits out the video; at a later death, at the end of the level, or when asked to
// finish, it goes back to the menu through the screens on show (pause menu, death menu,
// level-finished menu, confirm dialogs), so the run's coins are credited.
//
// It reads the scene to decide but changes it only through the engine's Input, so a recording
// of its input replays the run. Its choices come from a random source of its own, seeded from
// the run's seed: drawing from the engine's shared source would shift the game's own draws and
// a replay without the bot would play a different game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/bot/BotHands.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Ref.h"

namespace minicade {
class Button;
class GameObject;
}

namespace minicade::content {

class ArenaBot : public Component {
public:
    // Seed of the bot's own random source; set before its first frame.
    uint64_t seed = 1;
    // Frames between two steering decisions.
    int decisionInterval = 3;
    // Frames left for a screen to settle after a click before the bot acts on it again.
    int settleFrames = 12;

    // Leave the run for the menu as soon as the screens allow.
    void finishRun() { finishing_ = true; }
    bool finishing() const { return finishing_; }
    // The bot asked for the revive by advert and came back to life.
    bool revivedByAdvert() const { return revived_; }
    int offersChosen() const { return offersChosen_; }
    // What the bot did last, for a log line when it gets stuck.
    const std::string& lastAction() const { return lastAction_; }

protected:
    void onCreate() override;
    void onFrame() override;

private:
    bool handleScreens();
    bool chooseOffer();
    bool handleDeath();
    bool leaveForMenu();
    bool confirmDialogs();
    bool clickButton(Button* button, const char* what);
    int timesClicked(const Button& button) const;
    void play();
    Vec2 wanderHeading();

    Random random_;
    std::unique_ptr<BotHands> hands_;
    bool finishing_ = false;
    bool leaving_ = false;
    bool revived_ = false;
    int reviveAsks_ = 0;
    int nextAskFrame_ = 0;
    int offersChosen_ = 0;
    int settle_ = 0;
    int deadFrames_ = 0;
    int64_t frame_ = 0;
    Vec2 wander_{};
    // The way it circles a crowd; turned round when it gets stuck.
    int circleSense_ = 1;
    int wanderFrames_ = 0;
    Vec2 lastPosition_{};
    int stuckFrames_ = 0;
    std::string lastAction_;
    // The buttons clicked on the way back to the menu, once per click.
    std::vector<Ref<Button>> menuClicks_;
};

}  // namespace minicade::content
