#include "src/bank/AdManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/RewardedAd.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

constexpr const char* kBlockText = "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_TEXT";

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
        // Counted on the frame after the listener heard of it.
        engine::MainThread::Post([] { engine::MainThread::Post([] { AdManager::CountFailedLoad(); }); });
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

void AdManager::SetInfo(const engine::JSONNode& adManager) {
    Info& read = state.info;
    if (adManager.IsObject()) {
        const auto number = [&](const char* key, auto& field) {
            if (adManager.HasKey(key) && adManager[key].IsNumber()) {
                field = static_cast<std::remove_reference_t<decltype(field)>>(adManager[key].AsDouble());
            }
        };
        const auto flag = [&](const char* key, bool& field) {
            if (adManager.HasKey(key)) {
                field = adManager[key].AsBool();
            }
        };
        number("ad_wait_time", read.adWaitTime);
        number("ad_wait_min_time", read.adWaitMinTime);
        flag("ad_wait_on_fail_force", read.adWaitOnFailForce);
        flag("reward_for_failed_active", read.rewardForFailedAdActive);
        flag("block_ad_active", read.blockAdActive);
        number("try_time", read.tryTime);
        number("try_count", read.tryCount);
        number("block_time", read.blockAdPeriod);
    }
    if (MainManager::myUserInfo) {
        state.blockAdStartTime = MainManager::myUserInfo->ad_last_block_start_ts;
    }
}

bool AdManager::NeedShowAdConsentButton() {
    NotInClient::Reached("AdManager::NeedShowAdConsentButton");
    return false;
}

void AdManager::ShowAdConsent() { NotInClient::Reached("AdManager::ShowAdConsent"); }

void AdManager::TryInitialize() {
    if (state.isInited) {
        return;
    }
    const double now = std::floor(TimeManager::currentTime());
    if (state.initStarted && state.lastInitStartTime + kInitRetrySeconds > now) {
        return;
    }
    CheckAdConsent(&AdManager::Initialize);
}

void AdManager::CheckAdConsent(void (*action)()) {
    // The form is due only when a consent service asks for it, and the
    // client has none yet (NeedShowAdConsentButton): the action runs now.
    if (action != nullptr) {
        action();
    }
}

void AdManager::Initialize() {
    CheckATT(false);
    state.lastInitStartTime = std::floor(TimeManager::currentTime());
    state.initStarted = true;
    // The service may answer on its own thread.
    engine::RewardedAd::Current().Initialize([](bool started) {
        if (started) {
            engine::MainThread::Post([] {
                state.isInited = true;
                engine::Log::Info("AdManager: the ad service started");
            });
        }
    });
}

void AdManager::TryInitIfPreloadNeeded() {
    NotInClient::Reached("AdManager::TryInitIfPreloadNeeded");
}

void AdManager::HandleApplicationPause(bool /*pauseStatus*/) {
    NotInClient::Reached("AdManager::HandleApplicationPause");
}

bool AdManager::IsBlocked() {
    // No block was ever recorded while its start is 0.
    return state.info.blockAdActive && state.blockAdStartTime > 0 &&
           TimeManager::currentTime() < state.blockAdStartTime + state.info.blockAdPeriod;
}

bool AdManager::CheckShowBeforeLoadAd() {
    if (!IsBlocked()) {
        return true;
    }
    ShowBlockAdWindow();
    if (IAdListener* waiting = state.listener) {
        waiting->OnAdFailedToLoad();
    }
    return false;
}

void AdManager::ShowBlockAdWindow() {
    if (state.info.blockAdPeriod <= 1 || !state.info.blockAdActive) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return;
    }
    const double end = state.blockAdStartTime + state.info.blockAdPeriod;
    const double left = std::max(0.0, end - TimeManager::currentTime());
    MessageDialogByDataUIBehaviour::Data notice;
    notice.description = LocalizationManager::GetText(kBlockText, MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
    notice.okText = LocalizationManager::GetText("FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_BUTTON");
    notice.curtain = true;
    notice.hasTimer = true;
    notice.timerEndTime = end;
    notice.localeTimeString = kBlockText;
    // Over the newspaper when that is the window showing; else the blocking dialog.
    const bool overNewspaper = ui->newspaperUI && ui->currentShowingBaseUIName() == ui->newspaperUI->gameObject().name();
    if (overNewspaper && ui->messageDialogByDataOverUI) {
        notice.needShowNow = true;
        ui->messageDialogByDataOverUI->SetData(std::move(notice));
    } else if (MessageDialogByDataUIBehaviour* dialog = ui->messageDialogByDataUIBlocker.Get()) {
        dialog->SetData(std::move(notice));
    }
}

void AdManager::CheckShowAfterErrorAd() {
    Info& read = state.info;
    const double now = TimeManager::currentTime();
    if (IsBlocked()) {
        ShowBlockAdWindow();
        return;
    }
    // A failure after the counting window ran out opens a new one.
    if (now > state.firstTryStartTime + read.tryTime) {
        state.firstTryStartTime = now;
        state.currentTryCount = 0;
    }
    ++state.currentTryCount;
    if (read.blockAdActive && read.tryCount > 0 && state.currentTryCount >= read.tryCount) {
        state.blockAdStartTime = now;
        state.currentTryCount = 0;
        ShowBlockAdWindow();
        if (MainManager::myUserInfo) {
            MainManager::myUserInfo->ad_last_block_start_ts = now;
            WWWManager::Singleton().SendUser();
        }
    }
}

void AdManager::TryLoadAd(IAdListener& listener) {
    state.listener = &listener;
    if (!CheckShowBeforeLoadAd()) {
        return;
    }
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
