// An idle frame of the farm: the camera at its start over the ground, and
// 0 or 5,000 map objects with pictures, registered and sorted once; then
// frames go by with nothing happening. The empty farm, measured in the same
// run, is what the objects' share is read against.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameSize.h"
#include "bench/ScatteredDecorations.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"

namespace {

using benchsupport::kHeight;
using benchsupport::kWidth;

struct IdleFarm {
    IdleFarm(int count, bool drawn) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        engine::Screen::SetSize(kWidth, kHeight);
        harness = std::make_unique<testsupport::FrameHarness>();
        if (drawn) {
            unsetenv("DISPLAY");
            renderer = std::make_unique<engine::FrameDrawer>(engine::OffscreenTarget::Create(kWidth, kHeight));
            renderer->Install();
        }
        engine::Scene& scene = harness->scene();
        main = scene.CreateObject("MainManager")->AddComponent<MainManager>();

        // The farm scene's camera and grid with its floor, as the client builds them.
        engine::GameObject* eye = scene.CreateObject("FarmCamera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>()->SetOrthographicSize(9.1f);
        engine::Transform::Of(*eye)->SetPosition({CameraManager::START_POSITION.x, CameraManager::START_POSITION.y, -10.f});
        engine::GameObject* terrain = scene.CreateObject("TerrainManager");
        TerrainManager* grid = terrain->AddComponent<TerrainManager>();
        engine::GameObject* floor = terrain->CreateChild("Floor");
        floor->SetTag("Floor");
        grid->floor = floor->AddComponent<engine::BoxCollider2D>();
        GrassBehaviour::GrassCoords zone;
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        const auto land = benchsupport::FlatPicture("ground_tile", 64, 32, 96);
        const auto border = benchsupport::FlatPicture("ground_border", 64, 32, 70);
        for (engine::SpriteRenderer* r : floor->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            r->SetSprite(r->gameObject().name() == TerrainManager::GROUND_TILE_NAME ? land : border);
        }

        manager = MakeMapObjectsManager();
        benchsupport::ScatterDecorations(*manager, *main, count, benchsupport::FlatPicture("box", 64, 64, 200));
        harness->Step(2);  // every Start and the first visibility pass, outside the measured frames
    }
    ~IdleFarm() {
        harness.reset();
        renderer.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink({});
    }
    std::unique_ptr<engine::FrameDrawer> renderer;
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
};

// The frame's own work: updates, routines, the end-of-frame visibility pass.
void BM_IdleFarmFrame(benchmark::State& state) {
    IdleFarm farm(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_IdleFarmFrame)->Arg(0)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The same frame drawn into a 1280 x 720 off-screen target.
void BM_IdleFarmFrameDrawn(benchmark::State& state) {
    IdleFarm farm(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_IdleFarmFrameDrawn)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
