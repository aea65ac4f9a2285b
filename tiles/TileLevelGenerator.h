#pragma once
// Makes tile levels that can be won, proven by the solver. The layout is a BoardShape. The
// pictures are dealt along a play of that layout: a random order of free picks is drawn first,
// then each pick in turn either opens a group of a picture not waiting in the bar or joins a
// waiting group, three to a group, while the bar that order builds never fills. So that order
// wins, the solver proves it, and the difficulty says how crowded the bar gets and how often new
// groups open; of a few deals, the one whose measured score falls in the difficulty's band (or
// nearest it) is taken. The random deal instead shuffles the pictures over the layout (counts still in
// threes), winnable or not, for measuring the solver. The same options give the same level.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tiles/LevelDifficulty.h"
#include "tiles/LevelText.h"
#include "tiles/TileSolver.h"

namespace minicade::ThreeTilesMatch {

enum class Difficulty { Easy, Normal, Hard };

struct GeneratorOptions {
    int tiles = 60;
    int layers = 3;
    int pictures = 0;  // 0: by the tile count
    Difficulty difficulty = Difficulty::Normal;
    uint64_t seed = 1;
    bool randomDeal = false;
    // Raises the difficulty's band of scores (DifficultyMeasure::score) to at least this.
    double atLeastScore = 0;
    int maxPictures = 16;
    uint64_t budget = kDefaultSolveBudget;
};

struct GeneratedLevel {
    std::vector<TileLine> tiles;
    SolveResult proof;
    DifficultyMeasure measure;
    int deals = 0;  // deals tried
};

struct GenerateOutcome {
    std::optional<GeneratedLevel> level;
    std::string error;  // why the options cannot make a level
};

inline constexpr int kMaxGeneratedTiles = 300;
inline constexpr int kMaxGeneratedLayers = 8;

GenerateOutcome generateLevel(const GeneratorOptions& options);
int defaultPictureCount(int tiles, Difficulty difficulty, int maxPictures);
const char* difficultyName(Difficulty difficulty);
std::optional<Difficulty> difficultyNamed(const std::string& name);

}  // namespace minicade::ThreeTilesMatch
