/*
 * Checks the rewarded ad facade, its offline default and the scripted service by the calls they
 * make on a listener. Load takes the listener and Show takes none, so what Show reports goes to
 * the listener of the load before it. A recorder turns the calls into short strings, and the tests
 * compare whole lists, which fixes the order as well as the content. Answers from worker threads
 * have to be joined before the list is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/ScriptedRewardedAd.h"

namespace {

using engine::ScriptedRewardedAd;
using AdScript = ScriptedRewardedAd::Script;

// Writes down what the service said and on which thread.
class Recorder : public engine::RewardedAdListener {
public:
    void OnLoaded() override { Note("loaded"); }
    // The error text is dropped, so the tests pin down that a load failed but not why.
    void OnFailedToLoad(const std::string&) override { Note("load failed"); }
    void OnOpening() override { Note("opening"); }
    void OnFailedToShow(const std::string&) override { Note("show failed"); }
    void OnClosed() override { Note("closed"); }
    void OnEarnedReward() override { Note("reward"); }
    void OnPaid(double amount, const std::string& currency) override {
        // The amount becomes whole hundredths, and the cast cuts off any remainder: 0.25 gives
        // "paid 25" and 1.0 gives "paid 100".
        Note("paid " + std::to_string(static_cast<int>(amount * 100)) + " " + currency);
    }

    // Returns a copy made under the lock, so the caller can compare it while a worker may still be
    // adding calls.
    std::vector<std::string> calls() const {
        const std::lock_guard lock(mutex);
        return calls_;
    }
    // Also true when nothing was recorded, so check calls() as well where that matters.
    bool allOn(std::thread::id id) const {
        const std::lock_guard lock(mutex);
        for (const auto& thread : threads_) {
            if (thread != id) {
                return false;
            }
        }
        return true;
    }

private:
    // Both vectors grow under one lock, so entry i of the one belongs to entry i of the other.
    void Note(std::string call) {
        const std::lock_guard lock(mutex);
        calls_.push_back(std::move(call));
        threads_.push_back(std::this_thread::get_id());
    }
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex;
    std::vector<std::string> calls_;
    std::vector<std::thread::id> threads_;
};

TEST(RewardedAd, OfflineServiceFailsEveryLoadAndShow) {
    engine::RewardedAd::ResetStaticParams();
    Recorder recorder;
    engine::RewardedAd& service = engine::RewardedAd::Current();
    service.Load(recorder);
    EXPECT_FALSE(service.IsLoaded());
    service.Show();
    // A show without a loaded ad still answers, through the listener given to Load.
    EXPECT_EQ(recorder.calls(), (std::vector<std::string>{"load failed", "show failed"}));
}

TEST(RewardedAd, InstalledServiceIsCurrentUntilReset) {
    auto scripted = std::make_shared<ScriptedRewardedAd>();
    engine::RewardedAd::Install(scripted);
    EXPECT_EQ(&engine::RewardedAd::Current(), scripted.get());
    engine::RewardedAd::ResetStaticParams();
    EXPECT_NE(&engine::RewardedAd::Current(), scripted.get());
}

TEST(ScriptedRewardedAd, EachScriptAnswersAsWritten) {
    struct Row {
        const char* name;
        AdScript script;
        // The recorder is not cleared between the steps, so afterShow repeats what afterLoad holds
        // and adds to it.
        std::vector<std::string> afterLoad;
        std::vector<std::string> afterShow;
    };
    const std::vector<Row> rows = {
        {"rewarded and paid", {AdScript::LoadOutcome::Loaded, AdScript::ShowOutcome::Rewarded, 0.25, "EUR"},
         {"loaded"}, {"loaded", "opening", "reward", "paid 25 EUR", "closed"}},
        {"rewarded, no revenue", {AdScript::LoadOutcome::Loaded, AdScript::ShowOutcome::Rewarded},
         {"loaded"}, {"loaded", "opening", "reward", "closed"}},
        {"closed early", {AdScript::LoadOutcome::Loaded, AdScript::ShowOutcome::ClosedEarly},
         {"loaded"}, {"loaded", "opening", "closed"}},
        {"refused to show", {AdScript::LoadOutcome::Loaded, AdScript::ShowOutcome::FailedToShow},
         {"loaded"}, {"loaded", "show failed"}},
        {"failed load, then a show", {AdScript::LoadOutcome::Failed}, {"load failed"}, {"load failed", "show failed"}},
        {"no answer at all", {AdScript::LoadOutcome::NoAnswer}, {}, {"show failed"}},
    };
    for (const Row& row : rows) {
        ScriptedRewardedAd ad;
        Recorder recorder;
        ad.Push(row.script);
        ad.Load(recorder);
        // Read without a join: unless the script asks for a worker thread, the answer must come
        // before Load returns.
        EXPECT_EQ(recorder.calls(), row.afterLoad) << row.name;
        ad.Show();
        EXPECT_EQ(recorder.calls(), row.afterShow) << row.name;
        // False in every row: either the ad was used up by the show, or none was loaded, or the
        // show was refused.
        EXPECT_FALSE(ad.IsLoaded()) << row.name;
        EXPECT_EQ(ad.loads(), 1u) << row.name;
        EXPECT_EQ(ad.shows(), 1u) << row.name;
    }
}

TEST(ScriptedRewardedAd, ScriptsAreTakenInTurnAndTheLastRepeats) {
    ScriptedRewardedAd ad;
    Recorder recorder;
    ad.Load(recorder);  // nothing scripted: fails
    ad.Push({AdScript::LoadOutcome::Loaded});
    ad.Push({AdScript::LoadOutcome::Failed});
    ad.Load(recorder);
    ad.Load(recorder);
    ad.Load(recorder);
    // Four loads against two scripts: the first finds none and fails, the next two take Loaded and
    // Failed, and the fourth uses Failed again.
    EXPECT_EQ(recorder.calls(), (std::vector<std::string>{"load failed", "loaded", "load failed", "load failed"}));
}

TEST(ScriptedRewardedAd, WorkerThreadAnswersComeFromAnotherThread) {
    ScriptedRewardedAd ad;
    Recorder recorder;
    AdScript script{AdScript::LoadOutcome::Loaded, AdScript::ShowOutcome::Rewarded, 1.0};
    script.fromWorkerThread = true;
    ad.Push(script);
    ad.Load(recorder);
    // The load must have been answered before Show, or there might be no ad to show yet. The
    // second join ends the calls into the recorder, which is destroyed before the ad.
    ad.JoinWorkers();
    ad.Show();
    ad.JoinWorkers();
    EXPECT_EQ(recorder.calls(), (std::vector<std::string>{"loaded", "opening", "reward", "paid 100 USD", "closed"}));
    // One call from another thread is enough to make allOn false.
    EXPECT_FALSE(recorder.allOn(std::this_thread::get_id()));
}

}  // namespace
