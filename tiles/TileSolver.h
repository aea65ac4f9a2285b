#pragma once
// Searches a pick order that wins a board: depth first over the board model, with a memo of the
// states already found lost (their 64-bit digests only). It proves early what cannot be won: a
// picture that does not come in threes, a bar with one slot left and no pick that completes a
// group. Among free tiles of one picture that no board tile overlaps, it tries one only: the others
// lead to the same game. It tries first the picks that complete or grow a group in the bar, then
// pictures with more free copies, then tiles that lie on more others. The search counts the
// states it visits and stops at a budget.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tiles/LevelText.h"

namespace minicade::ThreeTilesMatch {

class TileBoardModel;

struct SolveResult {
    enum class Verdict { Solved, Unwinnable, BudgetExhausted };
    Verdict verdict = Verdict::Unwinnable;
    std::vector<int> picks;    // tile indices in line order, when solved
    uint64_t nodes = 0;        // board states visited
    uint64_t budget = 0;
    uint64_t deadEnds = 0;     // states from which no order wins
    size_t memoryBytes = 0;    // the memo of lost states
};

inline constexpr uint64_t kDefaultSolveBudget = 2'000'000;

// Likeliest: the order above. BarFirst: only the bar's groups count, then the tiles' order; its
// first winning order stays the same as long as the rules do, which keeps replays of it stable.
enum class SearchOrder { Likeliest, BarFirst };

SolveResult solveLevel(const std::vector<TileLine>& level, uint64_t nodeBudget = kDefaultSolveBudget,
                       SearchOrder order = SearchOrder::Likeliest);
// From a board in play, bar included; the picks continue its game.
SolveResult solveBoard(const TileBoardModel& board, uint64_t nodeBudget = kDefaultSolveBudget,
                       SearchOrder order = SearchOrder::Likeliest);

const char* verdictName(SolveResult::Verdict verdict);

}  // namespace minicade::ThreeTilesMatch
