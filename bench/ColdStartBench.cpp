// The cold start against a large world on loopback, and its floor: the same
// answers downloaded and parsed with nothing else going on. The gap between
// the two is what the loading chain itself costs.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

#include "bench/SourceRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/MaintenanceUIBehaviour.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

// A field of /proc/self/status in kilobytes (VmRSS, VmHWM), or -1.
long StatusKb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size(), field) == 0 && line.size() > field.size() && line[field.size()] == ':') {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

// The peak of one row alone: the process's high-water mark is set back to
// what it holds now (freed heap given back first), so a row is not charged
// with the peak of the rows before it in the same run; the growth is what
// the row's own work added.
class RowPeak {
public:
    RowPeak() {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = StatusKb("VmRSS");
    }
    void Report(benchmark::State& state) const {
        const long peak = StatusKb("VmHWM");
        state.counters["peak_rss_kb"] = static_cast<double>(peak);
        state.counters["peak_rss_growth_kb"] = static_cast<double>(peak - start_);
    }

private:
    long start_ = 0;
};

using benchsupport::SourceRoot;

// The large world, generated once per run into a temp folder that goes away
// with the process.
class LargeWorld {
public:
    static const LargeWorld& Get() {
        static const LargeWorld world;
        return world;
    }
    bool ok() const { return ok_; }
    const fs::path& dir() const { return dir_; }
    ~LargeWorld() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    LargeWorld() {
        root_ = fs::temp_directory_path() /
                ("coldstart-bench-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        dir_ = root_ / "world";
        fs::create_directories(root_);
        const std::string command = "python3 \"" + (SourceRoot() / "tools/testserver/worlds/generate_large.py").string() +
                                    "\" \"" + dir_.string() + "\"";
        ok_ = std::system(command.c_str()) == 0 && fs::exists(dir_ / "flags/data.json");
    }
    fs::path root_;
    fs::path dir_;
    bool ok_ = false;
};

void ResetClient() { ClientReset::ResetAll(); }

// The stand-in as a program of its own on 127.0.0.1, answering from the
// large world and recording each request as one line: the bench process
// then holds the client alone, and its peak memory is the client's.
class StandIn {
public:
    explicit StandIn(const fs::path& world) : portFile_(world.parent_path() / "port"), record_(world.parent_path() / "requests") {
        fs::remove(portFile_);
        fs::remove(record_);
        const std::string program = FARM_TESTSERVER_PROGRAM;
        std::vector<std::string> args = {program,       "--world",  world.string(), "--port-file",
                                         portFile_.string(), "--record", record_.string()};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
            return;
        }
        for (int i = 0; i < 1000 && port_ == 0; ++i) {
            std::ifstream(portFile_) >> port_;
            if (port_ == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    ~StandIn() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    bool ok() const { return pid_ > 0 && port_ > 0; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Requests received so far.
    std::size_t RequestCount() const {
        std::ifstream in(record_);
        return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
    }

private:
    fs::path portFile_;
    fs::path record_;
    pid_t pid_ = -1;
    int port_ = 0;
};


// One cold start from an empty data folder up to the end of the loading
// chain (the farm build has started). Returns the frames it took,
// or -1 when it did not finish; `seconds` is the time from the client's
// creation to the chain's end. Taking the scene down and resetting the
// client afterwards belong to the bench, not to the cold start, and are
// left out of it.
int RunColdStart(const StandIn& server, const fs::path& dataDir, double& seconds) {
    ResetClient();
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::Paths::SetDataFolder(dataDir);
    engine::StoredSettings::Open(dataDir / "settings.json");

    int frames = -1;
    seconds = 0;
    {
        const auto begin = std::chrono::steady_clock::now();
        testsupport::FrameHarness harness;
        MainManager::SetBuiltInServerList({server.BaseUrl() + "/"});

        engine::Scene& scene = harness.scene();
        auto* window = scene.CreateObject("UI")->AddComponent<UIManager>();
        window->maintenanceUI = scene.CreateObject("Maintenance")->AddComponent<MaintenanceUIBehaviour>();
        scene.CreateObject("TimeManager")->AddComponent<TimeManager>();
        auto* preloader = scene.CreateObject("Preloader")->AddComponent<PreloaderUIBehaviour>();
        auto* root = scene.CreateObject("MainManager")->AddComponent<MainManager>();
        root->startUI = preloader;

        // Frames run back to back; between them the loop only blocks while a
        // transfer is in flight, and returns as soon as bytes arrive. Each
        // frame lasts as long as it really took, so the chain's time-outs see
        // the same time a device would.
        constexpr auto kLimit = std::chrono::seconds(60);
        auto last = begin;
        for (int i = 0;; ++i) {
            if (MainManager::coldStartOutcome == MainManager::ColdStartOutcome::FarmInitializing) {
                frames = i;
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                break;
            }
            const auto now = std::chrono::steady_clock::now();
            if (now - begin > kLimit) {
                break;
            }
            harness.SetFrameSeconds(std::max(1e-4, std::chrono::duration<double>(now - last).count()));
            last = now;
            engine::HttpClient::Wait(2);
            harness.Step();
        }
    }
    ResetClient();
    engine::StoredSettings::ResetStaticParams();
    engine::Paths::SetDataFolder({});
    return frames;
}

// The requests of the loading chain for the large world's player, in order,
// at the paths the client asks for: the host probe, then the chain.
std::vector<std::string> ChainUrls(const std::string& base) {
    const std::string api = base + "/201/over_http.php?uid=100001";
    std::vector<std::string> urls = {
        base + "/",
        base + "/201/uid.php",
        api + "&start=1",
        base + "/201/game_settings.php",
        api + "&url_path=Settings%2Flocale",
        base + "/file_assets/test/platforms/Android/1/version.txt",
        base + "/file_assets/test/platforms/Android/1/dictionary.txt",
        api,
    };
    for (const char* command : {"Shop/get", "Sklad/get_sklad", "Tasks/get_data", "Achievement/get", "Fishing/get/",
                                "Storybook/get/", "Seasonevents/get", "Chef/get", "MariusCompetition/get",
                                "Competitionevents/get"}) {
        std::string path = command;
        path.replace(path.find('/'), 1, "%2F");
        urls.push_back(api + "&url_path=" + path);
    }
    return urls;
}

// The floor: the chain's answers fetched one after another and parsed.
void BM_ColdStartFloorLargeWorld(benchmark::State& state) {
    const LargeWorld& world = LargeWorld::Get();
    if (!world.ok()) {
        state.SkipWithError("could not generate the large world");
        return;
    }
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    const StandIn server(world.dir());
    if (!server.ok()) {
        state.SkipWithError("test server did not start");
        return;
    }
    const std::vector<std::string> urls = ChainUrls(server.BaseUrl());
    // 0: every encoding the client accepts, as the cold start asks;
    // 1: uncompressed, which leaves out the stand-in's compression time.
    const bool identity = state.range(0) == 1;
    const RowPeak peak;
    std::size_t bytes = 0;
    bool failed = false;
    for (auto _ : state) {
        bytes = 0;
        for (std::size_t i = 0; i < urls.size(); ++i) {
            const std::string& url = urls[i];
            engine::HttpRequestOptions options;
            if (identity) {
                options.headers.push_back("Accept-Encoding: identity");
            }
            auto request = engine::HttpClient::Get(url, options);
            while (!request->IsDone()) {
                engine::HttpClient::Wait(2);
                engine::HttpClient::Poll();
            }
            failed = failed || !request->Succeeded();
            // The host probe's answer is only waited for; the others are read.
            engine::JSONNode node = i == 0 ? engine::JSONNode() : engine::JSONNode::Parse(request->Text());
            failed = failed || (i != 0 && node.IsNull());
            bytes += request->Text().size();
            benchmark::DoNotOptimize(node);
        }
    }
    engine::HttpClient::ResetStaticParams();
    engine::Log::ResetStaticParams();
    if (failed) {
        state.SkipWithError("an answer failed or did not parse");
        return;
    }
    state.counters["requests"] = static_cast<double>(urls.size());
    state.counters["answer_kb"] = static_cast<double>(bytes) / 1024.0;
    peak.Report(state);
}
BENCHMARK(BM_ColdStartFloorLargeWorld)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole cold start: host selection, settings, localisation, asset lists,
// player data and every catalogue answer of the chain.
void BM_ColdStartLargeWorld(benchmark::State& state) {
    const LargeWorld& world = LargeWorld::Get();
    if (!world.ok()) {
        state.SkipWithError("could not generate the large world");
        return;
    }
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    const StandIn server(world.dir());
    if (!server.ok()) {
        state.SkipWithError("test server did not start");
        return;
    }
    const fs::path dataDir = world.dir().parent_path() / "data";
    const RowPeak peak;
    int frames = 0;
    std::size_t requests = 0;
    for (auto _ : state) {
        const std::size_t before = server.RequestCount();
        double seconds = 0;
        frames = RunColdStart(server, dataDir, seconds);
        state.SetIterationTime(seconds);
        requests = server.RequestCount() - before;
        if (frames < 0) {
            break;
        }
    }
    engine::Log::ResetStaticParams();
    if (frames < 0) {
        state.SkipWithError("the loading chain did not reach its end");
        return;
    }
    state.counters["frames"] = frames;
    state.counters["requests"] = static_cast<double>(requests);
    peak.Report(state);
}
BENCHMARK(BM_ColdStartLargeWorld)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
