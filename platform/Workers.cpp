#include "platform/Workers.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace minicade {

Workers::Workers(int threads) {
    for (int i = 1; i < threads; ++i) helpers_.emplace_back([this, i] { help(i); });
}

Workers::~Workers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

int Workers::threadsForThisMachine(const char* setting) {
    if (const char* set = std::getenv(setting)) {
        int n = 0;
        const char* end = set + std::strlen(set);
        if (std::from_chars(set, end, n).ptr == end && n >= 1 && n <= 16) return n;
    }
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
}

// A round is open while the calling thread works: a helper joins it only while it is open, and
// the caller, once its own work runs out, closes it and waits for the helpers that joined. A
// helper slow to wake (a busy machine) joins a later round instead of holding this one up.
void Workers::run(int count, const std::function<void(int, int)>& job) {
    if (helpers_.empty() || count <= 1) {
        for (int i = 0; i < count; ++i) job(0, i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        open_ = true;
        ++round_;
    }
    wake_.notify_all();
    work(0);
    std::unique_lock lock(mutex_);
    open_ = false;
    finished_.wait(lock, [this] { return helping_ == 0; });
    job_ = nullptr;
}

void Workers::work(int thread) {
    for (int i = next_++; i < count_; i = next_++) (*job_)(thread, i);
}

void Workers::help(int thread) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
            if (!open_) continue;  // the round is over
            ++helping_;
        }
        work(thread);
        bool last = false;
        {
            std::lock_guard lock(mutex_);
            last = --helping_ == 0 && !open_;
        }
        if (last) finished_.notify_one();
    }
}

}  // namespace minicade
