#pragma once
// Searches a pick order that wins a level: depth first over the board model, trying the picks
// that complete or grow a group in the bar before the others, with a memo of the board states
// already found lost. The search counts the states it visits and stops at a budget.
#include <cstdint>
#include <vector>

#include "tiles/LevelText.h"

namespace minicade::ThreeTilesMatch {

struct SolveResult {
    enum class Verdict { Solved, Unwinnable, BudgetExhausted };
    Verdict verdict = Verdict::Unwinnable;
    std::vector<int> picks;  // tile indices in line order, when solved
    uint64_t nodes = 0;      // board states visited
    uint64_t budget = 0;
};

inline constexpr uint64_t kDefaultSolveBudget = 2'000'000;

SolveResult solveLevel(const std::vector<TileLine>& level, uint64_t nodeBudget = kDefaultSolveBudget);

const char* verdictName(SolveResult::Verdict verdict);

}  // namespace minicade::ThreeTilesMatch
