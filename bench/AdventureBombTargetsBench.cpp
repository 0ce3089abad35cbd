// The bomb's target rebuild on an island of 5,000 energy-paid objects: each
// move of the bomb to another sub-tile walks every registered object (can it
// be bombed, fog, blocker, quest, fully shown), sorts the candidates by
// distance and walks them with the pool; beside a plain sort of 5,000
// distances, the floor of any nearest-first order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench/AdventureIsland.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"

// The bench is compiled as one unit: its own names stay in their own namespace.
namespace bomb_targets_bench {

constexpr int kSide = 80;
constexpr int kObjects = 5000;

// Rocks on sub-tile centres spread over the island, energies 5 to 40.
engine::JSONNode Map() {
    std::string objects;
    for (int i = 0; i < kObjects; ++i) {
        const int cx = i % 71 - 35;
        const int cy = i / 71 - 35;
        const float x = static_cast<float>(cx - cy) + 0.5f;
        const float y = static_cast<float>(cx + cy) / 2.f;
        objects += (i ? "," : "") + std::string(R"({"id": "rock_)") + std::to_string(i) +
                   R"(", "template": "rock_)" + std::to_string(i % 8) + R"(", "position": [)" +
                   std::to_string(x) + "," + std::to_string(y) + "]}";
    }
    std::string templates;
    for (int t = 0; t < 8; ++t) {
        templates +=
            (t ? "," : "") + std::string(R"({"id": "rock_)") + std::to_string(t) +
            R"(", "type": 1, "state": "s", "states": {"s": {"sprite": "rock", "next": "", "energy": )" +
            std::to_string(5 + 5 * t) + "}}}";
    }
    return engine::JSONNode::Parse(R"({"templates": [)" + templates + R"(], "objects": [)" + objects + "]}");
}

struct Island {
    Island() {
        ClientReset::ResetAll();
        engine::GameObject* ground = engine::GameObject::Create("AdventureTileManager");
        benchsupport::IsometricGround(*ground)->UnpackGround(benchsupport::GrassIsland(kSide));
        engine::GameObject::Create("AdventureMapObjectsManager")
            ->AddComponent<Adventures::AdventureMapObjectsManager>();
        const engine::JSONNode map = Map();
        Adventures::AdventureMapObjectsManager::UnpackTemplates(map["templates"], true);
        engine::Task<> objects = Adventures::AdventureMapObjectsManager::GenerateObjects(map, {});
        while (!objects.IsDone()) {
            harness.Step();
        }
        for (const auto& [id, ref] : Adventures::AdventureMapObjectsManager::Singleton()->mapObjectsPerID) {
            if (Adventures::AdventureObject* object = ref.Get()) {
                object->FadeIn(1.f, 0.f);
                positions.push_back(object->GetPosition());
            }
        }
        bomb = engine::GameObject::Create("AdventureBombManager")
                   ->AddComponent<Adventures::AdventureBombManager>();
        harness.Step();
    }
    ~Island() { ClientReset::ResetAll(); }
    testsupport::FrameHarness harness;
    Adventures::AdventureBombManager* bomb = nullptr;
    std::vector<engine::Vector3> positions;
};

// Two neighbouring sub-tiles in turn: every call is a rebuild.
void BM_BombTargetRebuild(benchmark::State& state) {
    Island island;
    const engine::Vector3 spots[] = {{0.5f, 0.f, 0.f}, {0.f, 0.25f, 0.f}};
    int n = 0;
    for (auto _ : state) {
        island.bomb->SetPosition(spots[n++ & 1]);
        benchmark::DoNotOptimize(island.bomb->bombableList.size());
    }
    state.counters["objects"] = static_cast<double>(island.positions.size());
    state.counters["targets"] = static_cast<double>(island.bomb->bombableList.size());
}
BENCHMARK(BM_BombTargetRebuild)->Unit(benchmark::kMicrosecond);

// The floor: the same objects' squared distances to the spot, sorted.
void BM_PlainDistanceSort(benchmark::State& state) {
    Island island;
    std::vector<std::pair<float, std::size_t>> keyed(island.positions.size());
    int n = 0;
    for (auto _ : state) {
        const float sx = (n++ & 1) ? 0.5f : 0.f;
        const float sy = (n & 1) ? 0.f : 0.25f;
        for (std::size_t i = 0; i < island.positions.size(); ++i) {
            const float dx = island.positions[i].x - sx;
            const float dy = island.positions[i].y - sy;
            keyed[i] = {dx * dx + dy * dy, i};
        }
        std::sort(keyed.begin(), keyed.end());
        benchmark::DoNotOptimize(keyed.front());
    }
}
BENCHMARK(BM_PlainDistanceSort)->Unit(benchmark::kMicrosecond);

}  // namespace bomb_targets_bench
