#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/FileBytes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "src/services/MainManagerSprites.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/core/ClientReset.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/Bundle.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Adventures::AdventureBundleManager;
using Bundle = MainManager::Bundle;
using BundleList = AdventureBundleManager::BundleList;
using Outcome = AdventureBundleManager::LoadOutcome;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The default world's islands' bundles, downloaded from the stand-in on
// loopback as the client downloads them.
class AdventureBundles : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path() / "data");
        ClientReset::ResetAll();
        resourcesDir = folder.Path() / "resources";
        std::filesystem::create_directories(resourcesDir);
        engine::Resources::SetRoot(resourcesDir);
        ASSERT_TRUE(server.Start());
        testsupport::StandInClient::Connect(server);
        Bundle::bundlePackUrl = server.BaseUrl() + "/file_assets/test/platforms/Android/1";
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->check_bundle_content = true;
    }

    void TearDown() override {
        release = true;
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::Resources::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    static engine::JSONNode WorldFile(const std::string& relative) {
        const auto bytes = engine::ReadFileBytes(testsupport::SourceDir() / "tools/testserver/worlds/default" / relative);
        return engine::JSONNode::Parse(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
    }

    // The island's records, as the world's adventure bundle list names them.
    static BundleList Island(const std::string& island) {
        BundleList list;
        const engine::JSONNode islands = WorldFile("endpoints/adventure_bundle_version.txt");
        for (const auto& [unused, entry] : islands[island]["list"].Children()) {
            list.push_back(Bundle::GetBundleFromJSON(entry));
        }
        return list;
    }

    static AdventureBundleManager::BundlePtr Tagged(const BundleList& list, std::string_view tag) {
        for (const auto& record : list) {
            if (record->IsContainTag(tag)) return record;
        }
        return nullptr;
    }

    bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
        return testsupport::StandInClient::StepUntil(*harness, done, frames);
    }

    // Loads the records straight (no locator routine), for lookups.
    void Load(const BundleList& list) {
        for (const auto& record : list) record->StartLoadAssetBundle(nullptr);
        ASSERT_TRUE(StepUntil([&] {
            return std::all_of(list.begin(), list.end(), [](const auto& r) { return r->IsLoaded(); });
        }));
    }

    Outcome Run(engine::Task<Outcome> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task.IsDone() ? *task.Result() : Outcome{Outcome::Result::Stalled, {"test bound"}};
    }

    void WriteResource(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        const auto file = resourcesDir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        engine::Resources::UnloadUnusedAssets();
    }

    testsupport::TempFolder folder{"adventure-bundles"};
    std::filesystem::path resourcesDir;
    std::unique_ptr<testsupport::FrameHarness> harness;
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::vector<std::string> errors;
    std::atomic<bool> release{false};
};

}  // namespace

