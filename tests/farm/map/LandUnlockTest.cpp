/*
 * Drives unlocking, opening and removing on the farm map, and the window that prices and confirms
 * an unlock, against a local test server. The base fixture puts a zone world, a farm interface and
 * the connected server under each test; the test then calls MapObjectsManager or presses the
 * window's button, steps frames, and compares the manager's lists, the scene objects and the
 * requests received. Lists change within the call, while requests need frames to travel, so a
 * request is awaited with StepUntil and its absence is asserted only after Flush. The window tests
 * record its callbacks instead of opening a zone, which keeps prices, taps and holdings apart from
 * the map.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"
#include "engine/data/Paths.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/client/StubTutorial.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/farm/map/LandZonesWorld.h"
#include "tests/support/StandInClient.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using MapId = MapObjectsManager::MapId;
// SetUp makes this the client's own uid and Flush sends it as a parameter, so both speak for the
// same player.
constexpr const char* kZoneWorldUid = "1001";

// The zone world of the land zone tests on a farm scene with its interface,
// talking to the stand-in server on 127.0.0.1.
class LandUnlock : public landzones::ZoneWorld {
protected:
    // The order matters: the base world supplies the harness and the manager, the server has to
    // listen before the client connects to it, and settings and texts are in place before the
    // interface is built. A failed assertion here keeps the test body from running.
    void SetUp() override {
        ZoneWorld::SetUp();
        engine::Paths::SetDataFolder(dataFolder.Path());
        ASSERT_TRUE(server.Start());
        testsupport::StandInClient::Connect(server);
        CheckInternetManager::lastStartPingTime = TimeManager::currentTime();
        WWWRequestManager::SetMyUID(kZoneWorldUid);
        WWWRequestManager::SetMyUHash("5f2b9c0e7a41d3c86b10");
        LocalizationManager::m_LangSname = "en";
        // Both are static and outlive a test. Fresh values keep one test's changes, such as the
        // retry count set by the refusal test, out of the next.
        MainManager::migrateData.reset();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        // The first and the last text are compared word for word by the tests below, so a change
        // here has to be made there too.
        LocalizationManager::Initialize(JSON(R"({
            "UNLOCK_TERRITORY_CONGRATULATION_DESCRIPTION": "The land is yours",
            "UNLOCK_TERRITORY_CONGRATULATION_BUTTON": "Great",
            "WINDOW_UNLOCK_SLOT_DESC_2": "Missing parts can be bought"})"));
        engine::GameObject::Create("TextUtil")->AddComponent<TextUtil>();
        ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
        ui->BuildFarmInterface();
        ui->Initialize();
        harness->Step();
    }

    // The data folder is a static path while the temporary folder belongs to the fixture, so the
    // path is cleared before the fixture goes. The base world, set up first, is taken down last.
    void TearDown() override {
        server.Stop();
        engine::Paths::SetDataFolder({});
        ZoneWorld::TearDown();
    }

    // The frame limit turns an answer that never comes into a failed assertion at the caller
    // instead of an endless loop.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return testsupport::StandInClient::StepUntil(*harness, done, maxFrames);
    }

    // Everything sent so far has reached the server: a last request is sent
    // and awaited, so nothing sent before it can still be on its way.
    void Flush() {
        server.SetAnswer("Test/flush", R"({"status":true})");
        WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {},
                                                        {"uid", kZoneWorldUid, "url_path", "Test/flush"});
        // Any flush request already recorded satisfies this wait, so it holds for one Flush per
        // test. A failure here leaves only Flush, not the test that called it.
        ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Test/flush").empty(); }));
    }

    // Counts the requests that could be an unlock, whichever command they use, so a test can show
    // that nothing beyond the expected one was sent.
    std::size_t UnlockRequests() const {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) {
            // The comparison adds 0 or 1. A command counts if it starts with "Tasks/" or contains
            // "nlock", which fits both "unlock" and "Unlock": "Boat/unlock" counts,
            // "Map/open_chest" and "Test/flush" do not. "Tasks/get_data" counts as well, so the
            // total means little once the farm has been reloaded.
            count += request.command.rfind("Tasks/", 0) == 0 || request.command.find("nlock") != std::string::npos;
        }
        return count;
    }

    testsupport::TempFolder dataFolder{"land-unlock-data"};
    testserver::TestServer server;
    // Not owned: the component belongs to its game object in the scene, and the pointer is set in
    // SetUp.
    UIManager* ui = nullptr;
};

// Pairs the bought flag handed to Unlock with the one command the server should then receive.
struct LandRequestRow {
    bool bought;
    const char* command;
};

// Printed by name: a row's bytes would hold the addresses of its texts.
void PrintTo(const LandRequestRow& row, std::ostream* os) { *os << row.command; }

class LandUnlockRequest : public LandUnlock, public ::testing::WithParamInterface<LandRequestRow> {};

// Follows zone 4 through three moments: what Unlock changes before any frame runs, what has
// changed once the request has arrived, and what the congratulation does after its delay.
TEST_P(LandUnlockRequest, OpensTheZoneTellsTheServerItsQuestAndCongratulatesASecondLater) {
    const LandRequestRow row = GetParam();
    server.SetAnswer(row.command, R"({"status":true})");
    // The grass is generated before the chests, so that chest 2 stands on zone 4 when the zone
    // opens.
    Generate(MapObjectsManager::GenerateGrassByFrame());
    Generate(MapObjectsManager::GenerateChestsByFrame());
    ASSERT_NE(Grass(4), nullptr);
    // Zone 5 must start out not unlockable, or the later check that opening its neighbour makes it
    // so would prove nothing.
    ASSERT_FALSE(Grass(5)->canUnlock());
    const MapId chestId = MapObjectsManager::MAP_ID_CHESTS + 2;

    // The second argument is the silent flag, true when saved lists are re-applied. With false the
    // request and the congratulation follow.
    MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_GRASS + 4, false, row.bought);

    EXPECT_TRUE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_GRASS + 4));
    EXPECT_EQ(MapObjectsManager::unlockedLandsCount(), 1);
    // The chest is freed to the player's objects but held untappable, and
    // tutorials wait, until the congratulation shows.
    BaseMapObjectBehaviour* chest = RootOf(chestId);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->gameObject().parent(), manager->player_objects.Get());
    EXPECT_FALSE(chest->parentGrass);
    EXPECT_FALSE(manager->GetMapObjectBehaviour(chestId)->ignoreSorting);
    EXPECT_FLOAT_EQ(manager->GetMapObjectBehaviour(chestId)->localZ(), 0.f);
    EXPECT_FALSE(TapAreaEnabled(*chest));
    // One lock is taken by the unlock and given back with the congratulation, where the count is 0
    // again.
    EXPECT_EQ(TutorialManager::pauseLock(), 1);
    // The sign left the registry with its tiles; the neighbour's sign shows.
    EXPECT_EQ(manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_SIGN + 4), nullptr);
    EXPECT_FALSE(TerrainManager::GetTile({-14, -18}).HasMapId(MapObjectsManager::MAP_ID_SIGN + 4));
    EXPECT_TRUE(Grass(5)->canUnlock());

    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo(row.command).empty(); }));
    const auto sent = server.RequestsTo(row.command);
    // Fatal on purpose, since the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    // The request names the zone's quest, not its number: zone 4 belongs to quest zone_q5.
    EXPECT_EQ(sent[0].Param("quest_id"), std::optional<std::string>("zone_q5"));
    EXPECT_EQ(Grass(4), nullptr) << "the grass left the map";
    EXPECT_FALSE(MapObjectsManager::IsOnGrass({-16, -24}));

    // A little more than the one second delay, so the congratulation has come even if frame times
    // do not add up exactly.
    harness->StepSeconds(1.2);
    EXPECT_EQ(TutorialManager::pauseLock(), 0);
    EXPECT_TRUE(TapAreaEnabled(*chest));
    MessageDialogUIBehaviour& dialog = *ui->landUnlockedUI;
    EXPECT_EQ(dialog.headerText->text(), "Meadow");
    EXPECT_EQ(dialog.descriptionText->text(), "The land is yours");
    harness->Step(30);
    EXPECT_TRUE(dialog.gameObject().activeSelf()) << "the congratulation is shown through its queue";
    // Counted again at the end: neither the delay nor the dialog sends a second unlock.
    EXPECT_EQ(UnlockRequests(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Unlocks, LandUnlockRequest,
                         ::testing::Values(LandRequestRow{false, "Tasks/have_charge_batch"},
                                           LandRequestRow{true, "Tasks/buy_all"}),
                         [](const ::testing::TestParamInfo<LandRequestRow>& info) {
                             // The test name comes from the flag because gtest accepts no slash in
                             // a name, and both commands contain one.
                             return std::string(info.param.bought ? "Bought" : "WithTheItems");
                         });

TEST_F(LandUnlock, ARefusedLandUnlockReSynchronisesTheFarm) {
    MainManager::m_Initialized = true;
    MainManager::settings->connection_retry_times = 2;
    // An hour's wait keeps a timeout from starting the error handling, so the error fix counted
    // below comes from the refusal.
    WWWRequestManager::responseMaxWaitTime = 3600.0f;
    // The server does answer, but with a false status: this is a refusal, not a lost connection.
    server.SetAnswer("Tasks/have_charge_batch", R"({"status":false})");
    Generate(MapObjectsManager::GenerateGrassByFrame());
    MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_GRASS + 4, false, false);
    ASSERT_TRUE(StepUntil([&] { return ui->m_ErrorFixes == 1; }));
    // The farm is loaded again as the server holds it.
    EXPECT_TRUE(StepUntil([&] { return !server.RequestsTo("Tasks/get_data").empty(); }));
}

TEST_F(LandUnlock, AZoneWithoutItsGrassAndTheReAppliedListsAreRecordedSilently) {
    Generate(MapObjectsManager::GenerateGrassByFrame());
    // Zone 7 lies outside the grid and has no grass.
    MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_GRASS + 7, false, false);
    // Saved lists re-applied after a reload: twice, as a second reload would.
    for (int pass = 0; pass < 2; ++pass) {
        // True is the silent flag in each of these calls. The second pass must leave every list as
        // the first did, without duplicates.
        MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_GRASS + 5, true, false);
        MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_FISHING, true, false);
        MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_SANCTUARY_SHIP, true, false);
        MapObjectsManager::Open(MapObjectsManager::MAP_ID_CHESTS + 9, true);
        MapObjectsManager::Remove(MapObjectsManager::MAP_ID_HURDLES + 4, true);
    }
    // The lists keep the order of recording. Zone 7 is recorded although it has no grass and was
    // not unlocked silently.
    EXPECT_EQ(manager->m_UnlockedLands,
              (std::vector<MapId>{MapObjectsManager::MAP_ID_GRASS + 7, MapObjectsManager::MAP_ID_GRASS + 5}));
    // Two calls give four entries: fishing brings its first small spot along and the sanctuary's
    // ship brings the boat, each companion right after its feature.
    EXPECT_EQ(manager->m_UnlockedBuildings,
              (std::vector<MapId>{MapObjectsManager::MAP_ID_FISHING, MapObjectsManager::MAP_ID_FISHING_SPOT_SMALL_1,
                                  MapObjectsManager::MAP_ID_SANCTUARY_SHIP, MapObjectsManager::MAP_ID_SANCTUARY_BOAT}));
    EXPECT_EQ(manager->m_OpenedChests, (std::vector<MapId>{MapObjectsManager::MAP_ID_CHESTS + 9}));
    EXPECT_EQ(manager->m_RemovedHurdles, (std::vector<MapId>{MapObjectsManager::MAP_ID_HURDLES + 4}));
    // Silent: the zone's grass stays until the next load, no window, no request.
    EXPECT_NE(Grass(5), nullptr);
    EXPECT_EQ(TutorialManager::pauseLock(), 0);
    Flush();
    EXPECT_EQ(UnlockRequests(), 0u);
    // Longer than the congratulation's delay, so a window that was wrongly scheduled would be up
    // by now.
    harness->StepSeconds(1.5);
    EXPECT_FALSE(ui->landUnlockedUI->gameObject().activeSelf());

    // Each list is asked apart: a land id never answers from the feature list.
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_GRASS + 5));
    EXPECT_FALSE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_GRASS + 4));
    // Tries both sides of the border between features and lands. 300 is still answered from the
    // buildings list, while 301 counts as a land id and is not found among the recorded lands 307
    // and 305.
    manager->m_UnlockedBuildings.push_back(300);
    manager->m_UnlockedBuildings.push_back(301);
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(300));
    EXPECT_FALSE(MapObjectsManager::IsUnlocked(301));
    // Only features that are still closed come back: 12 and 15 were recorded together with
    // fishing, and 306 is a land id, left out although it is not recorded as open. That leaves 24.
    EXPECT_EQ(MapObjectsManager::NeedUnlock(std::vector<MapId>{12, 24, 15, 306}), (std::vector<MapId>{24}));
    EXPECT_TRUE(MapObjectsManager::NeedUnlock(std::nullopt).empty());
}

// The congratulation looks its chests up after a delay, so one may have vanished meanwhile. The
// hurdle shows the other case: an object freed while a tutorial runs.
TEST_F(LandUnlock, AChestGoneBeforeTheCongratulationIsSkippedAndATutorialKeepsFreedObjectsUntappable) {
    server.SetAnswer("Tasks/have_charge_batch", R"({"status":true})");
    Generate(MapObjectsManager::GenerateGrassByFrame());
    Generate(MapObjectsManager::GenerateChestsByFrame());
    // A hurdle standing on the zone as well.
    MapObjectBehaviour* hurdle = MapObjectBehaviour::Instantiate("hurdle_rock");
    ASSERT_NE(hurdle, nullptr);
    // The hurdle needs its id and its tile before MoveToGrass, which hangs it under the grass
    // covering that tile. The assertion below confirms that this is zone 4's.
    manager->RegisterMapObjectBehaviour(hurdle, MapObjectsManager::MAP_ID_HURDLES + 1);
    hurdle->bottomIndexes({-10, -22});
    MapObjectsManager::MoveToGrass(*hurdle);
    ASSERT_EQ(RootOf(MapObjectsManager::MAP_ID_HURDLES + 1)->parentGrass.Get(), Grass(4));

    // The tutorial has to be running when Unlock is called, because the freed hurdle's tap area is
    // checked straight after the call.
    EXPECT_TRUE(testsupport::StubTutorial::Run());
    MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_GRASS + 4, false, false);
    BaseMapObjectBehaviour& freed = *RootOf(MapObjectsManager::MAP_ID_HURDLES + 1);
    EXPECT_EQ(freed.gameObject().parent(), manager->player_objects.Get());
    EXPECT_FALSE(freed.parentGrass);
    EXPECT_FALSE(TapAreaEnabled(freed)) << "the tutorial gives the controls back itself";

    // The chest is opened and gone before the congratulation comes.
    manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_CHESTS + 2)->Remove();
    harness->StepSeconds(1.2);
    // The lock is given back even though the chest is missing; a lock left behind would keep
    // tutorials waiting.
    EXPECT_EQ(TutorialManager::pauseLock(), 0);
    EXPECT_EQ(manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_CHESTS + 2), nullptr);
}

TEST_F(LandUnlock, OpenAndRemoveRecordTheIdAndHandTheirObjectToItsRequest) {
    server.SetAnswer("Map/open_chest", R"({"status":true})");
    server.SetAnswer("Map/clear_hurdles", R"({"status":true})");
    // Created for its OnRemove event, and disabled so that its own frame work stays out of the
    // test.
    auto* main = engine::GameObject::Create("Main")->AddComponent<MainManager>();
    main->SetEnabled(false);
    std::vector<MapId> announced;
    // The check inside the callback fixes the order: listeners hear of a removal while the id is
    // not yet in the removed list. The handle is kept for the whole test so the listener stays
    // attached.
    const auto subscription = main->OnRemove.Subscribe([&](MapId id) {
        announced.push_back(id);
        EXPECT_FALSE(MapObjectsManager::IsRemoved(id)) << "announced before it is recorded";
    });
    Generate(MapObjectsManager::GenerateChestsByFrame());
    MapObjectBehaviour* hurdle = MapObjectBehaviour::Instantiate("hurdle_rock_3");
    ASSERT_NE(hurdle, nullptr);
    manager->RegisterMapObjectBehaviour(hurdle, MapObjectsManager::MAP_ID_HURDLES + 4);
    hurdle->bottomIndexes({4, 4});

    MapObjectsManager::Open(MapObjectsManager::MAP_ID_CHESTS + 1, false);
    MapObjectsManager::Open(MapObjectsManager::MAP_ID_CHESTS + 1, false);  // a second tap sends nothing more
    MapObjectsManager::Remove(MapObjectsManager::MAP_ID_HURDLES + 4, false);
    // Only the removal is announced through this event; the two openings before it are not.
    EXPECT_EQ(announced, (std::vector<MapId>{MapObjectsManager::MAP_ID_HURDLES + 4}));
    EXPECT_TRUE(MapObjectsManager::IsOpened(MapObjectsManager::MAP_ID_CHESTS + 1));
    EXPECT_TRUE(MapObjectsManager::IsRemoved(MapObjectsManager::MAP_ID_HURDLES + 4));
    EXPECT_EQ(manager->m_OpenedChests, (std::vector<MapId>{MapObjectsManager::MAP_ID_CHESTS + 1}));

    // Recording happens at once, but the chest's object leaves the registry later, so its
    // disappearance is awaited together with the hurdle's request.
    ASSERT_TRUE(StepUntil([&] {
        return !server.RequestsTo("Map/clear_hurdles").empty() &&
               manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_CHESTS + 1) == nullptr;
    }));
    // Without this the second tap's request could still be on its way, and the count of one would
    // prove nothing.
    Flush();
    const auto opened = server.RequestsTo("Map/open_chest");
    ASSERT_EQ(opened.size(), 1u);
    // The server gets the number within its kind, not the map id: MAP_ID_CHESTS + 1 is sent as "1"
    // and MAP_ID_HURDLES + 4 as "4".
    EXPECT_EQ(opened[0].Param("chest_id"), std::optional<std::string>("1"));
    EXPECT_EQ(server.RequestsTo("Map/clear_hurdles")[0].Param("hurdles_map_id"), std::optional<std::string>("4"));
    EXPECT_EQ(manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_HURDLES + 4), nullptr);
    // Loading re-applies silently: no event, no request.
    MapObjectsManager::Remove(MapObjectsManager::MAP_ID_HURDLES + 5, true);
    EXPECT_EQ(announced.size(), 1u);
}

// One feature with what its unlock should leave behind. The recorded ids are the whole buildings
// list, companion included, as in 12 giving 12 and 15.
struct FeatureRow {
    MapId mapId;
    const char* command;  // nullptr: recorded only
    bool sendsRuby;
    std::vector<MapId> recorded;
};

void PrintTo(const FeatureRow& row, std::ostream* os) { *os << "map id " << row.mapId; }

class FeatureUnlock : public LandUnlock, public ::testing::WithParamInterface<FeatureRow> {};

TEST_P(FeatureUnlock, RecordsTheFeatureAndItsCompanionAndSendsItsRequest) {
    const FeatureRow& row = GetParam();
    if (row.command != nullptr) {
        server.SetAnswer(row.command, R"({"status":true})");
    }
    // Bought is true for every row, so a row that expects no by_ruby shows that its request leaves
    // the payment out even then.
    MapObjectsManager::Unlock(row.mapId, false, true);
    EXPECT_EQ(manager->m_UnlockedBuildings, row.recorded);
    // Built before the flush's requests, the unlock reaches the server first.
    Flush();
    if (row.command == nullptr) {
        EXPECT_EQ(UnlockRequests(), 0u);
        return;
    }
    const auto sent = server.RequestsTo(row.command);
    ASSERT_EQ(sent.size(), 1u);
    // A parameter that was not sent reads as nullopt, which differs from one sent as "0".
    EXPECT_EQ(sent[0].Param("by_ruby"), row.sendsRuby ? std::optional<std::string>("1") : std::nullopt);
    EXPECT_EQ(UnlockRequests(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Features, FeatureUnlock,
    ::testing::Values(FeatureRow{9, "Boat/unlock", true, {9}}, FeatureRow{12, "Fishing/unlock", true, {12, 15}},
                      FeatureRow{24, "Coop/unlock", false, {24}}, FeatureRow{27, "Islands/unlock", true, {27}},
                      FeatureRow{30, "Dirigible/unlock", false, {30}},
                      FeatureRow{36, "WildSanctuary/unlock", true, {36, 39}},
                      FeatureRow{41, nullptr, false, {41}}, FeatureRow{42, nullptr, false, {42}}),
    [](const ::testing::TestParamInfo<FeatureRow>& info) { return "MapId" + std::to_string(info.param.mapId); });

// --- the unlock window --------------------------------------------------------------

class UnlockWindow : public LandUnlock {
protected:
    void SetUp() override {
        LandUnlock::SetUp();
        window = ui->unlockUI->gameObject().GetComponent<UnlockUIBehaviour>();
        ASSERT_NE(window, nullptr);
    }

    // The zone quest of the edge case: level 12 for 30 rubies, two pinecones
    // that cannot be bought.
    static UnlockUIBehaviour::Info ZoneQuest() {
        return UnlockUIBehaviour::Info(JSON(R"([{"attached_to": "level_up", "count": 12, "total_cost": 30},
                                                {"attached_to": "pinecone", "count": 2, "total_cost": 0}])"));
    }

    // The callbacks only note their calls, so no zone is opened. The window is filled before it is
    // shown, and the 30 frames let it finish appearing before a tap.
    void Open(const UnlockUIBehaviour::Info& requirement, const std::string& description = "Open new land") {
        window->Set(
            requirement, [this](bool bought) { unlocks.push_back(bought); }, [this] { ++backs; }, "Meadow",
            description, "Unlock");
        ui->Show(ui->unlockUI->gameObject().name());
        harness->Step(30);
    }

    // Makes sure the button is on screen before pressing it, then gives the window 30 frames to
    // react or close.
    void Tap() {
        ASSERT_TRUE(window->unlockButton()->gameObject().activeInHierarchy());
        window->unlockButton()->Press();
        harness->Step(30);
    }

    UnlockUIBehaviour* window = nullptr;
    // One entry per unlock callback, holding its bought flag, so a doubled callback would show as
    // a second entry.
    std::vector<bool> unlocks;
    int backs = 0;
};

// The window is filled again for each row without being shown. The level has an instant price of
// 30, the pinecones have none, so a missing pinecone blocks the button whatever the level.
TEST_F(UnlockWindow, PricesWhatIsMissingFromTheZonesInstantPrices) {
    struct Row {
        const char* name;
        int level;
        int pinecones;
        bool possible;
        int rubies;
    };
    for (const Row row : {Row{"below the level, pinecones in hand", 5, 2, true, 30},
                          Row{"below the level, a pinecone short", 5, 1, false, 30},
                          Row{"everything met", 12, 2, true, 0}}) {
        ProfileManager::SetLevel(row.level);
        // AddItem takes a difference, so the wanted count is reached from the present one: going
        // from 2 pinecones to 1 adds -1.
        ProfileManager::AddItem("pinecone", row.pinecones - ProfileManager::ItemCount("pinecone"));
        window->Set(ZoneQuest(), {}, {}, "Meadow", "Open new land", "Unlock");
        EXPECT_EQ(window->unlockButton()->interactable(), row.possible) << row.name;
        // The price stands even when the unlock is blocked: at level 5 with one pinecone it is
        // still 30, and only the button and the price label's visibility tell the rows apart.
        EXPECT_EQ(window->m_RubyCount, row.rubies) << row.name;
        EXPECT_EQ(window->buttonText2->gameObject().activeSelf(), row.possible && row.rubies > 0) << row.name;
        EXPECT_EQ(window->buttonText2->text(), std::to_string(row.rubies)) << row.name;
        // The level is paid for, never bought as an item.
        ASSERT_TRUE(window->m_BuyItems) << row.name;
        EXPECT_TRUE(window->m_BuyItems->items.empty()) << row.name;
        EXPECT_TRUE(window->m_Active);
    }
    EXPECT_EQ(window->nameText->text(), "Meadow");
    EXPECT_EQ(window->descriptionText2->text(), "Missing parts can be bought");
    EXPECT_FLOAT_EQ(window->centerPanel->anchoredPosition().y, 0.f);
    // An empty description moves the centre panel to its own height; with a text it sits at 0.
    window->Set(ZoneQuest(), {}, {}, "Meadow", "", "Unlock");
    EXPECT_FLOAT_EQ(window->centerPanel->anchoredPosition().y, window->centerPanelDescriptionEmptyPoistionY);
}

TEST_F(UnlockWindow, ItemsAloneArePricedFromTheShopAndAnItemWithoutAPriceBlocksTheUnlock) {
    // One plank of the three asked for leaves two missing, and they have no price. The ruby count
    // then stays 0, which here means blocked, not free.
    ProfileManager::AddItem("plank", 1);
    window->Set(std::vector<MainManager::Item>{MainManager::Item("plank", 3)}, {}, {}, "Slot", "More room", "Unlock");
    EXPECT_FALSE(window->m_BuyItems) << "no instant prices: the missing part is bought";
    EXPECT_EQ(window->m_RubyCount, 0);
    EXPECT_FALSE(window->unlockButton()->interactable()) << "planks have no shop price here";
    // With nothing missing no price is needed, so the same item no longer blocks.
    window->Set(std::vector<MainManager::Item>{MainManager::Item("plank", 1)}, {}, {}, "Slot", "More room", "Unlock");
    EXPECT_TRUE(window->unlockButton()->interactable());
    EXPECT_FALSE(window->buttonText2->gameObject().activeSelf());
}

TEST_F(UnlockWindow, AFreeUnlockTakesOneTapAndTheItems) {
    ProfileManager::SetLevel(12);
    // One more than the quest asks for, so the single pinecone left shows that exactly two were
    // taken.
    ProfileManager::AddItem("pinecone", 3);
    Open(ZoneQuest());
    EXPECT_TRUE(window->unlockButtonAnimation->IsPlaying(UnlockUIBehaviour::kUnlockButtonClip))
        << "a free unlock draws the eye";
    Tap();
    EXPECT_EQ(unlocks, (std::vector<bool>{false}));
    EXPECT_EQ(ProfileManager::ItemCount("pinecone"), 1);
    EXPECT_FALSE(window->m_Active);
    EXPECT_FALSE(ui->unlockUI->gameObject().activeSelf());
}

// The first tap changes nothing. The second takes the level's 30 rubies from 40, leaving 10, and
// uses up both pinecones, which were in hand and so not paid for.
TEST_F(UnlockWindow, RubiesAreConfirmedByASecondTapAndBuyOnlyWhatIsPriced) {
    ProfileManager::SetLevel(5);
    ProfileManager::AddItem("pinecone", 2);
    ProfileManager::AddItem("ruby", 40);
    Open(ZoneQuest());
    EXPECT_FALSE(window->unlockButtonAnimation->isPlaying());
    Tap();
    EXPECT_TRUE(unlocks.empty()) << "the first tap only asks for confirmation";
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 40);
    Tap();
    EXPECT_EQ(unlocks, (std::vector<bool>{true}));
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 10);
    EXPECT_EQ(ProfileManager::ItemCount("pinecone"), 0);
    EXPECT_EQ(ProfileManager::level(), 5) << "the level is paid for, not raised";
}

TEST_F(UnlockWindow, TooFewRubiesTakeNothingAndKeepTheCurtainForTheBank) {
    ProfileManager::SetLevel(5);
    ProfileManager::AddItem("pinecone", 2);
    // Ten rubies against a price of 30; level and pinecones are as in the test before, so only the
    // rubies fall short.
    ProfileManager::AddItem("ruby", 10);
    Open(ZoneQuest());
    Tap();
    ASSERT_NE(ui->bankUI.Get(), nullptr);
    BaseUIBehaviour* bank = ui->bankUI->gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_NE(bank, nullptr);
    bool bankShown = false;
    const engine::Subscription watch = bank->ShowCallback.Subscribe([&] { bankShown = true; });
    // The second tap: the unlock window goes, the bank comes; the curtain is
    // kept up from one to the other and let go once the bank has shown.
    ASSERT_TRUE(window->unlockButton()->gameObject().activeInHierarchy());
    // Pressed directly because Tap would run 30 frames unseen, and the curtain has to be looked at
    // after each one.
    window->unlockButton()->Press();
    bool heldUntilTheBankShowed = true;
    for (int frame = 0; frame < 600 && !bankShown; ++frame) {
        harness->Step();
        // The frame in which the bank shows is left out, since the curtain may already be released
        // in it. A single earlier frame without the hold turns the flag false for good.
        if (!bankShown) {
            heldUntilTheBankShowed = heldUntilTheBankShowed && MainManager::block_curtain_hide;
        }
    }
    EXPECT_TRUE(unlocks.empty());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 10);
    EXPECT_EQ(ProfileManager::ItemCount("pinecone"), 2);
    EXPECT_FALSE(window->m_Active);
    ASSERT_TRUE(bankShown) << "too few rubies open the bank";
    EXPECT_EQ(ui->currentShowingBaseUIName(), ui->bankUI->gameObject().name());
    EXPECT_EQ(ui->bankUI->selectedTab(), BankUIBehaviour::SelectedTab::Offers);
    EXPECT_TRUE(heldUntilTheBankShowed) << "the curtain is kept from the unlock window to the bank";
    EXPECT_FALSE(MainManager::block_curtain_hide) << "the bank, shown, lets the curtain go again";
}

TEST_F(UnlockWindow, TheBackButtonLeavesWithoutUnlockingAndTheZoneOutlineFollowsTheWindow) {
    Generate(MapObjectsManager::GenerateGrassByFrame());
    GrassBehaviour* zone = Grass(4);
    ASSERT_NE(zone, nullptr);
    engine::GameObject& outline = zone->mapObjectBehaviour->selection->gameObject();
    // Hidden beforehand, so that an outline seen later can only come from opening the window.
    outline.SetActive(false);
    const auto outlined = [&outline] { return outline.activeSelf(); };
    ProfileManager::SetLevel(1);
    // Set before Open, so the window knows which zone to outline when it is shown.
    window->grassBehaviour = zone;
    Open(ZoneQuest());
    EXPECT_FALSE(window->unlockButton()->interactable()) << "a pinecone short and none can be bought";
    auto* look = dynamic_cast<TargetUIBehaviour*>(window->unlockButton()->targetGraphic());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->state(), TargetUIBehaviour::State::Disabled);
    EXPECT_FALSE(window->unlockButtonAnimation->isPlaying());
    // With no animation playing, the button rests at its normal size.
    EXPECT_EQ(engine::RectTransform::Of(window->unlockButton()->gameObject())->localScale().x, 1.f);
    EXPECT_TRUE(outlined());
    ASSERT_TRUE(ui->unlockUI->PressBackButton());
    harness->Step(30);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(unlocks.empty());
    EXPECT_FALSE(window->m_Active);
    EXPECT_FALSE(outlined());
    // Closing drops the zone as well, so a later opening does not outline this one again.
    EXPECT_FALSE(window->grassBehaviour);
}

}  // namespace
