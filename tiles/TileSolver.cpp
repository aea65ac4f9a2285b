#include "tiles/TileSolver.h"

#include <algorithm>
#include <map>

#include "tiles/StateHashSet.h"
#include "tiles/TileBoardModel.h"

namespace minicade::ThreeTilesMatch {

namespace {

// The order in which the picks of one state are tried, best first.
struct Candidate {
    int tile = 0;
    int inBar = 0;        // equals already in the bar
    int freeCopies = 0;   // free tiles of its picture
    int liesOn = 0;       // board tiles under it
};

bool triedBefore(const Candidate& a, const Candidate& b, SearchOrder order) {
    if (a.inBar != b.inBar) return a.inBar > b.inBar;
    if (order == SearchOrder::Likeliest) {
        if (a.freeCopies != b.freeCopies) return a.freeCopies > b.freeCopies;
        if (a.liesOn != b.liesOn) return a.liesOn > b.liesOn;
    }
    return a.tile < b.tile;
}

class Search {
public:
    Search(uint64_t budget, SearchOrder order) : budget_(budget), order_(order) {}

    // True when a winning order follows from `board`; the picks are collected on the way back.
    bool run(const TileBoardModel& board) {
        if (board.outcome() == TileBoardModel::Outcome::Won) return true;
        if (board.outcome() == TileBoardModel::Outcome::Lost) return false;
        if (nodes_ >= budget_) {
            exhausted_ = true;
            return false;
        }
        ++nodes_;
        const uint64_t key = board.stateHash();
        if (lost_.contains(key)) return false;
        for (const Candidate& c : candidates(board)) {
            TileBoardModel next = board;
            next.pick(c.tile);
            if (run(next)) {
                picks_.push_back(c.tile);
                return true;
            }
            if (exhausted_) return false;
        }
        lost_.insert(key);
        return false;
    }

    bool exhausted() const { return exhausted_; }
    uint64_t nodes() const { return nodes_; }
    const StateHashSet& lost() const { return lost_; }
    std::vector<int> picks() const { return {picks_.rbegin(), picks_.rend()}; }

private:
    // Board tiles under t, and whether any board tile overlaps it at all: a tile that overlaps
    // none can never change again.
    static int liesOn(const TileBoardModel& board, int t, bool& alone) {
        int n = 0;
        alone = true;
        for (int u : board.overlapping(t)) {
            if (!board.tile(u).onBoard) continue;
            alone = false;
            if (board.tile(u).z < board.tile(t).z) ++n;
        }
        return n;
    }

    std::vector<Candidate> candidates(const TileBoardModel& board) const {
        const std::vector<int> free = board.pickableTiles();
        std::map<int, int> freeCopies;
        for (int t : free) ++freeCopies[board.tile(t).picture];
        const bool lastSlot = static_cast<int>(board.bar().size()) == board.barCapacity() - 1;
        std::vector<Candidate> out;
        std::vector<int> loosePictures;  // pictures of a lone free tile already taken
        for (int t : free) {
            const int picture = board.tile(t).picture;
            bool alone = false;
            Candidate c{t, board.inBar(picture), freeCopies[picture], liesOn(board, t, alone)};
            // With one slot left, a pick that completes no group fills the bar.
            if (lastSlot && c.inBar < 2) continue;
            // Lone free tiles of one picture are interchangeable: one of them stands for all.
            if (alone) {
                if (std::find(loosePictures.begin(), loosePictures.end(), picture) != loosePictures.end()) continue;
                loosePictures.push_back(picture);
            }
            out.push_back(c);
        }
        std::sort(out.begin(), out.end(), [this](const Candidate& a, const Candidate& b) { return triedBefore(a, b, order_); });
        return out;
    }

    uint64_t budget_;
    SearchOrder order_;
    uint64_t nodes_ = 0;
    bool exhausted_ = false;
    StateHashSet lost_;
    std::vector<int> picks_;
};

// Board and bar together must hold every picture a multiple of three times.
bool countsComeInThrees(const TileBoardModel& board) {
    std::map<int, int> counts;
    for (int i = 0; i < board.tileCount(); ++i)
        if (board.tile(i).onBoard) ++counts[board.tile(i).picture];
    for (int t : board.bar()) ++counts[board.tile(t).picture];
    return std::all_of(counts.begin(), counts.end(), [](const auto& c) { return c.second % 3 == 0; });
}

}  // namespace

SolveResult solveBoard(const TileBoardModel& start, uint64_t nodeBudget, SearchOrder order) {
    SolveResult result;
    result.budget = nodeBudget;
    if (!countsComeInThrees(start)) return result;
    TileBoardModel board = start;
    board.keepUndoHistory(false);
    Search search(nodeBudget, order);
    const bool won = search.run(board);
    result.nodes = search.nodes();
    result.deadEnds = search.lost().size();
    result.memoryBytes = search.lost().bytes();
    if (won) {
        result.verdict = SolveResult::Verdict::Solved;
        result.picks = search.picks();
    } else {
        result.verdict = search.exhausted() ? SolveResult::Verdict::BudgetExhausted : SolveResult::Verdict::Unwinnable;
    }
    return result;
}

SolveResult solveLevel(const std::vector<TileLine>& level, uint64_t nodeBudget, SearchOrder order) {
    return solveBoard(TileBoardModel(level), nodeBudget, order);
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
