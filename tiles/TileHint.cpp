/*
 * Turns the state of a board, or the solver's verdict on it, into a hint: a lost or won board is
 * answered without a search.
 */
#include "tiles/TileHint.h"

#include "tiles/TileBoardModel.h"
#include "tiles/TileSolver.h"

namespace minicade::ThreeTilesMatch {

TileHint findHint(const TileBoardModel& board, uint64_t budget) {
    if (board.outcome() == TileBoardModel::Outcome::Lost) return {TileHint::Kind::NoWinningOrder, -1};
    if (board.outcome() == TileBoardModel::Outcome::Won) return {TileHint::Kind::NotFound, -1};
    SolveResult result = solveBoard(board, budget);
    switch (result.verdict) {
        // A won board returned above, so a solved one has a first pick.
        case SolveResult::Verdict::Solved: return {TileHint::Kind::Pick, result.picks.front()};
        case SolveResult::Verdict::Unwinnable: return {TileHint::Kind::NoWinningOrder, -1};
        case SolveResult::Verdict::BudgetExhausted: break;
    }
    return {TileHint::Kind::NotFound, -1};
}

}  // namespace minicade::ThreeTilesMatch
