#include "weapons/ProjectileMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/Workers.h"
#include "weapons/FlamingSword.h"

namespace minicade {

ProjectileMotion::ProjectileMotion(Engine& engine) : engine_(engine) {}
ProjectileMotion::~ProjectileMotion() = default;

double ProjectileMotion::now() const { return engine_.time().time(); }

double ProjectileMotion::dueAt(double now, double interval) {
    // Also NaN: the next frame, whatever its time.
    return interval > 0 ? now + interval - kWaitTolerance : now;
}

ProjectileMotion::Flight& ProjectileMotion::flightOf(FlamingSword& p) {
    if (p.motionSlot_ < flights_.size() && flights_[p.motionSlot_].projectile == &p) return flights_[p.motionSlot_];
    p.motionSlot_ = flights_.size();
    flights_.push_back({&p});
    return flights_.back();
}

void ProjectileMotion::schedule(FlamingSword& p, double interval, bool returning) {
    Flight& f = flightOf(p);
    f.due = dueIn(interval);
    f.moving = true;
    f.returning = returning;
}

void ProjectileMotion::scheduleChecks(FlamingSword& p, double interval) {
    Flight& f = flightOf(p);
    // A broken interval (infinite, NaN) checks every frame rather than never.
    f.checkDue = dueIn(std::isfinite(interval) ? interval : 0);
    f.checking = true;
}

void ProjectileMotion::remove(FlamingSword& p) {
    size_t slot = p.motionSlot_;
    p.motionSlot_ = SIZE_MAX;
    if (slot >= flights_.size() || flights_[slot].projectile != &p) return;
    flights_[slot] = flights_.back();
    flights_[slot].projectile->motionSlot_ = slot;
    flights_.pop_back();
}

namespace {
// Below this a pass is over before helpers would have woken.
constexpr size_t kFlightsPerJob = 4096;
}  // namespace

void ProjectileMotion::beforeRoutines() {
    const double at = now();
    ++pass_;
    const size_t n = flights_.size();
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
        if (i + kAhead < end && stepDue(flights_[i + kAhead])) __builtin_prefetch(flights_[i + kAhead].projectile);
        Flight& f = flights_[i];
        if (!stepDue(f)) continue;
        FlamingSword* p = f.projectile;
        Transform& t = p->transform();
        if (!t.movesMuted() || t.parent()) continue;
        f.due = dueAt(now, p->updateBulletInterval);
        f.steppedInPass = pass_;
        p->moveStep(t);
    }
}

void ProjectileMotion::turns(double now) {
    constexpr size_t kAhead = 8;
    auto turnDue = [&](const Flight& f) {
        return f.returning || (f.checking && f.checkDue <= now) ||
               (f.moving && f.due <= now && f.steppedInPass != pass_);
    };
    // A turn home or a contact check may change other flights (a hit can switch projectiles off,
    // or fire new ones): the list is walked by index, no flight is held across a call, and after
    // each call the flight is looked up again; one moved into a gap waits for the next frame.
    const size_t listed = flights_.size();
    for (size_t i = 0; i < flights_.size() && i < listed; ++i) {
        if (i + kAhead < flights_.size() && turnDue(flights_[i + kAhead]))
            __builtin_prefetch(flights_[i + kAhead].projectile);
        if (!turnDue(flights_[i])) continue;
        FlamingSword* p = flights_[i].projectile;
        auto stillHere = [&] { return i < flights_.size() && flights_[i].projectile == p; };
        if (flights_[i].returning) {
            p->steerHome();
            if (!stillHere()) continue;
        }
        if (flights_[i].moving && flights_[i].due <= now && flights_[i].steppedInPass != pass_) {
            flights_[i].due = dueAt(now, p->updateBulletInterval);
            p->moveStep();
        }
        if (flights_[i].checking && flights_[i].checkDue <= now) {
            float interval = p->checkCollideInterval;
            flights_[i].checkDue = dueAt(now, std::isfinite(interval) ? interval : 0);
            p->checkStep();
        }
    }
}

}  // namespace minicade
