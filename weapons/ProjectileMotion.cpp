/*
 * Keeps the flying projectiles in two arrays with a common index, and each frame does the work
 * whose time has come. The schedule methods enter a projectile through slotOf() and set its due
 * times; refresh() copies changed motion values into its entry. beforeRoutines() reads the time
 * once, lets freeSteps() move what can be moved alone, then lets turns() do the rest in list
 * order. The projectile's motionSlot_ points back to its entry, so remove() and slotOf() must
 * change the arrays and that field together.
 */
#include "weapons/ProjectileMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/Workers.h"
#include "platform/physics/PhysicsWorld.h"
#include "weapons/FlamingSword.h"

namespace minicade {

ProjectileMotion::ProjectileMotion(Engine& engine) : engine_(engine) {}
// Defined here because destroying workers_ needs the complete Workers type, which the header only
// declares.
ProjectileMotion::~ProjectileMotion() = default;

double ProjectileMotion::now() const { return engine_.time().time(); }

// The next time counts from the frame that did the work, not from the time it was due, so lateness
// is not made up: an interval of 0.04 in frames of 0.05 gives one step per frame.
double ProjectileMotion::dueAt(double now, double interval) {
    // Also NaN: the next frame, whatever its time.
    return interval > 0 ? now + interval - kWaitTolerance : now;
}

// Both tests are needed: a removed projectile's slot may lie past the end, or may by now belong to
// another flight.
bool ProjectileMotion::listed(const FlamingSword& p) const {
    return p.motionSlot_ < flights_.size() && flights_[p.motionSlot_].projectile == &p;
}

// May grow both arrays, which invalidates references into them; callers therefore get the slot
// first and take references afterwards.
size_t ProjectileMotion::slotOf(FlamingSword& p) {
    if (listed(p)) return p.motionSlot_;
    p.motionSlot_ = flights_.size();
    flights_.push_back({&p});
    Motion& m = motions_.emplace_back();
    m.transform = &p.transform();
    m.kinematics = p.kinematics_;
    return p.motionSlot_;
}

void ProjectileMotion::schedule(FlamingSword& p, bool returning) {
    const size_t slot = slotOf(p);
    motions_[slot].kinematics = p.kinematics_;
    // The first step is already taken, so the count starts at 1: the next steps make it 2, 3 and
    // 4, and the third of them records prevPos.
    motions_[slot].stepCount = 1;
    Flight& f = flights_[slot];
    f.due = dueIn(p.kinematics_.stepInterval);
    f.moving = true;
    f.returning = returning;
}

// The due time stays as it is, so a changed interval first counts after the next step. An unlisted
// projectile needs nothing here, since slotOf() copies its values on entry.
void ProjectileMotion::refresh(FlamingSword& p) {
    if (listed(p)) motions_[p.motionSlot_].kinematics = p.kinematics_;
}

void ProjectileMotion::step(size_t slot, double now) {
    Motion& m = motions_[slot];
    FlamingSword& p = *flights_[slot].projectile;
    flights_[slot].due = dueAt(now, m.kinematics.stepInterval);
    Transform& t = *m.transform;
    if (m.kinematics.accelerate()) {
        p.kinematics_.directionX = m.kinematics.directionX;
        p.kinematics_.directionY = m.kinematics.directionY;
    }
    if (++m.stepCount % 4 == 0) {
        // Taken before the translate below, so it is the position the fourth step starts from.
        p.prevPos = t.position();
        m.stepCount = 0;
    }
    t.translate(m.kinematics.stepDelta());
}

double ProjectileMotion::checkDueAt(double now, float interval) {
    // A broken interval (infinite, NaN) checks every frame rather than never.
    return dueAt(now, std::isfinite(interval) ? interval : 0);
}

void ProjectileMotion::scheduleChecks(FlamingSword& p) {
    const size_t slot = slotOf(p);
    Flight& f = flights_[slot];
    f.checkDue = checkDueAt(now(), p.checkCollideInterval);
    f.checking = true;
    Motion& m = motions_[slot];
    const Collider* collider = p.boxCollider.get();
    m.reachScale = m.transform->localScale();
    // Without a collider the reach is 0, which makes nothingInReach() answer false and the check
    // run in full.
    m.reach = collider ? collider->reach(m.transform->lossyScale().xy()) : 0;
    m.filter = p.filter;
    m.checkInterval = p.checkCollideInterval;
}

// Uses dueIn() directly, so an infinite interval never falls due, unlike that of a contact check.
void ProjectileMotion::scheduleLifeChecks(FlamingSword& p, float interval) {
    const size_t slot = slotOf(p);
    flights_[slot].lifeDue = dueIn(interval);
    flights_[slot].ageing = true;
    motions_[slot].lifeInterval = interval;
}

bool ProjectileMotion::nothingInReach(size_t slot) {
    const Motion& m = motions_[slot];
    const Transform& t = *m.transform;
    // False means "not sure". The negated comparison also catches a NaN reach, and with a parent
    // the local position used below would not be the world position.
    if (!(m.reach > 0) || t.parent() || !(t.localScale() == m.reachScale)) return false;
    if (!physics_) physics_ = &engine_.system<PhysicsWorld>();
    const Vec2 at = t.localPosition().xy();
    // The look covers a square around the projectile: at (3, 2) with reach 0.5 it starts at (2.5,
    // 1.5) and is 1 wide and high.
    return !physics_->mayTouch({at.x - m.reach, at.y - m.reach, 2 * m.reach, 2 * m.reach}, m.filter);
}

void ProjectileMotion::remove(FlamingSword& p) {
    size_t slot = p.motionSlot_;
    p.motionSlot_ = SIZE_MAX;
    if (slot >= flights_.size() || flights_[slot].projectile != &p) return;
    // The last flight fills the gap, so removal moves one entry at most but does not keep the
    // list's order.
    flights_[slot] = flights_.back();
    motions_[slot] = motions_.back();
    // If the removed flight was itself the last, this gives it its old slot back instead of
    // SIZE_MAX; listed() still rejects it by the bound or the pointer.
    flights_[slot].projectile->motionSlot_ = slot;
    flights_.pop_back();
    motions_.pop_back();
}

namespace {
// Below this a pass is over before helpers would have woken.
constexpr size_t kFlightsPerJob = 4096;
}  // namespace

void ProjectileMotion::beforeRoutines() {
    const double at = now();
    // Raised before any step, so a new flight's steppedInPass of 0 does not count as already moved
    // in the first pass.
    ++pass_;
    const size_t n = flights_.size();
    // Rounds up: 4096 flights make one job, 4097 make two.
    const int jobs = static_cast<int>((n + kFlightsPerJob - 1) / kFlightsPerJob);
    if (jobs > 1 && !workers_) workers_ = std::make_unique<Workers>(Workers::threadsForThisMachine("MINICADE_MOTION_THREADS"));
    if (jobs > 1 && workers_->threads() > 1) {
        // One pointer captured: the job fits in the function's own room and allocates nothing.
        struct Pass {
            ProjectileMotion* motion;
            size_t flights;
            double at;
        } pass{this, n, at};
        workers_->run(jobs, [p = &pass](int, int job) {
            // The jobs' ranges do not overlap, and the last one is cut at the flight count.
            size_t begin = static_cast<size_t>(job) * kFlightsPerJob;
            p->motion->freeSteps(begin, std::min(p->flights, begin + kFlightsPerJob), p->at);
        });
    } else {
        freeSteps(0, n, at);
    }
    turns(at);
}

void ProjectileMotion::freeSteps(size_t begin, size_t end, double now) {
    constexpr size_t kAhead = 8;
    auto stepDue = [&](const Flight& f) { return f.moving && !f.returning && f.due <= now; };
    for (size_t i = begin; i < end; ++i) {
        // Looking ahead stops at this range's end, so a job does not read flights that another
        // thread may be writing.
        if (i + kAhead < end && stepDue(flights_[i + kAhead])) {
            const Motion& ahead = motions_[i + kAhead];
            __builtin_prefetch(ahead.transform);
            // Only a step that will record prevPos writes to the projectile, here when stepCount
            // is 3.
            if ((ahead.stepCount + 1) % 4 == 0) __builtin_prefetch(&flights_[i + kAhead].projectile->prevPos, 1);
        }
        Flight& f = flights_[i];
        if (!stepDue(f)) continue;
        const Transform& t = *motions_[i].transform;
        if (!t.movesMuted() || t.parent()) continue;
        // The due time alone would not prevent a second step in turns(): with an interval of 0 the
        // step leaves it at now, which is still due.
        f.steppedInPass = pass_;
        step(i, now);
    }
}

void ProjectileMotion::turns(double now) {
    constexpr size_t kAhead = 8;
    auto turnDue = [&](const Flight& f) {
        return f.returning || (f.checking && f.checkDue <= now) || (f.ageing && f.lifeDue <= now) ||
               (f.moving && f.due <= now && f.steppedInPass != pass_);
    };
    // A turn home or a contact check may change other flights (a hit can switch projectiles off,
    // or fire new ones): the list is walked by index, no flight is held across a call, and after
    // each call the flight is looked up again; one moved into a gap waits for the next frame.
    const size_t listed = flights_.size();
    for (size_t i = 0; i < flights_.size() && i < listed; ++i) {
        if (i + kAhead < flights_.size() && turnDue(flights_[i + kAhead])) {
            // Most turns are checks that find nothing, which read the transform only.
            __builtin_prefetch(motions_[i + kAhead].transform);
            if (flights_[i + kAhead].returning) __builtin_prefetch(flights_[i + kAhead].projectile);
        }
        if (!turnDue(flights_[i])) continue;
        FlamingSword* p = flights_[i].projectile;
        // Compares the pointer without following it, so the test holds even if the projectile no
        // longer exists.
        auto stillHere = [&] { return i < flights_.size() && flights_[i].projectile == p; };
        if (flights_[i].returning) {
            p->steerHome();
            if (!stillHere()) continue;
        }
        // Comes after the turn home, so motion values refreshed during that call already count for
        // this step.
        if (flights_[i].moving && flights_[i].due <= now && flights_[i].steppedInPass != pass_) step(i, now);
        if (flights_[i].checking && flights_[i].checkDue <= now) {
            // Set before checkStep(), because afterwards index i may belong to another flight.
            flights_[i].checkDue = checkDueAt(now, motions_[i].checkInterval);
            if (!nothingInReach(i)) {
                p->checkStep();
                if (!stillHere()) continue;
            }
        }
        if (flights_[i].ageing && flights_[i].lifeDue <= now) {
            // Also set before the call; as this is the turn's last action, no lookup has to follow
            // it.
            flights_[i].lifeDue = dueAt(now, motions_[i].lifeInterval);
            p->checkDestroyBullet();
        }
    }
}

}  // namespace minicade
