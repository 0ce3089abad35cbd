// The shop window over a catalogue of the game's size: opening the
// rare-animal tab (its sort by level, kind and culture-aware name) beside
// the floor of opening a tab of as many cards that needs no sort, and binding
// 200 cards beside the floor of writing their names alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ClientFarmScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"

namespace {

// n rare animals, n houses, n trees and n decorations over 60 levels.
std::string ShopCatalogue(int n) {
    std::string rows;
    const auto add = [&rows](const std::string& sname, const char* type, int level, const std::string& cost) {
        if (!rows.empty()) {
            rows += ",";
        }
        rows += R"({"sname":")" + sname + R"(","type":")" + type + R"(","level":)" + std::to_string(level) +
                R"(,"visible":1,"cost":)" + cost + "}";
    };
    for (int i = 0; i < n; ++i) {
        const int level = 1 + (i * 37) % 60;
        add("rareanimal_kind" + std::to_string(i), "rareanimals", level, R"({"pet_token":3})");
        add("animalhouse_kind" + std::to_string(i), "rarebuildings", level, R"({"coinss":400})");
        add("tree_kind" + std::to_string(i), "trees", level, R"([{"name":"coins","count":30}])");
        add("decoration_kind" + std::to_string(i), "decorations", level, R"([{"name":"coins","count":40}])");
    }
    return "[" + rows + "]";
}

// The client's own shop window in the farm scene as the client builds it,
// its interface initialised as the start-up leaves it.
struct Shop {
    explicit Shop(int n) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ClientReset::ResetAll();
        const benchsupport::ClientFarmScene built(frames.scene());
        StoreManager::info(engine::JSONNode::Parse(ShopCatalogue(n)));
        UIManager* ui = UIManager::Singleton();
        ui->Initialize();
        base = ui->shopUI.Get();
        shop = base != nullptr ? base->gameObject().GetComponent<ShopUIBehaviour>() : nullptr;
        frames.Step();
    }
    ~Shop() {
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }
    testsupport::FrameHarness frames;
    BaseUIBehaviour* base = nullptr;
    ShopUIBehaviour* shop = nullptr;
};

void BM_ShopOpensTheRareAnimalTab(benchmark::State& state) {
    Shop s(static_cast<int>(state.range(0)));
    if (s.shop == nullptr) {
        state.SkipWithError("the interface has no shop window");
        return;
    }
    for (auto _ : state) {
        s.shop->selectedTab(ShopUIBehaviour::SelectedTab::None);
        s.shop->selectedTab(ShopUIBehaviour::SelectedTab::AnimalsHouses);
    }
    state.counters["cards"] = static_cast<double>(s.shop->mainScrollRectNameIds.size());
}
BENCHMARK(BM_ShopOpensTheRareAnimalTab)->Arg(150)->Arg(600);

// The floor: a tab of as many cards in catalogue order (two kinds' worth of trees).
void BM_ShopOpensTheRareAnimalTabFloor(benchmark::State& state) {
    Shop s(static_cast<int>(state.range(0)) * 2);
    if (s.shop == nullptr) {
        state.SkipWithError("the interface has no shop window");
        return;
    }
    for (auto _ : state) {
        s.shop->selectedTab(ShopUIBehaviour::SelectedTab::None);
        s.shop->selectedTab(ShopUIBehaviour::SelectedTab::Trees);
    }
    state.counters["cards"] = static_cast<double>(s.shop->mainScrollRectNameIds.size());
}
BENCHMARK(BM_ShopOpensTheRareAnimalTabFloor)->Arg(150)->Arg(600);

ShopElementUIBehaviour* FirstCard(const Shop& s) {
    return dynamic_cast<ShopElementUIBehaviour*>(s.shop->mainScrollRect->GetElement(0));
}

void BM_ShopBinds200Cards(benchmark::State& state) {
    Shop s(200);
    if (s.shop == nullptr) {
        state.SkipWithError("the interface has no shop window");
        return;
    }
    s.shop->selectedTab(ShopUIBehaviour::SelectedTab::Decorations);
    ShopElementUIBehaviour* card = FirstCard(s);
    const std::vector<std::string> ids = s.shop->mainScrollRectNameIds;
    for (auto _ : state) {
        for (const std::string& id : ids) {
            card->full_name_id(id);
        }
    }
    state.counters["cards"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_ShopBinds200Cards);

// The floor: the same cards' names written, nothing else looked up.
void BM_ShopBinds200CardsFloor(benchmark::State& state) {
    Shop s(200);
    if (s.shop == nullptr) {
        state.SkipWithError("the interface has no shop window");
        return;
    }
    s.shop->selectedTab(ShopUIBehaviour::SelectedTab::Decorations);
    ShopElementUIBehaviour* card = FirstCard(s);
    const std::vector<std::string> ids = s.shop->mainScrollRectNameIds;
    for (auto _ : state) {
        for (const std::string& id : ids) {
            card->nameText->SetText(id);
        }
    }
    state.counters["cards"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_ShopBinds200CardsFloor);

}  // namespace
