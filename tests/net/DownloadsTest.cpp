/*
 * Loads bundles, textures and lists through the request manager from a local test server, and
 * checks what the caller is told, what is cached and what goes to the repeat queue. The fixture
 * serves one small bundle and can damage its first answers. Load requests it, and its callbacks
 * record the outcome in fields that the tests poll with StepUntil. How many answers are to be
 * damaged must be set before Load, while the number of requests the server saw tells a cache hit
 * from a download.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Crc32.h"
#include "engine/net/HttpRequest.h"
#include "tests/net/NetTestFixture.h"

namespace {

using nettest::NetFixture;

std::vector<std::uint8_t> MakeBundle() {
    engine::BundleWriter writer("assetsbundlemain", 3);
    const std::string text = "{\"a\":1}";
    writer.AddAsset("assets/config.txt", engine::AssetKind::Text, std::vector<std::uint8_t>(text.begin(), text.end()));
    return writer.WriteToMemory().bytes;
}

// Adding 10 keeps the ending at two digits for v from 0 to 89, so the text keeps its length:
// Version(1) ends in 11, Version(2) in 12.
engine::Hash128 Version(int v) { return *engine::Hash128::Parse("000000000000000000000000000000" + std::to_string(10 + v)); }

class Downloads : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        bundle = MakeBundle();
        // Taken from the undamaged bytes, so a damaged answer cannot match it.
        crc = engine::Crc32::Of(bundle);
        // The first `corruptAnswers` answers are damaged in transit.
        server.Handle("/bundles/assetsbundlemain", [this](const testserver::RecordedRequest&, int& status,
                                                          std::string& body, std::string& type) {
            status = 200;
            type = "application/octet-stream";
            body.assign(bundle.begin(), bundle.end());
            // Flipping bits of one middle byte changes the checksum but not the length. With
            // corruptAnswers at 1, the first answer is damaged and the second is whole.
            if (served++ < corruptAnswers) body[body.size() / 2] ^= 0x5A;
        });
    }

    void Load(engine::Hash128 version) {
        WWWRequestManager::Singleton().LoadAssetBundle(
            [this](std::shared_ptr<engine::AssetBundle> loaded) {
                // Counts failures too: a failed load also calls back, with a null bundle. Tests
                // therefore check results and loaded separately.
                ++results;
                // The parameter hides the field of the same name, hence the explicit this.
                this->loaded = std::move(loaded);
            },
            [this](float p) { lastProgress = p; }, server.BaseUrl() + "/bundles/assetsbundlemain", 3,
            "assetsbundlemain", crc, version);
    }

    std::size_t BundleDownloads() const { return server.RequestsTo("/bundles/assetsbundlemain").size(); }

    std::vector<std::uint8_t> bundle;
    std::uint32_t crc = 0;
    std::atomic<int> served{0};
    int corruptAnswers = 0;
    int results = 0;
    // Starts at a value that no test expects, so that a reported 0 can be told from no report at
    // all.
    float lastProgress = -1;
    std::shared_ptr<engine::AssetBundle> loaded;
};

TEST_F(Downloads, BundleIsCachedAndFoundAfterARestartWithoutDownload) {
    Load(Version(1));
    ASSERT_TRUE(StepUntil([&] { return results == 1; }));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(BundleDownloads(), 1u);
    EXPECT_TRUE(WWWRequestManager::GetBundleCache()->IsVersionCached("assetsbundlemain", Version(1)));

    // A new process: a fresh cache object on the same folder.
    WWWRequestManager::SetBundleCache(nullptr);
    // Cleared so that a non-null pointer afterwards can only come from the second load.
    loaded.reset();
    Load(Version(1));
    ASSERT_TRUE(StepUntil([&] { return results == 2; }));
    EXPECT_NE(loaded, nullptr);
    // Still one request at the server, so the second load was served from the disk.
    EXPECT_EQ(BundleDownloads(), 1u);

    // A newer version replaces the older cached one.
    Load(Version(2));
    ASSERT_TRUE(StepUntil([&] { return results == 3; }));
    auto versions = WWWRequestManager::GetBundleCache()->CachedVersions("assetsbundlemain");
    EXPECT_EQ(versions, std::vector<engine::Hash128>{Version(2)});
}

TEST_F(Downloads, UnusableCacheFolderFailsTheLoadInsteadOfWaiting) {
    // A data folder whose bundle folder cannot be made (a file stands in its place).
    const std::filesystem::path blocked = dataDir / "blocked";
    std::filesystem::create_directories(blocked);
    { std::ofstream(blocked / "bundles") << "not a folder"; }
    // The folder changes after the fixture's set-up, so the load has to notice that its cache
    // location is no longer usable.
    engine::Paths::SetDataFolder(blocked);
    Load(Version(1));
    ASSERT_TRUE(StepUntil([&] { return results == 1; }));
    EXPECT_EQ(loaded, nullptr);
    // The load gives up before asking the server, and the caller gets its null result instead of
    // waiting for a download that could not be stored.
    EXPECT_EQ(BundleDownloads(), 0u);

    // Back on a usable folder the cache follows it and the load succeeds.
    engine::Paths::SetDataFolder(dataDir);
    Load(Version(1));
    ASSERT_TRUE(StepUntil([&] { return results == 2; }));
    EXPECT_NE(loaded, nullptr);
}

TEST_F(Downloads, CorruptedBundleIsRejectedAndFetchedAgain) {
    corruptAnswers = 1;
    Load(Version(1));
    // The damaged copy puts the request into the repeat queue without calling the caller back; the
    // progress returns to 0 and nothing is cached.
    ASSERT_TRUE(StepUntil([&] { return WWWRepeatRequestManager::Singleton().queueCount == 1; }));
    EXPECT_EQ(results, 0);
    EXPECT_EQ(lastProgress, 0.0f);
    EXPECT_FALSE(WWWRequestManager::GetBundleCache()->IsVersionCached("assetsbundlemain", Version(1)));
    // Sends the queued request now rather than at the queue's own pace.
    WWWRepeatRequestManager::Singleton().StartSendRequests();
    ASSERT_TRUE(StepUntil([&] { return results == 1 && Idle(); }));
    EXPECT_NE(loaded, nullptr);
    EXPECT_EQ(BundleDownloads(), 2u);
}

TEST_F(Downloads, BundleThatNeverMatchesItsChecksumIsNotUsedAndAskedAgain) {
    // With three checksum tries, damaged answers 1 to 3 use them up and the caller gets one null
    // result. Answer 4 is damaged too but brings no second failure call, and answer 5 is whole and
    // raises results to 2.
    corruptAnswers = 4;
    engine::JSONNode settings = engine::JSONNode::Object();
    settings["bundle_load_params"]["crc_try_count"] = 3;
    WWWRequestManager::InitParams(settings);
    Load(Version(1));
    ASSERT_TRUE(StepUntil([&] { return WWWRepeatRequestManager::Singleton().queueCount == 1; }));
    // Out of checksum tries the caller hears of the failure once, and the
    // queue goes on asking at its own pace.
    ASSERT_TRUE(StepUntil([&] { return results == 1; }));
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(BundleDownloads(), 3u);
    // Telling the caller of the failure does not take the request off the queue.
    EXPECT_TRUE(WWWRepeatRequestManager::Singleton().HasRepeatRequests());
    // The fifth copy matches: it is delivered, and the queue is done.
    ASSERT_TRUE(StepUntil([&] { return results == 2 && Idle(); }));
    EXPECT_NE(loaded, nullptr);
    EXPECT_EQ(BundleDownloads(), 5u);
}

TEST_F(Downloads, StalledBundleIsAbandonedWithProgressZeroAndQueued) {
    server.Script("/bundles/assetsbundlemain", {.delayMs = 3000});
    // One second of patience against an answer delayed by three, so the wait runs out first.
    WWWRequestManager::bundleMaxWaitTime = 1.0f;
    Load(Version(1));
    ASSERT_TRUE(StepUntil([&] { return WWWRepeatRequestManager::Singleton().queueCount == 1; }, 200));
    EXPECT_EQ(results, 0);
    EXPECT_EQ(lastProgress, 0.0f);
    // The abandoned transfer has left the active list, so the request now exists only in the
    // queue.
    EXPECT_TRUE(WWWRequestManager::Singleton().listActiveRequests.empty());
}

TEST_F(Downloads, TextureNotFoundCallsBackOnceAndIsNotResent) {
    int calls = 0;
    long status = 0;
    WWWRequestManager::Singleton().LoadTexture(server.BaseUrl() + "/avatars/none.png",
                                               [&](std::shared_ptr<engine::HttpRequest> transfer) {
                                                   ++calls;
                                                   status = transfer->StatusCode();
                                               });
    // Waiting for an idle manager rather than for the first call would reveal a repeat: a 404
    // counts as a final answer and is passed to the caller with its status.
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(status, 404);
}

TEST_F(Downloads, TextureThatKeepsFailingLeavesTheQueueAfterItsTries) {
    server.Script("/avatars/a.png", {.status = 500});
    int calls = 0;
    WWWRequestManager::Singleton().LoadTexture(server.BaseUrl() + "/avatars/a.png",
                                               [&](std::shared_ptr<engine::HttpRequest>) { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return WWWRepeatRequestManager::Singleton().queueCount == 1; }));
    WWWRepeatRequestManager::Singleton().StartSendRequests();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(calls, 0);
    // The first request and four repeats make five, after which the request leaves the queue
    // without its callback ever being called.
    EXPECT_EQ(server.RequestsTo("/avatars/a.png").size(), 5u);
}

TEST_F(Downloads, ListsReportFailuresToTheirCaller) {
    bool called = false;
    engine::JSONNode got;
    WWWRequestManager::Singleton().LoadAssetBundleList(server.BaseUrl() + "/lists/missing.txt",
                                                       [&](const engine::JSONNode& json) {
                                                           called = true;
                                                           got = json;
                                                       });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    // The caller is still called for a missing list, and receives a node that does not exist.
    EXPECT_FALSE(got.Exists());
    EXPECT_EQ(WWWRequestManager::checkInternetRequests, 0);

    // A status of false does not make the list a failure: the document is handed over with its
    // main key, and nothing is queued for a repeat.
    server.SetAnswer("/version.txt", R"({"status":false,"main":[]})");
    auto task = WWWRequestManager::Singleton().LoadAssetBundleListTask(server.BaseUrl() + "/201/version.txt");
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }));
    EXPECT_TRUE(task.Result()->HasKey("main"));
    EXPECT_FALSE(WWWRepeatRequestManager::Singleton().HasRepeatRequests());
}

TEST_F(Downloads, StatusDocumentInMaintenanceReachesTheFailureCallback) {
    server.SetMaintenance(true);
    int ok = 0;
    int failed = 0;
    WWWRequestManager::Singleton().GetServiceStatusFromServer(
        server.BaseUrl() + "/maintenance.txt", [&](const engine::JSONNode&) { ++ok; },
        [&](const engine::JSONNode&) { ++failed; });
    WWWRequestManager::Singleton().GetServiceStatusFromServer(
        WWWRequestManager::URL_FOR_API + "?uid=1", [&](const engine::JSONNode&) { ++ok; },
        [&](const engine::JSONNode&) { ++failed; });
    // Both requests share the two counters, so the wait ends once two callbacks have come,
    // whichever they were.
    ASSERT_TRUE(StepUntil([&] { return ok + failed == 2; }));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 1);
}

}  // namespace
