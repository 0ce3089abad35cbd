#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
    std::thread::id owner = std::this_thread::get_id();
};

// Never destroyed: a worker thread (a connectivity probe) may still post its
// result while the process runs its exit handlers, and must find a live queue.
Queue& TheQueue() {
    static Queue* const queue = new Queue;
    return *queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    std::lock_guard lock(TheQueue().mutex);
    TheQueue().work.push_back(std::move(work));
}

std::size_t MainThread::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(TheQueue().mutex);
        batch.swap(TheQueue().work);
    }
    for (auto& work : batch) {
        work();
    }
    return batch.size();
}

std::size_t MainThread::Pending() {
    std::lock_guard lock(TheQueue().mutex);
    return TheQueue().work.size();
}

void MainThread::BindToCurrentThread() {
    std::lock_guard lock(TheQueue().mutex);
    TheQueue().owner = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
    std::lock_guard lock(TheQueue().mutex);
    return TheQueue().owner == std::this_thread::get_id();
}

void MainThread::ResetStaticParams() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard lock(TheQueue().mutex);
    dropped.swap(TheQueue().work);
}

}  // namespace engine
