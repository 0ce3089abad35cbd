// A frame of the default farm in a 1280 x 720 frame, as the client opens it
// against the stand-in on 127.0.0.1, with the farm as it comes or with 5,000
// more decorations placed through the map's own registry: off-screen (SDL's
// software renderer, as a screenshot draws it) and in a window (the renderer
// SDL picks, then its software one) on an X server of the bench's own when no
// display is set. The floor, measured in the same run on the same farm and
// renderer, is a bare SDL loop that clears the frame and makes the farm
// frame's own SDL calls (every viewport, clip, fill and textured triangle
// batch: the same visible quads) with the engine nowhere. The idle farm draws
// again only what changed; the panning farm (the camera moved every frame)
// draws the whole frame.
//
// CPU times are read beside the wall time: the machine may be busy, and a
// window's driver may draw on threads of its own (main_cpu_ms, process_cpu_ms).
// Every row also gives the heap allocations of a frame (allocs_per_iter), the
// page faults of the whole process a frame (faults_per_iter) and
// the triangles it hands SDL that lie wholly outside the frame
// (triangles_outside_view: 0 when the drawing is culled).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/HeapSettings.h"
#include "bench/AllocationCount.h"
#include "bench/BenchFarm.h"
#include "bench/FrameSize.h"
#include "bench/ScatteredDecorations.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/WindowTarget.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/Xvfb.h"

namespace {

// The whole bench program keeps its heap as the client sets it at start, so
// the client's rows and their bare floors run on the same heap.
const bool g_heapKept = HeapSettings::KeepHeap();

using benchsupport::kHeight;
using benchsupport::kWidth;

enum Target { kOffscreen = 0, kWindow = 1, kSoftwareWindow = 2 };

// One X server for the run's window frames, unless a display is given.
bool HaveDisplay() {
    static const bool have = [] {
        if (std::getenv("DISPLAY") != nullptr) {
            return true;
        }
        static testsupport::Xvfb server;
        return !testsupport::Xvfb::Binary().empty() && server.Start("1280x720x24");
    }();
    return have;
}

// A 64 x 64 picture in one colour, a unit and a bit across on the map.
std::shared_ptr<const engine::Sprite> Box() {
    constexpr int kSide = 64;
    auto texture = std::make_shared<engine::Texture>("bench_box", kSide, kSide);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide * kSide * 4), 255);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 200;
    }
    texture->pixels = std::move(pixels);
    auto sprite = std::make_shared<engine::Sprite>("bench_box", texture, engine::Rect{0, 0, kSide, kSide});
    sprite->pixelsPerUnit = 32.f;
    return sprite;
}

// `count` decorations with a picture, placed as a map load places them
// (registered while loading, sorted once at the end) on random spots of a
// square about the map's middle, many of them where the camera looks.
void AddDecorations(int count) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    MainManager* main = MainManager::Singleton();
    if (count <= 0 || manager == nullptr || main == nullptr) {
        return;
    }
    benchsupport::ScatterDecorations(*manager, *main, count, Box());
}

struct DrawnFarm : benchsupport::BenchFarm {
    DrawnFarm(Target kind, int objects) : BenchFarm("window-frame-bench") {
        if (!ok) {
            return;
        }
        AddDecorations(objects);
        std::unique_ptr<engine::RenderTarget> target;
        if (kind == kOffscreen) {
            target = engine::OffscreenTarget::Create(kWidth, kHeight);
        } else {
            engine::WindowTarget::Options options;
            options.software = kind == kSoftwareWindow;
            auto window = engine::WindowTarget::Create(options);
            if (window) {
                rendererName = window->rendererName();
            }
            target = std::move(window);
        }
        ok = target != nullptr;
        if (!ok) {
            return;
        }
        engine::Screen::SetSize(kWidth, kHeight);
        drawer = std::make_unique<engine::FrameDrawer>(std::move(target));
        drawer->Install();
        harness->Step(3);  // pictures decoded and glyphs drawn outside the measured frames
    }
    ~DrawnFarm() { drawer.reset(); }
    DrawnFarm(const DrawnFarm&) = delete;
    DrawnFarm& operator=(const DrawnFarm&) = delete;

    std::unique_ptr<engine::FrameDrawer> drawer;
    std::string rendererName = "software (memory)";
};

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the measured loop and reports CPU per frame beside the wall time.
// Whether a triangle lies wholly a pixel or more beyond a side of the area
// it is drawn into (its viewport, else the frame): it colours nothing.
bool OutsideView(const engine::DrawList& list, const engine::DrawList::Command& c, const SDL_Vertex* t) {
    const float w = static_cast<float>(c.hasViewport ? c.viewport.w : list.width());
    const float h = static_cast<float>(c.hasViewport ? c.viewport.h : list.height());
    const float x0 = std::min({t[0].position.x, t[1].position.x, t[2].position.x});
    const float x1 = std::max({t[0].position.x, t[1].position.x, t[2].position.x});
    const float y0 = std::min({t[0].position.y, t[1].position.y, t[2].position.y});
    const float y1 = std::max({t[0].position.y, t[1].position.y, t[2].position.y});
    return x1 <= -1.0f || y1 <= -1.0f || x0 >= w + 1.0f || y0 >= h + 1.0f;
}

