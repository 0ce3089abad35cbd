/*
 * Keeps the process's current ad service in a shared slot, and gives the offline service its
 * immediate refusals, delivered on the calling thread.
 */
#include "engine/sdk/RewardedAd.h"

#include <utility>

#include "engine/sdk/ServiceSlot.h"

namespace engine {

namespace {

using AdSlot = ServiceSlot<RewardedAd, OfflineRewardedAd>;

}  // namespace

RewardedAd& RewardedAd::Current() { return *AdSlot::Instance().Get(); }

void RewardedAd::Install(std::shared_ptr<RewardedAd> service) {
    AdSlot::Instance().Install(std::move(service));
}

void RewardedAd::ResetStaticParams() { Install(nullptr); }

void OfflineRewardedAd::Initialize(Started done) {
    if (done) {
        done(false);
    }
}

void OfflineRewardedAd::Load(RewardedAdListener& listener) {
    // Kept because Show takes no listener: before the first Load a Show reports nothing at all.
    listener_ = &listener;
    listener.OnFailedToLoad("no ad service on this device");
}

void OfflineRewardedAd::Show() {
    if (listener_ != nullptr) {
        listener_->OnFailedToShow("no ad service on this device");
    }
}

}  // namespace engine
