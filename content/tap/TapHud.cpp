/*
 * Builds the tap game's on-screen display and refreshes it from the run on each frame. buildTapHud
 * creates the canvas and stores references to the run, the ability's sensor and the widgets in a
 * TapHudView, which then reads the figures and rewrites the texts. Control goes the other way in
 * one place: the button and the space key both signal that same sensor.
 */
#include "content/tap/TapHud.h"

#include <cmath>
#include <string>

#include "content/hud/HudKit.h"
#include "content/tap/TapRun.h"
#include "core/RunTimerView.h"
#include "enemies/TapToDamageLife.h"
#include "enemies/TapToDamageMovement.h"
#include "enemies/TapToDamageSensor.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

namespace minicade::content {

namespace {

constexpr Vec2 kAbilitySize{220, 90};

// The cast drops the fraction, so 59.9 seconds still show as 59.
std::string clock(double seconds) { return RunTimerView::format(static_cast<int>(seconds)); }

class TapHudView : public Component {
public:
    Ref<TapRun> run;
    Ref<Sensor> abilityCause;
    hud::Bar life;
    Ref<TextLabel> time, best, level, defeated, coins, abilityText;
    Ref<Image> cooldownCover;
    Ref<Button> abilityButton;

protected:
    void onFrame() override {
        // Without a run the widgets keep what they last showed, as figures, life and ability are
        // all read through it.
        if (!run) return;
        if (abilityCause && engine().system<Input>().keyDown(Key::Space)) abilityCause->signal({});
        TapFigures f = run->figures();
        time->text("生存 " + clock(f.timeSurvived));
        best->text("最佳 " + clock(f.bestTime));
        level->text(f.level > 0 ? "难度 " + numberText(f.level) : "准备");
        defeated->text("击败 " + numberText(f.enemiesDefeated));
        coins->text("金币 " + numberText(f.coins));
        showLife();
        showAbility();
    }

private:
    void showLife() {
        Life* hero = run->heroLife.get();
        // A missing Life and one below zero both count as 0, which keeps the bar from getting a
        // negative scale.
        float now = hero ? std::max(0.f, hero->life()) : 0;
        float ratio = run->heroMaxLife > 0 ? now / run->heroMaxLife : 0;
        life.fill->transform().localScale({ratio, 1, 1});
        // Rounds up, so a hero with a little life left does not read 0: 2.3 of 5 shows "3/5" while
        // the bar stands at 0.46.
        life.text->text(numberText(static_cast<int>(std::ceil(now))) + "/" + numberText(static_cast<int>(run->heroMaxLife)));
    }
    void showAbility() {
        PushBackHeroAbility* ability = run->ability.get();
        float left = ability ? ability->cooldownLeft() : 0;
        bool ready = ability && ability->ready();
        abilityButton->interactable(ready);
        // A ready or missing ability clears the cover without dividing. With 1.5 of 6 seconds left
        // the cover is a quarter full.
        cooldownCover->fillAmount(ready || !ability ? 0 : left / ability->cooldownDuration);
        // Rounds up to a tenth, so 1.23 seconds show as 1.3 and the last moment shows 0.1 instead
        // of 0.
        abilityText->text(ready ? "击退" : "击退 " + numberText(std::ceil(left * 10) / 10) + "秒");
    }
};

// The position counts from the anchor, so labels at the right edge take a negative x and labels at
// the top a negative y.
TextLabel& corner(GameObject& canvas, const char* name, Vec2 at, Vec2 anchor, TextAlignment align) {
    TextLabel& t = createText(canvas, name, "", 30, at, {320, 44});
    hud::anchorAt(*t.gameObject().component<RectTransform>(), anchor);
    t.alignment(align);
    return t;
}

void buildAbilityButton(GameObject& canvas, TapHudView& view, Sensor& cause) {
    Ref<Sensor> sensor = cause;
    // The bot finds the button by this name and presses its centre, so both must use the same
    // constant.
    Button& button = hud::createHudButton(canvas, kTapAbilityButton, "", {0, 30}, kAbilitySize, [sensor] {
        // The sensor is held as a Ref and tested on the click, so a press after it is gone does
        // nothing.
        if (sensor) sensor->signal({});
    });
    hud::anchorAt(*button.gameObject().component<RectTransform>(), {0.5f, 0});
    Image& cover = createImage(button.gameObject(), "Cooldown", "white", {}, kAbilitySize, hud::kDim);
    cover.type(Image::Type::Filled);
    // The cover has the button's full size; letting the pointer through keeps it from catching the
    // clicks.
    cover.raycastTarget(false);
    view.cooldownCover = cover;
    view.abilityText = createText(button.gameObject(), "AbilityText", "击退", 34, {}, kAbilitySize);
    view.abilityButton = button;
}

}  // namespace

void buildTapHud(Engine& engine, TapRun& run, Sensor& abilityCause) {
    GameObject& canvas = createCanvas(engine, "TapCanvas", 10);
    auto& view = canvas.addComponent<TapHudView>();
    view.run = run;
    view.abilityCause = abilityCause;
    view.life = hud::createBar(canvas, "LifeBar", {30, -24}, {320, 36}, hud::kHpColour);
    hud::anchorAt(*view.life.root->component<RectTransform>(), {0, 1});
    view.time = corner(canvas, "TimeText", {0, -20}, {0.5f, 1}, TextAlignment::MiddleCenter);
    view.best = corner(canvas, "BestText", {0, -62}, {0.5f, 1}, TextAlignment::MiddleCenter);
    view.level = corner(canvas, "LevelText", {30, -70}, {0, 1}, TextAlignment::MiddleLeft);
    view.defeated = corner(canvas, "DefeatedText", {-30, -20}, {1, 1}, TextAlignment::MiddleRight);
    view.coins = corner(canvas, "CoinsText", {-30, -62}, {1, 1}, TextAlignment::MiddleRight);
    buildAbilityButton(canvas, view, abilityCause);
}

}  // namespace minicade::content
