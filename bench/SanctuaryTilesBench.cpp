// The sanctuary island's generation, the frame in which the whole grid of
// 15,680 tiles is built once its map asset is at hand, beside filling a plain
// hash map with the same tile keys, in the same run. Arg 1 builds from the
// default world's own map (its JSON read and its rows split on the way),
// arg 0 without an asset (every tile Land).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "tests/support/TestEnv.h"

namespace {

using Grid = SanctuaryTerrainManager;

std::string WorldMap() {
    std::ifstream in(testsupport::SourceDir() /
                     "tools/testserver/worlds/default/bundle-src/sanctuary_island/TextAssets/sanctuary_map_tiles.txt",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_SanctuaryGenerateTiles(benchmark::State& state) {
    Grid::ResetStaticParams();
    const std::string text = state.range(0) != 0 ? WorldMap() : std::string();
    if (state.range(0) != 0 && text.empty()) {
        state.SkipWithError("the default world's island map is missing");
        return;
    }
    for (auto _ : state) {
        Grid::GenerateFromText(state.range(0) != 0 ? &text : nullptr);
        benchmark::DoNotOptimize(Grid::m_TilesSanctuary.size());
    }
    state.counters["tiles"] = static_cast<double>(Grid::m_TilesSanctuary.size());
    Grid::ResetStaticParams();
}
BENCHMARK(BM_SanctuaryGenerateTiles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: the same scan of the default bounds, each key into a plain map.
void BM_SanctuaryTileKeysIntoAPlainMap(benchmark::State& state) {
    Grid::ResetStaticParams();
    std::size_t filled = 0;
    for (auto _ : state) {
        std::unordered_map<engine::Vector2Int, int, Vector2IntHash> keys;
        keys.reserve(1 << 16);
        for (int x = Grid::sanctuary_area_x_min; x < Grid::sanctuary_area_x_max; ++x) {
            for (int y = Grid::sanctuary_area_y_min; y < Grid::sanctuary_area_y_max; ++y) {
                const int sum = x + y;
                const int difference = x - y;
                if (sum >= Grid::sanctuary_area_border_bottom && sum <= Grid::sanctuary_area_border_top &&
                    difference >= Grid::sanctuary_area_border_right && difference <= Grid::sanctuary_area_border_left) {
                    keys.emplace(engine::Vector2Int{x, y}, 1);
                }
            }
        }
        filled = keys.size();
        benchmark::DoNotOptimize(filled);
    }
    state.counters["tiles"] = static_cast<double>(filled);
}
BENCHMARK(BM_SanctuaryTileKeysIntoAPlainMap)->Unit(benchmark::kMicrosecond);

}  // namespace
