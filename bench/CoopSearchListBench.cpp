// The co-op window's search list over 500 suggested co-ops: the player's
// farm opened against the stand-in, the window shown at its search tab, the
// suggestions replaced by 500 co-ops of every kind (some above the player's
// level, some without members, the player's own among them). Measured: the
// list refreshed (the 500 walked and filtered, the shown rows bound again),
// and the tab selected from another (the same and the query's buttons).
// Beside them, in the same run: the same list rebinding its shown rows alone,
// the floor any refresh pays.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchFarm.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

constexpr int kSuggestedCoops = 500;

// n co-ops as "Coop/list" answers them: a tenth above the player's level, a
// twentieth without members, the player's co-op 7 among them.
engine::JSONNode Suggestions(int n) {
    static const char* types[] = {"open", "locked", "private"};
    static const char* languages[] = {"en", "de", "fr", "es", "all"};
    std::string list;
    for (int i = 0; i < n; ++i) {
        const int id = i == 3 ? 7 : 5000 + i;
        const int level = i % 10 == 9 ? 90 : i % 4;
        const int members = i % 20 == 11 ? 0 : 1 + i % 30;
        list += std::string(list.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) + R"(,"name":"Co-op )" +
                std::to_string(i) + R"(","description":"Growing together","type":")" + types[i % 3] +
                R"(","lang":")" + languages[i % 5] + R"(","logo_id":"clan_)" + std::to_string(1 + i % 30) +
                R"(","level":)" + std::to_string(level) + R"(,"league":)" + std::to_string(1 + i % 4) +
                R"(,"members_count":)" + std::to_string(members) + "}";
    }
    return engine::JSONNode::Parse(R"({"list":[)" + list + "]}");
}

struct SearchFarm : benchsupport::BenchFarm {
    SearchFarm() : BenchFarm("coop_search_list_bench") {
        if (!ok) {
            return;
        }
        UIManager* ui = UIManager::Singleton();
        if (ui == nullptr || !ui->Show("default_coop_unlocked")) {
            ok = false;
            failedStep = "the co-op window did not open";
            return;
        }
        harness->Step(60);  // the show transition and the stand-in's suggestions
        window = CoopUnlockedUIBehaviour::Current();
        panel = window != nullptr ? window->searchPanel.Get() : nullptr;
        if (panel == nullptr) {
            ok = false;
            failedStep = "the co-op window has no search tab";
            return;
        }
        window->selectedTab(CoopUnlockedUIBehaviour::SelectedTab::Search);
        panel->LoadListHandler(Suggestions(kSuggestedCoops));
        panel->UpdateMainScrollRect();
        harness->Step(2);
    }
    CoopUnlockedUIBehaviour* window = nullptr;
    CoopSearchPanelUIBehaviour* panel = nullptr;
};

void BM_CoopSearchListOf500Refreshed(benchmark::State& state) {
    SearchFarm farm;
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        farm.panel->UpdateMainScrollRect();
    }
    state.counters["suggested"] = static_cast<double>(CoopSearchPanelUIBehaviour::m_ListCoopDatas().size());
    state.counters["rows"] = static_cast<double>(farm.panel->mainScrollRectCoopDatas().size());
}
BENCHMARK(BM_CoopSearchListOf500Refreshed)->Unit(benchmark::kMicrosecond);

void BM_CoopSearchTabOf500Selected(benchmark::State& state) {
    SearchFarm farm;
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        farm.window->selectedTab(CoopUnlockedUIBehaviour::SelectedTab::Inbox);
        farm.window->selectedTab(CoopUnlockedUIBehaviour::SelectedTab::Search);
    }
    state.counters["rows"] = static_cast<double>(farm.panel->mainScrollRectCoopDatas().size());
}
BENCHMARK(BM_CoopSearchTabOf500Selected)->Unit(benchmark::kMicrosecond);

void BM_CoopSearchListBareRefresh(benchmark::State& state) {
    SearchFarm farm;
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    ScrollRectUIBehaviour* list = farm.panel->mainScrollRect.Get();
    for (auto _ : state) {
        list->RefreshAll();
    }
    state.counters["rows"] = static_cast<double>(list->realElementsCount());
}
BENCHMARK(BM_CoopSearchListBareRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
