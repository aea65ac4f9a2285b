#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace minicade {

namespace {
constexpr size_t kFarTimersBeforePrune = 4096;

// Sorts `v` by merging the runs it already holds in order. Due entries come in a few such runs
// (each timer slot's entries in the order they were set, which is the order their routines ran),
// so this costs a pass or two where a sort would cost log n of them.
template <class T, class Less>
void mergeRuns(std::vector<T>& v, std::vector<T>& buffer, std::vector<size_t>& bounds, std::vector<size_t>& merged,
               Less less) {
    bounds.clear();
    bounds.push_back(0);
    for (size_t i = 1; i < v.size(); ++i)
        if (less(v[i], v[i - 1])) bounds.push_back(i);
    bounds.push_back(v.size());
    while (bounds.size() > 2) {
        buffer.resize(v.size());
        merged.clear();
        for (size_t r = 0; r + 1 < bounds.size(); r += 2) {
            auto first = v.begin() + static_cast<std::ptrdiff_t>(bounds[r]);
            auto middle = v.begin() + static_cast<std::ptrdiff_t>(bounds[r + 1]);
            auto out = buffer.begin() + static_cast<std::ptrdiff_t>(bounds[r]);
            if (r + 2 < bounds.size())
                std::merge(first, middle, middle, v.begin() + static_cast<std::ptrdiff_t>(bounds[r + 2]), out, less);
            else
                std::copy(first, middle, out);  // an odd run out waits for the next pass
            merged.push_back(bounds[r]);
        }
        merged.push_back(v.size());
        v.swap(buffer);
        bounds.swap(merged);
    }
}

void logFailure(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::error("routine failed: {0}", ex.what());
    } catch (...) {
        Log::error("routine failed with an unknown exception");
    }
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) {
        p.state->finished = true;
        if (p.error) logFailure(p.error);
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    if (cp.state) cp.state->leaf = child;
    return child;
}

void routine_detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    if (!s) return;  // a routine that was never started: it simply stays suspended
    s->leaf = h;
    if (s->stopRequested) return;
    s->scheduler->scheduleWait(*s, kind, seconds, std::move(predicate));
}

bool RoutineHandle::running() const { return scheduler_ && scheduler_->running(*this); }
void RoutineHandle::stop() {
    if (scheduler_) scheduler_->stop(*this);
}

RoutineScheduler::~RoutineScheduler() {
    states_.forEach([](RoutineState& s) {
        if (s.inUse && s.root) s.root.destroy();
    });
}

RoutineHandle RoutineScheduler::start(Routine routine) {
    RoutineHandle h = create(std::move(routine));
    begin(h);
    return h;
}

void RoutineScheduler::begin(const RoutineHandle& h) {
    RoutineState* s = lookup(h.index_, h.generation_);
    if (s && !s->begun) {
        s->begun = true;
        resume(*s);
    }
}

RoutineHandle RoutineScheduler::create(Routine routine, const void* owner, const void* ownerObject) {
    RoutineHandle h = create(std::move(routine));
    if (RoutineState* s = lookup(h.index_, h.generation_)) {
        s->owner = owner;
        s->ownerObject = ownerObject;
    }
    return h;
}

RoutineHandle RoutineScheduler::create(Routine routine) {
    if (!routine) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        MINICADE_ASSERT(!states_[index].inUse, "a free routine state is not in use");
    } else {
        index = static_cast<uint32_t>(states_.size());
        states_.emplace_back().generation = 1;
        // Every state may be free at once: room for all, so a release never grows the list.
        if (free_.capacity() < states_.size()) free_.reserve(std::max(states_.size(), 2 * free_.capacity()));
    }
    RoutineState& s = states_[index];
    s.scheduler = this;
    s.index = index;
    s.sequence = nextSequence_++;
    s.root = routine.release();
    s.root.promise().state = &s;
    s.leaf = s.root;
    s.inUse = true;
    s.running = s.stopRequested = s.finished = s.begun = false;
    s.owner = s.ownerObject = nullptr;
    ++live_;
    return RoutineHandle(this, index, s.generation);
}

RoutineState* RoutineScheduler::lookup(uint32_t index, uint32_t generation) {
    if (index >= states_.size()) return nullptr;
    RoutineState& s = states_[index];
    return s.inUse && s.generation == generation ? &s : nullptr;
}

const RoutineState* RoutineScheduler::lookup(uint32_t index, uint32_t generation) const {
    return const_cast<RoutineScheduler*>(this)->lookup(index, generation);
}

bool RoutineScheduler::running(const RoutineHandle& h) const {
    const RoutineState* s = lookup(h.index_, h.generation_);
    return s && !s->finished && !s->stopRequested;
}

void RoutineScheduler::stop(const RoutineHandle& h) {
    RoutineState* s = lookup(h.index_, h.generation_);
    if (!s) return;
    if (s->running) {
        // Stopped from inside itself: the frame is destroyed once it suspends.
        s->stopRequested = true;
        return;
    }
    release(*s);
}

