// The tutorial's control lock on the farm the client opens, grown to 5,000
// interface graphics and 5,000 map colliders: one lock and its unlock (every
// graphic's tap flag and every collider switched off, remembered, and given
// back). The peer, measured in the same run on the same farm, is a bare walk
// of the same graphics and colliders that reads each one's state.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchFarm.h"
#include "engine/core/GameObject.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/UIManager.h"

namespace {

constexpr int kElements = 5000;

struct LockFarm : benchsupport::BenchFarm {
    LockFarm() : BenchFarm("tutorial-lock-bench") {
        if (!ok) {
            return;
        }
        engine::GameObject& canvas = UIManager::Singleton()->canvas->gameObject();
        engine::GameObject* panel = canvas.CreateChild("BenchPanel");
        MapObjectsManager* registry = MapObjectsManager::Singleton();
        for (int i = 0; i < kElements; ++i) {
            panel->CreateChild("image_" + std::to_string(i))->AddComponent<engine::Image>();
            engine::GameObject* object = registry->player_objects->CreateChild("object_" + std::to_string(i));
            if (i % 2 == 0) {
                object->AddComponent<engine::PolygonCollider2D>();
            } else {
                object->AddComponent<engine::BoxCollider2D>();
            }
        }
    }
};

void BM_TutorialLockAndUnlock(benchmark::State& state) {
    LockFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    for (auto _ : state) {
        TutorialManager::controlsOn(false);
        TutorialManager::controlsOn(true);
    }
    if (TutorialManager::IsControlsLocked()) {
        state.SkipWithError("the unlock left the lock on");
    }
}
BENCHMARK(BM_TutorialLockAndUnlock)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_BareWalkOfTheSameGraphicsAndColliders(benchmark::State& state) {
    LockFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    for (auto _ : state) {
        int on = 0;
        for (engine::Graphic* g :
             UIManager::Singleton()->canvas->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
            on += g->raycastTarget() ? 1 : 0;
        }
        MapObjectsManager* registry = MapObjectsManager::Singleton();
        for (engine::Collider2D* c : registry->player_objects->GetComponentsInChildren<engine::Collider2D>(true)) {
            on += c->enabled() ? 1 : 0;
        }
        benchmark::DoNotOptimize(on);
    }
}
BENCHMARK(BM_BareWalkOfTheSameGraphicsAndColliders)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
