// The wheel's spin paid for with a rewarded video: the press, the wait for
// the ad, the ad service's news (noted by the listener, acted on by the
// body's frame) and the spin it grants.
//
// The ad manager hands its service's news to the main thread, but the
// listener's operations are written for any thread all the same: they only
// set atomic flags (and post the analytics), never touching the window.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Wait.h"
#include "engine/ui/RectTransform.h"
#include "src/core/TimeManager.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/services/TweenLine.h"
#include "src/settings/GameAnalytics.h"

namespace {
namespace video {

using Body = FortuneWheelWindowPrefab;

constexpr const char* kPlacement = "fortune_wheel";
constexpr double kPressInterval = 1.0;
constexpr float kThanksMoveSeconds = 0.5f;
constexpr double kThanksShownSeconds = 1.5;
constexpr double kThanksHideDelaySeconds = 0.5;

bool IsShown(const engine::Ref<engine::GameObject>& part) {
    const engine::GameObject* object = part.Get();
    return object != nullptr && object->activeSelf();
}

void Show(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get(); object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

// Seconds until adWaitMinTime has passed since the accepted press; 0 or less
// once it has.
double MinTimeLeft(const Body& body) {
    return body.lastClickShowVideoTime + AdManager::info.adWaitMinTime - TimeManager::time();
}

// The request's time-out: unless a newer press cancelled it, a video that
// neither opened nor failed by then counts as failed.
engine::Routine TimeOut(engine::Ref<Body> body, engine::CancellationToken token, double seconds) {
    const bool ranOut = co_await engine::WaitForSecondsRealtime(seconds, token);
    if (Body* window = body.Get(); window != nullptr && ranOut && !token.IsCancellationRequested()) {
        window->HandleFailedAd();
    }
}

engine::Routine ShowAdAfterMinTime(engine::Ref<Body> body, double seconds) {
    if (seconds > 0) {
        co_await engine::WaitForSecondsRealtime(seconds);
    }
    // Only for a request still waiting: once the time-out handled it (and
    // perhaps granted the spin) an ad now would come unasked, or pay twice.
    if (Body* window = body.Get(); window != nullptr && IsShown(window->videoLoadingPanelGO)) {
        AdManager::Singleton().ShowAd();
    }
}

engine::Routine FailAfterMinTime(engine::Ref<Body> body, double seconds) {
    if (seconds > 0) {
        co_await engine::WaitForSecondsRealtime(seconds);
    }
    if (Body* window = body.Get()) {
        window->HandleFailedAd();
    }
}

// Runs the routine on the body, so it ends with the window.
void StartOn(Body& body, engine::Routine routine) {
    body.StartRoutine(std::move(routine));
}

}  // namespace video
}  // namespace

void FortuneWheelWindowPrefab::TryShowVideo() {
    const double now = TimeManager::time();
    if (lastClickShowVideoTime > 0 && lastClickShowVideoTime + video::kPressInterval > now) {
        return;
    }
    lastClickShowVideoTime = now;
    if (!AdManager::Singleton().CheckShowBeforeLoadAd()) {
        // The ad manager showed its own notice. A request still waiting keeps
        // its time-out: with failures ignored it is what ends that request.
        return;
    }
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
    }
    cancellationTokenSource.emplace();
    ShowVideo(engine::Ref<FortuneWheelWindowPrefab>(this), cancellationTokenSource->Token());
}

engine::Task<> FortuneWheelWindowPrefab::ShowVideo(engine::Ref<FortuneWheelWindowPrefab> body,
                                                   engine::CancellationToken token) {
    FortuneWheelWindowPrefab* window = body.Get();
    if (window == nullptr) {
        co_return;
    }
    video::Show(window->videoLoadingPanelGO, true);
    window->videoFlags.BeginLoad();
    AdManager::Singleton().TryLoadAd(*window);
    // On the body, so the time-out ends with the window.
    const engine::RoutineHandle timeOut =
        window->StartRoutine(video::TimeOut(body, std::move(token), AdManager::info.adWaitTime));
    co_await engine::WaitForRoutine(timeOut);
}

// --- the ad service's news: noted only ----------------------------------------

void FortuneWheelWindowPrefab::OnAdLoaded(bool isLoaded) { videoFlags.OnLoaded(isLoaded); }

void FortuneWheelWindowPrefab::OnAdFailedToLoad() { videoFlags.OnFailedToLoad(); }

void FortuneWheelWindowPrefab::OnAdOpening() { videoFlags.OnOpening(); }

void FortuneWheelWindowPrefab::OnAdFailedToShow() { videoFlags.OnFailedToShow(); }

void FortuneWheelWindowPrefab::OnAdClosed() { videoFlags.OnClosed(); }

