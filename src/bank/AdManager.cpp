#include "src/bank/AdManager.h"

#include <functional>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/sdk/RewardedAd.h"
#include "src/core/NotInClient.h"

namespace {

// The device service's news, from whichever thread it comes, reaches the
// listener on the main thread; the listener is read there, at delivery, so
// one that was forgotten meanwhile hears nothing.
class ServiceListener : public engine::RewardedAdListener {
public:
    void OnLoaded() override {
        Deliver([](AdManager::IAdListener& l) { l.OnAdLoaded(true); });
    }
    void OnFailedToLoad(const std::string& /*error*/) override {
        Deliver([](AdManager::IAdListener& l) { l.OnAdFailedToLoad(); });
    }
    void OnOpening() override {
        Deliver([](AdManager::IAdListener& l) { l.OnAdOpening(); });
    }
    void OnFailedToShow(const std::string& /*error*/) override {
        Deliver([](AdManager::IAdListener& l) { l.OnAdFailedToShow(); });
    }
    void OnClosed() override {
        Deliver([](AdManager::IAdListener& l) { l.OnAdClosed(); });
    }
    void OnEarnedReward() override {
        Deliver([](AdManager::IAdListener& l) { l.OnAdEarnedReward(); });
    }
    void OnPaid(double amount, const std::string& currency) override {
        Deliver([amount, currency](AdManager::IAdListener& l) { l.OnAdPaid(amount, currency); });
    }

private:
    static void Deliver(std::function<void(AdManager::IAdListener&)> call) {
        engine::MainThread::Post([call = std::move(call)] {
            if (AdManager::IAdListener* listener = AdManager::Singleton().listener()) {
                call(*listener);
            }
        });
    }
};

ServiceListener& TheServiceListener() {
    // Process-long: the service may answer after any scene is gone.
    static ServiceListener listener;
    return listener;
}

}  // namespace

AdManager& AdManager::Singleton() {
    static AdManager manager;
    return manager;
}

void AdManager::CheckATT(bool /*fromGameStart*/) {
    NotInClient::Reached("AdManager::CheckATT");
}

void AdManager::SetInfo(const engine::JSONNode& /*adManager*/) {
    NotInClient::Reached("AdManager::SetInfo");
}

void AdManager::TryInitIfPreloadNeeded() {
    NotInClient::Reached("AdManager::TryInitIfPreloadNeeded");
}

void AdManager::HandleApplicationPause(bool /*pauseStatus*/) {
    NotInClient::Reached("AdManager::HandleApplicationPause");
}

bool AdManager::CheckShowBeforeLoadAd() { return true; }

void AdManager::TryLoadAd(IAdListener& listener) {
    state.listener = &listener;
    engine::RewardedAd::Current().Load(TheServiceListener());
}

void AdManager::ShowAd() {
    // Posted from within a drain it runs at the next one: the next frame.
    engine::MainThread::Post([] { engine::MainThread::Post([] { engine::RewardedAd::Current().Show(); }); });
}

void AdManager::ForgetListener(const IAdListener& listener) {
    if (state.listener == &listener) {
        state.listener = nullptr;
    }
}

AdManager::IAdListener* AdManager::listener() const { return state.listener; }
