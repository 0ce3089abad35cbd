// A competition's group leaderboard: a 5,000-member group merged into a
// board of 1,000 places, with the re-sort the merge ends with; beside it
// the standard sort of the same entries by points alone, the floor any
// ranking of them costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionLeaderboardUserData.h"
#include "src/net/WWWRequestManager.h"

namespace {

constexpr int kMembers = 5000;
constexpr int kPlaces = 1000;

// Points with many ties, points times for most members.
engine::JSONNode GroupAnswer() {
    // The fixed seed gives the same members, points and times in each run, so timings can be
    // compared between runs.
    std::mt19937 random(11);
    engine::JSONNode answer = engine::JSONNode::Object();
    for (int i = 0; i < kMembers; ++i) {
        const std::string uid = "m" + std::to_string(i);
        // Points fall in 0 to 399, so 5,000 members share each value about 12 times over and the
        // ranking has many ties to settle.
        answer["group"]["members"][uid] = static_cast<int>(random() % 400);
        if (random() % 4 != 0) {
            answer["group"]["points_ts"][uid] = 1700000000 + static_cast<int>(random() % 100000);
        }
    }
    return answer;
}

engine::JSONNode BandsConfig() {
    // The bands meet without gaps: 3 + 97 + 900 places make 1,000.
    return engine::JSONNode::Parse(R"({"competition_positions": {"a": "1-3", "b": "4-100", "c": "101-1000"}})");
}

void BM_CompetitionMergeGroupIntoBoard(benchmark::State& state) {
    // No generated member has this uid, as theirs run from "m0" to "m4999".
    WWWRequestManager::myUID = "me";
    const engine::JSONNode answer = GroupAnswer();
    const engine::JSONNode config = BandsConfig();
    for (auto _ : state) {
        // Each pass merges into a fresh board, built off the clock; a reused one would already
        // hold the members.
        state.PauseTiming();
        auto model = std::make_shared<CompetitionData>();
        model->InitLeaderboardRewards(config);
        state.ResumeTiming();
        model->UpdateLeaderboardData(answer);
        benchmark::DoNotOptimize(model->leaderboardUserList.front().get());
        state.PauseTiming();
        // Released while the clock is stopped, or freeing the board at the end of the pass would
        // be timed too.
        model.reset();
        state.ResumeTiming();
    }
    ClientReset::ResetAll();
}
BENCHMARK(BM_CompetitionMergeGroupIntoBoard)->Unit(benchmark::kMicrosecond);

void BM_CompetitionStdSortOfTheSameEntriesByPoints(benchmark::State& state) {
    WWWRequestManager::myUID = "me";
    auto model = std::make_shared<CompetitionData>();
    model->InitLeaderboardRewards(BandsConfig());
    model->UpdateLeaderboardData(GroupAnswer());
    const std::vector<std::shared_ptr<CompetitionLeaderboardUserData>> entries = model->leaderboardUserList;
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = entries;
        // A generator seeded anew each pass gives the same shuffled order to sort every time.
        std::shuffle(copy.begin(), copy.end(), std::mt19937(3));
        state.ResumeTiming();
        // The comparison must stay strict, as std::sort requires; members with equal points end in
        // no particular order.
        std::sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a->points > b->points; });
        benchmark::DoNotOptimize(copy.front().get());
    }
    ClientReset::ResetAll();
}
BENCHMARK(BM_CompetitionStdSortOfTheSameEntriesByPoints)->Unit(benchmark::kMicrosecond);

}  // namespace
