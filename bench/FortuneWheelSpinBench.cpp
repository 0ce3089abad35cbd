// The fortune wheel's window on the farm the client opens against the
// stand-in on 127.0.0.1: a frame while the wheel spins at full speed (its
// twelve slots turning with it) beside a frame of the same window standing
// still, waiting for the drag, in the same run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchFarm.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"

namespace {

using Wheel = OutmapFortuneWheelBehaviour;
using State = FortuneWheelWindowPrefab::WindowState;

// The window opened by a tap on the building, a spin earned: the wheel
// waits for the drag.
struct WheelWindow : benchsupport::BenchFarm {
    WheelWindow() : BenchFarm("fortune-wheel-spin-bench") {
        if (!ok) {
            return;
        }
        ok = false;
        auto step = [this](const auto& done) {
            for (int i = 0; i < 3000; ++i) {
                if (done()) {
                    return true;
                }
                harness->Step();
            }
            return false;
        };
        if (!step([] { return Wheel::data().GetCurrentSpinData() != nullptr; })) {
            failedStep = "the cycle did not come";
            return;
        }
        MapObjectsManager* map = MapObjectsManager::Singleton();
        if (map == nullptr || !map->fortuneWheel) {
            failedStep = "no wheel on the map";
            return;
        }
        map->fortuneWheel->HandleClick();
        if (!step([] {
                const FortuneWheelUIBehaviour* window = FortuneWheelUIBehaviour::Current();
                return window != nullptr && window->mainPrefabWindow() != nullptr && window->baseUI &&
                       window->baseUI->isActive() && !window->baseUI->isInTransition();
            })) {
            failedStep = "the window did not open";
            return;
        }
        body = FortuneWheelUIBehaviour::Current()->mainPrefabWindow();
        Wheel::data().OnWatchVideo();
        body->UpdateUIElements(false);
        harness->Step(60);
        ok = body->windowState == State::WaitSpin;
        if (!ok) {
            failedStep = "the window does not wait for the drag";
        }
    }

    // A drag a quarter round, counter-clockwise, under a profile whose full
    // speed lasts far beyond the run.
    bool Spin() {
        Wheel::Info::WheelRotationStepParams endless;
        endless.wheelRotationRotateTime = 0.8f;
        endless.wheelRotationWaitTime = 1e9f;
        endless.wheelRotationSpeed = 1e9f;
        Wheel::info().wheelRotationSteps = {endless};
        const engine::Vector3 c = body->wheelRectTransform->position();
        const auto at = [&](float degrees) {
            const float r = degrees * 3.1415927f / 180.0f;
            return engine::Vector2{c.x + 200 * std::cos(r), c.y + 200 * std::sin(r)};
        };
        engine::EventSystem::Drag(at(-30), at(60), 8);
        harness->Step(10);
        return body->isWaitSpinWheelCoroutine && body->windowState == State::OnSpin;
    }

    FortuneWheelWindowPrefab* body = nullptr;
};

void BM_FortuneWheelSpinFrame(benchmark::State& state) {
    WheelWindow w;
    if (!w.ok || !w.Spin()) {
        state.SkipWithError(w.ok ? "the drag did not spin the wheel" : w.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        w.harness->Step();
    }
    if (!w.body->isWaitSpinWheelCoroutine) {
        state.SkipWithError("the spin ended during the run");
    }
}

void BM_FortuneWheelIdleFrame(benchmark::State& state) {
    WheelWindow w;
    if (!w.ok) {
        state.SkipWithError(w.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        w.harness->Step();
    }
}

BENCHMARK(BM_FortuneWheelSpinFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FortuneWheelIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