void FortuneWheelWindowPrefab::OnAdEarnedReward() {
    videoFlags.OnEarnedReward();
    engine::MainThread::Post([] { GameAnalytics::AdReward(video::kPlacement); });
}

void FortuneWheelWindowPrefab::OnAdPaid(double amount, std::string currency) {
    engine::MainThread::Post([amount, currency = std::move(currency)] {
        GameAnalytics::AdPaid(amount, currency, video::kPlacement);
    });
}

// --- their handling, on the main thread -----------------------------------------

void FortuneWheelWindowPrefab::HandleAdFlags() {
    videoFlags.Dispatch({[this] { HandleAdLoaded(); }, [this] { HandelAdFailedToLoad(); },
                         [this] { HandleAdOpening(); }, [this] { HandleAdFailedToShow(); },
                         [this] { HandleAdClosed(); }});
}

void FortuneWheelWindowPrefab::HandleAdLoaded() {
    video::StartOn(*this, video::ShowAdAfterMinTime(engine::Ref<FortuneWheelWindowPrefab>(this),
                                                    video::MinTimeLeft(*this)));
}

void FortuneWheelWindowPrefab::HandelAdFailedToLoad() {
    // Forced: only the time-out (or the video opening after all) ends the wait.
    if (!AdManager::info.adWaitOnFailForce) {
        video::StartOn(*this, video::FailAfterMinTime(engine::Ref<FortuneWheelWindowPrefab>(this),
                                                      video::MinTimeLeft(*this)));
    }
}

void FortuneWheelWindowPrefab::HandleAdOpening() {
    video::Show(videoLoadingPanelGO, false);
}

void FortuneWheelWindowPrefab::HandleAdFailedToShow() {
    if (!AdManager::info.adWaitOnFailForce) {
        video::StartOn(*this, video::FailAfterMinTime(engine::Ref<FortuneWheelWindowPrefab>(this),
                                                      video::MinTimeLeft(*this)));
    }
}

void FortuneWheelWindowPrefab::HandleAdClosed() {
    // Closed before its reward: nothing is granted, the button waits again.
    if (videoFlags.TakeReward()) {
        HandleAdEarnedReward();
    }
}

void FortuneWheelWindowPrefab::HandleAdEarnedReward() {
    WatchAdSuccess();
    video::StartOn(*this, ShowThanksForAdWatching(engine::Ref<FortuneWheelWindowPrefab>(this)));
}

void FortuneWheelWindowPrefab::HandleFailedAd() {
    // Once per request: the time-out and a failure callback may both come.
    if (!video::IsShown(videoLoadingPanelGO)) {
        return;
    }
    video::Show(videoLoadingPanelGO, false);
    videoFlags.EndLoadWait();
    if (AdManager::info.rewardForFailedAdActive) {
        WatchAdSuccess();
    } else if (HideWindowAction) {
        HideWindowAction();
    }
}

void FortuneWheelWindowPrefab::WatchAdSuccess() {
    data().OnWatchVideo();
    UpdateUIElements(false);
}

engine::Routine FortuneWheelWindowPrefab::ShowThanksForAdWatching(
    engine::Ref<FortuneWheelWindowPrefab> body) {
    FortuneWheelWindowPrefab* window = body.Get();
    if (window == nullptr) {
        co_return;
    }
    video::Show(window->videoCompletedPanelGO, true);
    const engine::Vector3 hidden{0.0f, window->videoCompletePanelYMin, 0.0f};
    const engine::Vector3 shown{0.0f, window->videoCompletePanelYMax, 0.0f};
    const engine::Ref<engine::Transform> panel(window->videoCompletedPanel);
    co_await Tween::Move(video::kThanksMoveSeconds, panel, std::make_shared<Tween::Line>(hidden, shown),
                         std::nullopt, {}, 0.0f, true);
    co_await engine::WaitForSecondsRealtime(video::kThanksShownSeconds);
    co_await Tween::Move(video::kThanksMoveSeconds, panel, std::make_shared<Tween::Line>(shown, hidden),
                         std::nullopt, {}, 0.0f, true);
    co_await engine::WaitForSecondsRealtime(video::kThanksHideDelaySeconds);
    if (FortuneWheelWindowPrefab* after = body.Get()) {
        video::Show(after->videoCompletedPanelGO, false);
    }
}

void FortuneWheelWindowPrefab::HideThanksOnDisable() {
    // Left up, the next opening would show the thanks of an old video.
    video::Show(videoCompletedPanelGO, false);
}

void FortuneWheelWindowPrefab::OnDestroy() {
    // The ad service's news for this body would otherwise reach freed memory;
    // its request's time-out ends with it, as a routine of its own.
    AdManager::Singleton().ForgetListener(*this);
}
