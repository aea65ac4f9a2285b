#pragma once
// Runs started routines. Waiting routines sit in timer queues (game time, unscaled time), a
// next-frame list and a condition list; a frame touches only the routines that are due.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Routine.h"
#include "platform/StableStore.h"
#include "platform/TimerWheel.h"

namespace minicade {

class Time;

struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t waitToken = 0;       // changes at every suspension, so stale queue entries are skipped
    uint64_t sequence = 0;        // start order: due routines resume in this order
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine, where the next resume goes
    std::function<bool()> predicate;
    // Where the routine's code reads first (its component, its object), fetched ahead of a resume.
    const void* owner = nullptr;
    const void* ownerObject = nullptr;
    bool inUse = false;
    bool begun = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` at once up to its first wait.
    RoutineHandle start(Routine routine);
    // The two halves of start(): take the routine, then run it to its first wait. Owners record
    // the handle in between, so a routine that deactivates its owner at once is stopped too.
    RoutineHandle create(Routine routine);
    // The same for a routine of a component: `owner` and `ownerObject` are where it reads first.
    RoutineHandle create(Routine routine, const void* owner, const void* ownerObject);
    void begin(const RoutineHandle& h);
    void stop(const RoutineHandle& h);
    bool running(const RoutineHandle& h) const;

    // Resumes every routine whose wait is over, in start order. Called once per frame.
    void resumeDue();
    size_t liveCount() const { return live_; }

    // Used by the wait awaiters.
    void scheduleWait(RoutineState& s, routine_detail::WaitKind kind, double seconds,
                      std::function<bool()>&& pred);

private:
    struct Entry {
        double due;
        uint64_t sequence;
        uint32_t index, generation, token;
        // Where the resume will read first (the routine's frame, its owner, the owner's
        // object): the due entries are walked in order, and these are fetched a few turns ahead.
        const void* frame;
        const void* owner;
        const void* ownerObject;
    };

    RoutineState* lookup(uint32_t index, uint32_t generation);
    const RoutineState* lookup(uint32_t index, uint32_t generation) const;
    // The routine of `e` if `e` is still the wait it is in; null for a stale entry.
    RoutineState* waiting(const Entry& e);
    void resume(RoutineState& s);
    static void fetchAhead(const void* p);
    void release(RoutineState& s);

    const Time& time_;
    StableStore<RoutineState, 512> states_;  // promises point at their states
    std::vector<uint32_t> free_;
    TimerWheel<Entry> gameTimers_, realTimers_;
    std::vector<Entry> nextFrame_, until_, due_;
    std::vector<Entry> mergeBuffer_;
    std::vector<size_t> runBounds_, mergedBounds_;
    uint64_t nextSequence_ = 1;
    size_t live_ = 0;
};

}  // namespace minicade