// The adventure start's bundle phase over the world's campaign island: both
// bundles download, the bar runs from 0.2 to 0.3, the asset data is merged
// and the locator serves the island's atlases, characters and texts.
TEST_F(AdventureBundles, IslandLoadsWithTheBarAndItsAssetDataServesTheLocator) {
    auto* screenObject = harness->scene().CreateObject("LoadingScreen");
    auto* screen = screenObject->AddComponent<Adventures::AdventureLoadingScreen>();
    AdventureBundleManager::InitAdventureInfo(Island("campaign_1"));
    ASSERT_EQ(AdventureBundleManager::m_StaticAssetBundleList->size(), 2u);

    const Outcome outcome = Run(AdventureBundleManager::StartLoadAssetBundle(0.2f, 0.3f));
    EXPECT_TRUE(outcome.Ok()) << outcome.ToString();
    EXPECT_TRUE(AdventureBundleManager::IsAllBundlesLoaded());
    EXPECT_FLOAT_EQ(AdventureBundleManager::GetAssetsBundlesLoadingProgress(), 1.0f);
    EXPECT_FLOAT_EQ(screen->Checkpoint(), 0.3f);
    EXPECT_TRUE(errors.empty());

    const auto* emblem = AdventureBundleManager::GetAssetData("adventure_island_emblem");
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->atlas_name, "adventure_objects");
    EXPECT_EQ(emblem->name, "campaign_1_emblem");
    const auto sprite = AdventureBundleManager::GetSpriteFromAtlases("adventure_island_emblem", false);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "campaign_1_emblem");
    // Served from the cache the second time: the same sprite.
    EXPECT_EQ(AdventureBundleManager::GetSpriteFromAtlases("adventure_island_emblem", false), sprite);
    EXPECT_EQ(AdventureBundleManager::GetSprite("adventure_island_emblem", ""), sprite);
    ASSERT_NE(AdventureBundleManager::getAtlasByName("adventure_objects"), nullptr);
    EXPECT_EQ(AdventureBundleManager::getAtlasByName("no_such_atlas"), nullptr);

    // The ground's tiles: each tile name with its sprite, the side from its piece of the set.
    struct TileRow {
        const char* tile;
        int side;
    } tiles[] = {{"grass", 5}, {"coast_bottom_left", 1}, {"water_coast_top_right", 9}, {"no_such_tile", 0}};
    for (const TileRow& row : tiles) {
        SCOPED_TRACE(row.tile);
        EXPECT_EQ(AdventureBundleManager::GetTileSide(row.tile), row.side);
        const auto tile = AdventureBundleManager::GetTile(row.tile);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->sprite() != nullptr, row.side != 0);
        EXPECT_EQ(AdventureBundleManager::GetTile(row.tile), tile);
    }

    // The characters list of the island's main bundle names the player's picture.
    const auto player = AdventureBundleManager::GetCharacterSprite("player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(AdventureBundleManager::isCharactersInited);
    EXPECT_EQ(AdventureBundleManager::GetCharacterSprite("nobody"), nullptr);
    // The island's icon, typed, from its icons bundle.
    EXPECT_NE(AdventureBundleManager::GetIcon("campaign_1", "AdventureIcons"), nullptr);
    EXPECT_NE(AdventureBundleManager::LoadAdventureIcon("campaign_1", "AdventureIcons"), nullptr);
}

