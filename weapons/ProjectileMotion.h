#pragma once
// Moves the projectiles in one pass over a dense list, each frame just before the routines run,
// instead of a routine per projectile: a crowd of projectiles steps without a routine frame, a
// timer and a resume each, and each projectile is fetched a few turns ahead of its step.
//
// A step falls due as a routine's wait would end: on the first frame whose game time reaches
// the step's time (less the wait tolerance); an interval of 0 or less steps every frame.
#include <cstddef>
#include <vector>

#include "platform/EngineSystem.h"

namespace minicade {

class Engine;
class FlamingSword;

class ProjectileMotion : public EngineSystem {
public:
    explicit ProjectileMotion(Engine& engine) : engine_(engine) {}

    // `p` takes its next step `interval` seconds from now, and with `returning` turns home
    // (FlamingSword::steerHome) in every pass before its step; a projectile already on the list
    // keeps its place and takes the new values.
    void schedule(FlamingSword& p, double interval, bool returning);
    void remove(FlamingSword& p);
    size_t moving() const { return flights_.size(); }

    void beforeRoutines() override;

private:
    struct Flight {
        FlamingSword* projectile;
        double due;
        bool returning;
    };
    double dueIn(double interval) const;

    Engine& engine_;
    std::vector<Flight> flights_;
};

}  // namespace minicade
