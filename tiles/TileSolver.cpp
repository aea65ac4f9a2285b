#include "tiles/TileSolver.h"

#include <algorithm>
#include <unordered_set>

#include "tiles/TileBoardModel.h"

namespace minicade::ThreeTilesMatch {

namespace {

class Search {
public:
    explicit Search(uint64_t budget) : budget_(budget) {}

    // True when a winning order follows from `board`; the picks are collected on the way back.
    bool run(const TileBoardModel& board) {
        if (board.outcome() == TileBoardModel::Outcome::Won) return true;
        if (board.outcome() == TileBoardModel::Outcome::Lost) return false;
        if (nodes_ >= budget_) {
            exhausted_ = true;
            return false;
        }
        ++nodes_;
        std::string key = board.stateKey();
        if (lost_.contains(key)) return false;
        for (int pick : orderedPicks(board)) {
            TileBoardModel next = board;
            next.pick(pick);
            if (run(next)) {
                picks_.push_back(pick);
                return true;
            }
            if (exhausted_) return false;
        }
        lost_.insert(std::move(key));
        return false;
    }

    bool exhausted() const { return exhausted_; }
    uint64_t nodes() const { return nodes_; }
    std::vector<int> picks() const { return {picks_.rbegin(), picks_.rend()}; }

private:
    // Picks that complete a group first, then those that join one, then new pictures.
    static std::vector<int> orderedPicks(const TileBoardModel& board) {
        std::vector<int> free = board.pickableTiles();
        std::stable_sort(free.begin(), free.end(), [&](int a, int b) {
            return board.inBar(board.tile(a).picture) > board.inBar(board.tile(b).picture);
        });
        return free;
    }

    uint64_t budget_;
    uint64_t nodes_ = 0;
    bool exhausted_ = false;
    std::unordered_set<std::string> lost_;
    std::vector<int> picks_;
};

}  // namespace

SolveResult solveLevel(const std::vector<TileLine>& level, uint64_t nodeBudget) {
    Search search(nodeBudget);
    TileBoardModel board(level);
    board.keepUndoHistory(false);
    SolveResult result;
    result.budget = nodeBudget;
    bool won = search.run(board);
    result.nodes = search.nodes();
    if (won) {
        result.verdict = SolveResult::Verdict::Solved;
        result.picks = search.picks();
    } else {
        result.verdict = search.exhausted() ? SolveResult::Verdict::BudgetExhausted : SolveResult::Verdict::Unwinnable;
    }
    return result;
}

const char* verdictName(SolveResult::Verdict verdict) {
    switch (verdict) {
        case SolveResult::Verdict::Solved: return "solved";
        case SolveResult::Verdict::Unwinnable: return "unwinnable";
        case SolveResult::Verdict::BudgetExhausted: return "budget exhausted";
    }
    return "unknown";
}

}  // namespace minicade::ThreeTilesMatch
