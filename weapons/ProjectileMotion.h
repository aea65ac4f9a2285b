#pragma once
// Moves the projectiles and runs their contact checks in passes over a dense list, each frame
// just before the routines run, instead of routines per projectile: a crowd of projectiles steps
// without routine frames, timers and resumes, and each projectile is fetched a few turns ahead of
// its step.
//
// A frame's work comes in two passes. The first takes the free steps: the movement steps of
// projectiles that touch nothing but themselves (not turning home, a muted transform without a
// parent: Transform::muteMoves), shared out among worker threads where the crowd is large. The
// second walks the list in order and gives each projectile, in its turn, the turn home
// (returning projectiles, every frame), the step the first pass left to it, and the contact
// check, each when due. A free step is the projectile's alone, so the passes give the same
// positions as steps taken in turn would.
//
// A step or check falls due as a routine's wait would end: on the first frame whose game time
// reaches its time (less the wait tolerance); an interval of 0 or less (or not a number) comes
// every frame. Flights added during the pass wait for the next frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"

namespace minicade {

class Engine;
class FlamingSword;
class Workers;

class ProjectileMotion : public EngineSystem {
public:
    explicit ProjectileMotion(Engine& engine);
    ~ProjectileMotion() override;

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
        uint32_t steppedInPass = 0;  // the pass whose free steps moved it
        bool moving = false, returning = false, checking = false;
    };
    double dueIn(double interval) const { return dueAt(now(), interval); }
    static double dueAt(double now, double interval);
    double now() const;
    Flight& flightOf(FlamingSword& p);
    // The free steps among flights [begin, end).
    void freeSteps(size_t begin, size_t end, double now);
    void turns(double now);

    Engine& engine_;
    std::vector<Flight> flights_;
    uint32_t pass_ = 0;
    // Made on the first large crowd: MINICADE_MOTION_THREADS (1 to 16), or up to four.
    std::unique_ptr<Workers> workers_;
};

}  // namespace minicade
