// The world leaderboard tab of a top-league co-op over 1,000 co-ops on the
// player's farm opened against the stand-in: the tab filled anew and
// scrolled to the player's co-op, 800 places down, until the scroll ends;
// a frame of the tab at rest; beside them the same farm's idle frame
// without the event window.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchFarm.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopLeague.h"
#include "src/core/TimeManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"

namespace {

constexpr int kCoops = 1000;
constexpr int kOwnPlace = 800;

// The board of event 38: co-ops from id 6001, the player's co-op 7 at kOwnPlace.
engine::JSONNode EventBoard() {
    std::string list;
    for (int place = 1; place <= kCoops; ++place) {
        const int id = place == kOwnPlace ? 7 : 6000 + place;
        list += (list.empty() ? "" : ",") + std::string("{\"coop_id\":") + std::to_string(id) +
                ",\"points\":" + std::to_string(200000 - place * 7) + ",\"n\":38}";
    }
    return engine::JSONNode::Parse("{\"leaderboard\":[" + list + "]}");
}

struct BoardFarm : benchsupport::BenchFarm {
    explicit BoardFarm(bool withWindow) : BenchFarm("coop_event_leaderboard_bench") {
        if (!ok) {
            return;
        }
        const auto coop = coop_test::Join(7, {"100003"}, "owner");
        coop->league = CoopHouseBehaviour::CoopLeague::GetByIndex(1);
        // Event 39 runs, so the board of event 38 is the one to show.
        auto record = std::make_shared<CoopEventBehaviour::Data>();
        const double now = TimeManager::currentTime();
        record->id = "39";
        record->number = 39;
        record->isInited = true;
        record->startTime = now - 3600;
        record->endTime = now + 6 * 3600;
        record->hideEventTime = now + 7 * 3600;
        CoopEventBehaviour::data = record;
        // The bench's board alone: a list applies over the board held and
        // keeps the co-ops it does not name, here the world's from the farm's load.
        CoopEventBehaviour::leaderboard = nullptr;
        CoopEventBehaviour::OnLoadLeaderboard(EventBoard());
        harness->Step(30);
        if (!withWindow) {
            return;
        }
        CoopEventUIBehaviour::Show(CoopEventUIBehaviour::SelectedTab::Leaderboard);
        for (int i = 0; i < 600 && !Open(); ++i) {
            harness->Step();
        }
        if (!Open()) {
            ok = false;
            failedStep = "the event window did not open on its leaderboard";
            return;
        }
        panel = CoopEventUIBehaviour::Current()->leaderboardPanel.Get();
    }
    static bool Open() {
        CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
        return window != nullptr && testsupport::AtRest(window->baseUI.Get()) &&
               window->selectedTab() == CoopEventUIBehaviour::SelectedTab::Leaderboard;
    }
    // Frames until the list's content stands still; the frames it took.
    int Settle() {
        ScrollRectUIBehaviour& list = *panel->coopScrollRect;
        float last = list.contentOffsetX() + 1.0f;
        int frames = 0;
        for (int still = 0; still < 3 && frames < 600; ++frames) {
            harness->Step();
            still = list.contentOffsetX() == last ? still + 1 : 0;
            last = list.contentOffsetX();
        }
        return frames;
    }
    CoopEventLeaderboardPanelUIBehaviour* panel = nullptr;
};

void BM_LeaderboardFill1000ScrollToOwnCoop(benchmark::State& state) {
    BoardFarm farm(true);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        farm.panel->Set();
        farm.panel->ScrollToMyCoop();
        frames += farm.Settle();
    }
    state.counters["rows"] = static_cast<double>(farm.panel->mainScrollRectList.size());
    state.counters["frames_per_scroll"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    const ScrollRectUIBehaviour& list = *farm.panel->coopScrollRect;
    state.counters["top_row"] = -list.contentOffsetX() / list.offsetX();
}
BENCHMARK(BM_LeaderboardFill1000ScrollToOwnCoop)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_LeaderboardTabFrameAtRest(benchmark::State& state) {
    BoardFarm farm(true);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    farm.panel->ScrollToMyCoop();
    farm.Settle();
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_LeaderboardTabFrameAtRest)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_LeaderboardFarmIdleFrame(benchmark::State& state) {
    BoardFarm farm(false);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_LeaderboardFarmIdleFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
