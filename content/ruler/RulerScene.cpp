/*
 * Builds the ruler's scene by taking a complete arena run, changing a few of its settings and
 * laying a second canvas over it. Each helper creates one block of that canvas and stores
 * references to its labels, buttons and panels in the RulerSimulatorUIManager; texts that change
 * during play start empty. The game manager is made last and is handed the UI manager the helpers
 * have filled.
 */
#include "content/ruler/RulerScene.h"

#include "content/arena/ArenaHud.h"
#include "content/arena/ArenaScene.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "ruler/RulerSimulatorGameManager.h"
#include "ruler/RulerSimulatorUIManager.h"

namespace minicade::content {

namespace {

// Under the arena interface's canvas, whose menus and dialogs cover the challenge when they show.
constexpr int kRulerSortOrder = 5;
const Color kGold = Color::rgba8(255, 210, 122);
// The buttons stand 350 apart at x = -350, 0 and 350, each 330 wide, which fits the 1080 wide
// panel. Another count needs a new starting offset to stay centred.
constexpr int kChoiceButtons = 3;

// Both anchors are the same point, so the element keeps its own size and its position counts from
// there: {0.5, 1} is the top centre of the canvas, {0.5, 0} the bottom centre.
void anchor(GameObject& o, Vec2 at) { o.component<RectTransform>()->anchors(at, at); }

void buildResourceBar(GameObject& canvas, RulerSimulatorUIManager& ui) {
    // Between the interface's two top panels, under its timer.
    Image& bar = createImage(canvas, "ResourceBar", "ui_panel", {0, -205}, {580, 96}, Color{1, 1, 1, 0.9f});
    anchor(bar.gameObject(), {0.5f, 1});
    // Entry i of both arrays must mean the same resource. Holding pointers to the manager's
    // references lets the loop fill its fields directly.
    Ref<TextLabel>* texts[] = {&ui.foodText, &ui.economyText, &ui.peopleText, &ui.militaryText};
    const char* names[] = {"FoodText", "EconomyText", "PeopleText", "MilitaryText"};
    for (int i = 0; i < 4; ++i) {
        // Two by two: food and economy above, people and military below.
        const Vec2 at{i % 2 == 0 ? -140.f : 140.f, i < 2 ? 22.f : -22.f};
        TextLabel& t = createText(bar.gameObject(), names[i], "", 24, at, {270, 40}, kGold);
        t.raycastTarget(false);
        *texts[i] = &t;
    }
}

void buildChallengePanel(GameObject& canvas, RulerSimulatorUIManager& ui) {
    Image& panel = createImage(canvas, "ChallengePanel", "ui_panel", {0, 300}, {1080, 220}, Color{1, 1, 1, 0.92f});
    anchor(panel.gameObject(), {0.5f, 0});
    TextLabel& description = createText(panel.gameObject(), "Description", "", 28, {0, 55}, {1020, 90});
    description.wrap(true);
    description.raycastTarget(false);
    ui.challengeDescriptionText = &description;
    for (int i = 0; i < kChoiceButtons; ++i) {
        // createButton's label is its first child, named "Text" so the manager finds it.
        Button& b = createButton(panel.gameObject(), "Choice" + std::to_string(i + 1), "", {-350.f + 350.f * i, -55}, {330, 76});
        if (Transform* label = b.transform().find("Label")) label->gameObject().name("Text");
        if (Transform* label = b.transform().find("Text"))
            if (auto* t = label->gameObject().component<TextLabel>()) {
                t->fontSize(22);
                t->wrap(true);
            }
        // Added from left to right, so index 0 is "Choice1".
        ui.choiceButtons.emplace_back(b);
    }
    ui.challengePanel = panel.gameObject();
}

void buildEndPanel(GameObject& canvas, RulerSimulatorUIManager& ui) {
    Image& panel = createImage(canvas, "EndPanel", "ui_panel", {0, 300}, {1080, 240}, Color{1, 1, 1, 0.95f});
    anchor(panel.gameObject(), {0.5f, 0});
    createText(panel.gameObject(), "Title", "统治落幕", 36, {0, 80}, {1100, 50}, kGold).raycastTarget(false);
    ui.endResourcesText = &createText(panel.gameObject(), "Resources", "", 26, {0, 25}, {1100, 40});
    ui.endResourcesText->raycastTarget(false);
    TextLabel& verdict = createText(panel.gameObject(), "Verdict", "", 28, {0, -55}, {1100, 100});
    verdict.wrap(true);
    verdict.raycastTarget(false);
    ui.verdictText = &verdict;
    // Hidden from the start because it has the same anchor and offset as the challenge panel,
    // which is left active here.
    panel.gameObject().setActive(false);
    ui.endPanel = panel.gameObject();
}

}  // namespace

void buildRulerScene(Engine& engine) {
    // Comes first because the settings below are made on the manager it returns.
    GameManager& arena = buildArenaRun(engine);
    arena.gameName = "ruler";
    // Heartbeats after 30 and 90 seconds of counted play, then every 120 seconds.
    arena.heartbeat().heartbeatIntervals = {30, 60, 120};
    arena.exploration().needUpdateRegionExplored = false;
    // Points a restart at this scene, so that the challenge layer is built again along with the
    // arena.
    arena.restartSceneName = kRulerSceneName;

    GameObject& canvas = createCanvas(engine, "RulerCanvas", kRulerSortOrder);
    // The offsets in the helpers are in this reference size. It uses the arena HUD's own
    // constants, so the panels can be placed around that interface.
    canvas.component<CanvasScaler>()->referenceResolution({kHudReferenceWidth, kHudReferenceHeight});
    auto& ui = canvas.addComponent<RulerSimulatorUIManager>();
    buildResourceBar(canvas, ui);
    buildChallengePanel(canvas, ui);
    buildEndPanel(canvas, ui);

    auto& ruler = engine.createObject("RulerSimulatorGameManager").addComponent<RulerSimulatorGameManager>();
    ruler._food = ruler._economy = ruler._people = ruler._military = kRulerStartingResource;
    ruler.UIManager = ui;
}

}  // namespace minicade::content
