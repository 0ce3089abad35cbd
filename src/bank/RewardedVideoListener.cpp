#include "src/bank/RewardedVideoListener.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "src/core/TimeManager.h"
#include "src/settings/GameAnalytics.h"

namespace {
namespace video_listener {

// Waits count whole milliseconds.
double WholeMilliseconds(double seconds) { return std::floor(seconds * 1000.0) / 1000.0; }

constexpr double kTapInterval = 1.0;

}  // namespace video_listener
}  // namespace

RewardedVideoListener::RewardedVideoListener(engine::Component& host, IOwner& owner,
                                             std::shared_ptr<engine::CancellationSource>& wait,
                                             const engine::Ref<engine::GameObject>& loadingPanel)
    : host_(host), owner_(owner), wait_(wait), loadingPanel_(loadingPanel) {}

RewardedVideoListener::~RewardedVideoListener() {
    // The ad manager's news for this window would otherwise reach freed memory.
    if (AdManager* ads = AdManager::Singleton()) {
        ads->ForgetListener(*this);
    }
}

bool RewardedVideoListener::IsLoadingShown() const {
    const engine::GameObject* panel = loadingPanel_.Get();
    return panel != nullptr && panel->activeSelf();
}

void RewardedVideoListener::ShowLoading(bool shown) {
    if (engine::GameObject* panel = loadingPanel_.Get(); panel != nullptr && panel->activeSelf() != shown) {
        panel->SetActive(shown);
    }
}

void RewardedVideoListener::CancelWait() {
    if (wait_) {
        wait_->Cancel();
        wait_.reset();
    }
}

void RewardedVideoListener::Tap() {
    const double now = TimeManager::time();
    if (lastClickShowVideoTime >= 0 && now - lastClickShowVideoTime < video_listener::kTapInterval) {
        return;
    }
    AdManager* ads = AdManager::Singleton();
    if (ads == nullptr) {
        engine::Log::Warning("RewardedVideoListener: no ad manager in the scene");
        return;
    }
    // A new tap ends the earlier wait first, whether or not a block then
    // refuses it: a refused tap leaves no wait behind, and no panel up
    // without the bound that would take it down.
    CancelWait();
    if (!ads->CheckShowBeforeLoadAd()) {
        ShowLoading(false);
        flags.CancelLoad();
        if (request_ == Request::Waiting) {
            request_ = Request::Ended;
        }
        return;
    }
    lastClickShowVideoTime = now;
    owner_.OnVideoRequested();
    ShowLoading(true);
    // A reward noted for an earlier request is not this one's.
    flags.TakeReward();
    request_ = Request::Waiting;
    flags.BeginLoad();
    wait_ = std::make_shared<engine::CancellationSource>();
    engine::CancellationToken token = wait_->Token();
    ads->TryLoadAd(*this);
    engine::RoutineScheduler::Start(WaitForVideo(engine::Ref<engine::Component>(&host_), this, std::move(token),
                                                 video_listener::WholeMilliseconds(AdManager::info.adWaitTime)));
}

engine::Routine RewardedVideoListener::WaitForVideo(engine::Ref<engine::Component> host, RewardedVideoListener* self,
                                                    engine::CancellationToken token, double seconds) {
    engine::Wait bound = engine::WaitForSecondsRealtime(seconds, token);
    co_await std::move(bound);
    if (host && !token.IsCancellationRequested()) {
        self->GiveUp();
    }
}

double RewardedVideoListener::MinTimeLeft() const {
    return video_listener::WholeMilliseconds(lastClickShowVideoTime + AdManager::info.adWaitMinTime -
                                             TimeManager::time());
}

void RewardedVideoListener::Update() {
    flags.Dispatch({[this] { HandleLoaded(); }, [this] { HandleFailed(); }, [this] { HandleOpening(); },
                    [this] { HandleFailedToShow(); }, [this] { HandleClosed(); }});
}

void RewardedVideoListener::HandleLoaded() {
    engine::RoutineScheduler::Start(ShowAdAfterMinTime(engine::Ref<engine::Component>(&host_), this, MinTimeLeft()));
}

