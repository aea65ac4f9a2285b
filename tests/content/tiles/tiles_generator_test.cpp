// The level generator: every level it makes is proven winnable and its order wins when
// replayed; pictures come in threes; the layout is mirrored; a seed always gives the same text;
// harder settings measure harder; options it cannot meet are refused with the reason.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "tiles/LevelText.h"
#include "tiles/TileBoardModel.h"
#include "tiles/TileLevelGenerator.h"

namespace minicade::ThreeTilesMatch {
namespace {

// Failing to generate is recorded with EXPECT, which does not stop the test, so the caller goes on
// with an empty level and the generator's error text is already in the output. A test that would
// pass over an empty level has to check the tile count itself.
GeneratedLevel made(GeneratorOptions options) {
    GenerateOutcome outcome = generateLevel(options);
    EXPECT_TRUE(outcome.level.has_value()) << outcome.error;
    return outcome.level.value_or(GeneratedLevel{});
}

TEST(TileLevelGeneratorTest, EveryLevelIsProvenWinnableItsOrderWinsAndItsPicturesComeInThrees) {
    // Each entry is tile count, layer count and difficulty, and every count is a multiple of
    // three, since others are refused. 300 is accepted here while 303 is refused further down.
    const std::tuple<int, int, Difficulty> sizes[] = {{9, 1, Difficulty::Easy},     {30, 2, Difficulty::Normal},
                                                      {60, 3, Difficulty::Hard},    {120, 4, Difficulty::Normal},
                                                      {210, 5, Difficulty::Hard},   {300, 6, Difficulty::Hard}};
    for (auto [tiles, layers, difficulty] : sizes)
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << tiles << " tiles, " << layers << " layers, seed " << seed);
            GeneratedLevel level = made({.tiles = tiles, .layers = layers, .difficulty = difficulty, .seed = seed});
            ASSERT_EQ(level.tiles.size(), static_cast<size_t>(tiles));
            ASSERT_EQ(level.proof.verdict, SolveResult::Verdict::Solved);
            // The proof's picks are indices into level.tiles, so the board must be built from that
            // same list in the same order. The replay does not rely on the verdict: a blocked or
            // repeated pick fails at its step, and an order that ends too early fails at the
            // outcome.
            TileBoardModel board(level.tiles);
            for (int pick : level.proof.picks) ASSERT_TRUE(board.pick(pick));
            EXPECT_EQ(board.outcome(), TileBoardModel::Outcome::Won);
            std::map<int, int> counts;
            int topLayer = 0;
            for (const TileLine& t : level.tiles) ++counts[t.picture], topLayer = std::max(topLayer, t.layer);
            // Tiles leave the bar only in threes of one picture, so a picture with 4 tiles would
            // leave one behind and the board could never be emptied.
            for (auto [picture, n] : counts) EXPECT_EQ(n % 3, 0) << "picture " << picture;
            // Layers count from 0, so a level of 3 layers may reach layer 2 at most.
            EXPECT_LT(topLayer, layers);
        }
}

