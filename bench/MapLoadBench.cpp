// Placing a large farm map: the loader over frames at the default budget and
// in one frame, beside two floors measured in the same run: the same objects
// registered and placed without templates, and a frame of the farm with the
// map standing and no load running.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/ClientFarmScene.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentList.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/TerrainManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PassiveMainManager.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace {

// Server tiles along a side of the one zone every object stands in: the
// farm's 2 x 2 spots fill it row after row, and a larger farm gets a larger
// zone, so every object has its spot and none searches for a free one.
int SideFor(int objects) {
    int side = 160;
    while ((side / 2) * (side / 2) < objects) {
        side += 16;
    }
    return side;
}
constexpr const char* kSnames[] = {"field", "tree_apple", "animal_cow", "decoration_bench"};

// The default world's templates of the farm's kinds and of the parts an
// animal builds on itself (its food bubble, its product), so a placed object
// and its frames are the client's own.
constexpr const char* kTemplates[] = {"field", "tree", "animal", "decoration", "animal_food_shield", "animal_product"};

// A long-played farm: fields, trees, animals and decorations on their own
// 2 x 2 spots, row after row.
engine::JSONNode LargeFarm(int objects) {
    const int side = SideFor(objects);
    engine::JSONNode main = engine::JSONNode::Object();
    for (int i = 0; i < objects; ++i) {
        engine::JSONNode item = engine::JSONNode::Object();
        item["sname"] = kSnames[i % 4];
        item["x"] = 2 * (i % (side / 2));
        item["y"] = 2 * (i / (side / 2));
        main["item_" + std::to_string(i)] = item;
    }
    engine::JSONNode root = engine::JSONNode::Object();
    root["map"]["main"] = main;
    root["profile"] = engine::JSONNode::Object();
    return root;
}

struct Farm {
    explicit Farm(int objects) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ClientReset::ResetAll();
        templates = CopyTemplates();
        pictures = CopyPictures();
        engine::Resources::SetRoot(folder.Path());
        GrassBehaviour::GrassCoords zone;
        zone.pos = {0, 0};
        zone.size = {SideFor(objects), SideFor(objects)};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        const benchsupport::ClientFarmScene built(frames.scene());
        root = built.root;
        // As the client's start-up, visits and re-synchronisation hold it
        // while a map is built: each placed object would re-sort the map.
        root->isLoading = true;
        manager = built.registry;
        frames.Step();  // the scene's first frame, outside the measured ones
    }
    ~Farm() {
        ClientReset::ResetAll();
        engine::Resources::ResetStaticParams();
        engine::Log::SetSink({});
    }

    // The default world's pictures of the farm's kinds (with their stage
    // pictures), where the client finds a map object's look: an object
    // without one keeps retrying its tap collider every other frame, which
    // no farm of the client's world does.
    int CopyPictures() const {
        const std::filesystem::path from =
            testsupport::SourceDir() / "tools/testserver/worlds/default/bundle-src/farm_map/Images/Map";
        const std::filesystem::path to = folder.Path() / "Images" / "Map";
        std::filesystem::create_directories(to);
        std::error_code missing;
        int copied = 0;
        for (const auto& entry : std::filesystem::directory_iterator(from, missing)) {
            const std::string name = entry.path().filename().string();
            for (const char* prefix : kSnames) {
                if (name.rfind(prefix, 0) == 0) {
                    std::filesystem::copy_file(entry.path(), to / name,
                                               std::filesystem::copy_options::overwrite_existing);
                    ++copied;
                }
            }
        }
        return copied;
    }

    int CopyTemplates() const {
        const std::filesystem::path from =
            testsupport::SourceDir() / "tools/testserver/worlds/default/bundle-src/farm_map/Prefabs";
        const std::filesystem::path to = folder.Path() / "Prefabs";
        std::filesystem::create_directories(to);
        int copied = 0;
        for (const char* name : kTemplates) {
            std::error_code missing;
            const std::string file = std::string(name) + ".prefab";
            if (std::filesystem::copy_file(from / file, to / file, std::filesystem::copy_options::overwrite_existing,
                                           missing)) {
                ++copied;
            }
        }
        return copied;
    }

    // One whole load on the frame clock; gives the frames it took. With a
    // place for them, each frame's seconds are kept too.
    struct FrameCost {
        double seconds = 0;
    };
    int Load(const MapObjectsManager::Data& data, std::vector<FrameCost>* costs = nullptr) {
        const engine::RoutineHandle handle = root->StartRoutine(manager->PlaceMapObjects(data));
        int steps = 0;
        while (engine::RoutineScheduler::IsRunning(handle)) {
            const auto start = std::chrono::steady_clock::now();
            frames.Step();
            if (costs != nullptr) {
                costs->push_back({std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()});
            }
            ++steps;
        }
        return steps;
    }

    testsupport::TempFolder folder{"map-load-bench"};
    testsupport::FrameHarness frames;
    testsupport::PassiveMainManager* root = nullptr;
    MapObjectsManager* manager = nullptr;
    int templates = 0;
    int pictures = 0;
};

// Without the pictures the figures would time the collider's retries, and
// without the templates nothing would be placed.
bool HasPictures(benchmark::State& state, const Farm& farm) {
    if (farm.templates != static_cast<int>(std::size(kTemplates))) {
        state.SkipWithError("the default world's map templates were not found");
        return false;
    }
    if (farm.pictures < 2 * static_cast<int>(std::size(kSnames))) {
        state.SkipWithError("the default world's map pictures were not found");
        return false;
    }
    return true;
}

