#pragma once
// The figures of one arena run, watched frame by frame while the run's manager exists and kept
// after it is gone (back at the menu), and their one-line JSON form:
//   {"seed":S,"gameTime":T,"level":L,"kills":K,"coins":C,"deaths":D,"revives":R,
//    "skills":{"id":level,...},"wavesDone":W,"levelFinished":B,"errors":E}
// A skill's level is the sum over the player's learnt (not talent) entries of that id: the level
// of a weapon or a levelled skill, the number of times a stackable one was learnt.
#include <cstdint>
#include <map>
#include <string>

namespace minicade {
class Engine;
}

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
    RunFigures figures_;
    bool seen_ = false;
    bool present_ = false;
    bool wasAlive_ = true;
    int errorsAtStart_ = 0;
};

std::string summaryLine(const RunFigures& figures);

}  // namespace minicade::content
