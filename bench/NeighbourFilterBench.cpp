#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "tests/support/TempFolder.h"

namespace {

// Every tenth proposed player is already a neighbour; the rest stay.
constexpr int kOverlapEvery = 10;
constexpr int kFirstProposed = 1000000;
constexpr int kFirstNeighbour = 2000000;

// `count` records of distinct uids from `firstUid`; with `overlap`, every
// tenth takes the uid of the proposed player at its place instead.
std::string RecordsJson(int count, int firstUid, int level, bool overlap) {
    std::string json = "[";
    for (int i = 0; i < count; ++i) {
        const int uid = overlap && i % kOverlapEvery == 0 ? kFirstProposed + i : firstUid + i;
        json += (i == 0 ? "" : ",");
        json += R"({"uid":")" + std::to_string(uid) + R"(","level":)" + std::to_string(level) + "}";
    }
    return json + "]";
}

// The client's class-level social lists as a cold start leaves them: a fresh
// saved copy of the community list (`count` proposed players) and the
// neighbour list from "Top/show" (`count` players; the virtual neighbour
// stays out, at level 1 without the game settings), with no window open.
// Nothing here asks the network: the saved copy is younger than the reload
// interval.
struct SocialLists {
    explicit SocialLists(int count) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ClientReset::ResetAll();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1800000000000})"));
        engine::StoredSettings::SetString(SocialUIBehaviour::KEY_LIST,
                                          RecordsJson(count, kFirstProposed, 10, false));
        engine::StoredSettings::SetInt(SocialUIBehaviour::KEY_TIME, static_cast<int>(TimeManager::time()));
        // No neighbours yet: the community list comes back whole, the
        // records the floor copies.
        SocialUIBehaviour::LoadCommunityListFromPrefs();
        saved = SocialUIBehaviour::m_CommunityUserDatas();
        SocialUIBehaviour::LoadNeighborsHandler(
            engine::JSONNode::Parse(R"({"TopGamers":)" + RecordsJson(count, kFirstNeighbour, 5, true) + "}"));
    }
    ~SocialLists() {
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::SetSink({});
    }
    SocialLists(const SocialLists&) = delete;
    SocialLists& operator=(const SocialLists&) = delete;

    testsupport::TempFolder folder{"farm-bench-neighbours"};
    SocialUIBehaviour::Records saved;
};

// The saved community list put back and the neighbours taken out of it, as
// the client does each time it finds its saved copy still fresh
// (`CheckCommunityList`: the copy, then `RemoveNeighborsFromList`).
void BM_NeighbourFilterOverCommunity(benchmark::State& st) {
    const int count = static_cast<int>(st.range(0));
    SocialLists lists(count);
    const std::size_t neighbours = SocialUIBehaviour::m_NeighboursUserDatas().size();
    if (lists.saved.size() != static_cast<std::size_t>(count) || neighbours != lists.saved.size()) {
        st.SkipWithError("the community list or the neighbours did not load");
        return;
    }
    for (auto _ : st) {
        SocialUIBehaviour::CheckCommunityList();
        benchmark::DoNotOptimize(SocialUIBehaviour::m_CommunityUserDatas().data());
    }
    st.SetComplexityN(count);
    st.counters["neighbours"] = static_cast<double>(neighbours);
    st.counters["left"] = static_cast<double>(SocialUIBehaviour::m_CommunityUserDatas().size());
}

// The floor: the same records copied into a list of their own and let go
// again (each record held once more and released, as the restore and the
// filter do between them): what the restore costs with no neighbour looked at.
void BM_NeighbourFilterFloorCopyOfTheList(benchmark::State& st) {
    const int count = static_cast<int>(st.range(0));
    SocialLists lists(count);
    for (auto _ : st) {
        SocialUIBehaviour::Records copy = lists.saved;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    st.SetComplexityN(count);
    st.counters["records"] = static_cast<double>(lists.saved.size());
}

}  // namespace

BENCHMARK(BM_NeighbourFilterOverCommunity)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NeighbourFilterFloorCopyOfTheList)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
