#pragma once
// The arena run's manager. For now it carries the switches other subsystems read; the run itself
// (experience, levels, pause, death choices, pools) is built on top of this.
#include <string>

#include "platform/Component.h"

namespace minicade {

class GameManager : public Component {
public:
    static GameManager* instance;

    // Silences the game-server reports of this scene while false.
    bool networkingEnabled = true;
    // The engine's one log switch follows this when the scene starts.
    bool logEnabled = true;
    // Reported with "/gameStart".
    std::string gameName = "arena";

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace minicade