// Page faults the process took so far (minor ones: pages the heap handed
// back to the system and took again, among others).
double MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

template <typename Frame>
void Measure(benchmark::State& state, DrawnFarm& farm, Frame frame) {
    const double process = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double thread = Seconds(CLOCK_THREAD_CPUTIME_ID);
    const std::size_t allocations = benchsupport::AllocationsMade();
    const double faults = MinorFaults();
    for (auto _ : state) {
        frame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_iter"] = static_cast<double>(benchsupport::AllocationsMade() - allocations) / n;
    state.counters["heap_kept"] = g_heapKept ? 1.0 : 0.0;
    state.counters["faults_per_iter"] = (MinorFaults() - faults) / n;
    state.counters["main_cpu_ms"] = (Seconds(CLOCK_THREAD_CPUTIME_ID) - thread) * 1000.0 / n;
    state.counters["process_cpu_ms"] = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - process) * 1000.0 / n;
    const engine::DrawList& list = farm.drawer->lastFrameList();
    std::size_t triangles = 0;
    std::size_t outside = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::DrawList::Command& c = list[i];
        if (c.kind != engine::DrawList::Kind::Triangles) {
            continue;
        }
        triangles += c.count / 3;
        for (std::uint32_t k = 0; k + 3 <= c.count; k += 3) {
            outside += OutsideView(list, c, list.vertices(c) + k) ? 1 : 0;
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["triangles_outside_view"] = static_cast<double>(outside);
    state.counters["batches"] = static_cast<double>(list.batches());
    state.SetLabel(farm.rendererName);
}

std::unique_ptr<DrawnFarm> Open(benchmark::State& state) {
    const auto kind = static_cast<Target>(state.range(0));
    if (kind != kOffscreen && !HaveDisplay()) {
        state.SkipWithError("no display and no Xvfb for a window");
        return nullptr;
    }
    testsupport::FrameHarness::ResetEngine();
    auto farm = std::make_unique<DrawnFarm>(kind, static_cast<int>(state.range(1)));
    if (!farm->ok) {
        state.SkipWithError("the farm did not open against the stand-in, or no frame could be made");
        return nullptr;
    }
    return farm;
}

// Each target with the farm as it comes (0) and with 5,000 decorations more.
void Targets(benchmark::internal::Benchmark* b) {
    b->ArgNames({"target", "objects"});
    for (int objects : {0, 5000}) {
        for (int target : {kOffscreen, kWindow, kSoftwareWindow}) {
            b->Args({target, objects});
        }
    }
}

// The farm's frame: its updates, routines and drawing, nothing touched.
void BM_DefaultFarmFrame(benchmark::State& state) {
    auto farm = Open(state);
    if (!farm) {
        return;
    }
    Measure(state, *farm, [&] { farm->harness->Step(); });
    state.counters["redrawn_share"] = farm->drawer->lastFrameStats().redrawnShare;
}
BENCHMARK(BM_DefaultFarmFrame)->Apply(Targets)->Unit(benchmark::kMillisecond);

// The same with the camera sliding a little every frame: every pixel changes.
void BM_DefaultFarmFramePanning(benchmark::State& state) {
    auto farm = Open(state);
    if (!farm) {
        return;
    }
    CameraManager* camera = CameraManager::Singleton();
    const engine::Vector3 start = camera->position();
    int step = 0;
    Measure(state, *farm, [&] {
        ++step;
        camera->position({start.x + 0.05f * static_cast<float>(step % 20), start.y, start.z});
        farm->harness->Step();
    });
    state.counters["redrawn_share"] = farm->drawer->lastFrameStats().redrawnShare;
}
BENCHMARK(BM_DefaultFarmFramePanning)->Apply(Targets)->Unit(benchmark::kMillisecond);

// The floor: the farm frame's own SDL calls, made by a bare loop on the same
// renderer and textures, the whole frame every time.
void BM_DefaultFarmFrameBareSdlFloor(benchmark::State& state) {
    auto farm = Open(state);
    if (!farm) {
        return;
    }
    const engine::DrawList& list = farm->drawer->lastFrameList();
    SDL_Renderer* r = farm->drawer->target().renderer();
    Measure(state, *farm, [&] {
        SDL_RenderSetViewport(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const engine::DrawList::Command& c = list[i];
            switch (c.kind) {
            case engine::DrawList::Kind::Viewport:
                SDL_RenderSetViewport(r, c.hasRect ? &c.rect : nullptr);
                break;
            case engine::DrawList::Kind::Clip:
                SDL_RenderSetClipRect(r, c.hasRect ? &c.rect : nullptr);
                break;
            case engine::DrawList::Kind::Fill:
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRect(r, nullptr);
                break;
            case engine::DrawList::Kind::Triangles:
                if (c.additive) {
                    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_ADD);
                }
                SDL_RenderGeometry(r, c.texture, list.vertices(c), static_cast<int>(c.count), nullptr, 0);
                if (c.additive) {
                    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                }
                break;
            }
        }
        SDL_RenderPresent(r);
    });
}
BENCHMARK(BM_DefaultFarmFrameBareSdlFloor)->Apply(Targets)->Unit(benchmark::kMillisecond);

}  // namespace
