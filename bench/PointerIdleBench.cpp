// What the map's pointer input costs a frame of the farm the client opens
// against the stand-in on 127.0.0.1: with no finger on the screen, with one
// finger resting on the map (the interface is asked every frame), and the
// interface's ray cast alone. The floor, in the same run on the same farm, is
// the idle frame with the map's pointer input switched off. Each row also
// reports the heap allocations it makes per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/AllocationCount.h"
#include "bench/BenchFarm.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "src/farm/map/CameraManager.h"

// Every allocation of the bench program is counted, so a row can say how
// many its iteration made.
namespace {
std::atomic<std::size_t> g_allocations{0};
}  // namespace

// The replacements pair malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::size_t benchsupport::AllocationsMade() {
    return g_allocations.load(std::memory_order_relaxed);
}

namespace {

constexpr int kRestingFinger = 1;

void ReportAllocations(benchmark::State& state, std::size_t before) {
    const std::size_t made = g_allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}

struct PointerFarm : benchsupport::BenchFarm {
    PointerFarm() : BenchFarm("pointer-idle-bench") {
        if (ok) {
            camera = CameraManager::Singleton();
            ok = camera != nullptr;
        }
    }
    engine::Vector2 Centre() const {
        return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f};
    }

    CameraManager* camera = nullptr;
};

void BM_OpenFarmIdleFrameNoPointer(benchmark::State& state) {
    PointerFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    farm.harness->Step(5);
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        farm.harness->Step();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_OpenFarmIdleFrameNoPointer)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The floor: the same frame without the map's pointer input at all.
void BM_OpenFarmIdleFrameWithoutMapInput(benchmark::State& state) {
    PointerFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    farm.camera->SetEnabled(false);
    farm.harness->Step(5);
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        farm.harness->Step();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_OpenFarmIdleFrameWithoutMapInput)->Iterations(500)->Unit(benchmark::kMicrosecond);

// A finger resting still on the open map: the interface is asked every frame.
void BM_OpenFarmFrameFingerResting(benchmark::State& state) {
    PointerFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    engine::Input::FeedTouchDown(kRestingFinger, farm.Centre());
    farm.harness->Step(5);
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        farm.harness->Step();
    }
    ReportAllocations(state, before);
    engine::Input::FeedTouchUp(kRestingFinger, farm.Centre());
}
BENCHMARK(BM_OpenFarmFrameFingerResting)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The interface's ray cast alone, over the whole open farm.
void BM_UIRaycastTopOnTheOpenFarm(benchmark::State& state) {
    PointerFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    const engine::Vector2 at = farm.Centre();
    benchmark::DoNotOptimize(engine::EventSystem::RaycastTop(at));
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::EventSystem::RaycastTop(at));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_UIRaycastTopOnTheOpenFarm)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
