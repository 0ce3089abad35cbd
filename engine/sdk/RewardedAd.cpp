#include "engine/sdk/RewardedAd.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

std::mutex& AdMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<RewardedAd>& AdService() {
    static std::shared_ptr<RewardedAd> service = std::make_shared<OfflineRewardedAd>();
    return service;
}

}  // namespace

RewardedAd& RewardedAd::Current() {
    const std::lock_guard lock(AdMutex());
    return *AdService();
}

void RewardedAd::Install(std::shared_ptr<RewardedAd> service) {
    const std::lock_guard lock(AdMutex());
    AdService() = service ? std::move(service) : std::make_shared<OfflineRewardedAd>();
}

void RewardedAd::ResetStaticParams() { Install(nullptr); }

void OfflineRewardedAd::Initialize(Started done) {
    if (done) {
        done(false);
    }
}

void OfflineRewardedAd::Load(RewardedAdListener& listener) {
    listener_ = &listener;
    listener.OnFailedToLoad("no ad service on this device");
}

void OfflineRewardedAd::Show() {
    if (listener_ != nullptr) {
        listener_->OnFailedToShow("no ad service on this device");
    }
}

}  // namespace engine
