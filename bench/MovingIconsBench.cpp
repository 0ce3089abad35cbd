// A frame of the farm with 300 drop icons flying to the silo beside the same
// frame with none: the icons' share of a frame, read against the idle frame
// measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PassiveMainManager.h"
#include "tests/support/PlacedMapObject.h"

namespace {

struct IconFarm {
    explicit IconFarm(int icons) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>(1.0 / 60.0);
        MainManager::settings = std::make_shared<MainManager::Settings>();
        // Flights far longer than the run: the limit must not take them.
        MainManager::settings->drop_icons_wait_interval = 1e9f;
        harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();
        MainManager::SetIsOnMainScene(true);
        manager = harness->scene().CreateObject("MapObjectsManager")->AddComponent<MapObjectsManager>();
        manager->temp_objects = harness->scene().CreateObject("TempObjects");
        manager->player_objects = harness->scene().CreateObject("PlayerObjects");
        manager->ClearMapObjects();
        PlacedMapObject silo = PlacedMapObject::Make("storage_silo", manager->player_objects.Get());
        engine::Transform::Of(*silo.root)->SetPosition({30.f, 20.f, 0.f});
        manager->RegisterMapObjectBehaviour(silo.mapObject, 9001);
        for (int i = 0; i < icons; i += 10) {
            auto made = MapObjectsManager::AddMovingIcons(MovingObjectBehaviour::DataList(
                {static_cast<float>(i % 40), static_cast<float>(i / 40), 0.f}, 0, {MainManager::Item("agro_wheat", 10)}));
            for (const auto& icon : made) {
                icon->timeMove = 1e6f;
                flying.push_back(icon);
            }
        }
        // Past the drops and the waits: every icon is on its way.
        harness->Step(180);
    }
    ~IconFarm() {
        harness.reset();
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }
    std::unique_ptr<testsupport::FrameHarness> harness;
    MapObjectsManager* manager = nullptr;
    std::vector<engine::Ref<MovingObjectBehaviour>> flying;
};

void BM_FarmFrameWithIconsInFlight(benchmark::State& state) {
    IconFarm farm(static_cast<int>(state.range(0)));
    int inFlight = 0;
    for (const auto& icon : farm.flying) {
        inFlight += icon && icon->phase() == MovingObjectBehaviour::Phase::Flight ? 1 : 0;
    }
    if (inFlight != state.range(0)) {
        state.SkipWithError("the icons are not all in flight");
        return;
    }
    for (auto _ : state) {
        farm.harness->Step();
    }
    state.counters["icons"] = inFlight;
}
BENCHMARK(BM_FarmFrameWithIconsInFlight)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
