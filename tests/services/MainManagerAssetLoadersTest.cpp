/*
 * Checks which content source answers a request for a prefab, text, skeleton or sound, and when a
 * download may happen. The fixture lists a start and a main bundle as loaded, and a partition
 * bundle that is served but not yet loaded. Assets carry different contents in different bundles,
 * so the text that comes back tells where it was found. The synchronous tests read the result
 * straight away and expect no download. The asynchronous ones make their requests first, then step
 * frames until the tasks are done where a download is needed.
 */
#include "src/services/MainManagerAssetLoaders.h"

#include <gtest/gtest.h>

#include "src/adventure/travel/AdventureBundleManager.h"

#include "src/core/NotInClient.h"
#include "tests/services/ContentTestFixture.h"

using contenttest::BundleContent;

namespace {

class AssetLoaders : public contenttest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        start.sname = "start";
        start.others["spineimages/animals/animal_cow/animal_cow_ui_skeletondata.asset"] = {engine::AssetKind::Skeleton, "{\"ui\":1}"};
        start.others["prefabs/newswindowprefab.prefab"] = {engine::AssetKind::Template, "{\"from\":\"start\"}"};
        // The same path is in the start and the main bundle with different text, so the answer
        // "start" proves the search order.
        start.texts["textassets/character_positions.txt"] = "start";
        main.sname = "main";
        main.texts["textassets/character_positions.txt"] = "main";
        main.texts["textassets/only_main.txt"] = "main";
        news.sname = "news";
        news.partition = true;
        news.others["prefabs/newswindowprefab2.prefab"] = {engine::AssetKind::Template, "{\"from\":\"news\"}"};
        news.texts["textassets/avatar_list.txt"] = "avatars";
        MainManager::m_StaticAssetBundleStartList = {Loaded(start)};
        MainManager::m_StaticAssetBundleMainList = {Loaded(main)};
        // The checksum of the served bytes goes into the list entry. The record made from it is
        // listed but not loaded, so reading its assets takes a download.
        const auto crc = Serve(news).crc;
        record = MainManager::Bundle::GetBundleFromJSON(Entry("news", crc));
        record->isPartition = true;
        MainManager::m_StaticAssetBundlePartitionList = {record};
    }
    BundleContent start, main, news;
    // The partition list holds this same record, so clearing needLoad through it changes what the
    // loaders see.
    MainManager::BundlePtr record;
};

TEST_F(AssetLoaders, SynchronousLoadersSearchBuiltInThenStartThenMainAndNeverDownload) {
    WriteResource("Prefabs/BuiltInPrefab.prefab", contenttest::Bytes("{\"from\":\"builtin\"}"));
    // The start bundle has the cow only as a _ui_ asset: the last argument set to true finds it,
    // and false finds nothing.
    EXPECT_EQ(MainManager::LoadSkeletonDataAsset("animal_cow", "animal", true)->json, "{\"ui\":1}");
    EXPECT_EQ(MainManager::LoadSkeletonDataAsset("animal_cow", "animal", false), nullptr);
    // Callers use mixed case while bundle keys are lower case: "NewsWindowPrefab" is found under
    // prefabs/newswindowprefab.prefab.
    EXPECT_EQ(MainManager::LoadPrefab("NewsWindowPrefab")->json, "{\"from\":\"start\"}");
    EXPECT_EQ(MainManager::LoadPrefab("BuiltInPrefab")->json, "{\"from\":\"builtin\"}");
    EXPECT_EQ(MainManager::LoadTextAsset("TextAssets/character_positions", ".txt")->text, "start");
    EXPECT_EQ(MainManager::LoadTextAsset("TextAssets/only_main", ".txt")->text, "main");
    // These two assets exist in the unloaded partition bundle alone. A synchronous call must
    // answer null for them and not fetch the bundle.
    EXPECT_EQ(MainManager::LoadPrefab("NewsWindowPrefab2"), nullptr);
    EXPECT_EQ(MainManager::LoadAsset<engine::TextAsset>("TextAssets/avatar_list", ".txt"), nullptr);
    EXPECT_EQ(Downloads("news"), 0u);
    EXPECT_TRUE(MainManager::IsAssetBundleExclusionSpine("outmap_chef", std::nullopt));
    EXPECT_FALSE(MainManager::IsAssetBundleExclusionSpine("animal_cow", std::nullopt));
}

