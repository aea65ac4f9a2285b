/*
 * Runs queued jobs on threads that are added on demand. One mutex guards the queue, the worker
 * list and the idle count; workers release it while a job runs.
 */
#include "server/WorkerPool.h"

namespace minicade::server {

WorkerPool::WorkerPool(std::size_t initialWorkers, std::size_t maxWorkers) : maxWorkers_(maxWorkers) {
    std::lock_guard lock(mutex_);
    while (workers_.size() < initialWorkers && workers_.size() < maxWorkers_) startWorker();
}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::startWorker() {
    // Counted before the thread runs, so the next enqueue already sees it as idle.
    ++idle_;
    workers_.emplace_back([this] { work(); });
}

void WorkerPool::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // With one idle worker, a second queued job starts another.
        if (jobs_.size() > idle_ && workers_.size() < maxWorkers_) startWorker();
    }
    wake_.notify_one();
}

void WorkerPool::shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
        workers.swap(workers_);
    }
    wake_.notify_all();
    // Joined without the lock, which the workers need to empty the queue.
    for (auto& worker : workers) worker.join();
}

std::size_t WorkerPool::workerCount() {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !jobs_.empty() || shuttingDown_; });
        if (jobs_.empty()) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        --idle_;
        lock.unlock();
        job();
        lock.lock();
        ++idle_;
    }
}

}  // namespace minicade::server
