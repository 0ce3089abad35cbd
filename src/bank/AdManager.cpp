/*
 * Runs rewarded ads from consent and service start to load, show and result. TryLoadAd records the
 * one listener, starts the service through TryInitialize and CheckAdConsent when needed, and
 * LoadAd asks for the ad; the service's news returns through ServiceListener to the Handle
 * methods, which tell the listener. Service answers are posted to the main thread, and some only
 * raise flags that Update acts on. Settings, consent, start and block data are static and outlive
 * a component, while listener and loaded mark belong to it. Repeated load failures start a timed
 * block that stops further loads.
 */
#include "src/bank/AdManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/sdk/AdConsent.h"
#include "engine/sdk/RewardedAd.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {
namespace ads {

constexpr const char* kBlockText = "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_TEXT";
constexpr double kSecondsPerDay = 86400;

// Cuts the clock to whole seconds, 1000.9 to 1000, which is the form in which the consent time is
// stored as an int.
double WholeNow() { return std::floor(TimeManager::currentTime()); }

// The ad service's news, from whichever thread it comes, reaches the manager
// on the main thread; the manager is looked up there, at delivery, so news
// for a scene already gone reaches nobody.
class ServiceListener : public engine::RewardedAdListener {
public:
    void OnLoaded() override {
        Deliver([](AdManager& m) { m.HandleLoaded(); });
    }
    void OnFailedToLoad(const std::string& error) override {
        Deliver([error](AdManager& m) { m.HandleFailedToLoad(error); });
    }
    void OnOpening() override {
        Deliver([](AdManager& m) { m.HandleOpening(); });
    }
    void OnFailedToShow(const std::string& error) override {
        Deliver([error](AdManager& m) { m.HandleFailedToShow(error); });
    }
    void OnClosed() override {
        Deliver([](AdManager& m) { m.HandleClosed(); });
    }
    void OnEarnedReward() override {
        Deliver([](AdManager& m) { m.HandleEarnedReward(); });
    }
    void OnPaid(double amount, const std::string& currency) override {
        // Both payment forms end in one handler that counts in millionths: 0.0125 becomes 12500.
        // This form brings no precision, so 0 is passed.
        OnPaidMicros(std::llround(amount * 1000000.0), currency, 0);
    }
    void OnPaidMicros(long long valueMicros, const std::string& currency, int precision) override {
        Deliver([valueMicros, currency, precision](AdManager& m) { m.HandlePaid(valueMicros, currency, precision); });
    }

private:
    // The posted call must own copies of its arguments, because the error and currency references
    // may be gone by the time the main thread runs it.
    static void Deliver(std::function<void(AdManager&)> call) {
        engine::MainThread::Post([call = std::move(call)] {
            if (AdManager* manager = AdManager::Singleton()) {
                call(*manager);
            }
        });
    }
};

ServiceListener& TheServiceListener() {
    // Process-long: the service may answer after any scene is gone.
    static ServiceListener listener;
    return listener;
}

// A name not listed, and so also a missing mediator setting, gives Admob.
AdManager::MediatorType MediatorOf(const std::string& name) {
    if (name == "ironsource") {
        return AdManager::MediatorType::Ironsource;
    }
    if (name == "vungle") {
        return AdManager::MediatorType::Vungle;
    }
    return AdManager::MediatorType::Admob;
}

bool ShowAdConsentSetting() { return MainManager::settings && MainManager::settings->show_ad_consent; }

}  // namespace ads
}  // namespace

// --- settings ---------------------------------------------------------------------

