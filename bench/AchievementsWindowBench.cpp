// The achievements window with 500 achievements: building its farm tab (the
// rows chosen, put in order and bound to the list) beside the floor of the
// same list refreshing its shown rows alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ClientFarmScene.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/quests/AchievementsUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"

namespace {

// n achievements of the farm's categories with every kind of progress: ready,
// in progress and untouched, each with three tiers.
engine::JSONNode Answer(int n) {
    // Pairs of category and attached_to, dealt out in turn by i % 4, so each pair gets a quarter
    // of the rows when n is 500.
    static const char* kinds[][2] = {{"crops_fruits", "agro_wheat"}, {"crops_fruits", "tree_apple"},
                                     {"animalgoods", "cow"}, {"animalgoods", "dog"}};
    std::string list;
    for (int i = 0; i < n; ++i) {
        const auto& kind = kinds[i % 4];
        // Every third achievement has no progress, since 37 * i divides by 3 only when i does. The
        // others get 0 to 119 against the tiers 10, 50 and 200: i = 1 gives 53 and passes two
        // tiers, i = 34 gives 2 and passes none. The last tier is never reached.
        const int total = (i * 37) % 3 == 0 ? 0 : (i * 53) % 120;
        // The sort value runs through 0 to 49 and repeats, so among 500 rows each value is shared
        // by ten and the ordering has ties to settle.
        list += std::string(list.empty() ? "" : ",") + R"({"_id":{"$id":"a)" + std::to_string(i) +
                R"("},"category":")" + kind[0] + R"(","attached_to":")" + kind[1] + R"(","name":"Achievement )" +
                std::to_string(i) + R"(","sort":)" + std::to_string((i * 17) % 50) +
                R"(,"bonus":[{"xp":5,"trophy":1},{"xp":10,"trophy":2},{"xp":20,"ruby":1}],"require":[10,50,200],"total":)" +
                std::to_string(total) + "}";
    }
    return engine::JSONNode::Parse(R"({"list":[)" + list + R"(],"profile":{"MasteryComplete":{}}})");
}

// Sets up one open achievements window for a benchmark. The order matters: old state is cleared
// first, then the scene is built, then the achievements are stored, and only then is the interface
// initialised and the window switched on, so it opens with its data in place. window stays null
// when the interface has none, which callers must test.
struct Window {
    explicit Window(int n) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ClientReset::ResetAll();
        const benchsupport::ClientFarmScene built(frames.scene());
        const engine::JSONNode answer = Answer(n);
        AchievementsManager::info(AchievementEntity::Info::ParseArray(answer["list"]));
        AchievementsManager::data(AchievementEntity::Data::ParseArray(answer["list"], answer["profile"]["MasteryComplete"]));
        UIManager* ui = UIManager::Singleton();
        ui->Initialize();
        BaseUIBehaviour* base = ui->achievementsUI.Get();
        if (base != nullptr) {
            base->CheckIsInitialized();
            base->gameObject().SetActive(true);
        }
        window = AchievementsUIBehaviour::Current();
        // Runs one frame here, so that work the opening leaves for the next frame falls outside
        // the measured loop.
        frames.Step();
    }
    // The body runs before the members are destroyed, so the client's state is reset while the
    // harness and its scene still exist.
    ~Window() {
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }
    testsupport::FrameHarness frames;
    AchievementsUIBehaviour* window = nullptr;
};

// Times a full rebuild of the tab's list; the scene and window are made once, before the loop.
void BM_AchievementsTabBuilt(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    if (w.window == nullptr) {
        state.SkipWithError("the interface has no achievements window");
        return;
    }
    for (auto _ : state) {
        // Leaving the tab first makes the next line a real change of tab in every round. The
        // measured time holds both switches.
        w.window->selectedTab(AchievementsUIBehaviour::SelectedTab::None);
        w.window->selectedTab(AchievementsUIBehaviour::SelectedTab::Achievement);
    }
    state.counters["rows"] = static_cast<double>(w.window->mainScrollRectNameIds.size());
}

void BM_AchievementsListBareRefresh(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    if (w.window == nullptr) {
        state.SkipWithError("the interface has no achievements window");
        return;
    }
    // Fills the list once, outside the loop, so only the refresh is timed.
    w.window->selectedTab(AchievementsUIBehaviour::SelectedTab::Achievement);
    ScrollRectUIBehaviour* list = w.window->achievementsScrollRect.Get();
    for (auto _ : state) {
        list->RefreshAll();
    }
    // Counts the rows the list itself holds, to set beside the count of row ids in the other
    // benchmark.
    state.counters["rows"] = static_cast<double>(list->realElementsCount());
}

// The argument becomes n through state.range(0). Both benchmarks use the same one, so their times
// can be compared directly.
BENCHMARK(BM_AchievementsTabBuilt)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AchievementsListBareRefresh)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
