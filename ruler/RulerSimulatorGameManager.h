#pragma once
// The ruler's challenge layer over an arena run. The scene also holds the arena's game manager,
// which runs the run itself (start-up, "/gameStart" with the ruler's game name, heartbeats,
// profile, map, death, revive, pause, menu); this manager adds the four resources of the realm
// and the situations put to the ruler, each answer changing one resource.
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "ruler/RulerSimulatorChoiceChallenge.h"
#include "ruler/RulerVerdict.h"

namespace minicade {

class RulerSimulatorUIManager;

class RulerSimulatorGameManager : public Component {
public:
    static RulerSimulatorGameManager* instance;

    int _food = 0, _economy = 0, _people = 0, _military = 0;
    std::vector<RulerSimulatorChoiceChallenge> challenges;
    int currentChallengeIdx = 0;
    Ref<RulerSimulatorUIManager> UIManager;
    // The answers given so far, 1 for a situation's first answer, in the order given.
    std::vector<int> answersGiven;

    int food() const { return _food; }
    void food(int v);
    int economy() const { return _economy; }
    void economy(int v);
    int people() const { return _people; }
    void people(int v);
    int military() const { return _military; }
    void military(int v);
    RulerResources resources() const { return {_food, _economy, _people, _military}; }

    // Shows challenges[currentChallengeIdx] and binds its answers to the buttons; past the last
    // situation it shows the end panel instead.
    void fillChallengeUI();
    // The answer on button `i` was clicked.
    void choose(int i);
    // Every situation has been answered.
    bool finished() const { return currentChallengeIdx >= static_cast<int>(challenges.size()); }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void refresh();
    void apply(const std::string& effect);

    std::set<std::string> loggedBadEffects_;
};

}  // namespace minicade
