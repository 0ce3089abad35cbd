// A thousand field harvests answered by the local road (the request signed
// and answered from the local copy, as the builder's call does it) beside
// the floor it saves: a thousand loopback round trips of the same harvest to
// the stand-in server (which reads its world for every rule it runs).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "bench/PostAndWait.h"
#include "engine/net/HttpClient.h"
#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/LocalServer.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

constexpr int kHarvests = 1000;

std::string PlotKey(int i) { return "p" + std::to_string(i); }

void SowEveryPlot() {
    for (int i = 0; i < kHarvests; ++i) {
        LocalPlayerMapItem plot(PlotKey(i), "agro_plot", "agro_wheat", 1700000000, 3, i % 4 == 0 ? "material_clay" : "");
        LocalServer::map->changeItem(plot.id, plot);
    }
}

void BM_LocalRoadHarvests(benchmark::State& state) {
    ClientReset::ResetAll();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1700000000000})"));
    LocalServer::init();
    LocalServer::shop->updateData(engine::JSONNode::Parse(
        R"([{"sname": "agro_wheat", "type": "plants", "cost": {"name": "coins", "count": 2}, "time_period": 60, "exp_reward": 1}])"));
    LocalServer::player->exp_max = 1 << 30;
    std::vector<WWWRequestManager::Values> values;
    for (int i = 0; i < kHarvests; ++i) {
        values.push_back({"uid", "100001", "object_type", "agro", "url_path", "Agrobatch/work", "ids", PlotKey(i)});
    }
    for (auto _ : state) {
        state.PauseTiming();
        SowEveryPlot();
        state.ResumeTiming();
        for (int i = 0; i < kHarvests; ++i) {
            const std::string url = WWWRequestManager::WrapAndGetUrl("http://127.0.0.1:1/over_http.php",
                                                                     1700000000.125 + i, values[static_cast<std::size_t>(i)]);
            auto answer = LocalServer::Router(url);
            benchmark::DoNotOptimize(answer);
        }
    }
    state.SetItemsProcessed(state.iterations() * kHarvests);
    ClientReset::ResetAll();
    engine::Log::ResetStaticParams();
}
BENCHMARK(BM_LocalRoadHarvests)->Unit(benchmark::kMillisecond);

// The floor: the same harvest sent to the stand-in on 127.0.0.1 and waited
// for, one after the other, through the client's own transport. Each one
// harvests a field the stand-in holds sown and due, as the local road's
// are: the field is sown again and grown outside the timing, and an answer
// that is not an acceptance stops the benchmark.
using benchsupport::kUid;
constexpr const char* kPlot = "i_plot_1";

using benchsupport::Accepted;
using benchsupport::PostAndWait;

engine::HttpForm Form(std::initializer_list<std::pair<const char*, const char*>> fields) {
    engine::HttpForm form;
    for (const auto& [name, value] : fields) {
        form.AddField(name, value);
    }
    return form;
}

void BM_LoopbackHarvestRoundTrips(benchmark::State& state) {
    engine::MainThread::BindToCurrentThread();
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    if (!server.Start()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const std::string url = server.BaseUrl() + "/over_http.php";
    server.SetTime(1700000000);
    server.SetPlayerItem(kUid, "coins", 1 << 30);
    const engine::HttpForm harvest =
        Form({{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"}, {"ids", kPlot}});
    const engine::HttpForm sow =
        Form({{"uid", kUid}, {"url_path", "Shop/buy_seeds"}, {"sname", "agro_wheat"}, {"plot_ids", kPlot}});
    // The world's field starts sown and due.
    bool sown = true;
    for (auto _ : state) {
        for (int i = 0; i < kHarvests; ++i) {
            if (!sown) {
                state.PauseTiming();
                const bool paid = Accepted(PostAndWait(url, sow));
                server.AdvanceTime(3600);
                state.ResumeTiming();
                if (!paid) {
                    state.SkipWithError("the stand-in did not sow the field");
                    return;
                }
            }
            const std::string answer = PostAndWait(url, harvest);
            sown = false;
            if (!Accepted(answer)) {
                state.SkipWithError("the stand-in refused the harvest");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kHarvests);
    server.Stop();
}
BENCHMARK(BM_LoopbackHarvestRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
