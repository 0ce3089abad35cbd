// One clear in the middle of a 100 x 100 field of open fog (a 50 x 50 tile
// island, nothing on it): the client's clear, the quarter-and-ray rule with
// its push to the pictures (every picture split or faded out), beside the
// same rule alone and the plain flood it replaced, on the same field. Each
// round starts from a fresh field drawn by its first push, outside the
// measured time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AdventureIsland.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/map/AdventureFogClear.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"

// The bench is compiled as one unit: its own names stay in their own namespace.
namespace fog_clear_bench {

using Adventures::AdventureFogClear;
using Adventures::AdventureSectorManager;

// 50 x 50 tiles of four sub-tiles: 100 x 100 fog cells.
constexpr int kTiles = 50;

struct OpenField {
    OpenField() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ClientReset::ResetAll();
        engine::GameObject* ground = harness.scene().CreateObject("AdventureTileManager");
        benchsupport::IsometricGround(*ground)->UnpackGround(benchsupport::GrassIsland(kTiles));
        harness.scene().CreateObject("AdventureMapObjectsManager")->AddComponent<Adventures::AdventureMapObjectsManager>();
        engine::Task<> objects =
            Adventures::AdventureMapObjectsManager::GenerateObjects(engine::JSONNode::Parse(R"({"objects": []})"), {});
        while (!objects.IsDone()) {
            harness.Step();
        }
    }
    ~OpenField() {
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }

    // A fresh fog over the field, drawn and its fades in run out.
    AdventureSectorManager* Fog() {
        fog = harness.scene().CreateObject("AdventureSectorManager")->AddComponent<AdventureSectorManager>();
        fog->percentFor2x1 = 35.f;
        engine::Task<> grid = fog->GenerateSectors(engine::JSONNode::Array());
        fog->PushChangesToRender({}, {});
        harness.Step(8);
        return fog;
    }
    void Drop() {
        engine::Object::Destroy(&fog->gameObject());
        harness.Step();
        fog = nullptr;
    }
    AdventureSectorManager::CellMech* Middle() const { return fog->FindCell({0.5f, 0.f, 0.f}); }

    testsupport::FrameHarness harness;
    AdventureSectorManager* fog = nullptr;
};

// 0: the client's clear (the rule, the push, the fences' pass); 1: the
// quarter-and-ray rule alone; 2: the plain flood alone.
void BM_AdventureFogOpenFieldClear(benchmark::State& state) {
    OpenField field;
    std::size_t cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AdventureSectorManager* fog = field.Fog();
        AdventureSectorManager::CellMech* middle = field.Middle();
        AdventureFogClear clear;
        state.ResumeTiming();
        switch (state.range(0)) {
            case 0:
                fog->ClearHandler(middle);
                break;
            case 1:
                clear.AlgoHandler(middle);
                clear.RemoveClearedFromEdges();
                break;
            default:
                clear.PrepareClearOld(middle);
                clear.RemoveClearedFromEdges();
                break;
        }
        state.PauseTiming();
        if (state.range(0) == 0) {
            cleared = 0;
            for (const auto& [key, cell] : fog->cellsMechDict) cleared += cell->isFog ? 0 : 1;
        } else {
            cleared = clear.cellsClear().size();
        }
        benchmark::DoNotOptimize(cleared);
        field.Drop();
        state.ResumeTiming();
    }
    state.counters["cells_cleared"] = static_cast<double>(cleared);
}
BENCHMARK(BM_AdventureFogOpenFieldClear)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace fog_clear_bench
