#pragma once
// Moves the projectiles and runs their contact checks in one pass over a dense list, each frame
// just before the routines run, instead of routines per projectile: a crowd of projectiles steps
// without routine frames, timers and resumes, and each projectile is fetched a few turns ahead of
// its step. In a projectile's turn: the turn home (returning projectiles, every frame), the
// movement step, the contact check, each when due.
//
// A step or check falls due as a routine's wait would end: on the first frame whose game time
// reaches its time (less the wait tolerance); an interval of 0 or less (or not a number) comes
// every frame. Flights added during the pass wait for the next frame.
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
    // `p`'s next contact check `interval` seconds from now, and then every checkCollideInterval.
    void scheduleChecks(FlamingSword& p, double interval);
    void remove(FlamingSword& p);

    void beforeRoutines() override;

private:
    struct Flight {
        FlamingSword* projectile;
        double due = 0, checkDue = 0;
        bool moving = false, returning = false, checking = false;
    };
    double dueIn(double interval) const;
    Flight& flightOf(FlamingSword& p);
    bool due(const Flight& f, double now) const;

    Engine& engine_;
    std::vector<Flight> flights_;
};

}  // namespace minicade
