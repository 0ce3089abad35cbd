/*
 * Holds ad-service news as one-shot atomic flags, taking load answers only during a wait, until
 * Dispatch runs the handlers.
 */
#include "src/bank/RewardedVideoFlags.h"

void RewardedVideoFlags::CancelLoad() {
    videoLoadWaiting = false;
    videoLoadSuccessFired = false;
    videoLoadFailFired = false;
}

void RewardedVideoFlags::OnLoaded(bool isLoaded) {
    // Ends the wait along with the answer, so a repeated OnLoaded sets nothing.
    if (videoLoadWaiting.exchange(false)) {
        (isLoaded ? videoLoadSuccessFired : videoLoadFailFired) = true;
    }
}

void RewardedVideoFlags::OnFailedToLoad() {
    // A failure nobody waits for is not one of this request's.
    if (videoLoadWaiting) {
        videoLoadFailFired = true;
    }
}

void RewardedVideoFlags::Dispatch(const Handlers& handlers) {
    const auto handOver = [](std::atomic<bool>& flag, const std::function<void()>& handler) {
        // Cleared before the call, so the same news raised during the handler waits for the next
        // Dispatch.
        if (flag.exchange(false) && handler) {
            handler();
        }
    };
    handOver(videoLoadSuccessFired, handlers.loaded);
    handOver(videoLoadFailFired, handlers.failedToLoad);
    handOver(videoShowSuccessFired, handlers.opening);
    handOver(videoShowFailFired, handlers.failedToShow);
    // Last, so an opening and close noted between two frames still run in that order.
    handOver(videoCloseFired, handlers.closed);
}
