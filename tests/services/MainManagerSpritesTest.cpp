/*
 * Checks how MainManager finds sprites in built-in pictures, loaded bundles, atlases and a
 * partition bundle that may first have to be downloaded. The fixture fills MainManager's static
 * bundle lists anew for each test and gives each source its own picture width, so a check on the
 * width shows which one answered. The synchronous tests look only at what is already at hand. The
 * asynchronous ones serve the partition bundle, make their requests and step frames until the
 * tasks finish. Other tests change bundles, load progress or checksums between or before lookups,
 * to check remembered results and failed loads.
 */
#include "src/services/MainManagerSprites.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "src/services/AtlasSpriteData.h"
#include "tests/services/ContentTestFixture.h"

using contenttest::BundleContent;
using contenttest::Png;
using SpritePtr = MainManager::SpritePtr;

namespace {

// Built-in pictures are 10 pixels wide, the first start bundle's 20, the
// second's 25, the main bundle's 30 and the partition bundle's 40, so the
// width tells which root answered.
class SpriteLookup : public contenttest::ContentFixture {
protected:
    // Each id is placed in a chosen set of sources, so that a lookup has one right answer. For
    // example r_all is everywhere, r_sm is in start and main, and r_p is in the partition alone.
    void SetUp() override {
        ContentFixture::SetUp();
        for (const char* id : {"r_all"}) WriteResource(std::string("Images/Icons/") + id + ".png", Png(10, 10));
        WriteResource("Images/null_sprite.png", Png(2, 2));
        WriteResource("Images/Map/tree.png", Png(10, 10));

        start1.sname = "start1";
        for (const char* id : {"r_all", "r_sm", "r_s12"}) start1.pictures[std::string("images/icons/") + id + ".png"] = Png(20, 20);
        start1.pictures["images/map/bush.png"] = Png(20, 20);
        start1.pictures["images/mapobjects/barn.png"] = Png(20, 20);
        // The four atlases differ in where they lie: in an atlases folder, twice directly in the
        // icon folder, and once in a folder that is not for atlases. The atlas test depends on
        // these places.
        start1.atlases["images/icons/atlases/pack.png"] = {"a1", "a2"};
        start1.atlases["images/icons/pack2.png"] = {"b1"};
        start1.atlases["images/icons/extra.png"] = {"e1"};
        start1.atlases["images/other/loose.png"] = {"l1"};
        start2.sname = "start2";
        start2.pictures["images/icons/r_s12.png"] = Png(25, 25);
        start2.pictures["images/icons/r_s2.png"] = Png(25, 25);
        main.sname = "main";
        for (const char* id : {"r_all", "r_sm", "r_m", "r_mixed"}) main.pictures[std::string("images/icons/") + id + ".png"] = Png(30, 30);
        partition.sname = "icons_extra";
        partition.partition = true;
        for (const char* id : {"r_all", "r_p", "r_p2"}) partition.pictures[std::string("images/icons/") + id + ".png"] = Png(40, 40);

        // The lists are static and outlive a test, so they are assigned whole and not appended to.
        // Start bundle order matters: start1 has to come before start2 for r_s12 to be 20 wide.
        MainManager::m_StaticAssetBundleStartList = {Loaded(start1), Loaded(start2)};
        MainManager::m_StaticAssetBundleMainList = {Loaded(main)};
    }

    // The partition bundle, listed and served but not loaded.
    MainManager::BundlePtr ServePartition() {
        // Serving comes first because the list entry needs the checksum of the served bytes. The
        // record is returned so that a test can change it or look at its state.
        const auto crc = Serve(partition).crc;
        auto entry = Entry(partition.sname, crc);
        auto record = MainManager::Bundle::GetBundleFromJSON(entry);
        record->isPartition = true;
        MainManager::m_StaticAssetBundlePartitionList = {record};
        return record;
    }

    // A null sprite gives -1, which equals no width used in the tests, nor the 0 that stands for
    // the placeholder in the tables. A missing picture therefore fails the width check without a
    // null access.
    static float Width(const SpritePtr& sprite) { return sprite ? sprite->rect.width : -1.0f; }

