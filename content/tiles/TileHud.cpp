/*
 * Builds the tile scene's interface in code. buildTileHud makes the UI manager's object, hangs one
 * canvas under it and passes both through the build functions, which add the layers and store in
 * the manager's fields what it has to drive. The buttons keep no game state: a click first closes
 * its own screen, where it has one to close, and then reaches the current tile game through
 * withTiles. So the interface can be built before the game exists, as long as nothing is clicked
 * until then. What the scene itself must wire up comes back as plain pointers in TileHud.
 */
#include "content/tiles/TileHud.h"

#include "content/hud/HudKit.h"
#include "content/tiles/TileHudBehaviours.h"
#include "content/tiles/TileScene.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "tiles/LevelChooseMenu.h"
#include "tiles/ThreeTilesMatchGameManager.h"
#include "ui/AudioManager.h"
#include "ui/ConfirmDialog.h"
#include "ui/DeathMenu.h"
#include "ui/HealthBar.h"
#include "ui/UIManager.h"

namespace minicade::content {

namespace {

using ThreeTilesMatch::ThreeTilesMatchGameManager;
using hud::createHudButton;
constexpr Vec2 kWide{300, 64};
constexpr Vec2 kSide{170, 60};
// Names looked up in the audio library by buildAudio. They must match the names the clips are made
// under, since a clip that isn't found is left out without a message.
constexpr const char* kClips[] = {"tile_pick", "tile_match", "tile_win", "tile_lose", "tile_strike", "click"};

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Looks the game up at the click, not when the button is built, because the scene creates the tile
// manager after the interface. The parameter is a plain function pointer, so only lambdas that
// capture nothing fit; whatever needs the UI manager is done by the button's own lambda before
// this call. With no game the click logs a warning and does nothing else.
void withTiles(void (*action)(ThreeTilesMatchGameManager&)) {
    if (ThreeTilesMatchGameManager::Instance) action(*ThreeTilesMatchGameManager::Instance);
    else Log::warning("the tile interface has no tile game to act on");
}

// A full-canvas screen with a backdrop and a titled frame; returns the frame.
GameObject& screenFrame(GameObject& canvas, const char* name, const char* title, Color colour) {
    // The caller gets the frame to put its contents in, but must switch the layer above it,
    // reached by frame.parent(); switching the frame alone would leave the backdrop up. Contents
    // are placed from the frame's centre, so they have 220 units up and down: a button 64 high at
    // -160 ends at -192, still inside.
    GameObject& screen = hud::createLayer(canvas, name);
    hud::createBackdrop(screen);
    GameObject& frame = createImage(screen, "Frame", "ui_panel", {}, {620, 440}).gameObject();
    hud::createMeshText(frame, "Title", title, 56, {0, 150}, {560, 80}, colour);
    return frame;
}

void buildLevelFinishedScreen(GameObject& canvas, UIManager& ui) {
    GameObject& frame = screenFrame(canvas, "LevelFinished", "过关！", hud::kGold);
    GameObject& screen = *frame.parent();
    screen.addComponent<DeathMenu>().currentLevelText =
        hud::createMeshText(frame, "CurrentLevel", "", 40, {0, 75}, {400, 60});
    // The lambda holds the UI manager by reference. That works because the manager sits on the
    // root object above this canvas, so the buttons don't outlive it.
    Button& next = createHudButton(frame, "NextLevel", "下一关", {0, -25}, kWide, [&ui] {
        ui.HideLevelFinishedAnimation();
        goOnAfterLevel();
    });
    // The caption given to the button is only its first text; the label component rewrites it at
    // each showing, so it needs the text object inside the button.
    screen.addComponent<NextLevelLabel>().label = next.gameObject().componentInChildren<TextLabel>(true);
    createHudButton(frame, "Restart", "重玩本关", {0, -115}, kWide, [&ui] {
        ui.HideLevelFinishedAnimation();
        withTiles([](ThreeTilesMatchGameManager& g) { g.restartLevel(); });
    });
    ui.levelFinishedAnim = hud::addScreenAnimator(screen, "Show", "Hide");
    ui.levelFinishedMenu = screen;
    // Switched off last, once everything is attached. The next showing is then a real change from
    // off to on, which is what makes NextLevelLabel choose its caption.
    screen.setActive(false);
}

void buildDeathScreen(GameObject& canvas, UIManager& ui) {
    GameObject& frame = screenFrame(canvas, "DeathMenu", "槽位满了！", hud::kHpColour);
    GameObject& screen = *frame.parent();
    createText(frame, "Hint", "看广告撤销一步，或者重新来过", 26, {0, 85}, {560, 40});
    createHudButton(frame, "Undo", "撤销一步", {0, 10}, kWide, [&ui] {
        // Hidden before the undo is asked for, so the screen is already on its way out whatever
        // tryRevert does next. The two buttons below keep the same order.
        ui.HideDeathAnimation();
        withTiles([](ThreeTilesMatchGameManager& g) { g.tryRevert(); });
    });
    createHudButton(frame, "Restart", "重新开始", {0, -75}, kWide, [&ui] {
        ui.HideDeathAnimation();
        withTiles([](ThreeTilesMatchGameManager& g) { g.restartLevel(); });
    });
    createHudButton(frame, "BackToLevels", "返回选关", {0, -160}, kWide, [&ui] {
        ui.HideDeathAnimation();
        withTiles([](ThreeTilesMatchGameManager& g) { g.backToMainMenu(); });
    });
    ui.deathMenuAnim = hud::addScreenAnimator(screen, "Show", "Hide");
    screen.setActive(false);
}

// Told by the hint when no order wins any more: undo (by advert) or restart.
GameObject& buildNoWinningOrderScreen(GameObject& canvas) {
    GameObject& frame = screenFrame(canvas, "NoWinningOrder", "无路可走", hud::kHpColour);
    GameObject& screen = *frame.parent();
    createText(frame, "Message", "这一局已经没有能赢的走法了", 28, {0, 85}, {560, 40});
    // The lambdas outlive this function, so they carry a copy of this reference instead of a bare
    // pointer, and show() tests it before use. This screen has no animator: closing it is a plain
    // switch-off.
    Ref<GameObject> self(&screen);
    auto close = [self] { show(self, false); };
    createHudButton(frame, "Undo", "撤销一步", {0, 10}, kWide, [close] {
        close();
        withTiles([](ThreeTilesMatchGameManager& g) { g.tryRevert(); });
    });
    createHudButton(frame, "Restart", "重新开始", {0, -75}, kWide, [close] {
        close();
        withTiles([](ThreeTilesMatchGameManager& g) { g.restartLevel(); });
    });
    // Closes the screen and leaves the board as it stands, without calling the game.
    createHudButton(frame, "Close", "继续看看", {0, -160}, kWide, close);
    screen.setActive(false);
    return screen;
}

// The side buttons of a board: back (top left), undo, shuffle and hint (right).
void buildPlayButtons(GameObject& canvas, UIManager& ui) {
    ui.backButton = createHudButton(canvas, "BackButton", "返回", {-540, 300}, kSide, [] {
        withTiles([](ThreeTilesMatchGameManager& g) { g.backToMainMenu(); });
    }).gameObject();
    ui.revertButton = createHudButton(canvas, "RevertButton", "撤销", {520, -40}, kSide, [] {
        withTiles([](ThreeTilesMatchGameManager& g) { g.tryRevert(); });
    }).gameObject();
    // Shuffle and hint are children of the undo button, so their positions count from it: with
    // undo at y -40, the offsets 90 and 180 put them at 50 and 140. Being children, they also
    // appear and vanish with it, and the UI manager needs to switch only one object.
    createHudButton(*ui.revertButton, "ShuffleButton", "洗牌", {0, 90}, kSide, [] {
        withTiles([](ThreeTilesMatchGameManager& g) { g.shuffle(); });
    });
    createHudButton(*ui.revertButton, "HintButton", "提示", {0, 180}, kSide, [] {
        withTiles([](ThreeTilesMatchGameManager& g) { g.tryHint(); });
    });
    ui.revertButton->setActive(false);
}

// The button is made with no action and gets its listener afterwards, because the two need each
// other: the component needs the button's label, and the click needs the component. The component
// sits on the menu, not on the button, so that it is activated whenever the menu is shown.
void buildModeSwitch(GameObject& menu) {
    Button& button = createHudButton(menu, "ModeSwitch", "战斗模式：关", {-420, 300}, {260, 60}, {});
    auto& mode = menu.addComponent<ModeSwitchLabel>();
    mode.label = button.gameObject().componentInChildren<TextLabel>(true);
    Ref<ModeSwitchLabel> switcher(&mode);
    button.onClick.addListener([switcher] {
        if (switcher) switcher->toggle();
    });
}

// A recipe run once for each level button made, so everything it needs is taken from the new
// object or its engine, and nothing from the menu being built.
Template levelButtonTemplate() {
    return {"LevelButton", [](GameObject& o) {
                auto& rect = o.addComponent<RectTransform>();
                // Anchored to the middle of the container's top edge, so a button's position is
                // measured downwards from there and rows keep their distance from the top.
                rect.anchors({0.5f, 1}, {0.5f, 1});
                rect.sizeDelta({120, 120});
                auto& bg = o.addComponent<Image>();
                bg.sprite(o.engine().system<SpriteLibrary>().find("ui_panel"));
                // This listener only plays the sound. It captures the engine and not the button,
                // so it doesn't depend on the object it was made for.
                o.addComponent<Button>().onClick.addListener([engine = &o.engine()] { hud::playClickSound(*engine); });
                auto& button = o.addComponent<ThreeTilesMatch::LevelButton>();
                button.bg = bg;
                button.levelText = createText(o, "Number", "1", 48, {0, 10}, {110, 70}, hud::kInk);
                button.description = hud::createMeshText(o, "Description", "", 20, {0, -38}, {116, 30}, hud::kHpColour);
            }};
}

ThreeTilesMatch::LevelChooseMenu& buildLevelMenu(GameObject& canvas, UIManager& ui) {
    GameObject& menuObject = hud::createLayer(canvas, "LevelChooseMenu");
    hud::createBackdrop(menuObject, Color{0.1f, 0.16f, 0.2f, 0.96f});
    hud::createMeshText(menuObject, "Title", "选择关卡", 60, {0, 290}, {600, 80}, hud::kGold);
    buildModeSwitch(menuObject);
    createHudButton(menuObject, "LeaveButton", "返回主菜单", {460, 300}, {240, 60},
                    [engine = &canvas.engine()] { leaveTileScene(*engine); });
    createHudButton(menuObject, "DailyButton", "每日关卡", {-150, -290}, {260, 64}, [] {
        withTiles([](ThreeTilesMatchGameManager& g) { g.startDaily(); });
    });
    createHudButton(menuObject, "EndlessButton", "无尽模式", {150, -290}, {260, 64}, [] {
        withTiles([](ThreeTilesMatchGameManager& g) { g.startEndless(); });
    });
    GameObject& container = hud::createLayer(menuObject, "Buttons");
    auto& menu = menuObject.addComponent<ThreeTilesMatch::LevelChooseMenu>();
    // Only the recipe and the place for the buttons are handed over here; no level button exists
    // yet, as the levels are loaded after the interface is built.
    menu.levelButton = levelButtonTemplate();
    menu.buttonsContainer = container;
    ui.startButton = menuObject;
    return menu;
}

GameObject& buildEnemyHpBar(GameObject& canvas) {
    GameObject& frame = createImage(canvas, "EnemyHpBar", "", {430, -230}, {320, 34}, Color{0, 0, 0, 0.6f}).gameObject();
    // Neither the frame nor the fill takes part in pointer tests, so the bar doesn't catch clicks
    // meant for what lies under it.
    frame.component<Image>()->raycastTarget(false);
    // The fill is 8 units smaller than the frame each way, which leaves a rim of 4. Its pivot is
    // moved to its left edge, and x -156 is half of 312 to the left, so it still sits in the
    // middle. Shrinking it then pulls in the right end alone: at half width it reaches from -156
    // to 0.
    Image& fill = createImage(frame, "Fill", "", {-156, 0}, {312, 26}, hud::kHpColour);
    fill.raycastTarget(false);
    fill.gameObject().component<RectTransform>()->pivot({0, 0.5f});
    auto& bar = frame.addComponent<HealthBar>();
    bar.bar = fill.gameObject();
    bar.text = hud::createMeshText(frame, "Text", "", 22, {}, {300, 30});
    frame.setActive(false);
    return frame;
}

// Escape (through the game manager) opens and closes this panel, and the game waits meanwhile.
void buildPausePanel(GameObject& canvas, UIManager& ui) {
    GameObject& menu = hud::createLayer(canvas, "Menu");
    auto& animator = menu.addComponent<Animator>();
    // Runs on unscaled time, so the panel can still open and close while game time is stopped.
    animator.updateMode(Animator::UpdateMode::UnscaledTime);
    animator.addState("Hidden");
    animator.addState("Shown");
    animator.addTriggerTransition("", "Shown", "Menu_Show");
    animator.addTriggerTransition("", "Hidden", "Menu_Hide");
    // The panel is a child of its own because it gets switched off, while the animator and the
    // switch stay on the menu object, which remains active.
    GameObject& panel = hud::createLayer(menu, "PausePanel");
    hud::createBackdrop(panel);
    hud::createMeshText(panel, "Title", "已暂停", 64, {0, 80}, {500, 90}, hud::kGold);
    createHudButton(panel, "Resume", "继续游戏", {0, -40}, kWide, [&ui] { ui.CloseMenu(); });
    panel.setActive(false);
    auto& toggle = menu.addComponent<hud::ScreenSwitch>();
    toggle.animator = animator;
    toggle.panel = panel;
}

// Clips that aren't found are skipped, so a place in the array need not be the place in kClips:
// without "tile_win", "click" moves from index 5 to 4. The template captures the list by value, so
// it holds its own copy.
void buildAudio(GameObject& root) {
    auto& library = root.engine().system<AudioLibrary>();
    std::vector<AudioClipPtr> clips;
    for (const char* name : kClips)
        if (auto clip = library.get(name)) clips.push_back(clip);
    Template manager{"AudioManager", [clips](GameObject& o) { o.addComponent<AudioManager>().AudioClipArray = clips; }};
    root.engine().instantiate(manager, root);
}

}  // namespace

// The pointers in the result own nothing; the objects belong to the engine and end with it or
// their scene.
TileHud buildTileHud(Engine& engine) {
    GameObject& root = engine.createObject("UIManager");
    auto& ui = root.addComponent<UIManager>();
    GameObject& canvas = createCanvas(engine, "TileCanvas", 10);
    // Under the root, so the canvas goes wherever the UI manager's object goes, also when that is
    // kept across scene loads or handed back by leaveTileScene.
    canvas.transform().setParent(&root.transform());

    TileHud built;
    built.ui = &ui;
    buildPlayButtons(canvas, ui);
    built.enemyHpBar = &buildEnemyHpBar(canvas);
    built.levelMenu = &buildLevelMenu(canvas, ui);
    buildLevelFinishedScreen(canvas, ui);
    buildDeathScreen(canvas, ui);
    built.noWinningOrderDialog = &buildNoWinningOrderScreen(canvas);
    ConfirmDialog& noAdvert = createConfirmDialog(
        canvas, "AdsNotWorkingDialog", {.message = "暂时没有可以观看的广告，请稍后再试。", .confirmLabel = "确定", .cancelLabel = ""});
    ui.adsNotWorkingConfirmDialog = noAdvert.gameObject();
    buildPausePanel(canvas, ui);
    hud::buildFloatingTexts(root, ui);
    buildAudio(root);
    return built;
}

}  // namespace minicade::content