engine::Routine RewardedVideoListener::ShowAdAfterMinTime(engine::Ref<engine::Component> host,
                                                          RewardedVideoListener* self, double seconds) {
    if (seconds >= 0.001) {
        engine::Wait least = engine::WaitForSecondsRealtime(seconds);
        co_await std::move(least);
    }
    // Only for a wait still on: once it gave up (and perhaps rewarded) or
    // the window closed on it, an ad now would come unasked, or pay twice.
    if (!host || !self->IsLoadingShown() || self->request_ != Request::Waiting) {
        co_return;
    }
    if (AdManager* ads = AdManager::Singleton()) {
        // From here the ad is on its way: a give-up in the frames before it
        // opens must not pay for it as well.
        self->request_ = Request::ShowAsked;
        ads->ShowAd();
    }
}

void RewardedVideoListener::HandleFailed() {
    // Forced: only the bounded wait (or the ad opening after all) ends it.
    if (!AdManager::info.adWaitOnFailForce) {
        engine::RoutineScheduler::Start(FailAfterMinTime(engine::Ref<engine::Component>(&host_), this, MinTimeLeft()));
    }
}

engine::Routine RewardedVideoListener::FailAfterMinTime(engine::Ref<engine::Component> host,
                                                        RewardedVideoListener* self, double seconds) {
    if (seconds >= 0.001) {
        engine::Wait least = engine::WaitForSecondsRealtime(seconds);
        co_await std::move(least);
    }
    if (host) {
        self->GiveUp();
    }
}

void RewardedVideoListener::HandleOpening() {
    ShowLoading(false);
    if (request_ == Request::ShowAsked || request_ == Request::StoodDown) {
        request_ = Request::Opened;
    }
}

void RewardedVideoListener::HandleFailedToShow() {
    // The wait gave up while the ad was on its way and paid nothing for
    // it: the ad that never showed is paid as a failed one now.
    if (request_ == Request::StoodDown) {
        request_ = Request::Ended;
        GrantForFailedAd();
        return;
    }
    if (request_ == Request::ShowAsked) {
        request_ = Request::Waiting;
    }
    HandleFailed();
}

void RewardedVideoListener::HandleClosed() {
    owner_.OnVideoClosed();
    const bool earned = flags.TakeReward();
    // A request already ended (given up, perhaps paid) takes no second
    // reward from an ad that played after all.
    if (request_ == Request::Ended) {
        return;
    }
    // Closed before its reward: nothing is granted.
    if (earned) {
        request_ = Request::Ended;
        owner_.GrantVideoReward(true);
        CancelWait();
    }
}

void RewardedVideoListener::GrantForFailedAd() {
    if (AdManager::info.rewardForFailedAdActive) {
        owner_.GrantVideoReward(false);
        CancelWait();
    } else {
        owner_.OnVideoGivenUp();
    }
}

void RewardedVideoListener::GiveUp() {
    // Once per request: the bounded wait and a failure may both come.
    if (!IsLoadingShown()) {
        return;
    }
    ShowLoading(false);
    flags.EndLoadWait();
    // The ad was asked to show and the manager has it on its way or on
    // screen: its close pays it (when earned), a failed show pays it as a
    // failed ad; nothing now.
    if (request_ == Request::ShowAsked) {
        if (AdManager* ads = AdManager::Singleton(); ads != nullptr && ads->isShowing()) {
            request_ = Request::StoodDown;
            CancelWait();
            return;
        }
    }
    request_ = Request::Ended;
    GrantForFailedAd();
}

void RewardedVideoListener::StopWaiting() {
    if (request_ == Request::Waiting) {
        request_ = Request::Ended;
    }
    CancelWait();
    ShowLoading(false);
    flags.CancelLoad();
}

// --- the ad manager's news: noted only ----------------------------------------------

void RewardedVideoListener::OnAdLoaded(bool isLoaded) { flags.OnLoaded(isLoaded); }

void RewardedVideoListener::OnAdFailedToLoad() { flags.OnFailedToLoad(); }

void RewardedVideoListener::OnAdOpening() { flags.OnOpening(); }

void RewardedVideoListener::OnAdFailedToShow() { flags.OnFailedToShow(); }

void RewardedVideoListener::OnAdClosed() { flags.OnClosed(); }

// The analytics hear on the main thread too, with the place as it is now.
void RewardedVideoListener::OnAdEarnedReward() {
    flags.OnEarnedReward();
    engine::MainThread::Post([placement = owner_.VideoPlacement()] { GameAnalytics::AdReward(placement); });
}

void RewardedVideoListener::OnAdPaid(double amount, std::string currency) {
    engine::MainThread::Post([amount, currency = std::move(currency), placement = owner_.VideoPlacement()] {
        GameAnalytics::AdPaid(amount, currency, placement);
    });
}
