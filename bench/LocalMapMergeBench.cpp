// Merging the large world's map into the local copy, as every answer that
// carries the whole map does, beside its floor measured in the same run:
// parsing the same answer alone. The gap is what the copy's merge costs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "bench/SourceRoot.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/net/local/LocalServer.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

using benchsupport::SourceRoot;

// The large world's player data answer (thousands of placed objects), made
// once per run in a temp folder that goes away with the process.
class LargeWorldData {
public:
    static const LargeWorldData& Get() {
        static const LargeWorldData data;
        return data;
    }
    const std::string& text() const { return text_; }
    ~LargeWorldData() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    LargeWorldData() {
        root_ = fs::temp_directory_path() /
                ("local-map-bench-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        fs::create_directories(root_);
        const std::string command = "python3 \"" + (SourceRoot() / "tools/testserver/worlds/generate_large.py").string() +
                                    "\" \"" + (root_ / "world").string() + "\" >/dev/null";
        if (std::system(command.c_str()) == 0) {
            std::ifstream in(root_ / "world/flags/data.json");
            std::stringstream read;
            read << in.rdbuf();
            text_ = read.str();
        }
    }
    fs::path root_;
    std::string text_;
};

void BM_LocalMapMergeFloorParseOnly(benchmark::State& state) {
    const std::string& text = LargeWorldData::Get().text();
    if (text.empty()) {
        state.SkipWithError("the large world could not be generated");
        return;
    }
    for (auto _ : state) {
        engine::JSONNode answer = engine::JSONNode::Parse(text);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LocalMapMergeFloorParseOnly)->Unit(benchmark::kMillisecond);

void BM_LocalMapMergeLargeWorld(benchmark::State& state) {
    const std::string& text = LargeWorldData::Get().text();
    if (text.empty()) {
        state.SkipWithError("the large world could not be generated");
        return;
    }
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    ClientReset::ResetAll();
    LocalServer::init();
    std::size_t records = 0;
    for (auto _ : state) {
        engine::JSONNode answer = engine::JSONNode::Parse(text);
        LocalServer::player->dataUpdate(answer);
        records = LocalServer::map->main.size();
    }
    state.counters["records"] = static_cast<double>(records);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    ClientReset::ResetAll();
}
BENCHMARK(BM_LocalMapMergeLargeWorld)->Unit(benchmark::kMillisecond);

}  // namespace
