/*
 * Lays out the start menu on a canvas that the caller provides. buildHub adds the background first
 * and the other widgets over it, while slot works out the grid places of the game buttons. The
 * game list is filtered against the engine's registered scenes, so the grid holds only games that
 * can be opened, plus the training room. After building, only the coin balance keeps working per
 * frame, reading the save manager's loaded data.
 */
#include "content/hub/StartHub.h"

#include <string>

#include "content/art/MenuArt.h"
#include "services/SaveManager.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/services/Application.h"
#include "platform/services/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

namespace minicade::content {

namespace {

const Color kGold = Color::rgba8(255, 210, 122);
constexpr Vec2 kButtonSize{300, 70};
constexpr float kColumnGap = 330, kRowGap = 86;

// The profile's balance, followed every frame: the advert's reward and the training room change
// it while the menu is open.
class CoinBalance : public Component {
public:
    // Set by buildCoins after the component is added; show does nothing while it is empty.
    Ref<TextLabel> text;

protected:
    void onStart() override {
        // The profile is loaded before the first show, which reads its balance from the loaded
        // data.
        if (SaveManager* saves = SaveManager::Instance) saves->LoadGame();
        show();
    }
    void onFrame() override { show(); }

private:
    void show() {
        SaveManager* saves = SaveManager::Instance;
        int coins = saves ? saves->loadedSaveData.pesos : 0;
        // The label is checked before shown_ changes, so a balance is never marked as shown
        // without having been written. An unchanged balance returns here and the text is not
        // rebuilt each frame.
        if (coins == shown_ || !text) return;
        shown_ = coins;
        text->text(numberText(coins));
    }
    // No real balance is expected to be -1, so the first show writes the text even when the
    // balance is 0.
    int shown_ = -1;
};

// Pins a widget to a corner of its parent, making its position the inset from there: {1, 1} with
// {-24, -24} is 24 units inside the top right. The object must have a RectTransform, as the
// pointer is used unchecked.
void anchor(GameObject& o, Vec2 point) {
    auto* rect = o.component<RectTransform>();
    rect->anchors(point, point);
    rect->pivot(point);
}

void buildBackground(Engine& engine, GameObject& canvas) {
    // Comes before the first image that asks for a menu sprite by name.
    registerMenuArt(engine);
    Image& picture = createImage(canvas, "Background", "menu_background", {}, {});
    picture.gameObject().component<RectTransform>()->stretchToParent();
    picture.raycastTarget(false);
}

void buildTitle(GameObject& canvas) {
    // A dark plate under the title keeps it readable over the sky.
    Image& plate = createImage(canvas, "TitlePlate", "ui_panel", {0, 232}, {620, 130}, Color{1, 1, 1, 0.85f});
    // Sliced drawing keeps the panel's border at its own thickness while the middle stretches to
    // the wide plate.
    plate.type(Image::Type::Sliced);
    plate.raycastTarget(false);
    createText(canvas, "Title", "Minicade", 96, {0, 246}, {900, 120}, kGold);
    createText(canvas, "Subtitle", "小游戏合集", 30, {0, 186}, {600, 44});
}

// Two columns, filled row by row, centred as a block.
Vec2 slot(size_t index, size_t count) {
    // Rounds up, so 7 entries take 4 rows. Then top is -20 + 3 * 43 = 109, and the rows lie at
    // 109, 23, -63 and -149, centred on -20.
    const size_t rows = (count + 1) / 2;
    const float row = static_cast<float>(index / 2);
    // True only for the last entry of an odd count, which is centred: index 6 of 7 gets x = 0.
    const bool alone = index + 1 == count && count % 2 == 1;
    const float x = alone ? 0 : (index % 2 == 0 ? -kColumnGap / 2 : kColumnGap / 2);
    const float top = -20 + (static_cast<float>(rows) - 1) * kRowGap / 2;
    return {x, top - row * kRowGap};
}

void buildGameButtons(Engine& engine, GameObject& canvas, std::function<void()> openTrainingRoom) {
    struct Entry {
        std::string name, label;
        std::function<void()> action;
    };
    // Entries are gathered before any button is made, because slot needs the final count to centre
    // the block.
    std::vector<Entry> entries;
    for (const HubGame& game : hubGames()) {
        // Skipped games take no index, so they leave no gap in the grid.
        if (engine.sceneIndex(game.scene) < 0) continue;
        // The action keeps its own copy of the name, as it runs long after this loop. The engine
        // is captured by reference and must outlive the button.
        std::string scene(game.scene);
        entries.push_back({std::string(game.button), std::string(game.label), [&engine, scene] {
                               if (!engine.loadScene(scene)) Log::warning("the scene {0} could not be loaded", scene);
                           }});
    }
    entries.push_back({"TrainingRoomButton", "训练室", std::move(openTrainingRoom)});
    for (size_t i = 0; i < entries.size(); ++i)
        createButton(canvas, entries[i].name, entries[i].label, slot(i, entries.size()), kButtonSize,
                     std::move(entries[i].action));
}

void buildCoins(GameObject& canvas) {
    Image& plate = createImage(canvas, "CoinPanel", "ui_panel", {-24, -24}, {220, 60});
    anchor(plate.gameObject(), {1, 1});
    plate.raycastTarget(false);
    createImage(plate.gameObject(), "CoinIcon", "menu_coin", {-72, 0}, {36, 36}).raycastTarget(false);
    createText(plate.gameObject(), "CoinLabel", "金币", 24, {-22, 0}, {60, 40}, kGold);
    auto& balance = plate.gameObject().addComponent<CoinBalance>();
    balance.text = &createText(plate.gameObject(), "CoinText", "0", 28, {52, 0}, {100, 40});
}

void buildFooter(Engine& engine, GameObject& canvas) {
    TextLabel& version = createText(canvas, "VersionText", "版本 " + applicationVersion(), 20, {-24, 16}, {260, 30},
                                    Color{1, 1, 1, 0.8f});
    anchor(version.gameObject(), {1, 0});
    // Right alignment keeps the text's end at the corner whatever the length of the version.
    version.alignment(TextAlignment::MiddleRight);
    // A phone's game is left by the system, not by a button.
    if (deviceInfo().type != "Desktop") return;
    Button& quit = createButton(canvas, "QuitButton", "退出", {24, 20}, {150, 56}, [&engine] { engine.quit(); });
    anchor(quit.gameObject(), {0, 0});
}

}  // namespace

const std::vector<HubGame>& hubGames() {
    // Built on the first call and kept until the program ends, so the returned reference and the
    // views into string literals stay valid.
    static const std::vector<HubGame> games = {
        {"Level", "Play", "开始游戏"},
        {"Tiles", "PlayTiles", "三消对战"},
        {"Ruler", "PlayRuler", "君主模拟"},
        {"Editor", "PlayEditor", "地图编辑器"},
        {"Inventory", "PlayInventory", "背包"},
        {"Tap", "PlayTap", "点击守卫"},
    };
    return games;
}

void buildHub(Engine& engine, GameObject& canvas, std::function<void()> openTrainingRoom) {
    // Goes first because later widgets are drawn over earlier ones.
    buildBackground(engine, canvas);
    buildTitle(canvas);
    buildGameButtons(engine, canvas, std::move(openTrainingRoom));
    buildCoins(canvas);
    buildFooter(engine, canvas);
}

}  // namespace minicade::content
