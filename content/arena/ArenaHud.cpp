#include "content/arena/ArenaHud.h"

#include "content/arena/ArenaHudParts.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "ui/UIManager.h"

namespace minicade::content {

namespace {
constexpr int kHudSortOrder = 10;
}  // namespace

// One root holds the canvas and the services beside it, so the game manager keeps and hands back
// the whole interface as one object. Children are drawn in order: later panels cover earlier ones.
UIManager& buildArenaHud(Engine& engine) {
    GameObject& root = engine.createObject("UIManager");
    auto& binding = root.addComponent<hud::HudBinding>();
    auto& ui = root.addComponent<UIManager>();
    binding.ui = ui;

    GameObject& canvas = engine.createObject("HudCanvas", &root);
    canvas.addComponent<Canvas>().sortOrder(kHudSortOrder);
    canvas.addComponent<CanvasScaler>().referenceResolution({kHudReferenceWidth, kHudReferenceHeight});

    hud::buildStatusHud(canvas, ui, binding);
    hud::buildTouchControls(canvas, ui, binding);
    hud::buildLevelUpPanel(canvas, ui);
    Slider& volume = hud::buildInGameMenu(canvas, ui, binding);
    hud::buildDeathScreen(canvas, ui);
    hud::buildLevelFinishedScreen(canvas, ui);
    hud::buildContinuedScreen(canvas, ui);
    hud::buildDialogs(canvas, ui);
    hud::buildBlackBackground(canvas, ui);

    hud::buildFloatingTexts(root, ui);
    hud::buildAudioManager(root, volume);
    hud::setHealIcon(ui);
    return ui;
}

}  // namespace minicade::content
