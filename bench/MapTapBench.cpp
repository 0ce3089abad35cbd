// A tap routed on a farm of 5,000 map objects: the press and the release fed
// through the engine's input to the farm camera of the scene the client
// builds (opened against the stand-in on 127.0.0.1), the hit read, the HUD's
// step and the router's answer for a storage. The floor, measured in the
// same run on the same farm, is the same three frames with no touch. The
// router alone is measured beside a tap that reaches it with nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFarm.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace {

constexpr int kTapFarmObjects = 5000;
constexpr int kTapFinger = 7;
// The tapped storage opens its window over the middle of the screen, which
// would take the next tap: it is closed, and the frames run until nothing is
// on screen, so every tap lands on the farm as the first did.
constexpr int kCloseFrames = 10000;

struct TapFarm : benchsupport::BenchFarm {
    TapFarm() : BenchFarm("map-tap-bench") {
        if (!ok) {
            return;
        }
        camera = CameraManager::Singleton();
        hud = UIManager::Singleton()->hudUI.Get();
        MapObjectsManager* registry = MapObjectsManager::Singleton();
        centre = {static_cast<float>(engine::Screen::width()) / 2.f, static_cast<float>(engine::Screen::height()) / 2.f};
        const engine::Vector3 middle = camera->camera()->ScreenToWorldPoint({centre.x, centre.y, 0.f});
        // A square of storages around the middle of the screen, the tapped
        // one on top of it.
        for (int i = 0; i < kTapFarmObjects; ++i) {
            const float x = static_cast<float>(i % 71 - 35) * 1.5f;
            const float y = static_cast<float>(i / 71 - 35) * 1.5f;
            engine::GameObject* root = registry->player_objects->CreateChild("storage_" + std::to_string(i));
            root->SetTag("Storage");
            engine::Transform::Of(*root)->SetPosition({middle.x + x + 0.5f, middle.y + y + 0.5f, 0.f});
            auto* base = root->AddComponent<BaseMapObjectBehaviour>();
            base->name_id("storage_" + std::to_string(i));
            engine::GameObject* own = root->CreateChild("MapObject");
            auto* mapObject = own->AddComponent<MapObjectBehaviour>();
            mapObject->baseMapObjectBehaviour = base;
            own->AddComponent<StorageBehaviour>();
            root->CreateChild("TapAreaFrame")->CreateChild("TapArea")->AddComponent<engine::BoxCollider2D>()->SetSize(
                {1.f, 1.f});
            registry->RegisterMapObjectBehaviour(mapObject, 0);
        }
        // The object the camera reports under the middle of the screen.
        engine::Input::FeedTouchDown(kTapFinger, centre);
        harness->Step();
        hit = camera->hitGameObject();
        engine::Input::FeedTouchUp(kTapFinger, centre);
        harness->Step(2);
        CloseWindows(kCloseFrames);
    }

    CameraManager* camera = nullptr;
    HudUIBehaviour* hud = nullptr;
    engine::Vector2 centre{};
    engine::GameObject* hit = nullptr;
};

// A tap on a storage: press, release, the frame after.
void BM_TapRoutedOnAFarmOf5000(benchmark::State& state) {
    TapFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    const int before = farm.hud->routedTapCount;
    for (auto _ : state) {
        engine::Input::FeedTouchDown(kTapFinger, farm.centre);
        farm.harness->Step();
        engine::Input::FeedTouchUp(kTapFinger, farm.centre);
        farm.harness->Step(2);
        state.PauseTiming();
        const bool closed = farm.CloseWindows(kCloseFrames);
        state.ResumeTiming();
        if (!closed) {
            state.SkipWithError("the storage's window did not close");
            return;
        }
    }
    if (farm.hud->routedTapCount - before != static_cast<int>(state.iterations())) {
        state.SkipWithError("a tap was not routed");
    }
}
// Fixed iterations: each run opens its own farm.
BENCHMARK(BM_TapRoutedOnAFarmOf5000)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The floor: the same three frames of the same farm with no touch.
void BM_ThreeIdleFramesOnAFarmOf5000(benchmark::State& state) {
    TapFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    for (auto _ : state) {
        farm.harness->Step(3);
    }
}
BENCHMARK(BM_ThreeIdleFramesOnAFarmOf5000)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The router's own share: the HUD handed the storage the camera found,
// beside the HUD handed nothing (a tap over the interface).
void BM_RouterAnswersATapOnAFarmOf5000(benchmark::State& state) {
    TapFarm farm;
    if (!farm.ok || farm.hit == nullptr) {
        state.SkipWithError("no storage under the middle of the screen");
        return;
    }
    engine::GameObject* hit = state.range(0) == 1 ? farm.hit : nullptr;
    for (auto _ : state) {
        farm.hud->clickDefault(hit);
    }
}
BENCHMARK(BM_RouterAnswersATapOnAFarmOf5000)->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A tap on one of the world's hurdles routed and the radial menu opened over
// it with its tool, then closed, on the same farm of 5,000 objects; beside
// the router handed nothing (Arg 0) as in the benchmark above.
void BM_TapRoutedAndMenuOpenedOnAFarmOf5000(benchmark::State& state) {
    TapFarm farm;
    const std::vector<MapObjectBehaviour*> hurdles = MapObjectsManager::Singleton()->GetMapObjects("hurdle_stone");
    RadialUIBehaviour* menu = farm.hud != nullptr ? farm.hud->radialUIBehaviour.Get() : nullptr;
    if (!farm.ok || hurdles.empty() || !hurdles.front()->baseMapObjectBehaviour || menu == nullptr) {
        state.SkipWithError("no hurdle on the farm or no menu");
        return;
    }
    engine::GameObject* hurdle = &hurdles.front()->baseMapObjectBehaviour->gameObject();
    const bool opens = state.range(0) == 1;
    menu->click(hurdle);
    if (menu->click() != hurdle) {
        state.SkipWithError("the menu did not open over the hurdle");
        return;
    }
    menu->click(nullptr);
    for (auto _ : state) {
        farm.hud->clickDefault(opens ? hurdle : nullptr);
        menu->click(opens ? hurdle : nullptr);
        menu->click(nullptr);
    }
}
BENCHMARK(BM_TapRoutedAndMenuOpenedOnAFarmOf5000)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