void Counters(benchmark::State& state, int objects, int frames) {
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["objects"] = objects;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    // Seconds per object (shown in the benchmark's time unit per object).
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plain load: args are the map's objects and the per-frame budget.
void BM_MapLoad(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Farm farm(objects);
    if (!HasPictures(state, farm)) {
        return;
    }
    MainManager::placedObjectByFrameCountInFrame = static_cast<int>(state.range(1));
    const MapObjectsManager::Data data(LargeFarm(objects), false, false);
    int frames = 0;
    std::vector<Farm::FrameCost> costs;
    // The load's frames in three parts, summed over the iterations: its
    // first (the previous map cleared), its last (the load finished: the
    // level-up pass over the map) and the placing frames between, split in
    // quarters. The loader places the kinds one after another, a quarter of
    // the map each, so a quarter shows what a frame placing that kind costs
    // with none, a quarter, half or three quarters of the map standing.
    Farm::FrameCost first;
    Farm::FrameCost last;
    std::array<Farm::FrameCost, 4> quarters{};
    std::array<double, 4> quarterFrames{};
    for (auto _ : state) {
        costs.clear();
        frames += farm.Load(data, &costs);
        const std::size_t n = costs.size();
        for (std::size_t i = 0; i < n; ++i) {
            Farm::FrameCost* into = nullptr;
            if (i == 0) {
                into = &first;
            } else if (i + 1 == n) {
                into = &last;
            } else {
                const std::size_t q = 4 * (i - 1) / (n - 2);
                into = &quarters[q];
                quarterFrames[q] += 1;
            }
            into->seconds += costs[i].seconds;
        }
    }
    if (static_cast<int>(farm.manager->GetMapObjects("").size()) != objects) {
        state.SkipWithError("not every object was placed");
    }
    Counters(state, objects, frames);
    const double loads = static_cast<double>(state.iterations());
    if (state.range(1) < objects) {
        // A placing frame's microseconds in each quarter; the first and last
        // frames' per object of the map.
        state.counters["first_us_per_object"] = 1e6 * first.seconds / loads / objects;
        state.counters["last_us_per_object"] = 1e6 * last.seconds / loads / objects;
        constexpr const char* kQuarters[] = {"q1_fields_us", "q2_trees_us", "q3_decorations_us", "q4_animals_us"};
        for (std::size_t q = 0; q < 4; ++q) {
            if (quarterFrames[q] > 0) {
                state.counters[kQuarters[q]] = 1e6 * quarters[q].seconds / quarterFrames[q];
            }
        }
    }
}
// 5 a frame is the client's budget; 1 << 20 places the whole map in one frame.
BENCHMARK(BM_MapLoad)
    ->Args({500, 5})
    ->Args({2000, 5})
    ->Args({5000, 5})
    ->Args({500, 1 << 20})
    ->Args({2000, 1 << 20})
    ->Args({5000, 1 << 20})
    ->Args({50000, 1 << 20})
    ->Unit(benchmark::kMillisecond);

// The floor: the same records registered and placed on objects built by
// hand, without templates, kinds or frames (a frame flushes the removals).
void BM_MapRegisterWithoutTemplates(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Farm farm(objects);
    if (!HasPictures(state, farm)) {
        return;
    }
    const MapObjectsManager::Data data(LargeFarm(objects), false, false);
    const MapObjectsManager::PlayerObjects& records = *data.player_objects;
    for (auto _ : state) {
        farm.manager->ClearMapObjects();
        const auto place = [&farm](const MapObjectBehaviour::Data& tile) {
            PlacedMapObject made = PlacedMapObject::Make(tile.name_id, farm.manager->player_objects.Get());
            made.mapObject->size(MainManager::GetSize(tile.name_id));
            made.mapObject->data(tile);
        };
        for (const auto& record : records.fields) {
            place(record.tile);
        }
        for (const auto& record : records.trees) {
            place(record.tile);
        }
        for (const auto& record : records.animals) {
            place(record.tile);
        }
        for (const auto& record : records.decorations) {
            place(record.tile);
        }
        farm.frames.Step();
    }
    if (static_cast<int>(farm.manager->GetMapObjects("").size()) != objects) {
        state.SkipWithError("not every object was placed");
    }
    Counters(state, objects, static_cast<int>(state.iterations()));
}
BENCHMARK(BM_MapRegisterWithoutTemplates)->Arg(500)->Arg(2000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The flat cost of one frame of the farm with the large map standing and no
// load running: what every frame of a load pays besides its objects.
constexpr int kSettleFrames = 30;
void BM_FarmFrameWithMapStanding(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Farm farm(objects);
    if (!HasPictures(state, farm)) {
        return;
    }
    MainManager::placedObjectByFrameCountInFrame = 1 << 20;
    farm.Load(MapObjectsManager::Data(LargeFarm(objects), false, false));
    // The frames right after a load start every object (content, pictures,
    // an animal's bubble): a cost of the load, not of a standing map. With one
    // iteration at the largest size they would be all the figure showed.
    for (int i = 0; i < kSettleFrames; ++i) {
        farm.frames.Step();
    }
    for (auto _ : state) {
        farm.frames.Step();
    }
    state.counters["objects"] = objects;
    // What a standing frame walks: the components still in the frame's
    // update and late-update lists.
    const auto members = [](const engine::ComponentList& list) {
        double count = 0;
        for (std::size_t i = 0; i < list.Size(); ++i) {
            count += list.At(i) != nullptr ? 1 : 0;
        }
        return count;
    };
    state.counters["updated"] = members(engine::ComponentRegistry::Updates());
    state.counters["late_updated"] = members(engine::ComponentRegistry::LateUpdates());
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FarmFrameWithMapStanding)->Arg(500)->Arg(2000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
