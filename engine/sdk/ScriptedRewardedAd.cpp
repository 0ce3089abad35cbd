/*
 * Plays a rewarded-ad service from a queue of scripts. A load picks the current script and records
 * whether an ad is ready; a show uses up that ad and follows the same script. Both turn the
 * outcome into a list of listener calls, run in order on the calling thread or on one worker. The
 * mutex guards the shared state but is released before the listener is called, so a listener may
 * load or show again from inside a callback.
 */
#include "engine/sdk/ScriptedRewardedAd.h"

#include <cmath>
#include <utility>

namespace engine {

ScriptedRewardedAd::~ScriptedRewardedAd() { JoinWorkers(); }

void ScriptedRewardedAd::Push(Script script) {
    const std::lock_guard lock(mutex_);
    scripts_.push_back(std::move(script));
}

void ScriptedRewardedAd::Initialize(Started done) {
    {
        const std::lock_guard lock(mutex_);
        ++initializations_;
    }
    if (done) {
        done(true);
    }
}

// Picks the script for a load and leaves it in current_ for the show that follows. The last script
// stays in the queue: with A and B pushed, loads get A, B, B. If C is pushed after that, the next
// load still gets B, which is then dropped, and the one after gets C.
ScriptedRewardedAd::Script ScriptedRewardedAd::Next() {
    const std::lock_guard lock(mutex_);
    if (!scripts_.empty()) {
        current_ = scripts_.front();
        haveScript_ = true;
        if (scripts_.size() > 1) {
            scripts_.pop_front();
        }
    } else if (!haveScript_) {
        current_ = Script{};
        // A default Script loads successfully, so the failure for an empty queue has to be set
        // explicitly.
        current_.load = Script::LoadOutcome::Failed;
    }
    return current_;
}

// The steps are plain function pointers, so whatever they need must come through the script passed
// to them. Listener and script are captured here, so a later Load does not redirect or alter an
// answer already on its way.
void ScriptedRewardedAd::Answer(bool fromWorker, std::vector<void (*)(RewardedAdListener&, const Script&)> steps,
                                Script script) {
    RewardedAdListener* listener = nullptr;
    {
        const std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener == nullptr || steps.empty()) {
        return;
    }
    // All steps go into one task, which keeps their order even on a worker: opening comes before
    // the reward, and closing comes last.
    auto run = [listener, steps = std::move(steps), script = std::move(script)] {
        for (auto step : steps) {
            step(*listener, script);
        }
    };
    if (!fromWorker) {
        run();
        return;
    }
    workers_.Start(std::move(run));
}

void ScriptedRewardedAd::Load(RewardedAdListener& listener) {
    // Next locks mutex_ itself, so it has to run before the block below takes the lock.
    const Script script = Next();
    {
        const std::lock_guard lock(mutex_);
        // Set before Answer, which reads the listener back from this field.
        listener_ = &listener;
        ++loads_;
        loaded_ = script.load == Script::LoadOutcome::Loaded;
    }
    switch (script.load) {
        case Script::LoadOutcome::Loaded:
            Answer(script.fromWorkerThread, {[](RewardedAdListener& l, const Script&) { l.OnLoaded(); }}, script);
            break;
        case Script::LoadOutcome::Failed:
            Answer(script.fromWorkerThread,
                   {[](RewardedAdListener& l, const Script&) { l.OnFailedToLoad("scripted failure"); }}, script);
            break;
        // The listener hears nothing and loaded_ is false, so a Show after this load is refused.
        case Script::LoadOutcome::NoAnswer:
            break;
    }
}

void ScriptedRewardedAd::Show() {
    Script script;
    bool loaded = false;
    {
        const std::lock_guard lock(mutex_);
        ++shows_;
        script = current_;
        loaded = loaded_;
        // One load serves one show: a second Show without a new load takes the refusal path,
        // whatever the script says.
        loaded_ = false;
    }
    using Step = void (*)(RewardedAdListener&, const Script&);
    const Step opening = [](RewardedAdListener& l, const Script&) { l.OnOpening(); };
    const Step closed = [](RewardedAdListener& l, const Script&) { l.OnClosed(); };
    const Step failed = [](RewardedAdListener& l, const Script&) { l.OnFailedToShow("scripted refusal"); };
    if (!loaded || script.show == Script::ShowOutcome::FailedToShow) {
        Answer(script.fromWorkerThread, {failed}, script);
        return;
    }
    if (script.show == Script::ShowOutcome::ClosedEarly) {
        Answer(script.fromWorkerThread, {opening, closed}, script);
        return;
    }
    std::vector<Step> steps{opening, [](RewardedAdListener& l, const Script&) { l.OnEarnedReward(); }};
    if (script.paidMicros > 0 || script.paid > 0) {
        steps.push_back([](RewardedAdListener& l, const Script& s) {
            // Micros win when both are set; otherwise paid is converted and rounded, so 0.0125
            // becomes 12500. Rounding avoids losing a unit where the product falls just below a
            // whole number.
            const long long micros = s.paidMicros > 0 ? s.paidMicros : std::llround(s.paid * 1000000.0);
            l.OnPaidMicros(micros, s.currency, s.precision);
        });
    }
    steps.push_back(closed);
    Answer(script.fromWorkerThread, std::move(steps), script);
}

bool ScriptedRewardedAd::IsLoaded() const {
    const std::lock_guard lock(mutex_);
    return loaded_;
}

void ScriptedRewardedAd::LoadAdUnit(const std::string& adUnitId, RewardedAdListener& listener) {
    {
        const std::lock_guard lock(mutex_);
        lastAdUnitId_ = adUnitId;
    }
    // Called after the lock is released, because Load takes the same mutex.
    Load(listener);
}

void ScriptedRewardedAd::SetApplicationVolume(float volume) {
    const std::lock_guard lock(mutex_);
    applicationVolume_ = volume;
}

std::string ScriptedRewardedAd::lastAdUnitId() const {
    const std::lock_guard lock(mutex_);
    return lastAdUnitId_;
}

float ScriptedRewardedAd::applicationVolume() const {
    const std::lock_guard lock(mutex_);
    return applicationVolume_;
}

std::size_t ScriptedRewardedAd::loads() const {
    const std::lock_guard lock(mutex_);
    return loads_;
}

std::size_t ScriptedRewardedAd::shows() const {
    const std::lock_guard lock(mutex_);
    return shows_;
}

std::size_t ScriptedRewardedAd::initializations() const {
    const std::lock_guard lock(mutex_);
    return initializations_;
}

void ScriptedRewardedAd::JoinWorkers() { workers_.JoinAll(); }

}  // namespace engine
