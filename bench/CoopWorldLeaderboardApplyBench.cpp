// The world leaderboard of 10,000 co-ops as the event reply brings it:
// parsing its text alone (the floor), parsing and applying it to a board
// the first time (every item and co-op record new) and applying it again
// over the items it made (the pier's later reloads), each beside the others
// in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/core/ClientReset.h"

namespace {

constexpr int kWorldCoops = 10000;

// The board of event 41: co-ops from id 20001 with their public fields.
const std::string& BoardText() {
    static const std::string text = [] {
        std::string list = "[";
        for (int place = 1; place <= kWorldCoops; ++place) {
            const std::string id = std::to_string(20000 + place);
            if (place > 1) {
                list += ',';
            }
            list += "{\"coop_id\":" + id + ",\"points\":" + std::to_string(500000 - place * 37) +
                    ",\"n\":41,\"name\":\"Harbour " + id + "\",\"description\":\"We sail every week\",\"type\":1,"
                    "\"lang\":\"en\",\"logo_id\":" + std::to_string(place % 40) +
                    ",\"level\":10,\"members_count\":" + std::to_string(5 + place % 26) + "}";
        }
        return list + "]";
    }();
    return text;
}

void BM_WorldLeaderboardParseOnly10000(benchmark::State& state) {
    for (auto _ : state) {
        engine::JSONNode node = engine::JSONNode::Parse(BoardText());
        benchmark::DoNotOptimize(node);
    }
    state.counters["coops"] = kWorldCoops;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BoardText().size()));
}
BENCHMARK(BM_WorldLeaderboardParseOnly10000)->Unit(benchmark::kMillisecond);

void BM_WorldLeaderboardParseAndApplyFirst10000(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClientReset::ResetAll();
        state.ResumeTiming();
        const engine::JSONNode node = engine::JSONNode::Parse(BoardText());
        CoopEventBehaviour::CoopLeaderboard board(node);
        rows = board.coopList.size();
        benchmark::DoNotOptimize(board.coopList.data());
    }
    state.counters["coops"] = static_cast<double>(rows);
    ClientReset::ResetAll();
}
BENCHMARK(BM_WorldLeaderboardParseAndApplyFirst10000)->Unit(benchmark::kMillisecond);

void BM_WorldLeaderboardApplyAgain10000(benchmark::State& state) {
    ClientReset::ResetAll();
    const engine::JSONNode node = engine::JSONNode::Parse(BoardText());
    CoopEventBehaviour::CoopLeaderboard board(node);
    for (auto _ : state) {
        board.UpdateParams(node);
        benchmark::DoNotOptimize(board.coopList.data());
    }
    state.counters["coops"] = static_cast<double>(board.coopList.size());
    ClientReset::ResetAll();
}
BENCHMARK(BM_WorldLeaderboardApplyAgain10000)->Unit(benchmark::kMillisecond);

}  // namespace
