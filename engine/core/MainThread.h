#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// The one road from worker threads back to game code: Post queues work from
// any thread, and the frame loop drains the queue on the main thread.
class MainThread {
public:
    // Thread-safe. Work posted while a drain runs waits for the next drain.
    static void Post(std::function<void()> work);

    // Runs everything queued before the call, in order. Main thread only.
    static std::size_t Drain();

    static std::size_t Pending();

    // The thread that calls this becomes the main thread.
    static void BindToCurrentThread();
    static bool IsMainThread();

    // Drops queued work; a cold start and every test begin clean.
    static void ResetStaticParams();
};

}  // namespace engine
