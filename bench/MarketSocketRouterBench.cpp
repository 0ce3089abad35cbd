// 10,000 web-socket texts through the socket router on the farm the client
// opens against the stand-in on 127.0.0.1: market messages (for the player's
// stand and for other owners), chat lines quoting a sale, and help texts. The
// floor, measured in the same run, is the same texts with no stand on the
// farm, so the ratio is what the stand's parser and model add.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchFarm.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace {

using testserver::SocketTexts;

constexpr int kRoutedTexts = 10000;

std::vector<std::string> RoutedTexts() {
    std::vector<std::string> texts;
    texts.reserve(kRoutedTexts);
    for (int i = 0; i < kRoutedTexts; ++i) {
        switch (i % 4) {
            case 0:
                texts.push_back(SocketTexts::MarketSale("7", "me", "77", 1 + i % 6, "sold"));
                break;
            case 1:
                texts.push_back(SocketTexts::MarketSale("7", "42", "77", 1 + i % 6, "cancel"));
                break;
            case 2:
                texts.push_back(SocketTexts::ChatLine("5", "type=market&owner=me&slot=1&status=sold", "77", i));
                break;
            default:
                texts.push_back(SocketTexts::Help("5", "6", {std::to_string(i)}, {}));
                break;
        }
    }
    return texts;
}

void RouteAll(benchmark::State& state, bool withStand) {
    benchsupport::BenchFarm farm("market-socket-router-bench");
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    if (objects == nullptr || !objects->marketStandBehaviour) {
        state.SkipWithError("no market stand on the farm");
        return;
    }
    engine::Ref<MarketStandBehaviour> stand = objects->marketStandBehaviour;
    if (!withStand) {
        objects->marketStandBehaviour.Reset();
    }
    const std::vector<std::string> texts = RoutedTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            CoopChatUIBehaviour::UpdateMessages(text);
        }
    }
    objects->marketStandBehaviour = stand;
    state.SetItemsProcessed(state.iterations() * kRoutedTexts);
}

void BM_SocketRouterWithTheMarketStand(benchmark::State& state) { RouteAll(state, true); }
void BM_SocketRouterWithoutAStand(benchmark::State& state) { RouteAll(state, false); }
BENCHMARK(BM_SocketRouterWithTheMarketStand)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SocketRouterWithoutAStand)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
