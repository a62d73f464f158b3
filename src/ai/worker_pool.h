#pragma once

// Helper threads kept for the life of a card chooser, so that a decision of
// a few hundred microseconds does not pay for starting threads. The calling
// thread always works too: a pool of T threads has T - 1 helpers.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rovan::ai {

class WorkerPool {
public:
    WorkerPool() = default;
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs job(0) on the calling thread and job(1) .. job(threads - 1) on
    // helpers, and returns when all have returned.
    void Run(int threads, const std::function<void(int)>& job);

private:
    void HelperLoop(int index, std::uint64_t seen);

    std::vector<std::thread> Helpers;
    std::mutex Lock;
    std::condition_variable Wake;
    std::condition_variable Done;
    const std::function<void(int)>* Job = nullptr;
    std::uint64_t Generation = 0;
    int Wanted = 0;   // helpers taking part in the current job
    int Running = 0;  // helpers still working on it
    bool Stopping = false;
};

}  // namespace rovan::ai
