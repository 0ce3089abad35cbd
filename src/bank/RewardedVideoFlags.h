#pragma once

#include <atomic>
#include <functional>

// What a window waiting for a rewarded video has heard from the ad service.
// The ad service may call from off the main thread, so its news only sets
// flags here; the window hands them to its own handlers once a frame, on the
// main thread, in one fixed order.
class RewardedVideoFlags {
public:
    // The window's handlers; an empty one lets its flag go unanswered.
    struct Handlers {
        std::function<void()> loaded;
        std::function<void()> failedToLoad;
        std::function<void()> opening;
        std::function<void()> failedToShow;
        std::function<void()> closed;
    };

    // A load is asked for; only its answer counts.
    void BeginLoad() { videoLoadWaiting = true; }
    // The wait is over (given up or timed out): a late answer is nobody's.
    void EndLoadWait() { videoLoadWaiting = false; }
    // As EndLoadWait, dropping a load answer not yet handed over.
    void CancelLoad();

    // The ad service's news.
    void OnLoaded(bool isLoaded);
    void OnFailedToLoad();
    void OnOpening() { videoShowSuccessFired = true; }
    void OnFailedToShow() { videoShowFailFired = true; }
    void OnClosed() { videoCloseFired = true; }
    void OnEarnedReward() { videoCompleteSuccessFired = true; }

    // Once a frame: loaded, failed to load, opening, failed to show, closed;
    // each flag is cleared as it is handed over.
    void Dispatch(const Handlers& handlers);

    // For the closed handler: whether the reward came, clearing it.
    bool TakeReward() { return videoCompleteSuccessFired.exchange(false); }

    std::atomic<bool> videoLoadWaiting{false};
    std::atomic<bool> videoLoadSuccessFired{false};
    std::atomic<bool> videoLoadFailFired{false};
    std::atomic<bool> videoShowSuccessFired{false};
    std::atomic<bool> videoShowFailFired{false};
    std::atomic<bool> videoCloseFired{false};
    std::atomic<bool> videoCompleteSuccessFired{false};
};
