/*
 * Writes the ruler's resources and verdict into the scene's texts, reading them from the game
 * manager's instance, and swaps the situation for the end panel. The game manager calls UIUpdate
 * after each resource change and showEnd when no situation is left.
 */
#include "ruler/RulerSimulatorUIManager.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ruler/RulerSimulatorGameManager.h"
#include "ruler/RulerVerdict.h"

namespace minicade {

RulerSimulatorUIManager* RulerSimulatorUIManager::instance = nullptr;

namespace {

void setText(const Ref<TextLabel>& label, std::string text) {
    // Labels the scene leaves unset are skipped, so callers need no checks of their own.
    if (label) label->text(std::move(text));
}

}  // namespace

void RulerSimulatorUIManager::onCreate() {
    if (!instance) instance = this;
}

void RulerSimulatorUIManager::onDestroy() {
    // Only the registered manager clears the pointer; a second one going away leaves the first in
    // charge.
    if (instance == this) instance = nullptr;
}

void RulerSimulatorUIManager::UIUpdate() {
    RulerSimulatorGameManager* game = RulerSimulatorGameManager::instance;
    if (!game) return;
    setText(foodText, "粮食： " + std::to_string(game->food()));
    setText(economyText, "经济： " + std::to_string(game->economy()));
    setText(peopleText, "人民： " + std::to_string(game->people()));
    setText(militaryText, "军队： " + std::to_string(game->military()));
}

void RulerSimulatorUIManager::showEnd() {
    RulerSimulatorGameManager* game = RulerSimulatorGameManager::instance;
    // Without a game manager there is nothing to show, so the panels stay as they are.
    if (!game) return;
    for (const Ref<Button>& b : choiceButtons)
        if (b) b->gameObject().setActive(false);
    if (challengePanel) challengePanel->setActive(false);
    if (endPanel) endPanel->setActive(true);
    const RulerResources r = game->resources();
    setText(endResourcesText, "粮食 " + std::to_string(r.food) + "   经济 " + std::to_string(r.economy) + "   人民 " +
                                  std::to_string(r.people) + "   军队 " + std::to_string(r.military));
    setText(verdictText, rulerVerdictText(r));
}

}  // namespace minicade
