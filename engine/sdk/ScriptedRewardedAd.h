#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/WorkerThreads.h"

namespace engine {

// An ad service that does what it is told, for tests and demonstrations:
// each load takes the next script (the last one repeats; none scripted
// means every load fails). Answers come at once on the calling thread, or
// from a worker thread as a real service's do.
class ScriptedRewardedAd : public RewardedAd {
public:
    struct Script {
        // What the load answers: loaded, failed, or never anything.
        enum class LoadOutcome { Loaded, Failed, NoAnswer };
        // What showing the loaded ad gives: opened, rewarded and closed;
        // opened and closed early; or refused.
        enum class ShowOutcome { Rewarded, ClosedEarly, FailedToShow };
        LoadOutcome load = LoadOutcome::Loaded;
        ShowOutcome show = ShowOutcome::Rewarded;
        // Revenue reported after a rewarded show; 0 reports none.
        double paid = 0;
        std::string currency = "USD";
        // The same in millionths as a service reports it; above 0 it wins.
        long long paidMicros = 0;
        int precision = 0;
        bool fromWorkerThread = false;
    };

    ~ScriptedRewardedAd() override;

    void Push(Script script);

    // Starts at once, on the calling thread.
    void Initialize(Started done) override;

    void Load(RewardedAdListener& listener) override;
    void Show() override;
    bool IsLoaded() const override;
    void LoadAdUnit(const std::string& adUnitId, RewardedAdListener& listener) override;
    void SetApplicationVolume(float volume) override;
    std::string lastAdUnitId() const;
    float applicationVolume() const;

    std::size_t loads() const;
    std::size_t shows() const;
    std::size_t initializations() const;
    // Waits for the answers sent from worker threads so far.
    void JoinWorkers();

private:
    Script Next();
    void Answer(bool fromWorker, std::vector<void (*)(RewardedAdListener&, const Script&)> steps, Script script);

    mutable std::mutex mutex_;
    std::deque<Script> scripts_;
    Script current_{};
    bool haveScript_ = false;
    bool loaded_ = false;
    RewardedAdListener* listener_ = nullptr;
    std::size_t loads_ = 0;
    std::size_t shows_ = 0;
    std::size_t initializations_ = 0;
    std::string lastAdUnitId_;
    float applicationVolume_ = -1;
    WorkerThreads workers_;
};

}  // namespace engine
