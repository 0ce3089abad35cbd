/*
 * Runs bundle loading end to end against the fixture's server and counts what reaches it. A test
 * builds contents, serves them and registers records with the checksums that serving returned; it
 * then starts loading, through the asset manager or on one record, and steps until a condition
 * holds. The registries, the queue settings and the bundle cache are static, so they are prepared
 * before loading starts and the checks read them directly. The last test leaves the server out and
 * computes progress from records filled in by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/services/Bundle.h"
#include "tests/services/ContentTestFixture.h"

using contenttest::BundleContent;
using Bundle = MainManager::Bundle;

namespace {

// Holds the bundle list next to the served contents, so a test can call List again after a reset
// to stand for a restart.
class BundleDownload : public contenttest::ContentFixture {
protected:
    // The single text carries the bundle's name, so a text read back after loading shows which
    // bundle it came from: Content("farm") holds {"v":"farm"}.
    BundleContent Content(const std::string& sname) {
        BundleContent content;
        content.sname = sname;
        content.texts["textassets/config.txt"] = "{\"v\":\"" + sname + "\"}";
        return content;
    }

    // Registers start and main records for the served contents.
    void List(const std::vector<std::pair<std::string, std::uint32_t>>& start,
              const std::vector<std::pair<std::string, std::uint32_t>>& main) {
        // The second value of each pair becomes the entry's checksum, so contents are served
        // before they are listed. The partition array is present but empty and there is no audio
        // entry, which leaves start and main to decide what is loaded.
        engine::JSONNode list = engine::JSONNode::Object();
        list["start"] = engine::JSONNode::Array();
        list["main"] = engine::JSONNode::Array();
        list["partition"] = engine::JSONNode::Array();
        for (const auto& [sname, crc] : start) list["start"].Add(Entry(sname, crc));
        for (const auto& [sname, crc] : main) list["main"].Add(Entry(sname, crc));
        bundleList = list;
        assets.InitAssetBundleList(bundleList, bundleDictionary);
    }

    bool AllLoaded() { return MainManager::IsAllBundlesLoaded(); }

    MainManagerAssets assets;
    engine::JSONNode bundleList;
    engine::JSONNode bundleDictionary;
};

TEST_F(BundleDownload, QueueKeepsAtMostTheConcurrentCountRunningInListOrder) {
    CheckBundleContent(true);
    std::vector<std::pair<std::string, std::uint32_t>> start, main;
    for (const char* name : {"s1", "s2"}) start.emplace_back(name, Serve(Content(name)).crc);
    for (const char* name : {"m1", "m2", "m3"}) main.emplace_back(name, Serve(Content(name)).crc);
    List(start, main);
    // Both settings must be in place before loading starts. With five bundles and room for two,
    // three have to wait for a free place.
    MainManager::isLoadBundlesWithQueue = true;
    MainManager::concurrentLoadBundleCount = 2;

    // Passing false brings in the main list as well as the start list; the five requests expected
    // below depend on it.
    assets.StartLoadAssetBundle(false);
    std::size_t mostRunning = 0;
    ASSERT_TRUE(StepUntil([&] {
        // The condition doubles as a probe: it is evaluated while stepping, so it can record the
        // longest loading list seen along the way. The list is empty again by the end, so a check
        // after the loop could not show the limit.
        mostRunning = std::max(mostRunning, assets.bundleLoadingList.size());
        return AllLoaded();
    }));
    // Equality checks both sides: more than two would break the limit, and fewer would mean that
    // the queue never used its second place.
    EXPECT_EQ(mostRunning, 2u);
    EXPECT_TRUE(assets.bundleQueueList.empty());
    EXPECT_TRUE(assets.bundleLoadingList.empty());
    // The start bundles were started first, two at once; each main one
    // starts when a running one ends. Requests reach the server in their
    // own time, so only what the queue rules out is checked: nothing but a
    // start bundle can arrive first, and the third main one, started after
    // two downloads had ended, comes after those two.
    std::vector<std::string> order;
    for (const auto& request : server.Requests()) {
        // The prefix "/bundles/" is nine characters long, so what remains is the bundle's file
        // name.
        if (request.path.starts_with("/bundles/")) order.push_back(request.path.substr(9));
    }
    ASSERT_EQ(order.size(), 5u);
    EXPECT_TRUE(order[0].starts_with("assetsbundles")) << order[0];
    // A name that is absent would give the end position, 5, and pass here; the sorted comparison
    // below is what proves that m3 was requested.
    EXPECT_GE(std::find(order.begin(), order.end(), "assetsbundlem3") - order.begin(), 2);
    // Sorting a copy removes the arrival order, which may vary, and still catches a missing or
    // doubled request.
    std::vector<std::string> all = order;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"assetsbundlem1", "assetsbundlem2", "assetsbundlem3", "assetsbundles1",
                                             "assetsbundles2"}));
    EXPECT_GT(MainManager::GetAssetsBundlesLoadingProgress(false), 0.999999f);
}

TEST_F(BundleDownload, EveryMainBundleLoadedAtOnceReachesThePierBalloonSellerAndPostman) {
    CheckBundleContent(true);
    std::vector<std::pair<std::string, std::uint32_t>> start, main;
    start.emplace_back("s1", Serve(Content("s1")).crc);
    main.emplace_back("m1", Serve(Content("m1")).crc);
    // The pier's fishing configuration comes with the second main bundle.
    BundleContent fishing = Content("m2");
    fishing.texts["textassets/outmap_fishing_spots.txt"] =
        R"({"fish_types":{"river":["fish_perch"]},"improve_group_prob_by_lure":{"material_lure_red":{},"":{},)"
        R"("material_lure_all":{"river":{"from":1,"to":2}}}})";
    main.emplace_back("m2", Serve(fishing).crc);
    List(start, main);
    MainManager::isLoadBundlesWithQueue = false;
    // Clears the static values first, so that the two levels read next are the baseline for the
    // comparison after loading. Comparing with a baseline keeps the test independent of what the
    // configured levels happen to be.
    NotInClient::ResetStaticParams();
    const std::optional<int> sellerLevel = BalloonSellerBehaviour::level();
    const std::optional<int> postmanLevel = PostmanBehaviour::level();

    assets.StartLoadAssetBundle(false);
    ASSERT_TRUE(StepUntil([&] { return AllLoaded(); }));
    // Loaded bundles are not the end of the work: two more steps run before the effects on the
    // characters and the pier are checked.
    harness->Step(2);
    // The characters read their configuration again; these bundles carry
    // none of it, so the values in force stay.
    EXPECT_EQ(BalloonSellerBehaviour::level(), sellerLevel);
    EXPECT_EQ(PostmanBehaviour::level(), postmanLevel);
    // The pier read its configuration's lures, in its order, once it arrived.
    EXPECT_TRUE(FishingBehaviour::initialized());
    EXPECT_EQ(FishingSpotBehaviour::Info::lureSnameList,
              (std::vector<std::string>{"material_lure_red", "material_lure_all"}));
}

TEST_F(BundleDownload, ValidatedBundleIsCachedAndFoundAfterARestartWithoutADownload) {
    CheckBundleContent(true);
    // The checksum is kept by value because the list after the restart must name the same content
    // as the first one.
    const auto crc = Serve(Content("farm")).crc;
    List({{"farm", crc}}, {});
    assets.StartLoadAssetBundle(true);
    ASSERT_TRUE(StepUntil([&] { return AllLoaded(); }));
    EXPECT_EQ(Downloads("farm"), 1u);
    // The path is asked for with capitals although the bundle stores it as textassets/config.txt,
    // so the lookup must not depend on case.
    auto text = MainManager::LoadTextAsset("TextAssets/config", ".txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "{\"v\":\"farm\"}");

    // A new process: registries forgotten, a fresh cache object on the same folder.
    MainManager::ResetStaticParams();
    // Set again because the reset above clears static state; the second start should run under the
    // same conditions as the first.
    CheckBundleContent(true);
    WWWRequestManager::SetBundleCache(nullptr);
    List({{"farm", crc}}, {});
    // The cached state is already known once the list is read, before any load is started.
    EXPECT_EQ(MainManager::m_StaticAssetBundleStartList[0]->cachedTypeOnStart(), Bundle::CachedType::Cached);
    assets.StartLoadAssetBundle(true);
    ASSERT_TRUE(StepUntil([&] { return AllLoaded(); }));
    // The server's count is not touched by the restart, so a total that is still 1 means the
    // second start sent no request.
    EXPECT_EQ(Downloads("farm"), 1u);
}

TEST_F(BundleDownload, CorruptedDownloadIsRejectedAndFetchedAgain) {
    CheckBundleContent(true);
    // Taken by reference: the change below must reach the entry that the server holds, not a copy.
    auto& served = Serve(Content("farm"));
    // Spoils one download only. The first fails its checksum, the second arrives whole, which
    // gives the two downloads counted at the end.
    served.corrupt = 1;
    List({{"farm", served.crc}}, {});
    assets.StartLoadAssetBundle(true);
    // A rejected download is not sent again by itself. It waits in the repeat queue until
    // StartSendRequests is called, so the test can look at the state in between.
    ASSERT_TRUE(StepUntil([&] { return WWWRepeatRequestManager::Singleton().queueCount == 1; }));
    EXPECT_FALSE(AllLoaded());
    WWWRepeatRequestManager::Singleton().StartSendRequests();
    ASSERT_TRUE(StepUntil([&] { return AllLoaded(); }));
    EXPECT_EQ(Downloads("farm"), 2u);
}

TEST_F(BundleDownload, TruncatedBundleIsNeverUsed) {
    CheckBundleContent(true);
    auto& served = Serve(Content("farm"));
    served.bytes.resize(served.bytes.size() / 2);
    // The list carries no checksum: only the archive's own checks stand between it and use.
    List({{"farm", 0}}, {});
    int calls = 0;
    auto record = MainManager::m_StaticAssetBundleStartList[0];
    // Loads through the record itself, so that the callback can be counted.
    record->StartLoadAssetBundle([&](const MainManager::BundlePtr&) { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return WWWRepeatRequestManager::Singleton().queueCount == 1; }));
    // The callback stays silent while the request waits to be repeated: the caller is told neither
    // of success nor of failure yet.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(record->IsLoaded());
    // A broken archive kept in the cache would be found on the next start in place of a download,
    // so it must not be stored either.
    EXPECT_FALSE(WWWRequestManager::GetBundleCache()->IsVersionCached(record->bundleName, record->versionHash));
}

TEST_F(BundleDownload, BundleFailingItsCheckTextIsRetriedThenReportedAsFailed) {
    CheckBundleContent(true);
    BundleContent bad = Content("farm");
    bad.checkText = "{\"check\":\"success\"}";  // not the exact text
    // The checksum is taken from the bad content itself, so the download passes that test and the
    // check text alone makes it fail.
    const auto crc = Serve(bad).crc;
    List({{"farm", crc}}, {});
    // Counts the tries in total, not the repeats after the first: 3 gives three downloads and then
    // one callback. Unlike a corrupted download, this failure does not end up waiting in the
    // repeat queue.
    Bundle::validateTryCount = 3;
    auto record = MainManager::m_StaticAssetBundleStartList[0];
    int calls = 0;
    // Starts as true so that the false expected below can only have been written by the callback.
    bool loadedAtCallback = true;
    record->StartLoadAssetBundle([&](const MainManager::BundlePtr& done) {
        ++calls;
        loadedAtCallback = done->IsLoaded();
    });
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    EXPECT_FALSE(loadedAtCallback);
    EXPECT_EQ(Downloads("farm"), 3u);
    EXPECT_EQ(record->bundle, nullptr);
    EXPECT_FALSE(WWWRequestManager::GetBundleCache()->IsVersionCached(record->bundleName, record->versionHash));
}

TEST_F(BundleDownload, TwoLoadsOfOneRecordShareOneDownloadAndBothAreCalledBack) {
    const auto crc = Serve(Content("farm")).crc;
    List({{"farm", crc}}, {});
    auto record = MainManager::m_StaticAssetBundleStartList[0];
    int first = 0, second = 0;
    record->StartLoadAssetBundle([&](const MainManager::BundlePtr&) { ++first; });
    record->StartLoadAssetBundle([&](const MainManager::BundlePtr&) { ++second; });
    // Waiting for Idle as well gives a stray second download time to show up in the count.
    ASSERT_TRUE(StepUntil([&] { return first == 1 && second == 1 && Idle(); }));
    EXPECT_EQ(Downloads("farm"), 1u);
    // A loaded record answers at once without a download.
    record->StartLoadAssetBundle([&](const MainManager::BundlePtr&) { ++first; });
    EXPECT_EQ(first, 2);
    EXPECT_EQ(Downloads("farm"), 1u);
}

TEST_F(BundleDownload, ProgressWeighsDownloadsByByteSizeAndCachedBundlesByCount) {
    // The records are never loaded, so size, progress and cached state can be set freely to give
    // exact figures.
    auto record = [](const std::string& sname, float size) {
        auto r = Bundle::GetBundleFromJSON(engine::JSONNode::Parse("{\"sname\":\"" + sname + "\"}"));
        r->assetBundleSize = size;
        return r;
    };
    // The cache folder exists, so states are known.
    ASSERT_TRUE(WWWRequestManager::GetBundleCache()->IsReady());
    EXPECT_EQ(MainManager::GetAssetsBundlesLoadingProgress(true), 1.0f);  // nothing to load

    auto downloading = record("a", 4);
    downloading->assetBundleProgress = 0.5f;
    MainManager::m_StaticAssetBundleStartList = {downloading};
    // With a single download its size cancels out: 4 * 0.5 / 4 = 0.5.
    EXPECT_FLOAT_EQ(MainManager::GetAssetsBundlesLoadingProgress(true), 0.5f);

    auto cached = record("b", 100);
    cached->m_CachedType = Bundle::CachedType::Cached;
    cached->assetBundleProgress = 1.0f;
    MainManager::m_StaticAssetBundleStartList.push_back(cached);
    // The cached bundle's 100 must not count as bytes: (4 * 0.5 + 100 * 1) / 104 would give about
    // 0.98, and a plain average 0.75. The expected value equals 0.99 * 0.5 + 0.01 * 1 = 0.505, so
    // a finished cached bundle barely moves the bar while a download is still running.
    EXPECT_FLOAT_EQ(MainManager::GetAssetsBundlesLoadingProgress(true), 0.505f);

    // An audio record not to be loaded does not count.
    MainManager::m_StaticBundleAudio = record("audio", 1);
    MainManager::m_StaticBundleAudio->needLoad = false;
    EXPECT_FLOAT_EQ(MainManager::GetAssetsBundlesLoadingProgress(true), 0.505f);
}

}  // namespace
