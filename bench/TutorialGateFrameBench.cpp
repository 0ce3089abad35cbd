// A frame of a 5,000-object farm with a tutorial waiting at its start gate
// (held by an animation's pause), beside the same farm idle with no tutorial:
// the gate polls once a frame, and what its poll costs is read against the
// idle frame measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/ScatteredDecorations.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Wait.h"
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
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"

namespace {

// Times one harness step per iteration on a farm that a single fixture builds, with or without a
// held tutorial. The tutorial's body only records that it was entered; the fixture reads that
// record after setup and the benchmark again after its loop, so a gate that opened turns the
// result into an error. The fixture works on global engine and client state, resetting it before
// building and after teardown, so two farms must not live at once.
constexpr int kObjects = 5000;

// The flag is set before the first suspension, so a single resume of the body is enough to show.
// It is held by reference and must outlive the routine.
engine::Routine NeverRuns(bool& ran) {
    ran = true;
    co_await engine::NextFrame();
}

struct GateFarm {
    explicit GateFarm(bool tutorialWaits) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        engine::Screen::SetSize(1280, 720);
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Scene& scene = harness->scene();
        main = scene.CreateObject("MainManager")->AddComponent<MainManager>();
        scene.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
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
        manager = MakeMapObjectsManager();
        benchsupport::ScatterDecorations(*manager, *main, kObjects, benchsupport::FlatPicture("box", 64, 64, 200));
        harness->Step(2);
        if (tutorialWaits) {
            // The farm has loaded: a tutorial handed in goes straight to its gate.
            DailyBonus5DayUIBehaviour::SetDailyBonusInited(true);
            TutorialManager::isWaitStartTutorialAtPreloader = false;
            // The hold is up before the tutorial is handed in, so no frame passes in which the
            // gate is polled without it.
            hold = TutorialManager::RaisePauseLock();
            TutorialManager::StartTutorial(TutorialRoutine(NeverRuns(ran), "held at the gate"));
            harness->Step();
            // Held takes both: a pending tutorial alone could already be under way, and an
            // unentered body alone could belong to one that was dropped.
            waiting = static_cast<bool>(TutorialManager::TutorialCoroutine()) && !ran;
        }
    }
    // The pause is let go while the harness still stands, and the harness goes before the resets.
    // The discarding log sink is replaced last, so messages from the teardown are still swallowed.
    ~GateFarm() {
        hold.reset();
        harness.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink({});
    }
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
    TutorialManager::PauseHold hold;
    bool ran = false;
    bool waiting = false;
};

void BM_FarmFrameWithATutorialAtTheGate(benchmark::State& state) {
    GateFarm farm(true);
    if (!farm.waiting) {
        state.SkipWithError("the tutorial is not held at its gate");
        return;
    }
    for (auto _ : state) {
        farm.harness->Step();
    }
    // Nothing sets the flag back to false, so one look after the loop covers each measured frame
    // without adding to its time.
    if (farm.ran) {
        state.SkipWithError("the held tutorial started");
    }
}
BENCHMARK(BM_FarmFrameWithATutorialAtTheGate)->Unit(benchmark::kMicrosecond);

// The TutorialManager component is on this farm too, so the two results differ by the waiting
// tutorial and its setup, not by the component's presence.
void BM_FarmFrameIdle(benchmark::State& state) {
    GateFarm farm(false);
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_FarmFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
