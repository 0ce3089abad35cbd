// A move on a farm of 1,000 fences in joined lines: the move re-sorts the map
// and re-checks every fence. The same move among 1,000 plain decorations,
// measured in the same run, is the floor the fences' share is read against.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PassiveMainManager.h"
#include "tests/support/TempFolder.h"

namespace {

// A printf format, not finished JSON: the first %s takes the prefab's name, the second an optional
// extra component on MapObject. That second text must bring its own leading comma and quotes, and
// a literal percent sign added here would have to be doubled.
constexpr const char* kTemplate = R"({"name": "%s", "tag": "Decoration", "components": ["BaseMapObjectBehaviour"],
  "children": [
    {"name": "Sprite", "components": ["SpriteRenderer"]},
    {"name": "Shadow", "components": ["SpriteRenderer"]},
    {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]},
    {"name": "MapObject", "components": ["MapObjectBehaviour", "DecorationBehaviour"%s],
     "children": [{"name": "Piece1", "components": ["SpriteRenderer"]},
      {"name": "Piece2", "components": ["SpriteRenderer"]}, {"name": "Piece3", "components": ["SpriteRenderer"]}]}]})";

std::string Template(const char* type, bool fence) {
    // snprintf cuts the text off at 2047 characters without an error, so a template that outgrows
    // the buffer would be written as broken JSON.
    char text[2048];
    std::snprintf(text, sizeof text, kTemplate, type, fence ? ", \"FenceBehaviour\"" : "");
    return text;
}

// Both variants go through the same set-up and differ only in the name placed, so the gap between
// their times comes from the kind of object. The pointers in objects and manager are borrowed from
// the scene that harness keeps.
struct FenceFarm {
    explicit FenceFarm(bool fences) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // Sizes, fence groups and grass zones are static and outlive a farm, so each farm starts
        // by clearing what an earlier benchmark in the process left.
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();
        for (const char* type : {"fence", "decoration"}) {
            const auto path = templates.Path() / "Prefabs" / (std::string(type) + ".prefab");
            std::filesystem::create_directories(path.parent_path());
            // The temporary stream closes at the end of this statement, so the prefab is fully on
            // disk before the resource root is pointed at the folder.
            std::ofstream(path) << Template(type, std::string(type) == "fence");
        }
        engine::Resources::SetRoot(templates.Path());
        const std::string name = fences ? "fence_white" : "decoration_bench";
        MainManager::m_Sizes[name] = {3, 1};
        FenceBehaviour::fence_groups = FenceBehaviour::Group::ParseArray(
            engine::JSONNode::Parse(R"([["fence_white", "fence_white_gate"]])"));
        GrassBehaviour::GrassCoords zone;
        zone.pos = {0, 0};
        zone.size = {48, 48};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        manager = harness->scene().CreateObject("MapObjectsManager")->AddComponent<MapObjectsManager>();
        manager->player_objects = harness->scene().CreateObject("PlayerObjects");
        manager->static_objects = harness->scene().CreateObject("StaticObjects");
        manager->ClearMapObjects();
        // Lines of ten joined along x, two columns of fifty rows: 1,000 in all.
        MainManager* main = MainManager::Singleton();
        main->isLoading = true;
        std::uint64_t id = 30000;
        for (int line = 0; line < 100; ++line) {
            for (int k = 0; k < 10; ++k) {
                MapObjectBehaviour* made = MapObjectBehaviour::Instantiate(name);
                made->SetData(MapObjectBehaviour::Data{++id, name, -24 + line / 50 * 24 + 2 * k, -24 + line % 50, false}, false);
                objects.push_back(made);
            }
        }
        main->isLoading = false;
        // Sorted once, after all the placements and with isLoading off again, so the measured
        // loops start from a sorted map.
        MapObjectsManager::Sort();
    }
    ~FenceFarm() {
        // The scene goes before the static state its objects may still use is reset.
        harness.reset();
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }
    // Declared first, so it is made before the constructor body writes into it and removed after
    // the other members.
    testsupport::TempFolder templates{"fence-bench"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    MapObjectsManager* manager = nullptr;
    std::vector<MapObjectBehaviour*> objects;
};

// One object of the farm set down one tile over and back: two moves.
void Move(benchmark::State& state, bool fences) {
    FenceFarm farm(fences);
    MapObjectBehaviour* moved = farm.objects[505];
    const engine::Vector2Int home = moved->bottomIndexes();
    for (auto _ : state) {
        moved->bottomIndexes({home.x, home.y + 1});
        // Going home restores the layout, so every iteration does equal work; the reported time
        // covers both moves, and one move is about half of it.
        moved->bottomIndexes(home);
    }
    state.counters["objects"] = static_cast<double>(farm.objects.size());
}

void BM_MoveAmongDecorations(benchmark::State& state) { Move(state, false); }
void BM_MoveAmongFences(benchmark::State& state) { Move(state, true); }
BENCHMARK(BM_MoveAmongDecorations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveAmongFences)->Unit(benchmark::kMillisecond);

// The check alone, every fence of the farm.
void BM_CheckFences(benchmark::State& state) {
    FenceFarm farm(true);
    for (auto _ : state) {
        // Nothing moves between iterations, so this times re-checking an unchanged layout.
        MapObjectsManager::CheckFences();
    }
    state.counters["fences"] = static_cast<double>(farm.objects.size());
}
// Reported in microseconds, while the move benchmarks use milliseconds: convert before comparing.
BENCHMARK(BM_CheckFences)->Unit(benchmark::kMicrosecond);

}  // namespace
