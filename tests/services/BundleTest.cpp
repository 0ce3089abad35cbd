/*
 * Checks how entries of a bundle list turn into records, and how the lists, the partition
 * dictionary and the device settings are read, without starting a download. Single entries go
 * straight through GetBundleFromJSON; whole lists go through InitAssetBundleList, which fills the
 * static lists of MainManager with records shared by name. Because that state is static, the
 * fixture resets it around each test, and the device test also resets it between its cases.
 */
#include "src/services/Bundle.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/DeviceInfo.h"
#include "src/core/BundleLoadParams.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/services/PlatformUtilities.h"
#include "src/core/ClientReset.h"

using engine::JSONNode;
using Bundle = MainManager::Bundle;

namespace {

class BundleRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        // Set after the reset, which could otherwise clear it. The .invalid domain is reserved and
        // never resolves, so a request sent by mistake could not reach a real host.
        MainManagerAssets::Bundle::bundlePackUrl = "http://assets.invalid/pack";
    }
    void TearDown() override { ClientReset::ResetAll(); }
    MainManagerAssets assets;
    engine::JSONNode bundleList;
    engine::JSONNode bundleDictionary;
};

TEST_F(BundleRegistry, EntryFieldsFallBackToTheirDefaults) {
    struct Case {
        const char* json;
        float size;
        std::uint32_t version;
        std::uint32_t crc;
        int level;
    };
    // The rows are, in order: keys absent, zeros, numbers written as strings, and values that are
    // negative or not numeric. The checksum 4000000000 lies above 2147483647, so it survives only
    // if it is read as unsigned.
    const Case cases[] = {
        {R"({"sname":"a"})", 1, 1, 0, 100},
        {R"({"sname":"a","size":0,"version":0,"level":0})", 1, 1, 0, 100},
        {R"({"sname":"a","size":"2.5","version":"7","crc":"4000000000","level":"3"})", 2.5f, 7, 4000000000u, 3},
        {R"({"sname":"a","size":-4,"version":"x","level":-1})", 1, 1, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The four entries share the name "a" and nothing is reset between them, so the record
        // returned must carry the values of its own entry and no leftovers: the last row is back
        // at the defaults right after a row that set other values.
        auto record = Bundle::GetBundleFromJSON(JSONNode::Parse(c.json));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->assetBundleSize, c.size);
        EXPECT_EQ(record->version, c.version);
        EXPECT_EQ(record->crcValue, c.crc);
        EXPECT_EQ(record->requireLevel, c.level);
        EXPECT_TRUE(record->needLoad);
    }
}

TEST_F(BundleRegistry, NamesUrlAndVersionHashAreDerivedFromTheEntry) {
    auto record = Bundle::GetBundleFromJSON(JSONNode::Parse(R"({"sname":"farm","version":26,"url_name":""})"));
    EXPECT_EQ(record->bundleName, "assetsbundlefarm");
    // Only the start is compared, because what follows "cache=" is not fixed by the entry.
    EXPECT_TRUE(record->url.starts_with("http://assets.invalid/pack/assetsbundlefarm?cache=")) << record->url;
    // The hash prints as 32 hex digits. Version 26 is 0x1a and stands in the last eight digits as
    // 1a000000, with the lowest byte first.
    EXPECT_EQ(record->versionHash.ToString(), std::string(24, '0') + "1a" + std::string(6, '0'));

    // An url_name replaces the file name in the address only; the bundle name is still built from
    // sname.
    auto renamed = Bundle::GetBundleFromJSON(JSONNode::Parse(R"({"sname":"b","url_name":"b_v2.bundle"})"));
    EXPECT_TRUE(renamed->url.starts_with("http://assets.invalid/pack/b_v2.bundle?cache=")) << renamed->url;
    EXPECT_EQ(renamed->bundleName, "assetsbundleb");
}

