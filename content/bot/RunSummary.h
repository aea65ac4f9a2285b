#pragma once
// The figures of one arena run, watched frame by frame while the run's manager exists and kept
// after it is gone (back at the menu), and their one-line JSON form:
//   {"seed":S,"gameTime":T,"level":L,"kills":K,"coins":C,"deaths":D,"revives":R,
//    "skills":{"id":level,...},"wavesDone":W,"levelFinished":B,"bossKilled":B,"maxEnemies":N,
//    "firstLevelUp":T,"errors":E}
// A skill's level is the sum over the player's learnt (not talent) entries of that id: the level
// of a weapon or a levelled skill, the number of times a stackable one was learnt. `maxEnemies`
// is the largest number of live enemies in play at once; `firstLevelUp` the game time at which
// the level first rose above the one the run started at (null when it never did).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace minicade {
class Engine;
namespace main {
class Enemy;
class EnemySpawner;
}  // namespace main
}  // namespace minicade

namespace minicade::content {

struct RunFigures {
    uint64_t seed = 0;
    double gameTime = 0;
    int level = 0;
    int kills = 0;
    int coins = 0;
    int deaths = 0;
    int revives = 0;
    std::map<std::string, int> skills;
    int wavesDone = 0;
    bool levelFinished = false;
    // A boss (an enemy with a birth sequence) was seen alive and then died.
    bool bossKilled = false;
    int maxEnemies = 0;
    std::optional<double> firstLevelUp;
    int errors = 0;
};

class RunObserver {
public:
    explicit RunObserver(uint64_t seed);

    // Takes the figures of the frame just run, while an arena manager exists.
    void observe(Engine& engine);
    // The manager was seen and is gone: the run has ended (back at the menu).
    bool runEnded() const { return seen_ && !present_; }
    bool sawRun() const { return seen_; }
    // Error lines logged since this observer was made.
    int errorsSinceStart() const;
    const RunFigures& figures() const { return figures_; }

private:
    void watchEnemies(const main::EnemySpawner& spawner);

    RunFigures figures_;
    bool seen_ = false;
    bool present_ = false;
    bool wasAlive_ = true;
    // The bosses seen alive; one that is no longer alive was killed.
    std::vector<Ref<main::Enemy>> bosses_;
    // The level the run started at (a profile may bring experience along).
    std::optional<int> startLevel_;
    int errorsAtStart_ = 0;
};

std::string summaryLine(const RunFigures& figures);

}  // namespace minicade::content