AdManager::Info AdManager::Info::FromJSON(const engine::JSONNode& p) {
    // Starts from a default Info and hands its own top-level numbers and switches back as
    // fallbacks, so a missing key keeps its default.
    Info read;
    read.soundVolume = JSONUtilities::GetFloatFromJson(p, "sound_volume", read.soundVolume);
    read.blockAdActive = JSONUtilities::GetBoolFromJson(p, "block_ad_active", read.blockAdActive);
    read.tryTime = JSONUtilities::GetFloatFromJson(p, "try_time", read.tryTime);
    read.tryCount = JSONUtilities::GetIntFromJson(p, "try_count", read.tryCount);
    read.blockAdPeriod = JSONUtilities::GetIntFromJson(p, "block_time", read.blockAdPeriod);
    read.adWaitTime = JSONUtilities::GetFloatFromJson(p, "ad_wait_time", read.adWaitTime);
    read.adWaitMinTime = JSONUtilities::GetFloatFromJson(p, "ad_wait_min_time", read.adWaitMinTime);
    read.rewardForFailedAdActive =
        JSONUtilities::GetBoolFromJson(p, "reward_for_failed_active", read.rewardForFailedAdActive);
    read.adWaitOnFailForce = JSONUtilities::GetBoolFromJson(p, "ad_wait_on_fail_force", read.adWaitOnFailForce);
    read.init_after_game_load_active =
        JSONUtilities::GetBoolFromJson(p, "init_after_game_load_active", read.init_after_game_load_active);
    read.init_after_game_load_delay =
        JSONUtilities::GetFloatFromJson(p, "init_after_game_load_delay", read.init_after_game_load_delay);
    read.init_after_game_load_level =
        JSONUtilities::GetIntFromJson(p, "init_after_game_load_level", read.init_after_game_load_level);
    read.minDayToRefreshGDPRConsent =
        JSONUtilities::GetIntFromJson(p, "gdpr_refresh_day", read.minDayToRefreshGDPRConsent);
    read.admobAdUnitId = JSONUtilities::GetStringFromJson(p, "admob_id", "");
    const engine::JSONNode& vungle = p["vungle"];
    read.vungle.app_id = JSONUtilities::GetStringFromJson(vungle, "app_id", "");
    read.vungle.placement = JSONUtilities::GetStringFromJson(vungle, "placement", "");
    read.vungle.active = JSONUtilities::GetBoolFromJson(vungle, "active", false);
    if (const engine::JSONNode placements = vungle["placements"]; placements.IsArray()) {
        for (std::size_t i = 0; i < placements.Count(); ++i) {
            // Entries that are not strings, or are empty, are skipped, so positions in the list
            // need not match those in the JSON array.
            if (const engine::JSONNode placement = placements[i]; placement.IsString() && !placement.Value().empty()) {
                read.vungle.placements.push_back(placement.Value());
            }
        }
    }
    const engine::JSONNode& facebook = p["facebook"];
    read.facebook.active = JSONUtilities::GetBoolFromJson(facebook, "active", false);
    read.facebook.placement = JSONUtilities::GetStringFromJson(facebook, "placement", "");
    const engine::JSONNode& ironsource = p["ironsource"];
    read.ironsource.app_key = JSONUtilities::GetStringFromJson(ironsource, "app_key", "");
    read.ironsource.placement = JSONUtilities::GetStringFromJson(ironsource, "placement", "");
    return read;
}

void AdManager::SetInfo(const engine::JSONNode& adManager) {
    const engine::JSONNode& params = adManager["ad_params"];
    if (params.IsObject()) {
        state.info = Info::FromJSON(params);
        state.mediatorType = ads::MediatorOf(JSONUtilities::GetStringFromJson(params, "mediator", ""));
    } else {
        state.info = Info{};
    }
    // CheckShowAfterErrorAd writes the block's start into the user record; reading it back here
    // lets a block carry over from an earlier run.
    if (MainManager::myUserInfo) {
        state.blockAdStartTime = MainManager::myUserInfo->ad_last_block_start_ts;
    }
}

// --- the component ------------------------------------------------------------------

AdManager* AdManager::Singleton() {
    // The scene is searched only while no live instance is kept. A search that finds nothing
    // stores null, so the next call searches again.
    if (AdManager* kept = state.m_Singleton.Get()) {
        return kept;
    }
    AdManager* found = engine::SceneManager::FindObjectOfType<AdManager>(true);
    state.m_Singleton = found;
    return found;
}

void AdManager::Awake() { engine::SceneManager::DontDestroyOnLoad(&gameObject()); }