// Which source answers an inner path: the built-in resources as written,
// the bundles by the lower-cased path, an icons bundle only where a narrowed
// lookup may ask it.
TEST_F(AdventureBundles, LookupOrderAndLetterCase) {
    const BundleList campaign = Island("campaign_1");
    const BundleList other = Island("campaign_8");
    Load(campaign);
    Load(other);
    WriteResource("TextAssets/adventure_editor.txt", Bytes(R"({"characters":[]})"));

    struct Row {
        const char* name;
        BundleList adventure;
        BundleList global;
        std::string path;
        bool narrow;
        bool found;
    } rows[] = {
        {"icon in the adventure's icons bundle, narrowed", {Tagged(campaign, "adventure_icons")}, {},
         "Images/AdventureIcons/campaign_1", true, true},
        {"icon in a global icons bundle, narrowed: not asked", {}, {Tagged(campaign, "adventure_icons")},
         "Images/AdventureIcons/campaign_1", true, false},
        {"icon in a global icons bundle, not narrowed", {}, {Tagged(campaign, "adventure_icons")},
         "Images/AdventureIcons/campaign_1", false, true},
        {"bundle paths are matched lower-cased", campaign, {}, "IMAGES/adventureicons/Campaign_1", true, true},
        {"an unsafe path is never looked up", campaign, {}, "../campaign_1_main/Images/AdventureIcons/campaign_1",
         false, false},
        {"no list: nothing", {}, {}, "Images/AdventureIcons/campaign_1", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdventureBundleManager::InitAdventureInfo(row.adventure);
        AdventureBundleManager::m_GlobalAssetBundleList = row.global;
        EXPECT_EQ(AdventureBundleManager::LoadAsset<engine::Sprite>(row.path, ".png", row.narrow) != nullptr,
                  row.found);
    }

    // The adventure's own bundles come before the global ones.
    AdventureBundleManager::InitAdventureInfo(other);
    AdventureBundleManager::m_GlobalAssetBundleList = campaign;
    const auto fromAdventure = AdventureBundleManager::LoadAsset<engine::Sprite>("Images/Characters/player", ".png", false);
    ASSERT_NE(fromAdventure, nullptr);
    EXPECT_EQ(fromAdventure, Tagged(other, "adventure_main")
                                 ->LoadAsset<engine::Sprite>(
                                     "assets/assetsbundleadventures/campaign_8_main/images/characters/player", ".png"));
    // The built-in resource wins over every bundle, with its letter case.
    const auto text = AdventureBundleManager::LoadAsset("TextAssets/adventure_editor", ".txt", false);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"characters":[]})");
    // A letter case the resources do not have falls through to the bundles.
    const auto lowered = AdventureBundleManager::LoadAsset("TextAssets/Adventure_Editor", ".txt", false);
    ASSERT_TRUE(lowered);
    EXPECT_NE(lowered->find("player"), std::string::npos);
    // "{type}/{subtype}/{name}", no folder prefix: the bundle's own full path.
    EXPECT_NE(AdventureBundleManager::LoadAsset<engine::TextAsset>(
                  "adventure_editor", "assets/assetsbundleadventures", "campaign_8_main/textassets", ".txt", false),
              nullptr);
    // Empty names are none without a lookup.
    EXPECT_EQ(AdventureBundleManager::GetPrefab(""), nullptr);
    EXPECT_EQ(AdventureBundleManager::GetAnimationSprite(""), nullptr);
}

