#pragma once
// One headless ruler run: the arena run of ArenaRun in the "Ruler" scene with the arena bot at
// the controls, and beside it a hand that answers each situation through the engine's input,
// a while after it shows: the given answers in turn, then (or without a list) the answer that
// pleases the people most. The summary is the arena's with the four resources, the answers and
// the verdict.
#include <string>
#include <vector>

#include "content/bot/ArenaRun.h"
#include "ruler/RulerVerdict.h"

namespace minicade::content {

struct RulerRunOptions {
    ArenaRunOptions arena;
    // 1-based answers to the situations in turn.
    std::vector<int> answers;
    // Game seconds a situation stays on screen before it is answered.
    double answerAfter = 8;
};

struct RulerRunOutcome {
    ArenaRunOutcome arena;
    RulerResources resources;
    std::vector<int> answers;
    bool allAnswered = false;
    // The arena summary with "resources", "answers" and "verdict" added.
    std::string summary;
};

RulerRunOutcome runRuler(const RulerRunOptions& options);

// "2,1,3" as answers; an error text (and no answers) for anything but numbers 1 to 3.
struct ParsedAnswers {
    std::vector<int> answers;
    std::string error;
};
ParsedAnswers parseAnswerList(const std::string& text);

}  // namespace minicade::content
