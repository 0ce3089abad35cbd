#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"

void FortuneWheelWindowPrefab::TryShowVideo() {}
engine::Task<> FortuneWheelWindowPrefab::ShowVideo(engine::Ref<FortuneWheelWindowPrefab> /*body*/,
                                                   engine::CancellationToken /*token*/) {
    co_return;
}
void FortuneWheelWindowPrefab::OnAdLoaded(bool /*isLoaded*/) {}
void FortuneWheelWindowPrefab::OnAdFailedToLoad() {}
void FortuneWheelWindowPrefab::OnAdOpening() {}
void FortuneWheelWindowPrefab::OnAdFailedToShow() {}
void FortuneWheelWindowPrefab::OnAdClosed() {}
void FortuneWheelWindowPrefab::OnAdEarnedReward() {}
void FortuneWheelWindowPrefab::OnAdPaid(double /*amount*/, std::string /*currency*/) {}
void FortuneWheelWindowPrefab::HandleAdFlags() {}
void FortuneWheelWindowPrefab::HandleAdLoaded() {}
void FortuneWheelWindowPrefab::HandelAdFailedToLoad() {}
void FortuneWheelWindowPrefab::HandleAdOpening() {}
void FortuneWheelWindowPrefab::HandleAdFailedToShow() {}
void FortuneWheelWindowPrefab::HandleAdClosed() {}
void FortuneWheelWindowPrefab::HandleAdEarnedReward() {}
void FortuneWheelWindowPrefab::HandleFailedAd() {}
void FortuneWheelWindowPrefab::WatchAdSuccess() {}
engine::Routine FortuneWheelWindowPrefab::ShowThanksForAdWatching(engine::Ref<FortuneWheelWindowPrefab> /*body*/) {
    co_return;
}
