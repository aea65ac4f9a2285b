/*
 * Plays the ruler scene without a person: runRuler runs the arena with a RulerHand called every
 * frame, which clicks answer buttons and copies the ruler's figures into the outcome. When the
 * arena run is over, withRulerFigures adds those figures to its JSON summary. parseAnswerList
 * turns a text list into the answers the hand gives before it chooses by itself.
 */
#include "content/ruler/RulerRun.h"

#include <optional>

#include "content/bot/BotHands.h"
#include "content/ruler/RulerScene.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/input/Input.h"
#include "platform/services/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ruler/RulerEffect.h"
#include "ruler/RulerSimulatorGameManager.h"
#include "ruler/RulerSimulatorUIManager.h"

namespace minicade::content {

namespace {

// The answer (0-based) whose effect raises the people most; the first of equals.
int kindestAnswer(const RulerSimulatorChoiceChallenge& s, int buttons) {
    int best = 0, bestGain = 0;
    for (int i = 0; i < static_cast<int>(s.choicesResult.size()) && i < buttons; ++i) {
        RulerEffect e = parseRulerEffect(s.choicesResult[static_cast<size_t>(i)]);
        int gain = e.resource == "people" ? e.amount : 0;
        // The first answer is taken even at a loss, and only a greater gain replaces it: gains of
        // -5, 0 and 0 give index 1. Effects on other resources count as 0.
        if (i == 0 || gain > bestGain) {
            best = i;
            bestGain = gain;
        }
    }
    return best;
}

// Clicks the answers through the engine's input and keeps what the layer shows, so the figures
// outlive the scene when the run leaves it.
class RulerHand {
public:
    RulerHand(const RulerRunOptions& options, RulerRunOutcome& out) : options_(options), out_(out) {}

    void frame(Engine& engine) {
        if (!hands_) hands_.emplace(engine.system<Input>());
        if (hands_->finishPress()) return;
        RulerSimulatorGameManager* ruler = RulerSimulatorGameManager::instance;
        if (!ruler) return;
        // Copied before the finished test, so the figures after the last answer are kept too.
        out_.resources = ruler->resources();
        out_.answers = ruler->answersGiven;
        out_.allAnswered = ruler->finished();
        if (ruler->finished() || !ruler->UIManager) return;
        // A new situation restarts the wait; shown_ starts at -1, so index 0 counts as new.
        if (ruler->currentChallengeIdx != shown_) {
            shown_ = ruler->currentChallengeIdx;
            shownAt_ = engine.time().time();
        }
        // A paused game (a level-up offer, the menu, death) covers the panel: wait.
        if (engine.time().timeScale() <= 0 || engine.time().time() - shownAt_ < options_.answerAfter) return;
        const auto& buttons = ruler->UIManager->choiceButtons;
        int answer = chooseFor(*ruler, static_cast<int>(buttons.size()));
        if (answer < 0 || answer >= static_cast<int>(buttons.size()) || !buttons[static_cast<size_t>(answer)]) return;
        auto* rect = buttons[static_cast<size_t>(answer)]->gameObject().component<RectTransform>();
        if (rect) hands_->click(rect->screenRect().center());
        // With a wait of 8, a situation first seen at 10 is clicked from 18 on and, if still
        // there, again from 26.
        shownAt_ = engine.time().time();  // one click per wait, in case it missed
    }

private:
    int chooseFor(const RulerSimulatorGameManager& ruler, int buttons) const {
        const size_t idx = static_cast<size_t>(ruler.currentChallengeIdx);
        // Given answers are 1-based and become button indexes. Past the end of the list the
        // kindest answer is worked out, which needs an index within challenges.
        if (idx < options_.answers.size()) return options_.answers[idx] - 1;
        return kindestAnswer(ruler.challenges[idx], buttons);
    }

    const RulerRunOptions& options_;
    RulerRunOutcome& out_;
    std::optional<BotHands> hands_;
    int shown_ = -1;
    double shownAt_ = 0;
};

std::string withRulerFigures(const std::string& arenaSummary, const RulerRunOutcome& out) {
    // Parsed without exceptions: text that is not a JSON object is returned unchanged. The ordered
    // type keeps the arena's keys in their order.
    auto json = nlohmann::ordered_json::parse(arenaSummary, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return arenaSummary;
    const RulerResources& r = out.resources;
    json["resources"] = {{"food", r.food}, {"economy", r.economy}, {"people", r.people}, {"military", r.military}};
    json["answers"] = out.answers;
    if (out.allAnswered) json["verdict"] = rulerVerdictName(rulerVerdictKind(r));
    else json["verdict"] = nullptr;
    return dumpCompact(json);
}

}  // namespace

ParsedAnswers parseAnswerList(const std::string& text) {
    ParsedAnswers parsed;
    if (trim(text).empty()) return parsed;
    for (std::string_view piece : split(text, ',')) {
        auto n = parseInt(trim(piece));
        if (!n || *n < 1 || *n > 3) {
            // One bad piece drops the answers read before it: "2,5,1" yields no answers and an
            // error that quotes the 5. The quote is cut at 20 characters.
            parsed.answers.clear();
            parsed.error = "the answer '" + std::string(trim(piece)).substr(0, 20) + "' is not 1, 2 or 3";
            return parsed;
        }
        parsed.answers.push_back(static_cast<int>(*n));
    }
    return parsed;
}

RulerRunOutcome runRuler(const RulerRunOptions& options) {
    RulerRunOutcome out;
    RulerHand hand(options, out);
    ArenaRunOptions arena = options.arena;
    arena.scene = kRulerSceneName;
    // Replaces the hook in the copied options. It holds hand by reference, so it is valid only
    // until this function returns.
    arena.everyFrame = [&hand](Engine& engine) { hand.frame(engine); };
    out.arena = runArena(arena);
    out.summary = out.arena.summary.empty() ? "" : withRulerFigures(out.arena.summary, out);
    return out;
}

}  // namespace minicade::content
