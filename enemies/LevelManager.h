#pragma once
// Runs difficulty levels one after another, each for its duration; the last one is restarted
// after each of its durations and so runs on. Disabling the manager ends the sequence; a level's
// spawning that is running goes on.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class DifficultyLevel;

class LevelManager : public Component {
public:
    struct DifficultyLevelEntry {
        Ref<DifficultyLevel> difficultyLevel;
        float duration = 0;
    };

    std::vector<DifficultyLevelEntry> difficulties;
    RoutineHandle difficultyManagementCoroutine;
    float initialTimeout = 2;

protected:
    void onStart() override;
    void onDeactivate() override;

private:
    Routine manageDifficulty();
    void start(size_t i);
    void stop(size_t i);
};

}  // namespace minicade
