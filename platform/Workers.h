#pragma once
// A few threads that share out a frame's numbered jobs (the tiles of a picture, chunks of its
// sprites, stretches of a list of projectiles) with the calling thread, which returns once every
// job is done. Jobs are taken in order by whichever thread is free, so uneven jobs even out; a
// helper that wakes too late for a round leaves it to the others.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace minicade {

class Workers {
public:
    // `threads` counts the calling thread too; fewer than two means it does every job itself.
    explicit Workers(int threads);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // The threads a machine's cores make worth using: up to four, or the number the environment
    // variable `setting` holds (1 to 16) where it is set.
    static int threadsForThisMachine(const char* setting);

    int threads() const { return static_cast<int>(helpers_.size()) + 1; }
    // Calls job(thread, index) for every index in [0, count); `thread` is 0 for the caller and
    // 1 .. threads() - 1 for the helpers, so a job can use scratch space of its own thread.
    void run(int count, const std::function<void(int thread, int index)>& job);

private:
    void help(int thread);
    void work(int thread);

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(int, int)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    int helping_ = 0;    // helpers working in the open round
    bool open_ = false;  // helpers may still join the round
    uint64_t round_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> helpers_;
};

}  // namespace minicade