namespace {

// Just enough of a PNG for its size to be read from the header.
std::vector<std::uint8_t> Png(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

}  // namespace

// Downloads weigh by size and fill 99 % of the bar; bundles already in the
// download cache share the last 1 %.
TEST_F(AdventureBundles, ProgressFormula) {
    const BundleList cachedIsland = Island("campaign_8");
    Load(cachedIsland);
    for (const auto& record : cachedIsland) record->UnloadBundle(true);
    const BundleList downloading = Island("campaign_2");
    const auto cachedA = cachedIsland[0];
    const auto cachedB = cachedIsland[1];
    const auto downA = downloading[0];
    const auto downB = downloading[1];
    ASSERT_EQ(cachedA->cachedType(), Bundle::CachedType::Cached);
    ASSERT_EQ(downA->cachedType(), Bundle::CachedType::NotInCache);

    struct Row {
        const char* name;
        std::vector<std::tuple<AdventureBundleManager::BundlePtr, float, float>> global;  // record, size, progress
        std::vector<std::tuple<AdventureBundleManager::BundlePtr, float, float>> adventure;
        float expected;
    } rows[] = {
        {"both lists empty", {}, {}, 1.0f},
        {"a download of 90 half done and a cached bundle at 0.5", {{cachedA, 1, 0.5f}}, {{downA, 90, 0.5f}}, 0.5f},
        {"downloads only, by size", {}, {{downA, 90, 0.5f}, {downB, 10, 1.0f}}, 0.55f},
        {"cached only, the average", {{cachedA, 1, 0.5f}}, {{cachedB, 5, 1.0f}}, 0.75f},
        {"downloads fill 99 %", {{cachedA, 1, 0.0f}}, {{downA, 10, 1.0f}}, 0.99f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BundleList global, adventure;
        for (const auto& [record, size, progress] : row.global) {
            record->assetBundleSize = size;
            record->assetBundleProgress = progress;
            global.push_back(record);
        }
        for (const auto& [record, size, progress] : row.adventure) {
            record->assetBundleSize = size;
            record->assetBundleProgress = progress;
            adventure.push_back(record);
        }
        AdventureBundleManager::m_GlobalAssetBundleList = global;
        AdventureBundleManager::InitAdventureInfo(adventure);
        EXPECT_NEAR(AdventureBundleManager::GetAssetsBundlesLoadingProgress(), row.expected, 1e-5);
    }
    AdventureBundleManager::InitAdventureInfo(std::nullopt);
    AdventureBundleManager::m_GlobalAssetBundleList.clear();
    EXPECT_TRUE(AdventureBundleManager::IsAllBundlesLoaded());
    EXPECT_FLOAT_EQ(AdventureBundleManager::GetGlobalAssetsBundlesLoadingProgress(), 1.0f);
}

// The merge takes the built-in resources, then the global bundles, then the
// adventure's own: a later record of an id replaces an earlier one.
TEST_F(AdventureBundles, MergeOrderAndTheAssetDataLookups) {
    WriteResource("Atlases/res_atlas.png", Png(16, 8));
    WriteResource("Atlases/res_atlas.atlas.json",
                  Bytes(R"({"width":16,"height":8,"sprites":[{"name":"g","rect":[0,0,8,8]},)"
                        R"({"name":"lost_name_key","rect":[8,0,8,8]}]})"));
    WriteResource("Audio/adv_wave.mp3", Bytes("not really mp3"));
    WriteResource("AdventureAssetData/resources_data.asset", Bytes(R"({"data_type":"AdventureAssetDataScriptable",
        "assetData":[{"id":"adventure_island_emblem","atlas_name":"res_atlas","name":"g"},
                     {"id":"resources_only","atlas_name":"res_atlas","name":"g","tags":["show_arrow_margin"],
                      "extraPoints":[[1,2]],"collider":[[[0,0],[1,0],[1,1]]]},
                     {"id":"lost_name_key","atlas_name":"res_atlas","name":"absent"}],
        "atlasData":[{"id":"res_atlas","atlas":"Atlases/res_atlas"},{"id":"bad","atlas":"../outside"}],
        "tilesData":[{"id":"grass_center","atlas_name":"res_atlas","name":"g","tileType":1,"tilePosition":4},
                     {"id":"lost_tile","atlas_name":"missing_atlas","name":"x","tilePosition":0}],
        "audioData":["Audio/adv_wave","Audio/missing"]})"));
    // A data asset of another type is not read as one.
    WriteResource("AdventureAssetData/other.asset", Bytes(R"({"data_type":"SomethingElse","assetData":[{"id":"x"}]})"));

    const BundleList one = Island("campaign_1");
    const BundleList eight = Island("campaign_8");
    Load(one);
    Load(eight);
    struct Row {
        const char* name;
        BundleList global;
        BundleList adventure;
        const char* emblemSprite;
    } rows[] = {
        {"resources only", {}, {}, "g"},
        {"adventure after global", {Tagged(eight, "adventure_main")}, {Tagged(one, "adventure_main")},
         "campaign_1_emblem"},
        {"the other way round", {Tagged(one, "adventure_main")}, {Tagged(eight, "adventure_main")},
         "campaign_8_emblem"},
        {"global over resources", {Tagged(eight, "adventure_main")}, {}, "campaign_8_emblem"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdventureBundleManager::m_GlobalAssetBundleList = row.global;
        AdventureBundleManager::InitAdventureInfo(row.adventure);
        AdventureBundleManager::MergeAssetData();
        const auto* emblem = AdventureBundleManager::GetAssetData("adventure_island_emblem");
        ASSERT_NE(emblem, nullptr);
        EXPECT_EQ(emblem->name, row.emblemSprite);
        const auto sprite = AdventureBundleManager::GetSpriteFromAtlases("adventure_island_emblem", false);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, row.emblemSprite);
        // Entries only the resources hold stay whatever the bundles bring.
        ASSERT_NE(AdventureBundleManager::GetAssetData("resources_only"), nullptr);
    }
    EXPECT_EQ(AdventureBundleManager::GetAssetData("x"), nullptr);

    const auto* only = AdventureBundleManager::GetAssetData("resources_only");
    EXPECT_EQ(only->tags, std::vector<std::string>{"show_arrow_margin"});
    ASSERT_EQ(only->extraPoints.size(), 1u);
    EXPECT_FLOAT_EQ(only->extraPoints[0].y, 2.0f);
    ASSERT_NE(AdventureBundleManager::GetCollider("resources_only"), nullptr);
    EXPECT_EQ(AdventureBundleManager::GetCollider("resources_only")->at(0).points.size(), 3u);
    EXPECT_EQ(AdventureBundleManager::GetCollider("unknown"), nullptr);
    // A sprite name the atlas lacks: the key itself is asked for.
    ASSERT_NE(AdventureBundleManager::GetSpriteFromAtlases("lost_name_key", false), nullptr);
    EXPECT_EQ(AdventureBundleManager::GetSpriteFromAtlases("lost_name_key", false)->name, "lost_name_key");
    // An atlas path that climbs out of its source is never looked up.
    EXPECT_EQ(AdventureBundleManager::getAtlasByName("bad"), nullptr);

    // Tiles: the side is the position plus one; an unknown atlas gives a
    // spriteless tile that stays the same tile until the next merge.
    EXPECT_EQ(AdventureBundleManager::GetTileSide("grass_center"), 5);
    EXPECT_EQ(AdventureBundleManager::GetTileSide("lost_tile"), 1);
    EXPECT_EQ(AdventureBundleManager::GetTileSide("unknown"), 0);
    const auto grass = AdventureBundleManager::GetTile("grass_center");
    ASSERT_NE(grass->sprite(), nullptr);
    EXPECT_EQ(grass->sprite()->name, "g");
    const auto lost = AdventureBundleManager::GetTile("lost_tile");
    EXPECT_EQ(lost->sprite(), nullptr);
    EXPECT_EQ(AdventureBundleManager::GetTile("lost_tile"), lost);
    EXPECT_EQ(AdventureBundleManager::GetSpriteFromAtlases("grass_center", false), nullptr) << "objects, not tiles";

    // Sounds by the clip's own name; a slot that found nothing is skipped.
    ASSERT_NE(AdventureBundleManager::GetAudioClip("adv_wave"), nullptr);
    EXPECT_EQ(AdventureBundleManager::GetAudioClip("missing"), nullptr);
    EXPECT_EQ(AdventureBundleManager::GetAudioClip(""), nullptr);

    // Textures: built anew without a name, kept under a name.
    const auto sprite = AdventureBundleManager::GetSpriteFromAtlases("resources_only", false);
    const auto a = AdventureBundleManager::GetTexture2D(sprite, "");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 8);
    EXPECT_NE(AdventureBundleManager::GetTexture2D(sprite, ""), a);
    const auto named = AdventureBundleManager::GetTexture2D(sprite, "tree");
    EXPECT_EQ(AdventureBundleManager::GetTexture2D(sprite, "tree"), named);

    // A scene switch empties the index.
    AdventureBundleManager::OnSceneChanged();
    EXPECT_EQ(AdventureBundleManager::GetAssetData("resources_only"), nullptr);
    EXPECT_EQ(AdventureBundleManager::GetTileSide("grass_center"), 0);
    EXPECT_EQ(AdventureBundleManager::GetTile("grass_center")->sprite(), nullptr);
}

// A bundle that can never load ends the load with its name, logged, instead
// of keeping the loading screen up: one the server does not have, one whose
// download makes no progress.
TEST_F(AdventureBundles, MissingAndStalledBundlesEndInANamedOutcome) {
    auto* screen =
        harness->scene().CreateObject("LoadingScreen")->AddComponent<Adventures::AdventureLoadingScreen>();
    server.Handle("/file_assets/test/platforms/Android/1/assetsbundlestalled_main",
                  [this](const testserver::RecordedRequest&, int& status, std::string& body, std::string& type) {
                      // Holds the download open until the test ends (bounded).
                      for (int i = 0; i < 2000 && !release; ++i) {
                          std::this_thread::sleep_for(std::chrono::milliseconds(10));
                      }
                      status = 404;
                      body.clear();
                      type = "text/plain";
                  });
    const auto entry = [](const std::string& sname) {
        engine::JSONNode node = engine::JSONNode::Object();
        node["sname"] = sname;
        node["size"] = 100;
        node["tag"] = "adventure_main";
        if (sname == "badcrc_main") {
            // A real bundle of the world under a checksum it does not have.
            node["url_name"] = "assetsbundlecampaign_1_icons";
            node["crc"] = 1;
        }
        return Bundle::GetBundleFromJSON(node);
    };
    AdventureBundleManager::stallSeconds = 2.0;
    // The transport reports a checksum failure at its first try.
    WWWRequestManager::bundleCrcTryCount = 1;

    struct Row {
        const char* name;
        std::string sname;
        bool unloadedForGood;
        Outcome::Result result;
    } rows[] = {
        {"not on the server: tried again and again without progress", "absent_main", false, Outcome::Result::Stalled},
        {"download never progresses", "stalled_main", false, Outcome::Result::Stalled},
        {"unloaded for good: it can never start", "gone_main", true, Outcome::Result::Failed},
        {"fails its checksum on every try", "badcrc_main", false, Outcome::Result::Failed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        errors.clear();
        BundleList list = Island("campaign_1");
        list.push_back(entry(row.sname));
        list.back()->needLoad = !row.unloadedForGood;
        AdventureBundleManager::InitAdventureInfo(list);
        const Outcome outcome = Run(AdventureBundleManager::StartLoadAssetBundle(0.2f, 0.3f));
        EXPECT_EQ(outcome.result, row.result) << outcome.ToString();
        EXPECT_EQ(outcome.bundles, std::vector<std::string>{row.sname});
        // Logged once, naming the bundle (the transport may log its own failure too).
        std::vector<std::string> ours;
        for (const auto& line : errors) {
            if (line.find("Adventure bundles not loaded") != std::string::npos) ours.push_back(line);
        }
        ASSERT_EQ(ours.size(), 1u);
        EXPECT_NE(ours[0].find(row.sname), std::string::npos) << ours[0];
        EXPECT_LT(screen->Checkpoint(), 0.3f) << "the bar never claims the bundles";
        EXPECT_FALSE(AdventureBundleManager::IsAllBundlesLoaded());
    }
    release = true;
}

// On the farm only the icons bundles of the kept adventures load; a switch
// home keeps them, a switch to an island that is not kept unloads them.
TEST_F(AdventureBundles, IconsBundlesLoadAloneAndAreKeptByTheSwitchTarget) {
    auto* switcher = harness->scene().CreateObject("Switcher")->AddComponent<ExpeditionSceneSwitcher>();
    harness->Step();
    ASSERT_EQ(ExpeditionSceneSwitcher::Singleton(), switcher);
    const BundleList list = Island("campaign_1");
    const auto main = Tagged(list, "adventure_main");
    const auto icons = Tagged(list, "adventure_icons");
    AdventureBundleManager::InitAdventureInfo(list);
    int called = 0;
    AdventureBundleManager::StartLoadAdventureIconsAssetBundle([&] { ++called; });
    ASSERT_TRUE(StepUntil([&] { return called > 0; }));
    harness->Step(3);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(AdventureBundleManager::isAdventureIconsAssetBundleLoaded);
    EXPECT_TRUE(icons->IsLoaded());
    EXPECT_FALSE(main->IsLoaded());
    EXPECT_EQ(server.CountOfRequestsTo("/file_assets/test/platforms/Android/1/assetsbundlecampaign_1_main"), 0u);

    // Home: the icons stay.
    Load({main});
    switcher->id.reset();
    AdventureBundleManager::OnSceneChanged();
    EXPECT_TRUE(icons->IsLoaded());
    EXPECT_FALSE(main->IsLoaded());
    EXPECT_TRUE(AdventureBundleManager::isAdventureIconsAssetBundleLoaded);

    // To the kept timed adventure: its icons and the others' stay.
    Adventures::AdventureMainManager::lastAdventureEventInfo = std::make_shared<Adventures::AdventureInfo>(
        "limited_1", false, Island("limited_1"), Adventures::AdventureType::TimeLimited);
    switcher->id = "limited_1";
    AdventureBundleManager::OnSceneChanged();
    EXPECT_TRUE(icons->IsLoaded());
    EXPECT_TRUE(AdventureBundleManager::isAdventureIconsAssetBundleLoaded);

    // To an island that is not kept (a competition island): everything goes.
    switcher->id = "competition_7";
    AdventureBundleManager::OnSceneChanged();
    EXPECT_FALSE(icons->IsLoaded());
    EXPECT_FALSE(AdventureBundleManager::isAdventureIconsAssetBundleLoaded);

    // Back on the farm: the kept adventures' bundles make the list again,
    // and only their icons bundles load.
    Adventures::AdventureMainManager::lastAdventureInfo = std::make_shared<Adventures::AdventureInfo>(
        "campaign_1", false, list, Adventures::AdventureType::Default);
    AdventureBundleManager::PrepareLoadAdventureIconsAssetBundle();
    ASSERT_TRUE(AdventureBundleManager::m_StaticAssetBundleList);
    ASSERT_EQ(AdventureBundleManager::m_StaticAssetBundleList->size(), 4u);
    EXPECT_EQ((*AdventureBundleManager::m_StaticAssetBundleList)[0], main) << "the campaign island's first";
    ASSERT_TRUE(StepUntil([] { return AdventureBundleManager::isAdventureIconsAssetBundleLoaded; }));
    EXPECT_TRUE(icons->IsLoaded());
    EXPECT_TRUE(Tagged(Island("limited_1"), "adventure_icons")->IsLoaded());
    EXPECT_FALSE(main->IsLoaded());

    // No list: the callback at once.
    AdventureBundleManager::InitAdventureInfo(std::nullopt);
    called = 0;
    AdventureBundleManager::StartLoadAdventureIconsAssetBundle([&] { ++called; });
    EXPECT_EQ(called, 1);
}

// The characters list is read once it is found; a path out of its root is refused.
TEST_F(AdventureBundles, CharactersListIsReadOnceFoundAndItsPathsChecked) {
    EXPECT_EQ(AdventureBundleManager::GetCharacterSprite("player"), nullptr);
    EXPECT_FALSE(AdventureBundleManager::isCharactersInited) << "read again at the next call";
    WriteResource("Images/Characters/hero.png", Png(4, 4));
    WriteResource("TextAssets/adventure_editor.txt",
                  Bytes(R"({"characters":[{"id":"hero","path_to_sprite":"Images/Characters/hero"},)"
                        R"({"id":"sneak","path_to_sprite":"../../secret","file_format":".png"},)"
                        R"({"id":"odd","path_to_sprite":"Images/Characters/hero","file_format":"/x"}]})"));
    EXPECT_NE(AdventureBundleManager::GetCharacterSprite("hero"), nullptr);
    EXPECT_TRUE(AdventureBundleManager::isCharactersInited);
    EXPECT_EQ(AdventureBundleManager::GetCharacterSprite("sneak"), nullptr);
    EXPECT_EQ(AdventureBundleManager::GetCharacterSprite("odd"), nullptr);
    AdventureBundleManager::ResetStaticParams();
    EXPECT_FALSE(AdventureBundleManager::isCharactersInited);
}

// The asynchronous icon: found, it reaches the image and the renderer; not
// found, they keep theirs when none is allowed, else show the placeholder.
TEST_F(AdventureBundles, IconAsyncReachesTheImageAndTheRendererOrThePlaceholder) {
    const BundleList list = Island("campaign_1");
    Load(list);
    AdventureBundleManager::InitAdventureInfo(list);
    auto* object = harness->scene().CreateObject("Icon");
    auto* image = object->CreateChild("Image")->AddComponent<engine::Image>();
    auto* renderer = object->CreateChild("Renderer")->AddComponent<engine::SpriteRenderer>();
    const auto before = std::make_shared<engine::Sprite>();

    struct Row {
        const char* name;
        std::string icon;
        bool nullAllowed;
        bool found;
        bool placeholder;
    } rows[] = {
        {"the island's icon", "campaign_1", true, true, false},
        {"nothing, none allowed: untouched", "no_such_icon", true, false, false},
        {"nothing, none not allowed: the placeholder", "no_such_icon", false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        image->SetSprite(before);
        renderer->SetSprite(before);
        auto task = AdventureBundleManager::GetSpriteIconAsync(row.icon, "AdventureIcons", image, renderer, nullptr,
                                                               "", row.nullAllowed);
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }));
        const auto sprite = *task.Result();
        if (row.found) {
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(image->sprite(), sprite);
            EXPECT_EQ(renderer->sprite(), sprite);
        } else if (row.placeholder) {
            EXPECT_EQ(sprite, MainManagerSprites::nullSprite());
            EXPECT_EQ(image->sprite(), sprite);
            EXPECT_EQ(renderer->sprite(), sprite);
        } else {
            EXPECT_EQ(sprite, nullptr);
            EXPECT_EQ(image->sprite(), before);
            EXPECT_EQ(renderer->sprite(), before);
        }
    }

