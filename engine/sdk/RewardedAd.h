#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// What a rewarded-ad service reports about the ad it was asked for. The
// service may call these on any thread; whoever listens hands the news to
// the main thread itself.
class RewardedAdListener {
public:
    virtual ~RewardedAdListener() = default;
    virtual void OnLoaded() = 0;
    virtual void OnFailedToLoad(const std::string& error) = 0;
    virtual void OnOpening() = 0;
    virtual void OnFailedToShow(const std::string& error) = 0;
    virtual void OnClosed() = 0;
    virtual void OnEarnedReward() = 0;
    virtual void OnPaid(double amount, const std::string& currency) = 0;
    // Revenue as the services report it: millionths of the currency unit,
    // with the precision of the estimate. By default handed on in whole
    // units (the fraction kept).
    virtual void OnPaidMicros(long long valueMicros, const std::string& currency, int precision) {
        (void)precision;
        OnPaid(static_cast<double>(valueMicros) / 1000000.0, currency);
    }
};

// The device's rewarded-ad service. One is installed for the process: the
// offline one (a device without the service) until something else is.
class RewardedAd {
public:
    using Started = std::function<void(bool started)>;

    virtual ~RewardedAd() = default;

    // Starts the service; `done` hears, on any thread, whether it started.
    virtual void Initialize(Started done) = 0;
    // Asks for one ad; the answer goes to the listener, which must outlive
    // the service (a process-long object).
    virtual void Load(RewardedAdListener& listener) = 0;
    // Shows the loaded ad; without one the listener hears a failed show.
    virtual void Show() = 0;
    virtual bool IsLoaded() const = 0;
    // Asks for one ad of the given ad unit (an identifier from the game's
    // settings); a service without units loads as Load does.
    virtual void LoadAdUnit(const std::string& adUnitId, RewardedAdListener& listener) {
        (void)adUnitId;
        Load(listener);
    }
    // The application's volume, given to the service when it starts.
    virtual void SetApplicationVolume(float volume) { (void)volume; }

    static RewardedAd& Current();
    static void Install(std::shared_ptr<RewardedAd> service);
    // Back to the offline service.
    static void ResetStaticParams();
};

// A device without an ad service: it never starts, every load fails at once.
class OfflineRewardedAd : public RewardedAd {
public:
    void Initialize(Started done) override;
    void Load(RewardedAdListener& listener) override;
    void Show() override;
    bool IsLoaded() const override { return false; }

private:
    RewardedAdListener* listener_ = nullptr;
};

}  // namespace engine
