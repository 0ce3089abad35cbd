// A frame of the postman's window on the farm opened against the stand-in
// while its nine chests shuffle (each step moves every chest along its arc,
// fades and all), beside a frame of the same window at rest with its chest
// panel closed, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFarm.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/ChestMilestoneStrip.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"

namespace {

constexpr const char* kWindow = "default_postman_competition";
// The template's steps, again and again: a shuffle long enough for the run.
constexpr int kRounds = 400;

bool Shows(const engine::Component* part) { return part != nullptr && part->gameObject().activeInHierarchy(); }

struct ChestFarm : benchsupport::BenchFarm {
    ChestFarm()
        : BenchFarm("chest_shuffle_bench", testsupport::FrameHarness::kDefaultFrameSeconds,
                    [](testserver::TestServer& server) {
                        // The first chest reached.
                        server.SetPlayerItem("100001", CompetitionData::POSTMAN_POINT, 25);
                        return std::string();
                    }) {
        if (!ok) {
            return;
        }
        ok = false;
        if (!Until([] { return UIManager::Singleton()->emptyAndNotShowing(); }) ||
            !UIManager::Singleton()->Show(kWindow) ||
            !Until([] { return testsupport::AtRest(UIManager::Singleton()->GetBaseUI(kWindow)); })) {
            failedStep = "the postman's window did not open";
            return;
        }
        PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
        strip = shell != nullptr && shell->mainPrefabWindow ? shell->mainPrefabWindow->chestStrip.Get() : nullptr;
        if (strip == nullptr) {
            failedStep = "the window has no chest strip";
            return;
        }
        const std::vector<BalloonSellerChestShuffleStepData> steps = strip->chestShuffleParams;
        strip->chestShuffleParams.clear();
        for (int round = 0; round < kRounds; ++round) {
            strip->chestShuffleParams.insert(strip->chestShuffleParams.end(), steps.begin(), steps.end());
        }
        // As the farm's answer counted them.
        const int held = ProfileManager::ItemCount(CompetitionData::POSTMAN_POINT);
        if (held < 25) {
            ProfileManager::AddItem(CompetitionData::POSTMAN_POINT, 25 - held);
        }
        harness->Step(30);
        ok = true;
    }
    bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) {
                return true;
            }
            harness->Step();
        }
        return done();
    }
    // The panel open, its prizes out, the shuffle started and its chests closed.
    bool StartShuffle() {
        strip->CloseChestsPanel();
        strip->ShowChestsPanel();
        if (!Until([this] { return Shows(strip->shuffleChestsButton.Get()); }) ||
            !strip->shuffleChestsButton->Press()) {
            return false;
        }
        harness->Step(30);
        return strip->isWaitChestShuffleCoroutine;
    }
    ChestMilestoneStrip* strip = nullptr;
};

// Arg 0: the window at rest, its chest panel closed; 1: the chests shuffling.
void BM_ChestShuffleFrame(benchmark::State& state) {
    ChestFarm farm;
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    const bool shuffling = state.range(0) != 0;
    if (shuffling && !farm.StartShuffle()) {
        state.SkipWithError("the shuffle did not start");
        return;
    }
    int restarts = 0;
    for (auto _ : state) {
        if (shuffling && !farm.strip->isWaitChestShuffleCoroutine) {
            state.PauseTiming();
            ++restarts;
            if (!farm.StartShuffle()) {
                state.SkipWithError("the shuffle did not start again");
                return;
            }
            state.ResumeTiming();
        }
        farm.harness->Step();
    }
    state.counters["shuffling"] = farm.strip->isWaitChestShuffleCoroutine ? 1 : 0;
    state.counters["panel_shown"] = farm.strip->isPanelShown() ? 1 : 0;
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_ChestShuffleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