    BundleContent start1, start2, main, partition;
};

TEST_F(SpriteLookup, RootsAreSearchedInOrderFirstHitWins) {
    // The partition is listed on purpose: without it, r_p would be missing anyway and the test
    // could not tell that synchronous lookups leave partitions alone.
    ServePartition();
    struct Case {
        const char* id;
        float width;  // 0: the placeholder
    };
    const Case cases[] = {
        {"r_all", 10},    // built in, although every bundle holds it
        {"r_sm", 20},     // start before main
        {"r_s12", 20},    // the first start bundle in list order
        {"r_s2", 25},
        {"r_m", 30},
        {"R_Mixed", 30},  // bundle names are compared in lower case
        {"r_p", 0},       // partition bundles are not searched synchronously
        {"r_none", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const SpritePtr sprite = MainManager::LoadSpriteBase(c.id, "Icons", false);
        // For an id that is not found, the last argument decides the answer: false gives the
        // shared placeholder and true gives null.
        if (c.width == 0) {
            EXPECT_EQ(sprite, MainManager::nullSprite());
            EXPECT_EQ(MainManager::LoadSpriteBase(c.id, "Icons", true), nullptr);
        } else {
            EXPECT_EQ(Width(sprite), c.width);
        }
    }
    // Checked after the whole table, so it covers r_p too, which only a download could have
    // supplied.
    EXPECT_EQ(Downloads(partition.sname), 0u);
}

TEST_F(SpriteLookup, PlaceholderIsTheShippedNullSpriteAndIconLookupsFallBackToIt) {
    const SpritePtr placeholder = MainManager::nullSprite();
    EXPECT_EQ(Width(placeholder), 2);
    EXPECT_EQ(MainManager::LoadSpriteIcon(""), placeholder);
    EXPECT_EQ(MainManager::LoadSpriteIcon("", true), placeholder);
    // The same missing id is asked for twice: without the second argument it gives the
    // placeholder, and with true it gives null.
    EXPECT_EQ(MainManager::LoadSpriteIcon("missing"), placeholder);
    EXPECT_EQ(MainManager::LoadSpriteIcon("missing", true), nullptr);
    // Island keys only come from the built-in pictures.
    EXPECT_EQ(MainManager::LoadSpriteIcon("amber_key", true), placeholder);
    EXPECT_EQ(MainManager::LoadSpriteCharacter(""), placeholder);
    // Unlike the outmap lookup after it, the character lookup answers null for an unknown name, so
    // its callers have to check the result.
    EXPECT_EQ(MainManager::LoadSpriteCharacter("nobody"), nullptr);
    EXPECT_EQ(MainManager::LoadSpriteOutmap("nothing"), placeholder);
}

// Icons found once are remembered, and forgotten as soon as what they were
// found in changes: the lookup after each change answers as a first one would,
// for the item icons and for the typed pictures the asynchronous loader finds.
TEST_F(SpriteLookup, RememberedIconsFollowTheBundlesAsTheyChange) {
    // Looks r_m up through the asynchronous loader without stepping a frame. If the task is not
    // done on return the result is null, its width is -1 and the check fails, so this also proves
    // an immediate answer.
    const auto typed = [] {
        auto task = MainManager::LoadSpriteBaseAsync("r_m", "Icons", std::string(), false);
        return task.IsDone() ? *task.Result() : nullptr;
    };
    // Builds a bundle that holds just r_m, with a side of its own, so the width after a change
    // shows whether the new bundle answered.
    const auto withIcon = [](const char* sname, int side) {
        BundleContent content;
        content.sname = sname;
        content.pictures["images/icons/r_m.png"] = Png(side, side);
        return content;
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        float width;  // 0: the placeholder
    };
    // Each row changes a different thing that a remembered icon depends on: the bundle in a
    // record, the record's loaded state, the bundle object itself, or one of the two lists. Only
    // the main bundle holds r_m at first, so unloading it leaves the placeholder. The added start
    // bundle wins with 22 although main still has its 30, because start bundles are searched
    // first.
    const Case cases[] = {
        {"nothing changed", [] {}, 30},
        {"the main record's bundle replaced",
         [&] { MainManager::m_StaticAssetBundleMainList[0]->bundle =
                   engine::AssetBundle::LoadFromMemory(withIcon("main", 35).Write().bytes).bundle; },
         35},
        {"the main record's bundle unloaded", [] { MainManager::m_StaticAssetBundleMainList[0]->UnloadBundle(false); }, 0},
        {"the bundle itself unloaded, the record kept",
         [] { MainManager::m_StaticAssetBundleMainList[0]->bundle->Unload(true); }, 0},
        {"a start bundle holding it listed", [&] { MainManager::m_StaticAssetBundleStartList.push_back(Loaded(withIcon("start3", 22))); }, 22},
        {"the main list replaced", [&] { MainManager::m_StaticAssetBundleMainList = {Loaded(withIcon("main2", 33))}; }, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are rebuilt for each row, because the row before may have unloaded or
        // replaced a bundle. This is also a change in itself, after which the lookup has to give
        // 30 again.
        MainManager::m_StaticAssetBundleStartList = {Loaded(start1), Loaded(start2)};
        MainManager::m_StaticAssetBundleMainList = {Loaded(main)};
        // This first lookup makes the loader remember the icon. Without it, the lookup after the
        // change would be a first one and could not show an outdated picture.
        const SpritePtr before = MainManager::LoadSpriteIcon("r_m");
        ASSERT_EQ(Width(before), 30);
        // Compares the pointers and not just the widths, so a second sprite made from the same
        // picture would fail.
        EXPECT_EQ(MainManager::LoadSpriteIcon("r_m"), before) << "the same picture while nothing changes";
        const SpritePtr typedBefore = typed();
        ASSERT_EQ(Width(typedBefore), 30);
        EXPECT_EQ(typed(), typedBefore) << "the same typed picture while nothing changes";
        c.change();
        // The item icon and the typed picture are both asked for again, since each way of looking
        // up has to notice the change.
        for (const SpritePtr& after : {MainManager::LoadSpriteIcon("r_m"), typed()}) {
            if (c.width == 0) {
                EXPECT_EQ(after, MainManager::nullSprite());
            } else {
                EXPECT_EQ(Width(after), c.width);
            }
        }
    }
}

TEST_F(SpriteLookup, AtlasesAreIndexedByFolderAndSearchedByName) {
    // Refers to the record now in the first slot. It must not be used once that slot is given a
    // new record further down, as nothing here keeps the old one alive.
    auto& record = *MainManager::m_StaticAssetBundleStartList[0];
    EXPECT_EQ(record.GetSpriteFromAtlas("images/icons/atlases/", "a2")->name, "a2");
    EXPECT_EQ(record.GetSpriteFromAtlas("images/unknown/", "a2"), nullptr);
    EXPECT_EQ(record.GetSpriteFromAtlas("images/other/", "l1"), nullptr);  // not an atlas folder
    // An atlas directly in the icon folder is indexed once it is listed as an exception...
    EXPECT_EQ(MainManager::LoadSpriteIcon("e1", true), nullptr);
    // The repeated path is kept once, which is why the list ends with a single entry.
    MainManager::AtlasSpriteData::InitConfig(engine::JSONNode::Parse(R"(["images/icons/extra","images/icons/extra",""])"));
    EXPECT_EQ(MainManager::AtlasSpriteData::exceptionAtlasList.size(), 1u);
    // The old bundle is unloaded and loaded again after the list is set, so the next lookup works
    // on a record that was made with the exception already known.
    record.UnloadBundle(false);
    MainManager::m_StaticAssetBundleStartList[0] = Loaded(start1);
    EXPECT_EQ(MainManager::LoadSpriteIcon("e1")->name, "e1");
    // ...and a named sprite inside an atlas picture of a type folder is found through it.
    EXPECT_EQ(MainManager::LoadSpriteBaseFromAtlases("pack2", "b1", "Icons")->name, "b1");
    // The atlas exists but has no sprite of that name: the answer is the placeholder, not null and
    // not some other sprite of the atlas.
    EXPECT_EQ(MainManager::LoadSpriteBaseFromAtlases("pack2", "zz", "Icons"), MainManager::nullSprite());
}

TEST_F(SpriteLookup, FolderAndMapLookupsCombineBuiltInAndStartBundlePictures) {
    // The names are collected in the order returned, so the comparison also fixes that order: the
    // built-in tree first, then bush and barn from the start bundle.
    std::vector<std::string> names;
    for (const auto& sprite : MainManager::LoadSpriteBaseFolder("Map")) names.push_back(sprite->name);
    // The folder is matched as a part of the asset name, so "images/map" also takes "images/mapobjects/".
    EXPECT_EQ(names, (std::vector<std::string>{"tree", "bush", "barn"}));

    // Map cache: bundle pictures under images/mapobjects/ join the built-in Map/ ones.
    EXPECT_EQ(Width(MainManager::LoadSpriteMap("tree")), 10);
    EXPECT_EQ(Width(MainManager::LoadSpriteMap("barn")), 20);
    EXPECT_EQ(MainManager::LoadSpriteMap("nothing"), MainManager::nullSprite());
    // A missing name that begins with "hurdle_" gives null, where other missing map names give the
    // placeholder.
    EXPECT_EQ(MainManager::LoadSpriteMap("hurdle_nothing"), nullptr);
}

// The map cache must not be built while a start bundle is still loading. A cache made too early
// would lack that bundle's pictures and go on answering barn with the placeholder.
TEST_F(SpriteLookup, MapCacheWaitsForTheStartBundles) {
    MainManager::m_StaticAssetBundleStartList[0]->assetBundleProgress = 0.5f;
    EXPECT_EQ(MainManager::LoadSpriteMap("barn"), MainManager::nullSprite());
    // The lookup at half progress answered without creating the cache, so the next call is free to
    // build it in full.
    EXPECT_FALSE(MainManager::m_MapSprites.has_value());
    MainManager::m_StaticAssetBundleStartList[0]->assetBundleProgress = 1.0f;
    EXPECT_EQ(Width(MainManager::LoadSpriteMap("barn")), 20);
}

TEST_F(SpriteLookup, AsyncLoadsThePartitionBundleOnceForRequestsOfOneFrame) {
    auto record = ServePartition();
    // Both requests are made before a frame is stepped, so the second one arrives while the first
    // is still waiting. They ask for different pictures of one bundle and must share its download.
    auto first = MainManager::LoadSpriteBaseAsync("r_p", "Icons", std::string("icons_extra"), false);
    auto second = MainManager::LoadSpriteBaseAsync("r_p2", "Icons", std::string("icons_extra"), false);
    EXPECT_FALSE(first.IsDone());
    ASSERT_TRUE(StepUntil([&] { return first.IsDone() && second.IsDone(); }));
    EXPECT_EQ(Width(*first.Result()), 40);
    EXPECT_EQ(Width(*second.Result()), 40);
    EXPECT_EQ(Downloads("icons_extra"), 1u);
    // The record must not stay marked as loading once both requests are answered.
    EXPECT_FALSE(record->inLoadProgress);
    // Found at hand now: complete before the call returns.
    SpritePtr delivered;
    // This form also takes a callback. No frame is stepped after the call, so the delivered width
    // proves that the callback ran inside it.
    auto again = MainManager::LoadSpriteBaseAsync("r_p", "Icons", [&](SpritePtr s) { delivered = s; }, "", false);
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(Width(delivered), 40);
}

TEST_F(SpriteLookup, AsyncIntoImagesSkipsDestroyedTargetsAndKeepsOldPictureWhenNothingIsFound) {
    ServePartition();
    auto* kept = harness->scene().CreateObject("kept")->AddComponent<engine::Image>();
    auto* gone = harness->scene().CreateObject("gone")->AddComponent<engine::Image>();
    auto* untouched = harness->scene().CreateObject("untouched")->AddComponent<engine::Image>();
    // Gives the third image a known picture, 30 wide, to show later that a failed lookup does not
    // overwrite it.
    const SpritePtr previous = MainManager::LoadSpriteBase("r_m", "Icons");
    untouched->SetSprite(previous);

    auto toKept = MainManager::LoadSpriteIconAsync("r_p", kept, "icons_extra", false);
    auto toGone = MainManager::LoadSpriteIconAsync("r_p2", gone, "icons_extra", false);
    // The bundle name is not listed, so there is nothing to wait for. The task's result is the
    // placeholder, but the image is not given it.
    auto missing = MainManager::LoadSpriteIconAsync("r_none", untouched, "no_such_bundle", false);
    EXPECT_TRUE(missing.IsDone());
    EXPECT_EQ(*missing.Result(), MainManager::nullSprite());
    EXPECT_EQ(untouched->sprite(), previous);
    // The target is destroyed while its request is still open. Destruction takes effect at the end
    // of a frame, so one frame is stepped before waiting for the tasks.
    engine::Object::Destroy(&gone->gameObject());
    harness->Step();
    ASSERT_TRUE(StepUntil([&] { return toKept.IsDone() && toGone.IsDone(); }));
    EXPECT_EQ(Width(kept->sprite()), 40);
    // The task still ends with the loaded sprite although its image is gone: only the assignment
    // is skipped.
    EXPECT_EQ(Width(*toGone.Result()), 40);
}

TEST_F(SpriteLookup, AsyncGivesThePlaceholderAtOnceWhenThePartitionCanNeverLoad) {
    auto record = ServePartition();
    // Must be cleared before the request, which then completes without waiting for a frame and
    // without a download.
    record->needLoad = false;  // unloaded by its tag
    int calls = 0;
    // The placeholder reaches the callback because the last argument is true. The count of 1 also
    // rules out a second call.
    auto task = MainManager::LoadSpriteBaseAsync("r_p", "Icons", [&](SpritePtr) { ++calls; }, "icons_extra", true);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(*task.Result(), MainManager::nullSprite());
    EXPECT_EQ(calls, 1);  // nullAllowed: the placeholder is delivered
    EXPECT_EQ(Downloads("icons_extra"), 0u);
}

TEST_F(SpriteLookup, AsyncEndsWithThePlaceholderWhenThePartitionDownloadFails) {
    auto record = ServePartition();
    // Flipping one bit makes the listed checksum differ from the served one, whatever its value,
    // so the check fails on each try.
    record->crcValue ^= 1;  // the list's checksum never matches
    engine::JSONNode settings = engine::JSONNode::Object();
    // Limits the checksum tries to one, so the failure comes after a single attempt.
    settings["bundle_load_params"]["crc_try_count"] = 1;
    WWWRequestManager::InitParams(settings);
    auto task = MainManager::LoadSpriteBaseAsync("r_p", "Icons", std::string("icons_extra"), false);
    // The condition also does work: when a repeat request is waiting and the send loop is not
    // running, it starts the loop, and only then asks whether the task is done.
    ASSERT_TRUE(StepUntil([&] {
        if (WWWRepeatRequestManager::Singleton().HasRepeatRequests() &&
            !WWWRepeatRequestManager::Singleton().IsSendLoopRunning()) {
            WWWRepeatRequestManager::Singleton().StartSendRequests();
        }
        return task.IsDone();
    }));
    EXPECT_EQ(*task.Result(), MainManager::nullSprite());
    // A failed load leaves the record neither loaded nor marked as loading, and the task still
    // finishes instead of waiting forever.
    EXPECT_FALSE(record->IsLoaded());
    EXPECT_FALSE(record->inLoadProgress);
}

}  // namespace
