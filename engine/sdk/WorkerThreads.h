#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Threads a scripted device service answers from, as the real SDKs call
// back on threads of their own. Joined together, and at the latest when the
// owner goes.
class WorkerThreads {
public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() { JoinAll(); }

    void Start(std::function<void()> work);
    // Waits for every thread started so far; callable from any thread but
    // the workers themselves.
    void JoinAll();

private:
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

}  // namespace engine