    // The template of a window body, asked for asynchronously: the farm's
    // loader is only asked once the adventure's sources have nothing.
    auto text = AdventureBundleManager::LoadAssetAsync<engine::TextAsset>("TextAssets/adventure_editor", ".txt", true);
    ASSERT_TRUE(StepUntil([&] { return text.IsDone(); }));
    ASSERT_NE(*text.Result(), nullptr);
    auto none = AdventureBundleManager::LoadAssetAsync<engine::TextAsset>("TextAssets/nowhere", ".txt", false);
    ASSERT_TRUE(StepUntil([&] { return none.IsDone(); }));
    EXPECT_EQ(*none.Result(), nullptr);
}

// The global bundles load alone and merge their asset data; a new global
// list unloads the old one and is not loaded yet.
TEST_F(AdventureBundles, GlobalBundlesLoadAloneAndANewListUnloadsTheOld) {
    const BundleList eight = Island("campaign_8");
    AdventureBundleManager::InitGlobalBundles({Tagged(eight, "adventure_main")});
    EXPECT_FALSE(AdventureBundleManager::isGlobalBundlesLoaded);
    const Outcome outcome = Run(AdventureBundleManager::LoadGlobalAssetBundles());
    EXPECT_TRUE(outcome.Ok()) << outcome.ToString();
    EXPECT_TRUE(AdventureBundleManager::isGlobalBundlesLoaded);
    ASSERT_NE(AdventureBundleManager::GetAssetData("adventure_island_emblem"), nullptr);
    EXPECT_EQ(AdventureBundleManager::GetAssetData("adventure_island_emblem")->name, "campaign_8_emblem");

    AdventureBundleManager::InitGlobalBundles(Island("campaign_2"));
    EXPECT_FALSE(Tagged(eight, "adventure_main")->IsLoaded());
    EXPECT_FALSE(AdventureBundleManager::isGlobalBundlesLoaded);
    EXPECT_EQ(AdventureBundleManager::m_GlobalAssetBundleList.size(), 2u);
}
