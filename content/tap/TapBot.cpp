/*
 * Plays the tap game without a person and reports how the run went. prepareTapStart puts the bot
 * on an object that outlives scene loads and asks for the scene; runTapGame then steps the engine,
 * copying the run's figures after each step until time is up or the run has ended. The bot spreads
 * a tap over two frames, down in one and up in the next, through the engine's Input. Afterwards,
 * frames with game time stopped let open requests finish before the errors are counted.
 */
#include "content/tap/TapBot.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "content/tap/TapHud.h"
#include "content/tap/TapScene.h"
#include "enemies/TapToDamageActors.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace minicade::content {

namespace {

using Walker = Assets::Features::Enemies::Scripts::Enemy;

// Frames the game-over scene is given to come up after the hero falls.
constexpr int kEndFrames = 5;

class TapBot : public Component {
protected:
    void onFrame() override {
        Input& input = engine().system<Input>();
        // The release comes before the checks on the run, so a press made just before the end is
        // still let go.
        if (pressed_) {
            input.feed(InputEvent::mouseUp(0, pressedAt_));
            pressed_ = false;
            return;
        }
        TapRun* run = engine().findObjectOfType<TapRun>();
        GameObject* hero = engine().find("Hero");
        if (!run || run->ended() || !hero || time().time() < nextTap_) return;
        // The push is tried first and its success skips the tap, so a turn makes at most one
        // press. If neither finds a target, the wait is not restarted and the next frame tries
        // again.
        if (pushWhenCrowded(*run, *hero) || tapNearest(*hero)) nextTap_ = time().time() + kTapBotTapInterval;
    }

private:
    bool pushWhenCrowded(TapRun& run, GameObject& hero) {
        if (!run.ability || !run.ability->ready()) return false;
        int close = 0;
        bool danger = false;
        for (Walker* w : engine().findObjectsOfType<Walker>()) {
            float d = distanceTo(hero, *w);
            close += d <= kTapBotCrowdRadius;
            danger = danger || d <= kTapBotDangerRadius;
        }
        // Two walkers at distance 2 are not enough, three are, and so is a single one at distance
        // 1.
        if (close < kTapBotCrowd && !danger) return false;
        GameObject* button = engine().find(kTapAbilityButton);
        auto* rect = button ? button->component<RectTransform>() : nullptr;
        return rect && press(rect->screenRect().center());
    }

    bool tapNearest(GameObject& hero) {
        Walker* nearest = nullptr;
        float best = 0;
        for (Walker* w : engine().findObjectsOfType<Walker>()) {
            float d = distanceTo(hero, *w);
            // A nearer walker outside the view is passed over, since a press has to land on the
            // screen.
            if (onScreen(*w) && (!nearest || d < best)) nearest = w, best = d;
        }
        Camera* camera = Camera::main(engine());
        if (!nearest || !camera) return false;
        Vec3 screen = camera->worldToScreenPoint(nearest->transform().position());
        return press({screen.x, screen.y});
    }

    bool onScreen(const Walker& w) const {
        Camera* camera = Camera::main(engine());
        if (!camera) return false;
        Vec3 v = camera->worldToViewportPoint(w.transform().position());
        return v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
    }

    static float distanceTo(const GameObject& hero, const Walker& w) {
        return (w.transform().position() - hero.transform().position()).length();
    }

    bool press(Vec2 at) {
        Input& input = engine().system<Input>();
        input.feed(InputEvent::mouseMove(at));
        input.feed(InputEvent::mouseDown(0, at));
        pressed_ = true;
        pressedAt_ = at;
        return true;
    }

    double nextTap_ = 0;
    bool pressed_ = false;
    Vec2 pressedAt_{};
};

void settleRequests(Engine& engine, int maxFrames) {
    // Stopping game time holds the world still while answers arrive. The virtual clock does not
    // wait for real time, so the sleep gives the network some: 3000 frames are at least 0.9
    // seconds.
    engine.time().timeScale(0);
    for (int i = 0; i < maxFrames && HttpClient::instance().inFlight() > 0; ++i) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}

double rounded(double seconds) { return std::round(seconds * 1000) / 1000; }

}  // namespace

void prepareTapStart(Engine& engine, const TapSceneList& addScenes, bool bot) {
    if (addScenes) addScenes(engine);
    else Log::error("a tap game start without a scene list; {0} cannot be loaded", kTapSceneName);
    if (bot) {
        GameObject& hands = engine.createObject("TapBot");
        // Without this the load requested below would take the bot away with the old scene.
        engine.keepAcrossLoads(hands);
        hands.addComponent<TapBot>();
    }
    engine.loadScene(kTapSceneName);
}

TapSummary runTapGame(const TapRunOptions& options) {
    // The count belongs to the log and not to this engine, so the run's errors are a difference.
    const int errorsAtStart = Log::errorCount();
    Engine engine(EngineOptions{.realClock = false, .seed = options.seed});
    engine.system<Input>();
    prepareTapStart(engine, options.addScenes, options.bot);
    TapSummary summary;
    summary.seed = options.seed;
    Ref<TapRun> watched;
    auto watch = [&] {
        TapRun* run = engine.findObjectOfType<TapRun>();
        // Once the figures say the run has ended they are left alone, so a later scene cannot
        // overwrite them.
        if (!run || summary.figures.ended) return;
        summary.figures = run->figures();
        // Adds one listener per TapRun instead of one per frame. The listener takes the figures at
        // the moment of the end, before a scene change can remove the run.
        if (watched == run) return;
        watched = *run;
        run->Ended.addListener([&summary](const TapFigures& f) { summary.figures = f; });
    };
    while (engine.time().time() < options.seconds && !summary.figures.ended) {
        engine.step();
        watch();
    }
    for (int i = 0; i < kEndFrames && summary.figures.ended; ++i) engine.step();
    settleRequests(engine, options.settleFrames);
    summary.errors = Log::errorCount() - errorsAtStart;
    return summary;
}

std::string TapSummary::json() const {
    const TapFigures& f = figures;
    return "{\"seed\":" + numberText(seed) + ",\"timeSurvived\":" + numberText(rounded(f.timeSurvived)) +
           ",\"heroDefeated\":" + (f.ended ? "true" : "false") + ",\"level\":" + numberText(f.level) +
           ",\"enemiesDefeated\":" + numberText(f.enemiesDefeated) + ",\"taps\":" + numberText(f.taps) +
           ",\"abilityUses\":" + numberText(f.abilityUses) + ",\"loot\":" + numberText(f.loot) +
           ",\"coins\":" + numberText(f.coins) + ",\"bestTime\":" + numberText(rounded(f.bestTime)) +
           ",\"errors\":" + numberText(errors) + "}";
}

}  // namespace minicade::content
