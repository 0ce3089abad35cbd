#pragma once

#include <memory>
#include <string>

#include "engine/core/CancellationSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/bank/AdManager.h"
#include "src/bank/RewardedVideoFlags.h"

// The side of a window that offers a rewarded video, the same for every such
// window: the tap, the loading panel, the wait for the ad with its bound and
// its least time after the tap, the show, the reward once the ad closes, and
// the give-up (with the reward anyway when the settings say so). The ad
// manager's news only raises flags; the window's frame hands them over
// (Update), so nothing of the game is touched from a service's callback.
class RewardedVideoListener : public AdManager::IAdListener {
public:
    // What the window does with the video.
    class IOwner {
    public:
        virtual ~IOwner() = default;
        // The reward: watched (the ad closed after its reward) or given for
        // an ad that never came.
        virtual void GrantVideoReward(bool watched) = 0;
        // The tap passed the block check: the ad is asked for now.
        virtual void OnVideoRequested() {}
        // The wait ended without an ad and without a reward.
        virtual void OnVideoGivenUp() {}
        // The ad closed, rewarded or not, before the reward is granted.
        virtual void OnVideoClosed() {}
        // The analytics' name of the place.
        virtual std::string VideoPlacement() const = 0;
    };

    // `host` carries the window: the waits end once it is gone. `wait` is
    // the slot of the running wait, shared by every window of one kind;
    // `loadingPanel` the window's panel shown while the ad loads (it hides
    // when the ad opens).
    RewardedVideoListener(engine::Component& host, IOwner& owner, std::shared_ptr<engine::CancellationSource>& wait,
                          const engine::Ref<engine::GameObject>& loadingPanel);
    ~RewardedVideoListener() override;
    RewardedVideoListener(const RewardedVideoListener&) = delete;
    RewardedVideoListener& operator=(const RewardedVideoListener&) = delete;

    // The player's tap on the video button.
    void Tap();
    // Once a frame, from the window.
    void Update();
    // The window closed on the wait: the wait ends without a reward, the
    // panel goes and an answer not yet handed over is dropped.
    void StopWaiting();
    // The wait gave up (bounded wait ran out, or a failure without the
    // forced wait): only while the panel is up.
    void GiveUp();
    bool IsLoadingShown() const;

    // Real seconds of the last accepted tap; below 0 before the first.
    double lastClickShowVideoTime = -1;
    RewardedVideoFlags flags;

    void OnAdLoaded(bool isLoaded) override;
    void OnAdFailedToLoad() override;
    void OnAdOpening() override;
    void OnAdFailedToShow() override;
    void OnAdClosed() override;
    void OnAdEarnedReward() override;
    void OnAdPaid(double amount, std::string currency) override;

private:
    void CancelWait();
    void ShowLoading(bool shown);
    void HandleLoaded();
    void HandleFailed();
    void HandleOpening();
    void HandleFailedToShow();
    void HandleClosed();
    // The reward for an ad that never came, when the settings give one.
    void GrantForFailedAd();
    // Seconds until the least time after the tap has passed, whole milliseconds.
    double MinTimeLeft() const;
    static engine::Routine WaitForVideo(engine::Ref<engine::Component> host, RewardedVideoListener* self,
                                        engine::CancellationToken token, double seconds);
    static engine::Routine ShowAdAfterMinTime(engine::Ref<engine::Component> host, RewardedVideoListener* self,
                                              double seconds);
    static engine::Routine FailAfterMinTime(engine::Ref<engine::Component> host, RewardedVideoListener* self,
                                            double seconds);

    // Where the current request stands: waiting for its ad, its ad asked
    // to show, the wait given up while that ad was on its way, opened, or
    // over (rewarded, given up or stopped). Only one step of it pays.
    enum class Request { None, Waiting, ShowAsked, StoodDown, Opened, Ended };
    Request request_ = Request::None;

    engine::Component& host_;
    IOwner& owner_;
    std::shared_ptr<engine::CancellationSource>& wait_;
    const engine::Ref<engine::GameObject>& loadingPanel_;
};
