#pragma once
// One situation put to the ruler: what happened, and up to three answers with their effects.
#include <string>
#include <vector>

namespace minicade {

struct RulerSimulatorChoiceChallenge {
    std::string description;
    std::vector<std::string> choices;
    // The effect of each answer, same order as `choices`: a resource name, a sign and a whole
    // number ("people+5"); an empty text changes nothing.
    std::vector<std::string> choicesResult;
};

// The six situations the ruler meets, in order.
std::vector<RulerSimulatorChoiceChallenge> rulerChallenges();

}  // namespace minicade
