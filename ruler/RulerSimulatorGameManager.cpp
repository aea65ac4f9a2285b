/*
 * Leads the player through the situations: onStart loads them, fillChallengeUI shows the current
 * one and binds its buttons, and a click comes back through choose, which applies the effect,
 * moves on and fills the interface again. currentChallengeIdx is the state that ties these
 * together, and reaching the end of the list brings up the end panel. Resources change through
 * setters that also redraw the texts.
 */
#include "ruler/RulerSimulatorGameManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ruler/RulerEffect.h"
#include "ruler/RulerSimulatorUIManager.h"
#include "skills/SkillLookup.h"

namespace minicade {

RulerSimulatorGameManager* RulerSimulatorGameManager::instance = nullptr;

void RulerSimulatorGameManager::onCreate() {
    // A manager already in charge stays; the newcomer is left alone, not destroyed.
    if (!instance) instance = this;
}

void RulerSimulatorGameManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void RulerSimulatorGameManager::onStart() {
    // Only the manager in charge loads situations and binds buttons; a second one would otherwise
    // take over the same interface.
    if (instance != this) return;
    challenges = rulerChallenges();
    currentChallengeIdx = 0;
    fillChallengeUI();
    refresh();
}

void RulerSimulatorGameManager::food(int v) {
    _food = v;
    refresh();
}
void RulerSimulatorGameManager::economy(int v) {
    _economy = v;
    refresh();
}
void RulerSimulatorGameManager::people(int v) {
    _people = v;
    refresh();
}
void RulerSimulatorGameManager::military(int v) {
    _military = v;
    refresh();
}

void RulerSimulatorGameManager::refresh() {
    if (UIManager) UIManager->UIUpdate();
}

void RulerSimulatorGameManager::fillChallengeUI() {
    if (!UIManager) return;
    if (finished()) {
        UIManager->showEnd();
        return;
    }
    const RulerSimulatorChoiceChallenge& s = challenges[static_cast<size_t>(currentChallengeIdx)];
    for (size_t i = 0; i < s.choices.size() && i < UIManager->choiceButtons.size(); ++i) {
        if (UIManager->challengeDescriptionText) UIManager->challengeDescriptionText->text(s.description);
        // Buttons may be unset in the scene; such a slot is skipped and its answer cannot be
        // picked.
        Button* button = UIManager->choiceButtons[i].get();
        if (!button) continue;
        if (Transform* label = button->transform().find("Text"))
            if (auto* text = label->gameObject().component<TextLabel>()) text->text(s.choices[i]);
        // The listener of the previous situation must go first, or one click would call choose
        // more than once and answer several situations.
        button->onClick.removeAllListeners();
        // Only the button's position is captured; choose looks up the situation by
        // currentChallengeIdx at the time of the click.
        button->onClick.addListener([this, i] { choose(static_cast<int>(i)); });
    }
}

void RulerSimulatorGameManager::choose(int i) {
    if (finished() || i < 0) return;
    const auto& s = challenges[static_cast<size_t>(currentChallengeIdx)];
    // An answer without an effect of its own counts as an empty text, so the click still moves the
    // game on.
    const std::string effect = static_cast<size_t>(i) < s.choicesResult.size() ? s.choicesResult[static_cast<size_t>(i)] : "";
    Log::info("choice {0} clicked", i);
    Log::info("currentChallenge.choicesResult[i]: {0}", effect);
    apply(effect);
    answersGiven.push_back(i + 1);
    // The index has to move after the effect was read from the old situation and before
    // fillChallengeUI reads it for the next.
    ++currentChallengeIdx;
    fillChallengeUI();
}

void RulerSimulatorGameManager::apply(const std::string& text) {
    RulerEffect effect = parseRulerEffect(text);
    // insert reports whether the text was new, so the same faulty text is warned about once per
    // manager.
    if (effect.badNumber && loggedBadEffects_.insert(text).second)
        Log::warning("the answer's effect '{0}' has no whole number; it counts 0", text);
    // No bounds on a resource: it may go below zero, and is shown as it is.
    if (effect.resource == "food") food(saturatingSum(_food, effect.amount));
    else if (effect.resource == "economy") economy(saturatingSum(_economy, effect.amount));
    else if (effect.resource == "people") people(saturatingSum(_people, effect.amount));
    else if (effect.resource == "military") military(saturatingSum(_military, effect.amount));
}

}  // namespace minicade
