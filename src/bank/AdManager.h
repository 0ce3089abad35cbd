#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// The advertisements and the consent (bank, offers and ads). Rewarded ads are
// served: a load for a listener, the show, and the service's news handed to
// that listener on the main thread. The consent, the blocking period and the
// settings reader come with the bank.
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
    };

    static AdManager& Singleton();

    static void CheckATT(bool fromGameStart);
    static void SetInfo(const engine::JSONNode& adManager);
    static void TryInitIfPreloadNeeded();
    static void HandleApplicationPause(bool pauseStatus);

    // True while ads may be shown. Ads are never blocked until the bank's
    // blocking period is built.
    bool CheckShowBeforeLoadAd();
    // Remembers the listener (the one before it hears nothing more) and asks
    // the device's service for a rewarded ad.
    void TryLoadAd(IAdListener& listener);
    // Shows the loaded ad on the next frame.
    void ShowAd();
    // A listener going away is never called again; news already on its way
    // to it is dropped.
    void ForgetListener(const IAdListener& listener);
    IAdListener* listener() const;

private:
    struct State {
        Info info;
        IAdListener* listener = nullptr;
    };
    static State state;

public:
    static inline Info& info = state.info;

    // Drops the listener and puts the waits back to their defaults.
    static void ResetStaticParams() { state = State{}; }
};
inline AdManager::State AdManager::state;
