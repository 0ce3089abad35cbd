// The HUD's whole refresh (every element's rule, then the corner layouts),
// as a window's show or close runs it, on the farm the client opens against
// the stand-in on 127.0.0.1. The floor, measured in the same run on the same
// farm, is one idle frame of that farm.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "src/core/ClientReset.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

struct HudFarm {
    HudFarm() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        ok = server.Start() && testsupport::OpenFarm(*harness, server);
        if (ok) {
            hud = UIManager::Singleton()->hudUI.Get();
            ok = hud != nullptr;
        }
    }
    ~HudFarm() {
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::SetSink({});
    }

    testsupport::TempFolder folder{"hud-refresh-bench"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    HudUIBehaviour* hud = nullptr;
    bool ok = false;
};

void BM_UpdateAllHUDElements(benchmark::State& state) {
    HudFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    bool shop = false;
    for (auto _ : state) {
        // Alternating, so every element's state changes each time.
        shop = !shop;
        farm.hud->UpdateButtonsVisibility(shop ? HudUIBehaviour::ButtonsHideType::Shop
                                               : HudUIBehaviour::ButtonsHideType::None);
    }
}
BENCHMARK(BM_UpdateAllHUDElements)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameOfTheHudFarm(benchmark::State& state) {
    HudFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_IdleFrameOfTheHudFarm)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
