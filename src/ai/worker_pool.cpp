/*
 * Runs one job on the calling thread and on helper threads that are created when first needed and
 * kept between calls. Run publishes the job under Lock and bumps Generation. Each helper wakes
 * when Generation differs from the value it last saw, runs the job if its index is within Wanted,
 * then decrements Running. Run waits on Done until Running reaches zero. The destructor sets
 * Stopping and joins every helper.
 */
#include "ai/worker_pool.h"

namespace rovan::ai {

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> hold(Lock);
        Stopping = true;
    }
    Wake.notify_all();
    for (std::thread& t : Helpers) t.join();
}

void WorkerPool::HelperLoop(int index, std::uint64_t seen) {
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock<std::mutex> hold(Lock);
            Wake.wait(hold, [&] { return Stopping || Generation != seen; });
            if (Stopping) return;
            seen = Generation;
            // A helper left from an earlier, larger call skips this generation without touching
            // Running, which counts only Wanted helpers.
            if (index > Wanted) continue;
            job = Job;
        }
        (*job)(index);
        {
            std::lock_guard<std::mutex> hold(Lock);
            --Running;
        }
        Done.notify_one();
    }
}

void WorkerPool::Run(int threads, const std::function<void(int)>& job) {
    const int helpers = threads - 1;
    if (helpers <= 0) {
        job(0);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(Lock);
        // A new helper waits for the next job, not for one already done.
        while (static_cast<int>(Helpers.size()) < helpers) {
            const int index = static_cast<int>(Helpers.size()) + 1;
            Helpers.emplace_back([this, index, seen = Generation] { HelperLoop(index, seen); });
        }
        Job = &job;
        Wanted = helpers;
        Running = helpers;
        ++Generation;
    }
    Wake.notify_all();
    job(0);
    std::unique_lock<std::mutex> hold(Lock);
    Done.wait(hold, [&] { return Running == 0; });
    // Job pointed at the caller's function, which is valid only during Run; all helpers have
    // finished with it by now.
    Job = nullptr;
}

}  // namespace rovan::ai