void RoutineScheduler::release(RoutineState& s) {
    MINICADE_ASSERT(s.inUse && live_ > 0, "a routine state is released once");
    auto root = s.root;
    s.root = {};
    s.leaf = {};
    s.predicate = nullptr;
    s.inUse = false;
    ++s.generation;
    ++s.waitToken;
    free_.push_back(s.index);
    --live_;
    if (root) root.destroy();  // may stop other routines; this slot is already free
}

void RoutineScheduler::resume(RoutineState& s) {
    MINICADE_ASSERT(s.inUse && !s.running && s.leaf, "a routine resumed is live, suspended, and has a frame to go to");
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.finished || s.stopRequested) release(s);
}

void RoutineScheduler::scheduleWait(RoutineState& s, routine_detail::WaitKind kind, double seconds,
                                    std::function<bool()>&& pred) {
    using routine_detail::WaitKind;
    MINICADE_ASSERT(s.inUse && s.scheduler == this, "a routine waits in the scheduler that runs it");
    ++s.waitToken;
    Entry e{0, s.sequence, s.index, s.generation, s.waitToken, s.leaf.address(), s.owner, s.ownerObject};
    switch (kind) {
        case WaitKind::GameTime:
        case WaitKind::RealTime: {
            if (!(seconds > 0)) {  // also NaN
                e.due = static_cast<double>(time_.frameCount());
                nextFrame_.push_back(e);
                return;
            }
            bool game = kind == WaitKind::GameTime;
            e.due = (game ? time_.time() : time_.unscaledTime()) + seconds - kWaitTolerance;
            TimerWheel<Entry>& timers = game ? gameTimers_ : realTimers_;
            timers.push(e);
            // Long waits of routines stopped early would otherwise stay until they fall due.
            if (timers.farCount() > kFarTimersBeforePrune && timers.farCount() > 2 * live_)
                timers.pruneFar([this](const Entry& t) { return waiting(t) != nullptr; });
            return;
        }
        case WaitKind::NextFrame:
            e.due = static_cast<double>(time_.frameCount());
            nextFrame_.push_back(e);
            return;
        case WaitKind::Until:
            s.predicate = std::move(pred);
            e.due = static_cast<double>(time_.frameCount());
            until_.push_back(e);
            return;
    }
}

RoutineState* RoutineScheduler::waiting(const Entry& e) {
    RoutineState* s = lookup(e.index, e.generation);
    return s && s->waitToken == e.token && !s->finished && !s->stopRequested ? s : nullptr;
}

void RoutineScheduler::fetchAhead(const void* p) {
    if (!p) return;
    __builtin_prefetch(p);
    __builtin_prefetch(static_cast<const char*>(p) + 64);
}

void RoutineScheduler::resumeDue() {
    const double frame = static_cast<double>(time_.frameCount());
    due_.clear();
    // Entries of routines stopped meanwhile are left for the resume loop to skip: it looks at
    // every entry's routine anyway, and one look per entry is what a crowd of routines costs.
    auto collect = [this](const Entry& e) { due_.push_back(e); };
    gameTimers_.takeDue(time_.time(), collect);
    realTimers_.takeDue(time_.unscaledTime(), collect);
    // Entries made this frame wait for the next one.
    auto split = std::stable_partition(nextFrame_.begin(), nextFrame_.end(),
                                       [&](const Entry& e) { return e.due >= frame; });
    due_.insert(due_.end(), split, nextFrame_.end());
    nextFrame_.erase(split, nextFrame_.end());

    size_t keep = 0;
    for (size_t i = 0; i < until_.size(); ++i) {
        Entry e = until_[i];
        RoutineState* s = waiting(e);
        if (!s) continue;
        bool ready = e.due < frame && (!s->predicate || s->predicate());
        if (ready) due_.push_back(e);
        else until_[keep++] = e;
    }
    until_.resize(keep);

    auto inStartOrder = [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; };
    mergeRuns(due_, mergeBuffer_, runBounds_, mergedBounds_, inStartOrder);
    MINICADE_ASSERT(std::is_sorted(due_.begin(), due_.end(), inStartOrder), "due routines resume in start order");
    // A crowd's routines lie scattered over the heap: each one's state, then its frame, is fetched
    // a few turns ahead, so that the turn itself finds them in the cache.
    constexpr size_t kAhead = 6;
    for (size_t i = 0; i < due_.size(); ++i) {
        if (i + kAhead < due_.size()) {
            const Entry& ahead = due_[i + kAhead];
            if (ahead.index < states_.size()) __builtin_prefetch(&states_[ahead.index]);
            fetchAhead(ahead.frame);
            fetchAhead(ahead.owner);
            fetchAhead(ahead.ownerObject);
        }
        Entry e = due_[i];
        RoutineState* s = waiting(e);
        if (!s) continue;  // stopped before it was due, or by a routine resumed before it
        s->predicate = nullptr;
        resume(*s);
    }
}

}  // namespace minicade
