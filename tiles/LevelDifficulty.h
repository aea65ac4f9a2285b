#pragma once
// How hard a level is, measured by playing it: the share of random players (any free tile) and
// of greedy players (a tile that completes a group, else one whose group the free tiles can
// complete, else one that joins a group, else any) that win it, and the dead ends the solver met proving it. The score runs from 0 (every player wins)
// to 1 (none does).
#include <cstdint>
#include <vector>

#include "tiles/LevelText.h"

namespace minicade::ThreeTilesMatch {

struct DifficultyMeasure {
    double randomWins = 0;
    double greedyWins = 0;
    uint64_t deadEnds = 0;
    uint64_t nodes = 0;
    double score() const { return 1 - (randomWins + greedyWins) / 2; }
};

inline constexpr int kMeasurePlayers = 100;

struct SolveResult;

// The players draw from `seed`, so a level's measure is always the same; `proof` is the solver's
// search of the level, whose dead ends it reports.
DifficultyMeasure measureDifficulty(const std::vector<TileLine>& level, const SolveResult& proof, uint64_t seed,
                                    int players = kMeasurePlayers);

}  // namespace minicade::ThreeTilesMatch
