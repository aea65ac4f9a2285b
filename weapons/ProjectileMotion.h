#pragma once
// Moves the projectiles and runs their contact checks in passes over a dense list, each frame
// just before the routines run, instead of routines per projectile: a crowd of projectiles steps
// without routine frames, timers and resumes, and each projectile is fetched a few turns ahead of
// its step.
//
// The list is two arrays in step: the flights' schedules, which every pass walks, and their
// motion: a copy of the projectile's motion values (ProjectileKinematics), its transform and its
// step count, read only by a step. A step so reads the list and writes the transform, and visits
// the projectile only where the step changes what the projectile shows: a direction changed by
// acceleration, and the recent position of every fourth step.
//
// A frame's work comes in two passes. The first takes the free steps: the movement steps of
// projectiles that touch nothing but themselves (not turning home, a muted transform without a
// parent: Transform::muteMoves), shared out among worker threads where the crowd is large. The
// second walks the list in order and gives each projectile, in its turn, the turn home
// (returning projectiles, every frame), the step the first pass left to it, the contact check,
// and the age and screen check, each when due. A free step is the projectile's alone, so the passes give the same
// positions as steps taken in turn would.
//
// A contact check first looks in the physics index for anything its filter accepts within the
// collider's reach around the projectile (PhysicsWorld::mayTouch), from the flight's own
// copy of the reach, filter and interval, taken when the checks start: a check that would find
// nothing then costs no visit to the projectile and its collider. Where the look is not sure (a
// parent, a scale changed since) the check runs in full.
//
// A step or check falls due as a routine's wait would end: on the first frame whose game time
// reaches its time (less the wait tolerance); an interval of 0 or less (or not a number) comes
// every frame. Flights added during the pass wait for the next frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/physics/ContactFilter.h"
#include "weapons/ProjectileKinematics.h"

namespace minicade {

class Engine;
class FlamingSword;
class Transform;
class PhysicsWorld;
class Workers;

class ProjectileMotion : public EngineSystem {
public:
    explicit ProjectileMotion(Engine& engine);
    ~ProjectileMotion() override;

    // `p` has taken its first step and takes its next one updateBulletInterval seconds from now;
    // with `returning` it turns home (FlamingSword::steerHome) in every pass before its step. A
    // projectile already on the list keeps its place and takes the new values.
    void schedule(FlamingSword& p, bool returning);
    // `p`'s motion values changed: a flight takes them for its next step.
    void refresh(FlamingSword& p);
    // `p`'s contact checks, every checkCollideInterval from now on, with the reach, filter and
    // interval it has now.
    void scheduleChecks(FlamingSword& p);
    // `p`'s age and screen check (FlamingSword::checkDestroyBullet) every `interval` seconds,
    // the first `interval` seconds from now.
    void scheduleLifeChecks(FlamingSword& p, float interval);
    void remove(FlamingSword& p);

    void beforeRoutines() override;

private:
    struct Flight {
        FlamingSword* projectile;
        double due = 0, checkDue = 0, lifeDue = 0;
        uint32_t steppedInPass = 0;  // the pass whose free steps moved it
        bool moving = false, returning = false, checking = false, ageing = false;
    };
    struct Motion {
        Transform* transform;
        ProjectileKinematics kinematics;
        int stepCount = 1;  // steps since the recent position was last taken
        // The contact check's look: the collider's reach at the local scale `reachScale`
        // (0: none), the check's filter and interval.
        float reach = 0;
        Vec3 reachScale{};
        ContactFilter filter;
        float checkInterval = 0;
        float lifeInterval = 0;
    };
    double dueIn(double interval) const { return dueAt(now(), interval); }
    static double dueAt(double now, double interval);
    double now() const;
    size_t slotOf(FlamingSword& p);
    bool listed(const FlamingSword& p) const;
    // A movement step after the first: the acceleration, every fourth step the recent position,
    // and the move. It touches the flight, its transform and, where those two things change, its
    // projectile.
    void step(size_t slot, double now);
    // Whether the check of `slot` would surely find nothing.
    bool nothingInReach(size_t slot);
    // The next check's time, from an interval that may be broken (infinite, NaN: every frame).
    static double checkDueAt(double now, float interval);
    // The free steps among flights [begin, end).
    void freeSteps(size_t begin, size_t end, double now);
    void turns(double now);

    Engine& engine_;
    std::vector<Flight> flights_;
    std::vector<Motion> motions_;  // motions_[i] is the motion of flights_[i]
    uint32_t pass_ = 0;
    PhysicsWorld* physics_ = nullptr;  // found on the first check
    // Made on the first large crowd: MINICADE_MOTION_THREADS (1 to 16), or up to four.
    std::unique_ptr<Workers> workers_;
};

}  // namespace minicade
