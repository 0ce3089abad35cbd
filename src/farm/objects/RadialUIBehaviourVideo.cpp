// The radial menu's speed-up by rewarded video: the tap, the wait for the ad,
// the ad service's news (noted by the listener, handled by the per-frame
// step on the main thread) and the speed-up it grants.
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "src/bank/AdManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/IMapObjectSpeedupByAd.h"
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"
#include "src/settings/GameAnalytics.h"

namespace {

void ShowVideoPanel(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* part = object.Get(); part != nullptr && part->activeSelf() != shown) {
        part->SetActive(shown);
    }
}

bool IsVideoPanelShown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* part = object.Get();
    return part != nullptr && part->activeSelf();
}

// Waits count whole milliseconds.
double WholeMilliseconds(double seconds) { return std::floor(seconds * 1000.0) / 1000.0; }

}  // namespace

IMapObjectSpeedupByAd* RadialUIBehaviour::currentSpeedupByAdTarget() const {
    if (mapObjectSpeedupByAdCurrent == nullptr || (m_SpeedupByAdHasOwner && !m_SpeedupByAdOwner)) {
        return nullptr;
    }
    return mapObjectSpeedupByAdCurrent;
}

void RadialUIBehaviour::TryShowVideo() {
    const double now = TimeManager::time();
    if (now - lastClickShowVideoTime < 1) {
        return;
    }
    lastClickShowVideoTime = now;
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
    if (AdManager::Singleton().CheckShowBeforeLoadAd()) {
        cancellationTokenSource = std::make_shared<engine::CancellationSource>();
        ShowVideo(cancellationTokenSource->Token());
    }
}

void RadialUIBehaviour::ShowVideo(engine::CancellationToken token) {
    ShowVideoPanel(videoLoadingPanelGO, true);
    videoFlags.BeginLoad();
    // The target chosen on opening is read only while the menu is open on
    // its object: an object gone since then takes no video.
    mapObjectSpeedupByAdCurrent = m_Press ? mapObjectSpeedupByAdSelected : nullptr;
    auto* owner = dynamic_cast<engine::Component*>(mapObjectSpeedupByAdCurrent);
    m_SpeedupByAdOwner = owner;
    m_SpeedupByAdHasOwner = owner != nullptr;
    AdManager::Singleton().TryLoadAd(*this);
    engine::RoutineScheduler::Start(WaitForVideo(engine::Ref<RadialUIBehaviour>(this), std::move(token),
                                                 WholeMilliseconds(AdManager::info.adWaitTime)));
}

engine::Routine RadialUIBehaviour::WaitForVideo(engine::Ref<RadialUIBehaviour> self, engine::CancellationToken token,
                                                double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds, token);
    if (RadialUIBehaviour* menu = self.Get(); menu != nullptr && !token.IsCancellationRequested()) {
        menu->HandleFailedAd();
    }
}

void RadialUIBehaviour::SpeedupByAd() {
    if (IMapObjectSpeedupByAd* target = currentSpeedupByAdTarget()) {
        target->SpeedupByVideo();
    }
    mapObjectSpeedupByAdCurrent = nullptr;
    m_SpeedupByAdOwner.Reset();
    m_SpeedupByAdHasOwner = false;
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
}

std::string RadialUIBehaviour::AdPlacement() const {
    if (IMapObjectSpeedupByAd* target = currentSpeedupByAdTarget()) {
        return "speedup_" + target->GetMapObjectNameId();
    }
    return "speedup";
}

// --- the ad service's news: noted only ----------------------------------------

void RadialUIBehaviour::OnAdLoaded(bool isLoaded) { videoFlags.OnLoaded(isLoaded); }

void RadialUIBehaviour::OnAdFailedToLoad() { videoFlags.OnFailedToLoad(); }

void RadialUIBehaviour::OnAdOpening() { videoFlags.OnOpening(); }

void RadialUIBehaviour::OnAdFailedToShow() { videoFlags.OnFailedToShow(); }

void RadialUIBehaviour::OnAdClosed() { videoFlags.OnClosed(); }

void RadialUIBehaviour::OnAdEarnedReward() {
    videoFlags.OnEarnedReward();
    GameAnalytics::AdReward(AdPlacement());
}

void RadialUIBehaviour::OnAdPaid(double amount, std::string currency) {
    GameAnalytics::AdPaid(amount, currency, AdPlacement());
}

// --- their handling, on the main thread -----------------------------------------

double RadialUIBehaviour::MinTimeLeft() const {
    return WholeMilliseconds(lastClickShowVideoTime + AdManager::info.adWaitMinTime - TimeManager::time());
}

void RadialUIBehaviour::HandleAdLoaded() {
    engine::RoutineScheduler::Start(ShowAdAfterMinTime(engine::Ref<RadialUIBehaviour>(this), MinTimeLeft()));
}

engine::Routine RadialUIBehaviour::ShowAdAfterMinTime(engine::Ref<RadialUIBehaviour> self, double seconds) {
    if (seconds > 0) {
        co_await engine::WaitForSecondsRealtime(seconds);
    }
    if (self) {
        AdManager::Singleton().ShowAd();
    }
}

void RadialUIBehaviour::HandelAdFailedToLoad() {
    if (!AdManager::info.adWaitOnFailForce) {
        engine::RoutineScheduler::Start(FailAfterMinTime(engine::Ref<RadialUIBehaviour>(this), MinTimeLeft()));
    }
}

void RadialUIBehaviour::HandleAdFailedToShow() {
    if (!AdManager::info.adWaitOnFailForce) {
        engine::RoutineScheduler::Start(FailAfterMinTime(engine::Ref<RadialUIBehaviour>(this), MinTimeLeft()));
    }
}

engine::Routine RadialUIBehaviour::FailAfterMinTime(engine::Ref<RadialUIBehaviour> self, double seconds) {
    if (seconds >= 0.001) {
        co_await engine::WaitForSecondsRealtime(seconds);
    }
    if (RadialUIBehaviour* menu = self.Get()) {
        menu->HandleFailedAd();
    }
}

void RadialUIBehaviour::HandleAdOpening() {
    ShowVideoPanel(videoLoadingPanelGO, false);
}

void RadialUIBehaviour::HandleAdClosed() {
    if (m_Press) {
        click(nullptr);
    }
    if (videoFlags.TakeReward()) {
        HandleAdEarnedReward();
    }
}

void RadialUIBehaviour::HandleAdEarnedReward() {
    ShowVideoPanel(videoBlockingPanelGO, true);
    engine::RoutineScheduler::Start(SpeedupAfterReward(engine::Ref<RadialUIBehaviour>(this),
                                                       MapObjectSpeedupByAdInfo::videoAndSpeedupInterval));
}

engine::Routine RadialUIBehaviour::SpeedupAfterReward(engine::Ref<RadialUIBehaviour> self, double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (RadialUIBehaviour* menu = self.Get()) {
        menu->SpeedupByAd();
        ShowVideoPanel(menu->videoBlockingPanelGO, false);
    }
}

void RadialUIBehaviour::HandleFailedAd() {
    if (!IsVideoPanelShown(videoLoadingPanelGO)) {
        return;
    }
    ShowVideoPanel(videoLoadingPanelGO, false);
    videoFlags.EndLoadWait();
    if (AdManager::info.rewardForFailedAdActive) {
        SpeedupByAd();
    }
}