TEST_F(BundleRegistry, NamesThatCouldLeaveTheCacheFolderAreRefused) {
    // The names become parts of paths. The last two entries have an acceptable sname, so their
    // url_name alone must be enough for a refusal.
    for (const char* json : {R"({"sname":"../x"})", R"({"sname":"a/b"})", R"({"sname":""})",
                             R"({"sname":"ok","url_name":"../../etc/passwd"})", R"({"sname":"ok","url_name":"/abs"})"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(Bundle::GetBundleFromJSON(JSONNode::Parse(json)), nullptr);
    }
    // A refused entry must leave nothing behind: had it been registered before the check, a later
    // lookup by name could still find it.
    EXPECT_TRUE(Bundle::dictionaryBundles.empty());
}

TEST_F(BundleRegistry, TagsSelectWhatIsUnloaded) {
    auto listed = Bundle::GetBundleFromJSON(JSONNode::Parse(R"({"sname":"l","tag":["a","b"]})"));
    EXPECT_TRUE(listed->IsContainTag("a"));
    EXPECT_FALSE(listed->IsContainTag("c"));
    EXPECT_EQ(listed->bundleTag, std::string());
    auto empty = Bundle::GetBundleFromJSON(JSONNode::Parse(R"({"sname":"e","tag":[]})"));
    EXPECT_TRUE(empty->IsContainTag(""));
    auto single = Bundle::GetBundleFromJSON(JSONNode::Parse(R"({"sname":"t","tag":"tutorial_main"})"));
    EXPECT_TRUE(single->IsContainTag("tutorial_main"));

    // The list repeats the names "t" and "l", so reading it gives back the records already held in
    // single and listed. The checks on needLoad below rely on that sharing.
    bundleList = JSONNode::Parse(
        R"({"start":[{"sname":"t","tag":"tutorial_main"},{"sname":"l","tag":["tutorial_main"]}],"partition":[]})");
    assets.InitAssetBundleList(bundleList, bundleDictionary);
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    // Set before the check for removal, which consults the user: with main_tutorial true, records
    // tagged tutorial_main are no longer to be loaded.
    MainManager::myUserInfo->main_tutorial = true;
    assets.CheckBundleListToRemove();
    EXPECT_FALSE(single->needLoad);
    // An array of tags leaves bundleTag empty, so the unload by tag passes it by.
    EXPECT_TRUE(listed->needLoad);
}

TEST_F(BundleRegistry, ListsShareRecordsAndTheDictionaryKeepsTheFirstMapping) {
    // The name "s" stands in both start and main to show that the two lists point to one record.
    bundleList = JSONNode::Parse(R"({"audio":{"sname":"audio"},
        "start":[{"sname":"s"}],"main":[{"sname":"s"},{"sname":"m"}],
        "partition":[{"sname":"p1"},{"sname":"p2"}]})");
    // The path Images/Icons/x appears twice under p1 and once more under p2, and "none" matches no
    // partition. Only the clash between two bundles and the unknown name are reported, so two
    // errors are expected, not three.
    bundleDictionary =
        JSONNode::Parse(R"({"p1":["Images/Icons/x","Images/Icons/x"],"p2":["Images/Icons/x","y"],"none":["z"]})");
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    assets.InitAssetBundleList(bundleList, bundleDictionary);
    // The sink writes to a local vector by reference, so it is removed as soon as the list is read
    // and before the first ASSERT, which could leave the test early.
    engine::Log::ResetStaticParams();

    ASSERT_EQ(MainManager::m_StaticAssetBundleStartList.size(), 1u);
    ASSERT_EQ(MainManager::m_StaticAssetBundleMainList.size(), 2u);
    // Compares the pointers, not the contents: a state change made through one list must be
    // visible through the other.
    EXPECT_EQ(MainManager::m_StaticAssetBundleStartList[0], MainManager::m_StaticAssetBundleMainList[0]);
    EXPECT_EQ(MainManager::m_StaticBundleAudio->sname, "audio");
    EXPECT_TRUE(MainManager::m_StaticAssetBundlePartitionList[1]->isPartition);
    EXPECT_EQ(MainManager::m_StaticAssetBundlePartitionDictionary.at("Images/Icons/x")->sname, "p1");
    EXPECT_EQ(MainManager::m_StaticAssetBundlePartitionDictionary.at("y")->sname, "p2");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Duplicate bundle dictionary! : p2 : Images/Icons/x"), std::string::npos);
    EXPECT_NE(errors[1].find("No bundle for dictionary! : none"), std::string::npos);

    // Reading the list again reuses the records.
    auto first = MainManager::m_StaticAssetBundleMainList[1];
    first->inLoadOnStart = true;
    assets.InitAssetBundleList(bundleList, bundleDictionary);
    EXPECT_EQ(MainManager::m_StaticAssetBundleMainList[1], first);
}

TEST_F(BundleRegistry, DeviceCheckChoosesTheQueueByTheFirstMatchingCategory) {
    struct Case {
        const char* model;
        int memory;
        bool queued;
        int count;
    };
    // A model matches a category by containing its device_name, and the queue is used when the
    // memory is at or below that category's limit. At 2049 the first category (limit 2048) says
    // no, and the SM category with its limit of 9999 is not asked. The Pixel falls to "other":
    // 1000 is within 1024, and its load count of 0 is raised to 1; 1500 is above the limit.
    const Case cases[] = {
        {"SM-A10 x", 2048, true, 3},   // first category, memory at its limit
        {"SM-A10 x", 2049, false, 2},  // first category decides alone, even though other would match
        {"Pixel", 1000, true, 1},      // no category: other; a load count below 1 still loads one at a time
        {"Pixel", 1500, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + std::string(" ") + std::to_string(c.memory));
        // Without a reset, a case that uses no queue would see the flag and count left by the case
        // before it; false and 2 are the values in force after a reset. The settings are created
        // afterwards because the reset comes first.
        MainManager::ResetStaticParams();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->bundleLoadParams = MainManager::BundleLoadParams(JSONNode::Parse(R"({"check":1,
            "list":[{"device_name":"SM-A10","system_memory_size":2048,"load_count":3},
                    {"device_name":"SM","system_memory_size":9999,"load_count":5}],
            "other":{"system_memory_size":1024,"load_count":0}})"));
        engine::DeviceInfoOverrides device;
        device.uniqueId = "id";
        device.model = c.model;
        device.memoryMB = c.memory;
        engine::DeviceInfo::SetOverrides(device);
        assets.CheckIsSpecialLoadBundle();
        EXPECT_EQ(MainManager::isLoadBundlesWithQueue, c.queued);
        EXPECT_EQ(MainManager::concurrentLoadBundleCount, c.count);
    }
    // The overrides apply to the whole process. The loop uses EXPECT only, so this line is reached
    // even when a case fails.
    engine::DeviceInfo::ResetStaticParams();
}

}  // namespace
