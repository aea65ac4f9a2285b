#include "content/tap/TapRun.h"

#include <algorithm>
#include <cmath>

#include "content/hud/RunOutcome.h"
#include "core/RunTimerView.h"
#include "enemies/DifficultyLevel.h"
#include "enemies/TapToDamageLife.h"
#include "enemies/TapToDamageMovement.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/input/Input.h"
#include "platform/ui/EventRouter.h"
#include "services/OrderedStringMap.h"
#include "services/SaveManager.h"
#include "services/ServerApi.h"
#include "ui/AudioManager.h"

namespace minicade::content {

namespace {
constexpr const char* kGameName = "tap";

// Whole seconds, as the arena's run timer draws them ("01:05").
std::string clockText(double seconds) { return RunTimerView::format(static_cast<int>(seconds)); }

// Carries a report past the scene's end: a request ends with the component that started it, and
// the run's scene is left in the frame the run ends.
class KeptReport : public Component {
public:
    void send(std::string api, OrderedStringMap params) { startRoutine(carry(std::move(api), std::move(params))); }

private:
    Routine carry(std::string api, OrderedStringMap params) {
        co_await Util::callApi(std::move(api), std::move(params));
        engine().destroy(gameObject());
    }
};

void sendKept(Engine& engine, std::string api, OrderedStringMap params) {
    GameObject& o = engine.createObject("TapReport");
    engine.keepAcrossLoads(o);
    o.addComponent<KeptReport>().send(std::move(api), std::move(params));
}
}  // namespace

void TapRun::onStart() {
    started_ = time().time();
    if (saves) bestAtStart_ = saves->LoadGame().tapBestTime;
    lastLife_ = heroLife ? heroLife->life() : 0;
    if (heroLife) heroLife->Defeated.addListener([this](Life&) { end(); });
    if (networkingEnabled) startRoutine(Util::callApi("/gameStart", OrderedStringMap{{"gameName", kGameName}}));
}

void TapRun::onFrame() {
    if (ended_) return;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] && levels[i]->spawnCoroutine.running()) level_ = std::max(level_, static_cast<int>(i) + 1);
    countTap();
    soundChanges();
}

// The hero's life and the ability say nothing when they change; the run hears it by looking.
void TapRun::soundChanges() {
    float life = heroLife ? heroLife->life() : 0;
    if (life < lastLife_) playSound("tap_hurt");
    lastLife_ = life;
    int uses = ability ? ability->uses() : 0;
    if (uses > lastUses_) playSound("tap_push");
    lastUses_ = uses;
}

// Every press on the meadow is a tap, hit or miss; presses on the interface are not.
void TapRun::countTap() {
    Input& input = engine().system<Input>();
    if (!input.mouseButtonDown(0)) return;
    if (auto* router = engine().findSystem<EventRouter>(); router && router->isOverUi(input.mousePosition())) return;
    ++taps_;
}

TapFigures TapRun::figures() const {
    TapFigures f;
    f.timeSurvived = (ended_ ? endedAt_ : time().time()) - started_;
    f.level = level_;
    f.enemiesDefeated = defeated_;
    f.taps = taps_;
    f.abilityUses = ability ? ability->uses() : 0;
    f.loot = loot_;
    f.coins = coins_;
    f.hearts = hearts_;
    f.ended = ended_;
    f.bestTime = std::max(bestAtStart_, ended_ ? f.timeSurvived : 0.0);
    return f;
}

void TapRun::lootCollected(TapLootKind kind) {
    if (ended_) return;
    ++loot_;
    if (kind == TapLootKind::Coin) ++coins_;
    if (kind == TapLootKind::Heart && heroLife) {
        ++hearts_;
        heroLife->_life = std::min(heroMaxLife, heroLife->life() + 1);
    }
    playSound("tap_coin");
}

void TapRun::playSound(std::string_view clip) {
    if (GameObject* o = engine().find("AudioManager"))
        if (auto* audio = o->component<AudioManager>()) audio->PlayEffect(clip, false);
}

// A Life is defeated again by every further hit; the run ends at the first.
void TapRun::end() {
    if (ended_) return;
    endedAt_ = time().time();
    ended_ = true;
    playSound("death");
    keepInProfile();
    std::string survived = clockText(endedAt_ - started_);
    if (networkingEnabled)
        sendKept(engine(), "/death", OrderedStringMap{{"survive_time", survived}, {"gameName", kGameName}});
    leaveOutcome();
    Ended.invoke(figures());
}

void TapRun::keepInProfile() {
    if (!saves) return;
    saves->LoadGame();
    Save& profile = saves->loadedSaveData;
    profile.tapLastTime = static_cast<float>(endedAt_ - started_);
    profile.tapBestTime = std::max(profile.tapBestTime, profile.tapLastTime);
    profile.pesos += coins_;
    saves->SaveGame(profile);
}

void TapRun::leaveOutcome() {
    TapFigures f = figures();
    hud::RunOutcome outcome;
    outcome.rows = {{"生存时间", clockText(f.timeSurvived)},
                    {"最佳时间", clockText(f.bestTime)},
                    {"击败敌人", numberText(f.enemiesDefeated)},
                    {"金币", numberText(f.coins)}};
    outcome.replayScene = sceneName;
    hud::leaveRunOutcome(engine(), std::move(outcome));
}

}  // namespace minicade::content
