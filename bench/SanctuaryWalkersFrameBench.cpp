// A frame of the sanctuary island with the keeper and 20 animals walking
// (the walk gaps off and the walking limit at 20, so every animal that finds
// a free direction walks), beside the same island empty, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/sanctuary/OutmapLeoBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "tests/support/FrameHarness.h"

namespace {

// The root carries the base behaviour, and its child "MapObject" carries both the map object and
// the walker. The two links between them are set by hand, and the walker comes back without info
// or a state, so the caller must give it both.
template <typename Walker>
Walker* MakeWalker(const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<BaseMapObjectBehaviour>();
    engine::GameObject* child = engine::GameObject::Create("MapObject");
    child->SetParent(root);
    auto* mapObject = child->AddComponent<SanctuaryMapObjectBehaviour>();
    mapObject->baseMapObjectBehaviour = root->GetComponent<BaseMapObjectBehaviour>();
    auto* walker = child->AddComponent<Walker>();
    walker->mapObjectBehaviour = mapObject;
    return walker;
}

// An island ready to be stepped, built wholly in the constructor so that none of the setup is
// timed. The client is reset before anything is built, and the tiles and the manager exist before
// the first walker is made.
struct Island {
    explicit Island(bool walkers) {
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        harness->SetUnixTime(1'700'000'000);
        // The fixed seed, like the fixed clock above, keeps the random draws the same from run to
        // run.
        engine::Random::InitState(7);
        SanctuaryTerrainManager::GenerateFromText(nullptr);
        manager = engine::GameObject::Create("SanctuaryMapObjectManager")->AddComponent<SanctuaryMapObjectManager>();
        // No map load runs here, so the flag is raised by hand.
        manager->isMapObjectsPlaced = true;
        if (walkers) {
            SanctuaryMapObjectManager::wildAnimalSettings = SanctuaryAnimalBehaviour::Settings{
                .speed = 1, .idle_time_min = 0.5f, .idle_time_max = 1, .walk_start_time_min = 0,
                .walk_end_time_min = 0, .walk_distance_min = 1, .walk_distance_max = 5, .walking_limit = 20};
            OutmapLeoBehaviour* keeper = MakeWalker<OutmapLeoBehaviour>("outmap_leo");
            keeper->info(OutmapLeoBehaviour::Info(engine::JSONNode::Parse(
                R"({"available_tile_type": [1], "speed": 1.5, "start_pos": [0, 0],
                    "walk_border": [-40, -40, 80, 80], "idle_time_min": 0.5, "idle_time_max": 1})")));
            keeper->InitState(OutmapLeoBehaviour::State::Appear, 0);
            for (int i = 0; i < 20; ++i) {
                const std::string name = "wildanimal_" + std::to_string(i);
                auto* animal = MakeWalker<SanctuaryAnimalBehaviour>(name);
                // Ten columns 8 apart, from -36 to 36, in two rows at -8 and 8, so no two animals
                // share a start: animal 13 stands at (-12, 8).
                const std::string config = R"({"available_tile_type": [1], "walk_border": [-40, -40, 80, 80],
                    "start_pos": [)" + std::to_string(-36 + 8 * (i % 10)) + ", " + std::to_string(i < 10 ? -8 : 8) +
                                           "]}";
                animal->info(SanctuaryAnimalBehaviour::Info(engine::JSONNode::Parse(config), name, 1.f));
                (void)animal->InitState(SanctuaryAnimalBehaviour::State::Appear, 0);
            }
        }
        // The empty island steps through the same three seconds, so both variants are measured
        // from the same point on the clock.
        harness->StepSeconds(3);  // out of Appear and into their walks, outside the measured frames
    }
    // The harness is dropped by hand because members are otherwise destroyed only after this body,
    // which would put the client reset first.
    ~Island() {
        harness.reset();
        ClientReset::ResetAll();
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    // A plain pointer that this struct does not delete; the benchmark reads the walking animals
    // through it after each step.
    SanctuaryMapObjectManager* manager = nullptr;
};

// Arg 0: the island alone; 1: with the keeper and 20 animals walking.
void BM_IslandFrameWithWalkers(benchmark::State& state) {
    Island island(state.range(0) != 0);
    std::int64_t walking = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        island.harness->Step();
        // The count is summed per frame and divided at the end, so the counter is a mean: 9,000
        // over 500 frames reads as 18. It shows how many animals really walked, which the limit
        // alone does not tell.
        walking += static_cast<std::int64_t>(island.manager->m_WalkingAnimals.size());
        ++frames;
    }
    // The test on frames keeps a loop that never ran from dividing by zero.
    state.counters["animals_walking"] = frames > 0 ? static_cast<double>(walking) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_IslandFrameWithWalkers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
