#pragma once
// The server's worker threads. The HTTP library's own pool has a fixed size near the processor
// count, and each worker waits on its connection until the request head has arrived, so a few
// dozen clients that open a connection and send nothing stall every other request. This pool
// starts small and adds a worker whenever a connection arrives while none is idle, up to a
// ceiling far above the number of slow clients a reporting server meets; the short read
// time-out of the request head frees the workers those clients hold.
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace minicade::server {

class WorkerPool final : public httplib::TaskQueue {
public:
    WorkerPool(std::size_t initialWorkers, std::size_t maxWorkers);
    ~WorkerPool() override;

    void enqueue(std::function<void()> job) override;
    // Runs what is queued, then joins every worker.
    void shutdown() override;

    std::size_t workerCount();

private:
    void startWorker();  // with mutex_ held
    void work();

    const std::size_t maxWorkers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace minicade::server
