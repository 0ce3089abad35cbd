#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"

// The one component between the places that offer a rewarded video and the
// device's ad and consent services, on an object kept across scenes. It
// starts the ad service (after the consent form when one is due), loads one
// ad at a time for one listener, shows it, passes the service's news on to
// that listener on the main thread, counts failed loads and, after too many
// within a window of time, blocks ads for a while behind a notice with the
// time left. It also keeps the time of the last consent.
class AdManager : public engine::Component {
public:
    // Only Admob loads and shows; with the others every load request only
    // runs the block check.
    enum class MediatorType { Admob = 0, Ironsource = 1, Vungle = 2 };

    // Told about the rewarded ad it asked for, always on the main thread.
    class IAdListener {
    public:
        virtual ~IAdListener() = default;
        virtual void OnAdLoaded(bool isLoaded) = 0;
        virtual void OnAdFailedToLoad() = 0;
        virtual void OnAdOpening() = 0;
        virtual void OnAdFailedToShow() = 0;
        virtual void OnAdClosed() = 0;
        virtual void OnAdEarnedReward() = 0;
        virtual void OnAdPaid(double amount, std::string currency) = 0;
    };

    // The ad settings: "ad_manager"."ad_params", every missing key at its
    // default. The identifiers all come from the server; the client has none.
    struct Info {
        float soundVolume = 1;
        bool blockAdActive = false;
        float tryTime = 300;
        int tryCount = 3;
        int blockAdPeriod = 3600;
        float adWaitTime = 15;
        float adWaitMinTime = 1;
        bool rewardForFailedAdActive = true;
        bool adWaitOnFailForce = true;
        bool init_after_game_load_active = false;
        float init_after_game_load_delay = 3;
        int init_after_game_load_level = 1;
        int minDayToRefreshGDPRConsent = 360;
        std::string admobAdUnitId;
        // Read for the other mediators; nothing else of the client uses them.
        struct Vungle {
            std::string app_id;
            std::string placement;
            bool active = false;
            std::vector<std::string> placements;
        } vungle;
        struct Facebook {
            bool active = false;
            std::string placement;
        } facebook;
        struct Ironsource {
            std::string app_key;
            std::string placement;
        } ironsource;

        static Info FromJSON(const engine::JSONNode& adParams);
    };

    static constexpr const char* KEY_GDPR_TIME = "KEY_GDPR_TIME";
    // Least seconds between two starts of the ad service.
    static constexpr double kInitRetrySeconds = 30;

    // The component in the scene (kept across scenes), none before the farm
    // scene made it.
    static AdManager* Singleton();

    // Replaces the settings from "ad_manager" (its "ad_params"; the mediator
    // with them) and takes the start of a block from the player's record,
    // so a block outlives a restart.
    static void SetInfo(const engine::JSONNode& adManager);
    static void TryInitIfPreloadNeeded();
    // Starts the ad service (after the consent check) unless it started or a
    // start began less than 30 s ago.
    static void TryInitialize();
    // No tracking permission is asked on this platform; from the game start
    // it also reads the last consent time and refreshes the consent.
    static void CheckATT(bool fromStartGame);
    static bool NeedShowAdConsentButton();
    static void ShowAdConsent();
    static void HandleApplicationPause(bool pauseStatus);

    // True while ads may be shown. During a block it shows the notice with
    // the time left, tells the current listener the load failed and answers
    // false.
    bool CheckShowBeforeLoadAd();
    // True while a block runs (blocks on, its period since its start not over).
    static bool IsBlocked();
    // The no-videos notice with its countdown; nothing without a block period.
    static void ShowBlockAdWindow();
    // Makes the listener the current one (the one before hears nothing more)
    // and loads an ad, starting the service first when needed.
    void TryLoadAd(IAdListener& listener);
    // Shows the loaded ad on the next frame; nothing when there is none.
    void ShowAd();
    // A show was asked and is not over: waiting for its frame, or handed
    // to the service and neither closed nor failed yet.
    bool isShowing() const { return showPending || showOn; }
    // A listener going away is never called again; news already on its way
    // to it is dropped.
    void ForgetListener(const IAdListener& listener);
    IAdListener* listener() const { return adListener; }
    // The service answered a load with an ad that is not shown yet.
    bool hasLoadedAd() const { return admobRewardedAd; }

    // The service's news, on the main thread (the service's thread posts it).
    void HandleLoaded();
    void HandleFailedToLoad(const std::string& error);
    void HandleOpening();
    void HandleFailedToShow(const std::string& error);
    void HandleClosed();
    void HandleEarnedReward();
    void HandlePaid(long long valueMicros, const std::string& currency, int precision);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadAd();
    void ReleaseAd();
    engine::Routine ShowNextFrame(engine::Ref<AdManager> self);
    // Runs the action at once unless the consent form is due; when it is,
    // the action runs on the frame after the form was dismissed.
    static void CheckAdConsent(double now, void (*action)());
    // Loads the consent form and shows it; `onDismissed` runs on the main
    // thread once it was dismissed without error.
    static void LoadAndShowForm(std::function<void()> onDismissed);
    static void Initialize();
    static void OnInitializationComplete();
    // The failures of one window of tryTime seconds start a block once they
    // reach tryCount; during a block a failure shows the notice again.
    static void CheckShowAfterErrorAd();
    static engine::Routine DelayedInitialize(float seconds);

    // The component's own: the loaded ad, the listener of the current
    // request, and the follow-ups the next frame runs.
    bool admobRewardedAd = false;
    IAdListener* adListener = nullptr;
    bool isLoadAdFired = false;
    bool isCheckErrorOnLoadAdFired = false;
    bool showPending = false;
    bool showOn = false;

    struct State {
        Info info;
        MediatorType mediatorType = MediatorType::Admob;
        bool isInited = false;
        bool initStarted = false;
        // The last start was answered: the service cannot start.
        bool initFailed = false;
        double lastInitStartTime = 0;  // whole server seconds
        double firstTryStartTime = 0;  // server seconds
        double blockAdStartTime = 0;
        int currentTryCount = 0;
        int lastGDPRConsentTime = 0;  // whole server seconds
        bool needSaveLastGDPRTime = false;
        bool needGDPRCallback = false;
        void (*GDPRConsentCallback)() = nullptr;
        engine::Ref<AdManager> m_Singleton;
    };
    static State state;

public:
    static inline Info& info = state.info;
    static inline MediatorType& mediatorType = state.mediatorType;
    static inline const bool& isInited = state.isInited;
    static inline const double& lastInitStartTime = state.lastInitStartTime;
    static inline double& firstTryStartTime = state.firstTryStartTime;
    static inline double& blockAdStartTime = state.blockAdStartTime;
    static inline int& currentTryCount = state.currentTryCount;
    static inline const int& lastGDPRConsentTime = state.lastGDPRConsentTime;

    static void ResetStaticParams() { state = State{}; }
};
inline AdManager::State AdManager::state;
