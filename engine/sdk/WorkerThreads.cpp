/*
 * Runs each piece of work on a thread of its own and joins them in batches.
 */
#include "engine/sdk/WorkerThreads.h"

namespace engine {

void WorkerThreads::Start(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    threads_.emplace_back(std::move(work));
}

void WorkerThreads::JoinAll() {
    std::vector<std::thread> threads;
    {
        // Taken out under the lock but joined outside it, so Start isn't blocked meanwhile.
        const std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    for (std::thread& thread : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

}  // namespace engine
