// A drag over a 200 x 200 island, drawn into a 1280 x 720 off-screen target:
// each frame the camera moves on by a finger's step, as a drag moves it,
// over the ground alone and over the ground under its fog (a picture over
// one, two or four of the 160,000 fog cells, their fades run out before the
// measured frames).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/AdventureIsland.h"
#include "bench/FrameSize.h"
#include "bench/ScatteredDecorations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"

// The bench is compiled as one unit: its own names stay in their own namespace.
namespace fog_frame_bench {

using benchsupport::kHeight;
using benchsupport::kWidth;

constexpr int kFogSide = 200;
// A finger's step a frame, in world units.
constexpr float kFogDragStep = 0.08f;

struct FogIsland {
    explicit FogIsland(bool withFog) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        engine::Screen::SetSize(kWidth, kHeight);
        harness = std::make_unique<testsupport::FrameHarness>();
        unsetenv("DISPLAY");
        drawer = std::make_unique<engine::FrameDrawer>(engine::OffscreenTarget::Create(kWidth, kHeight));
        drawer->Install();
        engine::Scene& scene = harness->scene();

        engine::GameObject* eye = scene.CreateObject("AdventureCamera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>()->SetOrthographicSize(6.f);
        camera = engine::Transform::Of(*eye);
        camera->SetPosition({0.f, 0.f, -10.f});

        benchsupport::IsometricGround(*scene.CreateObject("AdventureTileManager"));
        // The ground's tile wears a flat picture: no island bundle is open here.
        Adventures::AdventureBundleManager::GetTile("grass")->SetSprite(benchsupport::FlatPicture("grass", 64, 32, 90));
        // Painted as the start-up paints it, within the bounds it keeps.
        auto* main = scene.CreateObject("AdventureMainManager")->AddComponent<Adventures::AdventureMainManager>();
        const float spanX = static_cast<float>(2 * (kFogSide - 1));
        const float spanY = static_cast<float>(kFogSide - 1);
        main->MapBounds = Adventures::AdventureTileManager::AdventureMapBounds(2 * spanX, 2 * spanY, 0.0f, -0.5f);
        engine::Task<void> painted = Adventures::AdventureTileManager::SetupTiles(benchsupport::GrassIsland(kFogSide));
        while (!painted.IsDone()) {
            harness->Step();
        }
        scene.CreateObject("AdventureMapObjectsManager")->AddComponent<Adventures::AdventureMapObjectsManager>();

        auto* fog = scene.CreateObject("AdventureSectorManager")->AddComponent<Adventures::AdventureSectorManager>();
        fog->fogSprites1x1 = {benchsupport::FlatPicture("fog_1", 48, 32, 230)};
        fog->fogSprites2x1 = {benchsupport::FlatPicture("fog_2", 64, 40, 230)};
        fog->fogSprites2x2 = {benchsupport::FlatPicture("fog_4", 80, 48, 230)};
        fog->percentFor2x1 = 35.f;
        engine::Task<> sectors = fog->GenerateSectors(engine::JSONNode::Array());
        if (withFog) {
            fog->PushChangesToRender({}, {});
        }
        // Every Start, and the pictures' fades in, outside the measured frames.
        harness->Step(2);
        for (int i = 0; i < 100 && !fog->fadeCoroutines.empty(); ++i) {
            harness->Step();
        }
        fading = fog->fadeCoroutines.size();
    }
    ~FogIsland() {
        harness.reset();
        drawer.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink({});
    }

    void DragFrame() {
        engine::Vector3 p = camera->position();
        p.x += kFogDragStep;
        if (p.x > 40.f) {
            p.x = -40.f;
        }
        camera->SetPosition(p);
        harness->Step();
    }

    std::unique_ptr<engine::FrameDrawer> drawer;
    std::unique_ptr<testsupport::FrameHarness> harness;
    engine::Transform* camera = nullptr;
    std::size_t fading = 0;
};

void BM_AdventureDragFrame(benchmark::State& state) {
    FogIsland island(state.range(0) != 0);
    for (auto _ : state) {
        island.DragFrame();
    }
    state.counters["fades_left"] = static_cast<double>(island.fading);
    state.counters["renderers"] = static_cast<double>(engine::Renderer::allRenderers().Size());
}
// 0: the ground alone; 1: the ground under its fog.
BENCHMARK(BM_AdventureDragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace fog_frame_bench
