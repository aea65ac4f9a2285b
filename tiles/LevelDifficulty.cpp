/*
 * Estimates how hard a level is by letting simulated players play it. measureDifficulty builds one
 * board, and playerWins plays a copy of it per player, picking at random or by greedyPick, until
 * the game is decided or no tile is free. The win shares go into the result beside the dead ends
 * and nodes copied from the solver's proof.
 */
#include "tiles/LevelDifficulty.h"

#include "platform/Random.h"
#include "tiles/TileBoardModel.h"
#include "tiles/TileSolver.h"

namespace minicade::ThreeTilesMatch {

namespace {

int randomOf(const std::vector<int>& tiles, Random& random) {
    return tiles[static_cast<size_t>(random.range(0, static_cast<int>(tiles.size())))];
}

// How good a pick looks to a player who sees the bar and the free tiles: one that completes a
// group, then one that can be completed from the free tiles, then one that joins a group, then
// any.
int greedyRank(const TileBoardModel& board, const std::vector<int>& free, int t) {
    const int picture = board.tile(t).picture;
    const int inBar = board.inBar(picture);
    if (inBar == 2) return 3;
    int freeCopies = 0;
    for (int u : free)
        if (board.tile(u).picture == picture) ++freeCopies;
    // freeCopies counts t itself: one copy in the bar and two free ones make 1 + 2 = 3, so the
    // group can be completed.
    if (inBar + freeCopies >= 3) return 2;
    return inBar == 1 ? 1 : 0;
}

int greedyPick(const TileBoardModel& board, const std::vector<int>& free, Random& random) {
    std::vector<int> best;
    int bestRank = -1;
    for (int t : free) {
        const int rank = greedyRank(board, free, t);
        // A better rank drops the ties gathered so far; the first tile beats -1, so best is not
        // empty at the end.
        if (rank > bestRank) best.clear(), bestRank = rank;
        if (rank == bestRank) best.push_back(t);
    }
    return randomOf(best, random);
}

// Takes the board by value, so every player starts from the same untouched position.
bool playerWins(TileBoardModel board, bool greedy, Random& random) {
    while (board.outcome() == TileBoardModel::Outcome::Playing) {
        const std::vector<int> free = board.pickableTiles();
        if (free.empty()) return false;
        board.pick(greedy ? greedyPick(board, free, random) : randomOf(free, random));
    }
    return board.outcome() == TileBoardModel::Outcome::Won;
}

}  // namespace

DifficultyMeasure measureDifficulty(const std::vector<TileLine>& level, const SolveResult& proof, uint64_t seed, int players) {
    DifficultyMeasure m;
    TileBoardModel board(level);
    board.keepUndoHistory(false);
    Random random(seed ^ 0xd1ff1c017ull);
    int randomWon = 0, greedyWon = 0;
    for (int i = 0; i < players; ++i) {
        // Both kinds of player draw from one stream, so changing their order or number changes the
        // results for a given seed.
        randomWon += playerWins(board, false, random) ? 1 : 0;
        greedyWon += playerWins(board, true, random) ? 1 : 0;
    }
    if (players > 0) {
        m.randomWins = static_cast<double>(randomWon) / players;
        m.greedyWins = static_cast<double>(greedyWon) / players;
    }
    m.deadEnds = proof.deadEnds;
    m.nodes = proof.nodes;
    return m;
}

}  // namespace minicade::ThreeTilesMatch
