#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// The advertisements and the consent (bank, offers and ads). Rewarded ads are
// served: a load for a listener, the show, the service's news handed to that
// listener on the main thread, and a blocking period after repeated failed
// loads. The consent comes with the bank.
class AdManager {
public:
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

    // The waits around a rewarded ad.
    struct Info {
        // Seconds a caller waits for an ad before giving up.
        float adWaitTime = 15;
        // Least seconds between the tap and the ad (or the failure).
        float adWaitMinTime = 1;
        // A failed load ends only when the caller's wait runs out.
        bool adWaitOnFailForce = true;
        // A player whose ad never came still gets what it promised.
        bool rewardForFailedAdActive = true;
        // Failed loads are counted, and too many within tryTime seconds
        // block ads for blockAdPeriod seconds ("try_count" 0 never blocks).
        bool blockAdActive = false;
        float tryTime = 300;
        int tryCount = 3;
        int blockAdPeriod = 3600;
    };

    static AdManager& Singleton();

    static void CheckATT(bool fromGameStart);
    // Reads the "ad_manager" settings (a missing key keeps its value) and
    // takes the start of a block from the player's stored record, so a block
    // outlives a restart.
    static void SetInfo(const engine::JSONNode& adManager);
    static void TryInitIfPreloadNeeded();
    // Initialises the ad service (with the consent check), at most once every
    // 30 s; nothing once it is initialised.
    static void TryInitialize();
    static constexpr double kInitRetrySeconds = 30;
    static void HandleApplicationPause(bool pauseStatus);
    // The about window offers the consent form again when the consent may
    // still be changed and the settings enable the form. No consent service
    // is in the client yet: never needed, and asking for the form shows none.
    static bool NeedShowAdConsentButton();
    static void ShowAdConsent();

    // True while ads may be shown. During a block it shows the notice with
    // the time left, tells the current listener the load failed and answers
    // false.
    bool CheckShowBeforeLoadAd();
    // True while a block runs (blocks on, its period since its start not over).
    static bool IsBlocked();
    // The no-videos notice with its countdown; nothing without a block period.
    static void ShowBlockAdWindow();
    // Remembers the listener (the one before it hears nothing more) and asks
    // the device's service for a rewarded ad.
    void TryLoadAd(IAdListener& listener);
    // Shows the loaded ad on the next frame.
    void ShowAd();
    // A listener going away is never called again; news already on its way
    // to it is dropped.
    void ForgetListener(const IAdListener& listener);
    IAdListener* listener() const;

    // A failed load, counted on the frame after the listener heard of it.
    static void CountFailedLoad() { CheckShowAfterErrorAd(); }

private:
    // Runs the action unless the consent form is due first.
    static void CheckAdConsent(void (*action)());
    static void Initialize();

    // The failures of one window of tryTime seconds start a block once they
    // reach tryCount; during a block a failure shows the notice again.
    static void CheckShowAfterErrorAd();

    struct State {
        Info info;
        IAdListener* listener = nullptr;
        double firstTryStartTime = 0;  // server seconds
        double blockAdStartTime = 0;
        int currentTryCount = 0;
        // The service reported itself started.
        bool isInited = false;
        bool initStarted = false;
        double lastInitStartTime = 0;  // whole server seconds
    };
    static State state;

public:
    static inline Info& info = state.info;
    static inline double& blockAdStartTime = state.blockAdStartTime;
    static inline int& currentTryCount = state.currentTryCount;
    static inline const bool& isInited = state.isInited;
    static inline const double& lastInitStartTime = state.lastInitStartTime;

    // Drops the listener and puts the waits back to their defaults.
    static void ResetStaticParams() { state = State{}; }
};
inline AdManager::State AdManager::state;