void AdManager::Start() {
    // A reloaded farm scene brings a second one; the first lives on.
    if (AdManager* kept = state.m_Singleton.Get(); kept != nullptr && kept != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    state.m_Singleton = this;
}

void AdManager::OnDestroy() {
    // A duplicate that Start destroys is not the kept instance, and its end must not clear the
    // singleton.
    if (state.m_Singleton.Get() == this) {
        state.m_Singleton.Reset();
    }
}

void AdManager::Update() {
    if (isCheckErrorOnLoadAdFired) {
        CheckShowAfterErrorAd();
        isCheckErrorOnLoadAdFired = false;
    }
    if (isLoadAdFired) {
        // OnInitializationComplete raises this flag once the service has started. If the listener
        // has left in the meantime, the load is dropped with the flag.
        isLoadAdFired = false;
        if (adListener != nullptr) {
            LoadAd();
        }
    }
    if (state.needGDPRCallback) {
        state.needGDPRCallback = false;
        // The slot is emptied before the call, so the callback runs once and may itself lead to a
        // new one being stored without losing it.
        if (void (*callback)() = std::exchange(state.GDPRConsentCallback, nullptr)) {
            callback();
        }
    }
    // Raised only after a consent form was dismissed without error; CheckAdConsent counts its
    // refresh days from the time stored here.
    if (state.needSaveLastGDPRTime) {
        state.needSaveLastGDPRTime = false;
        state.lastGDPRConsentTime = static_cast<int>(ads::WholeNow());
        engine::StoredSettings::SetInt(KEY_GDPR_TIME, state.lastGDPRConsentTime);
        engine::StoredSettings::Save();
    }
}

// --- consent ------------------------------------------------------------------------

void AdManager::CheckATT(bool fromStartGame) {
    engine::Log::Info("AdManager: no tracking permission is asked on this platform");
    // Only the game's start reads the stored consent time and asks for fresh consent information.
    // The call from Initialize ends here and so does not lead back into CheckAdConsent.
    if (!fromStartGame) {
        return;
    }
    state.lastGDPRConsentTime = engine::StoredSettings::GetInt(KEY_GDPR_TIME, 0);
    // The service may answer on its own thread.
    engine::AdConsent::Current()->RequestInfoUpdate(false, [](const std::string& error) {
        engine::MainThread::Post([error] {
            if (!error.empty()) {
                engine::Log::Warning("AdManager: consent information not updated: ", error);
                return;
            }
            CheckAdConsent(ads::WholeNow(), nullptr);
        });
    });
}

void AdManager::CheckAdConsent(double now, void (*action)()) {
    const engine::AdConsent::Status status = engine::AdConsent::Current()->status();
    // With 30 days and a last consent at 1000000, a new form is due once now passes 1000000 + 30 *
    // 86400 = 3592000. The product is taken in double because an int would overflow at large day
    // counts.
    const double refreshAfter = static_cast<double>(state.lastGDPRConsentTime) +
                                static_cast<double>(state.info.minDayToRefreshGDPRConsent) * ads::kSecondsPerDay;
    const bool due = ads::ShowAdConsentSetting() &&
                     (status == engine::AdConsent::Status::Required ||
                      (status == engine::AdConsent::Status::Obtained && refreshAfter < now));
    // When no form is due the action runs inside this call. Otherwise it runs later, from Update,
    // after the form is dismissed; a caller cannot count on it having run on return.
    if (!due) {
        if (action != nullptr) {
            action();
        }
        return;
    }
    LoadAndShowForm([action] {
        // Only raises flags, leaving the save and the action to Update. The action is a plain
        // function pointer held in static state, so it does not depend on the object that asked.
        state.needSaveLastGDPRTime = true;
        if (action != nullptr) {
            state.GDPRConsentCallback = action;
            state.needGDPRCallback = true;
        }
    });
}

void AdManager::LoadAndShowForm(std::function<void()> onDismissed) {
    // The service may answer on its own thread: both answers come back to
    // the main thread. A load or dismissal error ends it there.
    engine::AdConsent::Current()->LoadForm([onDismissed = std::move(onDismissed)](const std::string& loadError) {
        // Each nested lambda keeps its own copy of onDismissed, since LoadAndShowForm may have
        // returned long before the form is closed.
        engine::MainThread::Post([onDismissed, loadError] {
            if (!loadError.empty()) {
                engine::Log::Warning("AdManager: consent form not loaded: ", loadError);
                return;
            }
            engine::AdConsent::Current()->ShowForm([onDismissed](const std::string& dismissError) {
                engine::MainThread::Post([onDismissed, dismissError] {
                    if (!dismissError.empty()) {
                        engine::Log::Warning("AdManager: consent form: ", dismissError);
                        return;
                    }
                    onDismissed();
                });
            });
        });
    });
}

bool AdManager::NeedShowAdConsentButton() {
    const engine::AdConsent::Status status = engine::AdConsent::Current()->status();
    // An obtained consent counts here whatever its age, unlike in CheckAdConsent, so the form can
    // be offered before a refresh is due.
    return (status == engine::AdConsent::Status::Required || status == engine::AdConsent::Status::Obtained) &&
           ads::ShowAdConsentSetting();
}

void AdManager::ShowAdConsent() {
    if (!ads::ShowAdConsentSetting()) {
        return;
    }
    // No action goes along: a form opened this way renews the stored time but does not start the
    // ad service.
    LoadAndShowForm([] { state.needSaveLastGDPRTime = true; });
}

// --- initialisation -----------------------------------------------------------------

void AdManager::TryInitialize() {
    if (state.isInited) {
        return;
    }
    const double now = ads::WholeNow();
    // A start under way is left alone for kInitRetrySeconds; after that it counts as unanswered
    // and may be tried again. initStarted keeps this wait from holding back the first attempt.
    if (state.initStarted && state.lastInitStartTime + kInitRetrySeconds > now) {
        return;
    }
    CheckAdConsent(now, &AdManager::Initialize);
}

void AdManager::Initialize() {
    CheckATT(false);
    state.lastInitStartTime = ads::WholeNow();
    state.initStarted = true;
    state.initFailed = false;
    if (state.mediatorType != MediatorType::Admob) {
        return;
    }
    engine::RewardedAd& service = engine::RewardedAd::Current();
    service.Initialize([](bool started) {
        // Captures no manager: the answer may come after the component that asked is gone, so
        // Singleton() is looked up on delivery.
        engine::MainThread::Post([started] {
            if (started) {
                OnInitializationComplete();
                return;
            }
            // A service that cannot start answers no load: the waiting
            // listener hears so at once instead of waiting out its bound.
            // Not counted: it is no failure of an ad network.
            engine::Log::Info("AdManager: the ad service did not start");
            state.initFailed = true;
            if (AdManager* manager = Singleton(); manager != nullptr && manager->adListener != nullptr) {
                manager->adListener->OnAdFailedToLoad();
            }
        });
    });
    service.SetApplicationVolume(state.info.soundVolume);
}

void AdManager::OnInitializationComplete() {
    state.isInited = true;
    // The device's service mediates no other networks: no adapter to report.
    engine::Log::Info("AdManager: the ad service started; mediation adapters: none");
    // Update does the load, and only if a listener is waiting; a start made ahead of time by
    // TryInitIfPreloadNeeded loads nothing by itself.
    if (AdManager* manager = Singleton(); manager != nullptr && manager->adListener != nullptr) {
        manager->isLoadAdFired = true;
    }
}

void AdManager::TryInitIfPreloadNeeded() {
    // The level is compared only at this call. A player below it gets the service started by the
    // first TryLoadAd instead.
    if (!state.info.init_after_game_load_active || ProfileManager::level() < state.info.init_after_game_load_level) {
        return;
    }
    engine::Log::Info("PreInitialize ads");
    engine::Routine wait = DelayedInitialize(state.info.init_after_game_load_delay);
    // The routine works on static state alone, so without a manager it can run on the scheduler
    // directly.
    if (AdManager* manager = Singleton()) {
        manager->StartRoutine(std::move(wait));
    } else {
        engine::RoutineScheduler::Start(std::move(wait));
    }
}

engine::Routine AdManager::DelayedInitialize(float seconds) {
    // A delay of zero or less skips the wait.
    if (seconds > 0) {
        engine::Wait delay = engine::WaitForSeconds(seconds);
        co_await std::move(delay);
    }
    TryInitialize();
}

void AdManager::HandleApplicationPause(bool /*pauseStatus*/) {}

// --- blocks -------------------------------------------------------------------------

bool AdManager::IsBlocked() {
    // No block was ever recorded while its start is 0.
    return state.info.blockAdActive && state.blockAdStartTime > 0 &&
           TimeManager::currentTime() < state.blockAdStartTime + state.info.blockAdPeriod;
}

// During a block the listener gets a load failure at once, which ends its wait, and false tells
// LoadAd not to ask the service. This refusal does not count towards the block, since only
// HandleFailedToLoad raises the flag for that.
bool AdManager::CheckShowBeforeLoadAd() {
    if (!IsBlocked()) {
        return true;
    }
    ShowBlockAdWindow();
    if (adListener != nullptr) {
        adListener->OnAdFailedToLoad();
    }
    return false;
}

void AdManager::ShowBlockAdWindow() {
    // A period of one second or less leaves nothing worth counting down, so no notice opens.
    if (state.info.blockAdPeriod <= 1 || !state.info.blockAdActive) {
        return;
    }
    const double end = state.blockAdStartTime + state.info.blockAdPeriod;
    // Held at 0 so that a block which has just run out shows no negative time. With a start of
    // 1000 and a period of 600, the text is given 150 seconds at time 1450.
    const double left = std::max(0.0, end - TimeManager::currentTime());
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        // On an island its own message over its windows tells the same.
        Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
        Adventures::UIComponents::AdventureUIMessageDialog* dialog =
            island != nullptr ? island->MessageDialogOverUI() : nullptr;
        if (dialog != nullptr) {
            Adventures::UIComponents::AdventureUIMessageDialog::Data notice;
            notice.description =
                LocalizationManager::GetText(ads::kBlockText, MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
            notice.okText = LocalizationManager::GetText("FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_BUTTON");
            notice.curtain = true;
            notice.hasTimer = true;
            // The description has the time left as of now; the end time and the text's key go
            // along for the dialog's timer.
            notice.timerEndTime = end;
            notice.localeTimeString = ads::kBlockText;
            dialog->Show(std::move(notice));
        }
        return;
    }
    MessageDialogByDataUIBehaviour::Data notice;
    notice.description = LocalizationManager::GetText(ads::kBlockText, MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
    notice.okText = LocalizationManager::GetText("FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_BUTTON");
    notice.curtain = true;
    notice.hasTimer = true;
    notice.timerEndTime = end;
    notice.localeTimeString = ads::kBlockText;
    // Over the newspaper when that is the window showing; else the blocking dialog.
    const bool overNewspaper = ui->newspaperUI && ui->currentShowingBaseUIName() == ui->newspaperUI->gameObject().name();
    // When the newspaper is showing but the dialog over it is missing, the blocking dialog takes
    // the notice; with neither, nothing opens.
    if (overNewspaper && ui->messageDialogByDataOverUI) {
        notice.needShowNow = true;
        ui->messageDialogByDataOverUI->SetData(std::move(notice));
    } else if (MessageDialogByDataUIBehaviour* dialog = ui->messageDialogByDataUIBlocker.Get()) {
        dialog->SetData(std::move(notice));
    }
}

void AdManager::CheckShowAfterErrorAd() {
    const Info& read = state.info;
    const double now = TimeManager::currentTime();
    // A failure during a block neither counts nor lengthens it; only the notice comes up again.
    if (IsBlocked()) {
        ShowBlockAdWindow();
        return;
    }
    // A failure after the counting window ran out opens a new one.
    if (now > state.firstTryStartTime + read.tryTime) {
        // With a tryTime of 60 and a window opened at 100, a failure at 150 adds to the count,
        // while one at 170 resets it to 0 and becomes the first of a new window. The window runs
        // from its first failure, not from the latest.
        state.currentTryCount = 0;
        state.firstTryStartTime = now;
    }
    ++state.currentTryCount;
    // With a tryCount of 3 the third failure within one window starts the block. A tryCount of 0
    // means that failures never start one.
    if (read.blockAdActive && read.tryCount > 0 && state.currentTryCount >= read.tryCount) {
        // Must be set before the notice, which works out its end time from this value.
        state.blockAdStartTime = now;
        ShowBlockAdWindow();
        // The start also goes into the user record and is sent, because SetInfo takes it from
        // there.
        if (MainManager::myUserInfo) {
            MainManager::myUserInfo->ad_last_block_start_ts = now;
            WWWManager::Singleton().SendUser();
        }
    }
}

// --- loading and showing ------------------------------------------------------------

void AdManager::TryLoadAd(IAdListener& listener) {
    // One listener is kept, not owned: a new request replaces the previous one. Its owner has to
    // call ForgetListener before destroying it, or later news would go through a dangling pointer.
    adListener = &listener;
    // A show the service never reported over belongs to no request now.
    showPending = false;
    showOn = false;
    if (!state.isInited) {
        // The load follows once the service reports itself started. A
        // service whose last start failed (and is not started again now)
        // answers no load: the listener hears so at once.
        isLoadAdFired = false;
        // Initialize clears initFailed, so reading the flag after this call tells a start made
        // just now from an old failure that still stands, for instance within the retry interval.
        TryInitialize();
        if (state.initFailed) {
            listener.OnAdFailedToLoad();
        }
        return;
    }
    LoadAd();
}

// Drops only the manager's own mark; the service is not told.
void AdManager::ReleaseAd() { admobRewardedAd = false; }

void AdManager::LoadAd() {
    isLoadAdFired = false;
    if (state.mediatorType != MediatorType::Admob) {
        CheckShowBeforeLoadAd();
        return;
    }
    // The mark goes first, so that a refused or failed load does not leave ShowNextFrame with an
    // ad from an earlier request.
    ReleaseAd();
    if (!CheckShowBeforeLoadAd() || state.info.admobAdUnitId.empty()) {
        return;
    }
    // The service is given the process-long listener rather than this component, so an answer
    // after the component's end still has a valid target.
    engine::RewardedAd::Current().LoadAdUnit(state.info.admobAdUnitId, ads::TheServiceListener());
}

void AdManager::HandleLoaded() {
    // Set before the listener is told, as it may react by calling ShowAd.
    admobRewardedAd = true;
    engine::Log::Info("AdManager: rewarded ad loaded");
    if (adListener != nullptr) {
        adListener->OnAdLoaded(true);
    }
}

void AdManager::HandleFailedToLoad(const std::string& error) {
    engine::Log::Info("AdManager: rewarded ad failed to load: ", error);
    admobRewardedAd = false;
    if (adListener != nullptr) {
        adListener->OnAdFailedToLoad();
    }
    // Counting waits for Update, so the listener has dealt with the failure before a block notice
    // can open over it.
    isCheckErrorOnLoadAdFired = true;
}

void AdManager::ShowAd() {
    // showPending covers the frame between the request and the service's Show; showOn takes over
    // from there until the ad closes or fails.
    showPending = true;
    StartRoutine(ShowNextFrame(engine::Ref<AdManager>(this)));
}

engine::Routine AdManager::ShowNextFrame(engine::Ref<AdManager> self) {
    engine::Wait nextFrame = engine::WaitFrames(1);
    co_await std::move(nextFrame);
    // The component may be destroyed during the awaited frame, so it is fetched again from the Ref
    // and not reached through a pointer kept across the wait.
    AdManager* manager = self.Get();
    if (manager == nullptr) {
        co_return;
    }
    // Cleared before the checks, so a show that cannot start is not left pending.
    manager->showPending = false;
    if (state.mediatorType != MediatorType::Admob) {
        co_return;
    }
    engine::RewardedAd& service = engine::RewardedAd::Current();
    // Both have to agree: the mark says that the current request's ad has arrived, the service
    // that it still holds one.
    if (manager->admobRewardedAd && service.IsLoaded()) {
        // Set ahead of Show, so that a close or failure reported for this show clears the flag and
        // is not overwritten afterwards.
        manager->showOn = true;
        service.Show();
    }
}

void AdManager::HandleOpening() {
    if (adListener != nullptr) {
        adListener->OnAdOpening();
    }
}

void AdManager::HandleFailedToShow(const std::string& error) {
    engine::Log::Info("AdManager: rewarded ad failed to show: ", error);
    // The show counts as over before the listener hears of it, so a listener that asks or starts a
    // new load in its callback sees the new state. HandleClosed keeps the same order.
    showOn = false;
    if (adListener != nullptr) {
        adListener->OnAdFailedToShow();
    }
}

void AdManager::HandleClosed() {
    showOn = false;
    if (adListener != nullptr) {
        adListener->OnAdClosed();
    }
    // A rewarded ad can be shown once, so the mark goes with it and the next show needs a new
    // load.
    ReleaseAd();
}

void AdManager::HandleEarnedReward() {
    engine::Log::Info("AdManager: rewarded ad earned its reward");
    // The reward is passed on as an event of its own and changes no state here, so it does not
    // matter whether the service reports it before or after the close.
    if (adListener != nullptr) {
        adListener->OnAdEarnedReward();
    }
}

void AdManager::HandlePaid(long long valueMicros, const std::string& currency, int precision) {
    engine::Log::Info("AdManager: rewarded ad paid ", valueMicros, " micros ", currency, " precision ", precision);
    if (adListener != nullptr) {
        // Turned back from millionths into whole units: 12500 becomes 0.0125. The precision goes
        // only to the log.
        adListener->OnAdPaid(static_cast<double>(valueMicros) / 1000000.0, currency);
    }
}

void AdManager::ForgetListener(const IAdListener& listener) {
    // Addresses are compared, so an old listener that leaves late does not remove the one that
    // replaced it. Once this is null, the Handle methods still keep their flags but call nobody.
    if (adListener == &listener) {
        adListener = nullptr;
    }
}