// The bottom layer is mirrored both ways; every layer above left to right, but for at most one
// tile where an odd count has no seat on the middle line.
TEST(TileLevelGeneratorTest, TheLayoutIsMirroredAndTheTextReadsBackTheSame) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // The seed also varies the size: seed 4 gives 45 + 15 * 4 = 105 tiles on 2 layers, seed 5
        // gives 45 tiles on 3.
        GeneratedLevel level = made({.tiles = 45 + 15 * static_cast<int>(seed % 5), .layers = 2 + static_cast<int>(seed % 4), .seed = seed});
        std::set<std::pair<float, float>> bottom;
        float width = 0, height = 0;
        // The commas keep all three steps under the if, so width and height come from the bottom
        // layer alone.
        for (const TileLine& t : level.tiles)
            if (t.layer == 0) bottom.insert({t.column, t.row}), width = std::max(width, t.column), height = std::max(height, t.row);
        // With width 10, a tile at column 3 needs a partner at 7. This holds only when the layout
        // starts at column 0 and row 0, and the set compares floats exactly, so a partner that is
        // slightly off counts as absent.
        for (auto [c, r] : bottom) {
            EXPECT_TRUE(bottom.contains({width - c, r})) << "seed " << seed << ": " << c << "," << r;
            EXPECT_TRUE(bottom.contains({c, height - r})) << "seed " << seed << ": " << c << "," << r;
        }
        std::set<std::tuple<int, float, float>> all;
        for (const TileLine& t : level.tiles) all.insert({t.layer, t.column, t.row});
        int unmirrored = 0;
        // Upper layers are mirrored about the bottom layer's middle, so they must also sit centred
        // over it. A tile on the middle line is its own partner, and the layer in the key keeps a
        // tile of another layer from serving as one.
        for (auto [l, c, r] : all) unmirrored += all.contains({l, width - c, r}) ? 0 : 1;
        EXPECT_LE(unmirrored, 1) << "seed " << seed;
        ParsedLevel back = parseLevelText(writeLevelText(level.tiles, {"a header"}), 16);
        ASSERT_TRUE(back.ok());
        // Texts are compared rather than tiles, because reading back sets each tile's source line,
        // which the header shifts.
        EXPECT_EQ(writeLevelText(back.tiles), writeLevelText(level.tiles));
    }
}

TEST(TileLevelGeneratorTest, TheSameSeedGivesTheSameLevelAndAnotherSeedAnother) {
    for (bool random : {false, true}) {
        GeneratorOptions options{.tiles = 120, .layers = 4, .seed = 77, .randomDeal = random};
        const std::string first = writeLevelText(made(options).tiles);
        EXPECT_EQ(writeLevelText(made(options).tiles), first);
        // Only the seed changes, so a differing text is due to the seed alone.
        options.seed = 78;
        EXPECT_NE(writeLevelText(made(options).tiles), first);
    }
}

TEST(TileLevelGeneratorTest, HarderSettingsMeasureHarderOverManySeeds) {
    constexpr int kSeeds = 12;
    std::map<Difficulty, double> total;
    int orderedSeeds = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        std::map<Difficulty, double> score;
        for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
            // All three difficulties share seed, tile count and layers, so only the difficulty can
            // move the score.
            score[d] = made({.tiles = 45, .layers = 3, .difficulty = d, .seed = seed}).measure.score();
            total[d] += score[d];
        }
        if (score[Difficulty::Easy] < score[Difficulty::Normal] && score[Difficulty::Normal] < score[Difficulty::Hard])
            ++orderedSeeds;
    }
    EXPECT_LT(total[Difficulty::Easy], total[Difficulty::Normal]);
    EXPECT_LT(total[Difficulty::Normal], total[Difficulty::Hard]);
    // Single seeds may fall out of order: 12 * 3 / 4 = 9 of them must be strictly ordered, and
    // ties do not count. The totals above must be ordered without exception.
    EXPECT_GE(orderedSeeds, kSeeds * 3 / 4) << "easy < normal < hard seed by seed";
}

TEST(TileLevelGeneratorTest, OptionsItCannotMeetAreRefusedWithTheReason) {
    // Each case spoils one demand and leaves unnamed options at their defaults. 30 tiles make only
    // ten groups of three, too few for 11 pictures. The texts are fragments looked up within the
    // error, so the wording around them may change.
    const std::pair<GeneratorOptions, const char*> cases[] = {
        {{.tiles = 44}, "--tiles 44: a multiple of three"},
        {{.tiles = 303}, "--tiles 303"},
        {{.layers = 0}, "--layers 0"},
        {{.tiles = 30, .pictures = 11}, "--pictures 11"},
        {{.tiles = 300, .layers = 1}, "do not fit on 1 layers"},
    };
    for (const auto& [options, reason] : cases) {
        GenerateOutcome outcome = generateLevel(options);
        EXPECT_FALSE(outcome.level.has_value()) << reason;
        EXPECT_NE(outcome.error.find(reason), std::string::npos) << outcome.error;
    }
}

}  // namespace
}  // namespace minicade::ThreeTilesMatch
