#pragma once
// Routines: behaviour that spans frames, written as C++20 coroutines.
//
//   Routine Enemy::strike() {
//       co_await wait(0.5f);          // game time
//       co_await nextFrame();
//       co_await waitUntil([&] { return ready; });
//       co_await otherRoutine();      // runs inside this one, resumes here when it returns
//   }
//   startRoutine(strike());           // runs at once up to the first wait
//
// A routine belongs to the component that started it and ends when it returns, is stopped by its
// handle, or the component's object is deactivated or destroyed.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace minicade {

class RoutineScheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;          // the top-level routine this frame runs for
        std::coroutine_handle<> continuation;   // the routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from per-size free lists (RoutineFrames.cpp): a projectile or an enemy
        // starts routines at every reuse, and a pooled object should cost no allocation.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { destroy(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    explicit operator bool() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() & noexcept { return {handle_}; }
    Awaiter operator co_await() && noexcept { return {handle_}; }

private:
    void destroy() { if (handle_) { handle_.destroy(); handle_ = {}; } }
    Handle handle_;
};

// Identifies one started routine; stays valid (and reads as not running) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    void stop();
    explicit operator bool() const { return running(); }

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* s, uint32_t index, uint32_t generation)
        : scheduler_(s), index_(index), generation_(generation) {}
    RoutineScheduler* scheduler_ = nullptr;
    uint32_t index_ = 0, generation_ = 0;
};

namespace routine_detail {
enum class WaitKind { GameTime, RealTime, NextFrame, Until };
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Timed waits end this much early: frame times add up in binary fractions, and a wait of 0.05 s
// at 60 frames per second must end on the third frame, not the fourth.
inline constexpr double kWaitTolerance = 1e-7;

// Waits `seconds` of game time; 0 or less waits exactly one frame.
inline routine_detail::WaitAwaiter wait(double seconds) {
    return {routine_detail::WaitKind::GameTime, seconds, {}};
}
// Waits `seconds` of unscaled time, which goes on while the game is paused.
inline routine_detail::WaitAwaiter waitRealtime(double seconds) {
    return {routine_detail::WaitKind::RealTime, seconds, {}};
}
inline routine_detail::WaitAwaiter nextFrame() { return {routine_detail::WaitKind::NextFrame, 0, {}}; }
// Checks `pred` once per frame, from the next frame on, and resumes when it holds.
inline routine_detail::WaitAwaiter waitUntil(std::function<bool()> pred) {
    return {routine_detail::WaitKind::Until, 0, std::move(pred)};
}

}  // namespace minicade
