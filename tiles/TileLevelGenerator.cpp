/*
 * Builds a level in stages: the options are checked, seats are drawn from the seed, and a limited
 * number of deals then put pictures on those same seats. For each planned deal, playOrder draws an
 * order of picks, Dealer walks it with a simulated bar, orderWins replays it on a fresh board, and
 * the solver and the difficulty measure judge the result. One random stream serves a whole deal,
 * so adding, dropping or reordering a draw changes the levels that seeds give.
 */
#include "tiles/TileLevelGenerator.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/Text.h"
#include "tiles/BoardShape.h"
#include "tiles/TileBoardModel.h"

namespace minicade::ThreeTilesMatch {

namespace {

constexpr int kDeals = 8;

// How full the planned order lets the bar get after a pick that matches nothing, and how
// often it opens a new group where it may.
struct DealStyle {
    int barLimit;
    double openChance;
};

DealStyle styleOf(Difficulty d) {
    switch (d) {
        case Difficulty::Easy: return {3, 0.3};
        case Difficulty::Normal: return {5, 0.6};
        case Difficulty::Hard: return {6, 0.95};
    }
    return {5, 0.6};
}

// The scores each difficulty aims at; of the deals tried, the first inside its band is taken,
// else the closest.
struct ScoreBand {
    double low, high;
    // Zero inside the band, ends included, else the distance to the nearer end: in 0.8 to 0.95, a
    // score of 0.7 misses by 0.1.
    double miss(double score) const { return score < low ? low - score : score > high ? score - high : 0; }
};

ScoreBand bandOf(Difficulty d) {
    switch (d) {
        case Difficulty::Easy: return {0, 0.8};
        case Difficulty::Normal: return {0.8, 0.95};
        case Difficulty::Hard: return {0.95, 1};
    }
    return {0, 1};
}

// A SplitMix64 step in wrapping unsigned arithmetic gives each deal its own seed, so a deal does
// not depend on how many draws the one before it made.
uint64_t mixSeed(uint64_t seed, uint64_t k) {
    uint64_t x = seed + 0x9e3779b97f4a7c15ull * (k + 1);
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

int drawBelow(Random& random, size_t n) { return random.range(0, static_cast<int>(n)); }

std::vector<TileLine> linesOf(const std::vector<Seat>& seats) {
    std::vector<TileLine> lines;
    // Tile i stays seat i, which the orders and deals index by; the picture is a placeholder until
    // a deal fills it.
    for (const Seat& s : seats) lines.push_back({s.column, s.row, s.layer, 0, static_cast<int>(lines.size()) + 1});
    return lines;
}

// A random order of free picks over the layout; pictures play no part in what is free.
std::vector<int> playOrder(std::vector<TileLine> lines, Random& random) {
    // With a picture of its own, no tile ever matches, and a bar one larger than the tile count
    // never fills, so the bar cannot end the play early: 60 tiles get 61 slots.
    for (size_t i = 0; i < lines.size(); ++i) lines[i].picture = static_cast<int>(i);
    TileBoardModel board(lines, kDefaultCardAreaTopLeft, kTileSize, static_cast<int>(lines.size()) + 1);
    board.keepUndoHistory(false);
    std::vector<int> order;
    while (board.boardCount() > 0) {
        const std::vector<int> free = board.pickableTiles();
        // The order then stays short, and generateLevel drops the deal by comparing sizes.
        if (free.empty()) break;
        const int t = free[static_cast<size_t>(drawBelow(random, free.size()))];
        board.pick(t);
        order.push_back(t);
    }
    return order;
}

// The pictures of the tiles, dealt along `order` as the header says; none when the deal gets
// stuck.
class Dealer {
public:
    Dealer(int pictures, DealStyle style, Random& random) : used_(static_cast<size_t>(pictures), 0), style_(style), random_(random) {}

    std::optional<std::vector<int>> deal(const std::vector<int>& order) {
        std::vector<int> picture(order.size(), 0);
        for (size_t k = 0; k < order.size(); ++k) {
            const int left = static_cast<int>(order.size() - k - 1);
            auto p = next(left);
            if (!p) return std::nullopt;
            picture[static_cast<size_t>(order[k])] = *p;
        }
        // A group still waiting here would leave tiles in the bar at the end, so the plan would
        // not win.
        if (!open_.empty()) return std::nullopt;
        return picture;
    }

private:
    struct Group {
        int picture, count;
    };

    int bar() const {
        int n = 0;
        for (const Group& g : open_) n += g.count;
        return n;
    }
    // Picks that would complete all waiting groups: counts of 2 and 1 need 6 - 3 = 3.
    int need() const { return 3 * static_cast<int>(open_.size()) - bar(); }
    bool hasPair() const {
        return std::any_of(open_.begin(), open_.end(), [](const Group& g) { return g.count == 2; });
    }
    // A pick that leaves the bar at its limit with no pair in it leaves no next pick.
    bool leavesAWay(int barAfter, bool pairAfter) const { return barAfter < style_.barLimit || pairAfter; }

    std::optional<int> next(int left) {
        const int b = bar();
        std::vector<size_t> joins;
        for (size_t i = 0; i < open_.size(); ++i) {
            // A pick that makes a pair grows the bar, and leaves a pair to complete next.
            if (open_[i].count == 2 || b + 1 <= style_.barLimit) joins.push_back(i);
        }
        std::vector<int> fresh = freshPictures();
        // Opening uses this pick and adds two more to those owed, so need() + 2 must fit in the
        // picks left; this is what lets the open groups close by the end. With a limit of 3 and
        // two single tiles waiting, a third single is refused, as no next pick could then keep the
        // limit.
        bool mayOpen = !fresh.empty() && b + 1 <= style_.barLimit && left >= need() + 2 && leavesAWay(b + 1, hasPair());
        // The chance is drawn only when joining is possible as well; with nothing to join, a new
        // group opens at once.
        if (mayOpen && (joins.empty() || random_.value() < style_.openChance)) return open(fresh);
        if (joins.empty()) return std::nullopt;
        Group& g = open_[joins[static_cast<size_t>(drawBelow(random_, joins.size()))]];
        // Copied before the erase, which moves elements and leaves g unusable.
        const int p = g.picture;
        if (++g.count == 3) std::erase_if(open_, [p](const Group& o) { return o.picture == p; });
        return p;
    }

    // Pictures not waiting in the bar, the least dealt ones.
    std::vector<int> freshPictures() const {
        std::vector<int> out;
        int fewest = INT32_MAX;
        for (size_t p = 0; p < used_.size(); ++p) {
            const int pic = static_cast<int>(p);
            if (std::any_of(open_.begin(), open_.end(), [pic](const Group& g) { return g.picture == pic; })) continue;
            // A lower count restarts the list: with counts 2, 1, 1 and none waiting, it ends as
            // pictures 1 and 2.
            if (used_[p] < fewest) {
                fewest = used_[p];
                out.clear();
            }
            if (used_[p] == fewest) out.push_back(pic);
        }
        return out;
    }

    int open(const std::vector<int>& fresh) {
        const int p = fresh[static_cast<size_t>(drawBelow(random_, fresh.size()))];
        ++used_[static_cast<size_t>(p)];
        open_.push_back({p, 1});
        return p;
    }

    std::vector<int> used_;  // groups dealt per picture
    std::vector<Group> open_;
    DealStyle style_;
    Random& random_;
};

// Groups of three of each picture in turn, shuffled over the tiles.
std::vector<int> randomDeal(size_t tiles, int pictures, Random& random) {
    std::vector<int> deal(tiles);
    // With 9 tiles and 2 pictures the groups go 0, 1, 0: six tiles of picture 0 and three of
    // picture 1.
    for (size_t i = 0; i < tiles; ++i) deal[i] = static_cast<int>((i / 3) % static_cast<size_t>(pictures));
    for (size_t i = tiles; i-- > 1;) std::swap(deal[i], deal[static_cast<size_t>(drawBelow(random, i + 1))]);
    return deal;
}

// Replays on a board built as solveLevel builds it, so the plan meets the normal bar and not
// playOrder's oversized one; a refused pick counts as failure.
bool orderWins(const std::vector<TileLine>& level, const std::vector<int>& order) {
    TileBoardModel board(level);
    board.keepUndoHistory(false);
    for (int t : order)
        if (!board.pick(t)) return false;
    return board.outcome() == TileBoardModel::Outcome::Won;
}

std::string problemOf(const GeneratorOptions& o) {
    if (o.tiles < 3 || o.tiles > kMaxGeneratedTiles || o.tiles % 3 != 0)
        return format("--tiles {0}: a multiple of three from 3 to {1}", o.tiles, kMaxGeneratedTiles);
    if (o.layers < 1 || o.layers > kMaxGeneratedLayers)
        return format("--layers {0}: from 1 to {1}", o.layers, kMaxGeneratedLayers);
    // Zero passes, as it asks for defaultPictureCount.
    if (o.pictures < 0 || o.pictures > o.maxPictures || o.pictures > o.tiles / 3)
        return format("--pictures {0}: from 1 to {1} (and at most a third of the tiles)", o.pictures,
                      std::min(o.maxPictures, o.tiles / 3));
    return {};
}

}  // namespace

// Harder levels spread their tiles over more pictures.
int defaultPictureCount(int tiles, Difficulty difficulty, int maxPictures) {
    const int per = difficulty == Difficulty::Easy ? 12 : difficulty == Difficulty::Normal ? 9 : 6;
    // Normal with 60 tiles gives 60 / 9 + 2 = 8. With 6 tiles the floor of 3 yields to 6 / 3 = 2,
    // since each picture needs three tiles.
    return std::max(1, std::min({maxPictures, tiles / 3, std::max(3, tiles / per + 2)}));
}

GenerateOutcome generateLevel(const GeneratorOptions& options) {
    GenerateOutcome outcome;
    outcome.error = problemOf(options);
    if (!outcome.error.empty()) return outcome;
    const int pictures = options.pictures > 0 ? options.pictures : defaultPictureCount(options.tiles, options.difficulty, options.maxPictures);
    Random layoutRandom(options.seed);
    const std::vector<Seat> seats = boardShape(options.tiles, options.layers, layoutRandom);
    if (seats.size() != static_cast<size_t>(options.tiles)) {
        outcome.error = format("--tiles {0} do not fit on {1} layers of the largest board", options.tiles, options.layers);
        return outcome;
    }
    std::vector<TileLine> lines = linesOf(seats);
    ScoreBand band = bandOf(options.difficulty);
    band.low = std::max(band.low, options.atLeastScore);
    // A raised low end may pass the high one: easy with 0.9 becomes 0.9 to 0.9 instead of an
    // inverted band.
    band.high = std::max(band.high, band.low);
    std::optional<std::pair<GeneratedLevel, double>> closest;
    for (int d = 0; d < (options.randomDeal ? 1 : kDeals); ++d) {
        Random random(mixSeed(options.seed, static_cast<uint64_t>(d)));
        std::optional<std::vector<int>> deal;
        std::vector<int> order;
        if (options.randomDeal) {
            deal = randomDeal(lines.size(), pictures, random);
        } else {
            order = playOrder(lines, random);
            if (order.size() == lines.size()) deal = Dealer(pictures, styleOf(options.difficulty), random).deal(order);
        }
        if (!deal) continue;
        GeneratedLevel level;
        level.tiles = lines;
        for (size_t i = 0; i < lines.size(); ++i) level.tiles[i].picture = (*deal)[i];
        level.deals = d + 1;
        // The planned order wins by its making; a deal whose plan does not is a fault, never written.
        if (!options.randomDeal && !orderWins(level.tiles, order)) continue;
        level.proof = solveLevel(level.tiles, options.budget);
        // A planned deal is dropped even when the solver merely ran out of budget; a random deal
        // is kept with whatever verdict it got.
        if (!options.randomDeal && level.proof.verdict != SolveResult::Verdict::Solved) continue;
        level.measure = measureDifficulty(level.tiles, level.proof, options.seed);
        const double miss = band.miss(level.measure.score());
        // The strict comparison keeps the earlier of two equally close deals.
        if (!closest || miss < closest->second) closest = {level, miss};
        if (miss == 0) break;
    }
    if (!closest) {
        outcome.error = format("no deal of the seed {0} could be proven winnable", options.seed);
        return outcome;
    }
    outcome.level = std::move(closest->first);
    return outcome;
}

const char* difficultyName(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return "easy";
        case Difficulty::Normal: return "normal";
        case Difficulty::Hard: return "hard";
    }
    return "normal";
}

// Matches the exact lower-case spellings of difficultyName, so a name changed there changes what
// is accepted here.
std::optional<Difficulty> difficultyNamed(const std::string& name) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
        if (name == difficultyName(d)) return d;
    return std::nullopt;
}

}  // namespace minicade::ThreeTilesMatch