// Off the farm every sound is asked of the adventure mode, never of the
// farm's built-in pictures and bundles.
TEST_F(AssetLoaders, SoundsOffTheFarmComeFromTheAdventureMode) {
    auto clip = std::make_shared<engine::AudioClip>("harvest");
    // The dictionary has to be given a value before the next line can write through it.
    Adventures::AdventureBundleManager::audioDataDict.emplace();
    (*Adventures::AdventureBundleManager::audioDataDict)["harvest"] = clip;
    MainManager::SetIsOnMainScene(true);
    // The dictionary already holds the clip here, so only the scene flag can explain the different
    // answers before and after it is switched.
    EXPECT_NE(MainManagerAssetLoaders::LoadAudioClip("harvest"), clip);
    MainManager::SetIsOnMainScene(false);
    EXPECT_EQ(MainManagerAssetLoaders::LoadAudioClip("harvest"), clip);
    EXPECT_EQ(MainManagerAssetLoaders::LoadAudioClip("other"), nullptr);
}

TEST_F(AssetLoaders, AsyncLoadersShareOnePartitionDownloadWithThePreload) {
    int prefabCalls = 0;
    // All three requests are made before a frame is stepped, so they overlap and must share a
    // single download.
    auto prefab = MainManager::LoadPrefabAsync("NewsWindowPrefab2", [&](auto) { ++prefabCalls; }, "news");
    auto text = MainManager::LoadTextAssetAsync("TextAssets/avatar_list", ".txt",
                                                std::string(MainManager::Bundle::kDefaultAssetPathPrefix), nullptr, "news");
    auto preload = MainManager::PreloadPartitionBundleAsync("news", nullptr);
    ASSERT_TRUE(StepUntil([&] { return prefab.IsDone() && text.IsDone() && preload.IsDone(); }));
    EXPECT_EQ(Downloads("news"), 1u);
    EXPECT_EQ((*prefab.Result())->json, "{\"from\":\"news\"}");
    EXPECT_EQ(prefabCalls, 1);
    EXPECT_EQ((*text.Result())->text, "avatars");
    EXPECT_FALSE(*preload.Result());  // it waited for a load another caller started
    // Already loaded: the preload answers false at once.
    bool answered = true;
    // The flag starts as true, so finding it false proves that the callback really ran, and before
    // the call returned.
    auto again = MainManager::PreloadPartitionBundleAsync("news", [&](bool r) { answered = r; });
    EXPECT_TRUE(again.IsDone());
    EXPECT_FALSE(answered);
}

TEST_F(AssetLoaders, AsyncLoaderWithNothingToLoadCompletesAtOnceAsItsKindSays) {
    bool textCalled = false;
    int prefabCalls = 0;
    // The flag turns true only if the callback runs and its argument is null, so one check covers
    // both.
    auto text = MainManager::LoadTextAssetAsync("TextAssets/nowhere", ".txt", "", [&](auto t) { textCalled = !t; }, "");
    auto prefab = MainManager::LoadPrefabAsync("Nowhere", [&](auto) { ++prefabCalls; }, "");
    EXPECT_TRUE(text.IsDone());
    EXPECT_TRUE(textCalled);  // text assets call back with none
    EXPECT_TRUE(prefab.IsDone());
    EXPECT_EQ(prefabCalls, 0);  // templates do not
    EXPECT_EQ(Downloads("news"), 0u);

    // With needLoad off, the listed and served partition is not waited for: the task is done on
    // return and its result is null.
    record->needLoad = false;
    auto skeleton = MainManager::LoadSkeletonDataAssetAsync("animal_x", "animal", nullptr, "news", false);
    EXPECT_TRUE(skeleton.IsDone());
    EXPECT_EQ(*skeleton.Result(), nullptr);
}

}  // namespace
