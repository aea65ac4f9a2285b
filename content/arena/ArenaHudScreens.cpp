// The screens over the run: the death menu with its revive choices, the level-finished screen,
// the "continued" banner, the two dialogs and the black overlay of the screen blink.
#include <cmath>

#include "content/arena/ArenaHud.h"
#include "content/arena/ArenaHudParts.h"
#include "core/GameManager.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "ui/ConfirmDialog.h"
#include "ui/DeathMenu.h"
#include "ui/SceneLoader.h"
#include "ui/UIManager.h"

namespace minicade::content::hud {

namespace {

// The death screen stacks three buttons of this size 95 units apart (-30, -125, -220), which
// leaves 95 - 76 = 19 units between them; a taller button needs a wider step there.
constexpr Vec2 kChoiceSize{420, 76};

// Builds the framed panel and its heading, and returns the frame so that callers can parent their
// rows and buttons to it. Positions count from the frame's centre: at a height of 700 the title
// sits at 350 - 80 = 270, and a width of 820 gives it 760 units of room.
GameObject& screenFrame(GameObject& screen, Vec2 size, std::string title, Color titleColour) {
    GameObject& frame = createImage(screen, "Frame", "ui_panel", {}, size).gameObject();
    createMeshText(frame, "Title", std::move(title), 64, {0, size.y / 2 - 80}, {size.x - 60, 90}, titleColour);
    return frame;
}

// A caption on the left of the frame's centre line and its value on the right.
TextMeshLabel& figure(GameObject& frame, std::string name, std::string caption, float y) {
    // The caption's object name is built from name before the next statement moves name away. In
    // the other order the caption would be named from a moved-from string.
    createText(frame, name + "Label", std::move(caption), 30, {-110, y}, {260, 44}, kGold);
    return createMeshText(frame, std::move(name), "", 34, {140, y}, {220, 44});
}

// The run the interface belongs to, found through the interface's engine.
void withGame(Engine& engine, void (*action)(GameManager&)) {
    // The game manager is looked up on each press, not when the screen is built, so the buttons
    // can be made before there is one. Without one the press only logs a warning. The action is a
    // plain function pointer, so lambdas passed here cannot capture anything.
    if (GameManager* game = RunContext::gameOf(engine)) action(*game);
    else Log::warning("the arena menu has no game manager to act on");
}

}  // namespace

void buildDeathScreen(GameObject& canvas, UIManager& ui) {
    Engine* engine = &canvas.engine();
    GameObject& screen = createLayer(canvas, "DeathMenu");
    // Switched off before DeathChoices and SoundOnShow are added: both act on activation, which
    // should mean the player's death and not the building of the screen.
    screen.setActive(false);  // shown by the UI manager
    createBackdrop(screen, Color{0.25f, 0, 0, 0.6f});
    GameObject& frame = screenFrame(screen, {820, 700}, "你倒下了", kHpColour);
    ui.surviveTime = figure(frame, "SurviveTime", "生存时间", 160);
    auto& menu = screen.addComponent<DeathMenu>();
    menu.remainingReviveCount = figure(frame, "RemainingRevives", "剩余复活次数", 110);
    auto& choices = screen.addComponent<DeathChoices>();
    choices.currentLevelText = figure(frame, "CurrentLevel", "等级", 60);
    // DeathMenu and DeathChoices share this one label, and the revive button below in the same
    // way; replacing either widget means setting both references.
    menu.currentLevelText = choices.currentLevelText;

    choices.reviveByAdvert = createHudButton(frame, "ReviveByAdvert", "看广告复活", {0, -30}, kChoiceSize, [engine] {
        withGame(*engine, [](GameManager& g) { g.tryRevive(); });
    });
    menu.reviveButton = choices.reviveByAdvert;
    createHudButton(frame, "Restart", "重新开始", {0, -125}, kChoiceSize,
                    [engine] { withGame(*engine, [](GameManager& g) { g.Restart(); }); });
    createHudButton(frame, "BackToMenu", "返回主菜单", {0, -220}, kChoiceSize, [engine] {
        withGame(*engine, [](GameManager& g) { g.BackToMainMenu(kDeathMenuRewardRatio); });
    });
    // The percentage comes from the same constant the button above passes on, so text and payout
    // agree. Rounding matters because a float product may land just below a whole number:
    // 28.999998 gives 29 where truncation would give 28.
    createText(frame, "RewardNote", format("返回主菜单时，本局金币的 {0}% 存入账户", std::lround(kDeathMenuRewardRatio * 100)),
               22, {0, -300}, {760, 36});

    ui.deathMenuAnim = addScreenAnimator(screen, "Show", "Hide");
    screen.addComponent<SoundOnShow>().clip = "death";
}

void buildLevelFinishedScreen(GameObject& canvas, UIManager& ui) {
    Engine* engine = &canvas.engine();
    GameObject& screen = createLayer(canvas, "LevelFinished");
    screen.setActive(false);  // shown by the UI manager
    createBackdrop(screen);
    GameObject& frame = screenFrame(screen, {820, 600}, "关卡完成！", kGold);
    ui.levelFinishedSurviveTime = figure(frame, "SurviveTime", "生存时间", 110);
    ui.levelFinishedKillCount = figure(frame, "KillCount", "击杀", 60);
    auto& menu = screen.addComponent<DeathMenu>();
    // The time label is shared by the UI manager and this DeathMenu. The revive fields of the
    // component stay unset, since this screen offers no revive.
    menu.surviveTimeText = ui.levelFinishedSurviveTime;
    // This text is fixed, unlike the computed percentage on the death screen, so it has to be
    // edited by hand if kLevelFinishedRewardRatio changes.
    createText(frame, "RewardNote", "本局金币将全部存入账户", 26, {0, -20}, {700, 40});
    createHudButton(frame, "Collect", "领取奖励", {0, -140}, kChoiceSize, [engine] {
        withGame(*engine, [](GameManager& g) {
            // The finished mark is set before the state is saved, and both are done before the win
            // scene is requested.
            g.setLevelFinished(1);
            g.SaveState(kLevelFinishedRewardRatio);
            SceneLoader::LoadWin();
        });
    });
    ui.levelFinishedAnim = addScreenAnimator(screen, "Show", "Hide");
    ui.levelFinishedMenu = screen;
    screen.addComponent<SoundOnShow>().clip = "levelup";
}

void buildContinuedScreen(GameObject& canvas, UIManager& ui) {
    GameObject& screen = createLayer(canvas, "Continued");
    screen.setActive(false);  // shown by the UI manager
    // At 2000 units the band is wider than the 1920 canvas, so its ends stay out of view. It
    // ignores the pointer because the run goes on beneath it.
    Image& band = createImage(screen, "Band", "", {0, 200}, {2000, 120}, kDim);
    band.raycastTarget(false);
    createMeshText(band.gameObject(), "Text", "继续战斗！", 64, {}, {1000, 110}, kGold);
    ui.continuedAnim = addScreenAnimator(screen, "Show", "Hide");
    // Counted in real time from each activation, so a changed game speed does not alter how long
    // the banner stays.
    screen.addComponent<HideAfter>().seconds = 2;
}

void buildDialogs(GameObject& canvas, UIManager& ui) {
    Engine* engine = &canvas.engine();
    ConfirmDialog& quit = createConfirmDialog(
        canvas, "LevelNotFinishedDialog",
        {.message = format("关卡尚未完成，确定返回主菜单吗？\n本局金币的 {0}% 将存入账户。",
                           std::lround(kPauseMenuRewardRatio * 100)),
         .confirmLabel = "返回主菜单",
         .cancelLabel = "继续游戏"});
    // Message and action use the same pause-menu ratio, which is a separate constant from the
    // death menu's.
    quit.onConfirm.addListener(
        [engine] { withGame(*engine, [](GameManager& g) { g.BackToMainMenu(kPauseMenuRewardRatio); }); });
    ui.levelNotFinishBackToMainMenuConfirmDialog = quit.gameObject();

    ConfirmDialog& adsNotWorking = createConfirmDialog(
        canvas, "AdsNotWorkingDialog", {.message = "暂时没有可以观看的广告，请稍后再试。", .confirmLabel = "确定", .cancelLabel = ""});
    ui.adsNotWorkingConfirmDialog = adsNotWorking.gameObject();
}

void buildBlackBackground(GameObject& canvas, UIManager& ui) {
    Image& black = createImage(canvas, "BlackBackground", "", {}, {}, Color::clear());
    black.gameObject().component<RectTransform>()->stretchToParent();
    // The overlay covers the whole canvas, so it would swallow every press beneath it while active
    // if it took part in raycasts.
    black.raycastTarget(false);
    black.gameObject().setActive(false);
    ui.blackBackground = black;
}

}  // namespace minicade::content::hud
