// Taps on the outer map's features of a farm opened against the stand-in
// world: what the tap shows (a window, a flying text, the unlock window), what
// its follow-up does (the OK action, the unlock) and the exact requests the
// stand-in received, or that none was sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/StoredSettings.h"
#include "engine/data/Paths.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/client/StubTutorial.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/RisingTexts.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using MapId = MapObjectsManager::MapId;
using Window = engine::Ref<BaseUIBehaviour> UIManager::*;

// The farm as the client opens it, with the outer map's features placed on
// it as the farm places its objects, and taps handed over as the router
// hands them.
class OutmapTap : public testsupport::OpenFarmFixture {
protected:
    OutmapTap() : OpenFarmFixture("outmap-tap") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        registry = MapObjectsManager::Singleton();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(registry, nullptr);
        ASSERT_EQ(ProfileManager::level(), 3) << "the world's player";
        // The pier the fishing messages glide to stands on the farm.
        Place("outmap_fishing", MapObjectsManager::MAP_ID_FISHING, {6.f, -4.f, 0.f});
        // The first run's start-up report may still be on its way; taps are
        // judged by what they alone send.
        StepUntil([&] { return !server.RequestsTo("Tutorial/step").empty(); }, 600);
        Flush();
        server.ClearRequests();
        NotInClient::ResetStaticParams();
    }


    // An outer-map feature as the farm's templates build one: the tagged
    // root with the visual component, the grid component on "MapObject",
    // the tap area below; registered under its fixed map id.
    MapTapContext Place(const std::string& name_id, MapId map_id, engine::Vector3 at = {}) {
        engine::GameObject* root = registry->static_objects->CreateChild(name_id);
        root->SetTag("Outmap");
        engine::Transform::Of(*root)->SetPosition(at);
        auto* base = root->AddComponent<BaseMapObjectBehaviour>();
        base->name_id(name_id);
        engine::GameObject* own = root->CreateChild("MapObject");
        auto* mapObject = own->AddComponent<MapObjectBehaviour>();
        mapObject->baseMapObjectBehaviour = base;
        engine::GameObject* tapArea = root->CreateChild("TapAreaFrame")->CreateChild("TapArea");
        tapArea->AddComponent<engine::BoxCollider2D>()->SetSize({2.f, 2.f});
        registry->RegisterMapObjectBehaviour(mapObject, map_id);
        MapTapContext context;
        context.hud = ui->hudUI;
        context.mapObject = base;
        context.hit = root;
        context.root = root;
        context.name_id = name_id;
        context.map_id = base->map_id;
        context.tag = std::string("Outmap");
        return context;
    }

    // The game commands the stand-in received, batch members included, in order.
    std::vector<std::string> Received() const {
        std::vector<std::string> commands;
        for (const auto& request : server.Requests()) {
            if (!request.command.empty() && request.command != "Test/flush") {
                commands.push_back(request.command);
            }
            for (const auto& member : request.batchMembers) {
                if (!member.command.empty() && member.command != "Test/flush") {
                    commands.push_back(member.command);
                }
            }
        }
        return commands;
    }

    bool FlushArrived() const {
        for (const auto& request : server.Requests()) {
            if (request.command == "Test/flush") {
                return true;
            }
            for (const auto& member : request.batchMembers) {
                if (member.command == "Test/flush") {
                    return true;
                }
            }
        }
        return false;
    }

    // Everything sent so far has reached the stand-in: a last request goes
    // the game requests' own road and is awaited, so nothing sent before it
    // can still be on its way.
    void Flush() {
        // Requests out at once may reach the stand-in in any order: the ones
        // sent so far are answered first.
        ASSERT_TRUE(StepUntil([] {
            return WWWRequestManager::Singleton().listActiveRequests.empty() &&
                   !WWWRepeatRequestManager::Singleton().HasRepeatRequests();
        }));
        server.SetAnswer("Test/flush", R"({"status":true})");
        WWWManager::Singleton().Coroutine(nullptr, {"uid", WWWRequestManager::myUID, "url_path", "Test/flush"});
        ASSERT_TRUE(StepUntil([&] { return FlushArrived(); }));
    }

    // The game commands the stand-in received since the tap, in order.
    std::vector<std::string> Commands() {
        Flush();
        return Received();
    }

    bool Shown(Window window) const {
        const BaseUIBehaviour* shown = (ui->*window).Get();
        return shown != nullptr && shown->gameObject().activeSelf();
    }

    // The windows of the tables' rows that the tap may open.
    std::vector<Window> Watched() const {
        return {&UIManager::unlockUI,        &UIManager::marketStandPlayerUI, &UIManager::shipOrdersArrivedUI,
                &UIManager::islandMarketUI,  &UIManager::storybookListUI,     &UIManager::chefUI,
                &UIManager::unlockFishingSpotUI, &UIManager::marketStandLeftUI, &UIManager::orderBoardUI,
                &UIManager::dirigibleOrdersUI};
    }

    bool InfoWindowShown() const { return ui->unlockInfoUI && ui->unlockInfoUI->gameObject().activeSelf(); }
    bool DialogShown() const { return ui->messageDialogUI && ui->messageDialogUI->gameObject().activeSelf(); }

    static std::vector<FlyingTextBehaviour*> FlyingTexts() { return testsupport::RisingTexts(); }

    void Lock(MapId id) {
        auto& unlocked = registry->m_UnlockedBuildings;
        unlocked.erase(std::remove(unlocked.begin(), unlocked.end(), id), unlocked.end());
    }

    UIManager* ui = nullptr;
    MapObjectsManager* registry = nullptr;
};

// --- the own farm's refusals: the level gate and the features required first ---------------

struct RefusalRow {
    const char* name;
    const char* name_id;
    MapId map_id;
    int level;                // the player's level at the tap
    std::vector<MapId> locked;  // features still locked on this farm
    const char* message;
    bool inInfoWindow;        // the feature's info window, else a flying text
    bool okButton;            // the info window offers its action
    // Ids put before the feature's own requirement, for a wait the world no
    // longer gives (the harbour waited for the fishing pier and the ship
    // orders once).
    std::vector<MapId> alsoWaitsFor = {};
};

void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }

class OutmapRefusal : public OutmapTap, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(OutmapRefusal, TellsWhatIsMissingAndSendsNothing) {
    const RefusalRow& row = GetParam();
    ProfileManager::SetLevel(row.level);
    for (const MapId id : row.locked) {
        Lock(id);
    }
    if (!row.alsoWaitsFor.empty()) {
        auto& unlocks = MainManager::outmap_unlocks_info[row.name_id].unlocks;
        unlocks.insert(unlocks.begin(), row.alsoWaitsFor.begin(), row.alsoWaitsFor.end());
    }
    MapTapContext context = Place(row.name_id, row.map_id);
    const std::size_t flyingBefore = FlyingTexts().size();

    OutmapTapReactions::Click(context);
    harness->Step(30);

    if (row.inInfoWindow) {
        ASSERT_TRUE(InfoWindowShown());
        UnlockInfoUIBehaviour& window = *ui->unlockInfoUI;
        ASSERT_TRUE(window.m_Data);
        EXPECT_EQ(window.m_Data->sname, row.name_id);
        EXPECT_EQ(window.levelText->text(), row.message);
        EXPECT_EQ(window.okButton->gameObject().activeSelf(), row.okButton);
        EXPECT_EQ(static_cast<bool>(window.OnOkAction), row.okButton);
        EXPECT_EQ(FlyingTexts().size(), flyingBefore);
    } else {
        EXPECT_FALSE(InfoWindowShown());
        ASSERT_EQ(FlyingTexts().size(), flyingBefore + 1);
        const FlyingTextBehaviour& flying = *FlyingTexts().back();
        EXPECT_EQ(testsupport::TextOf(flying), row.message);
        EXPECT_EQ(flying.fontSize, 42);
        EXPECT_TRUE(testsupport::RisesFrom(flying, context.mapObject->gameObject()));
    }
    for (const Window window : Watched()) {
        EXPECT_FALSE(Shown(window));
    }
    EXPECT_FALSE(NotInClient::WasReached("OutmapCaptainsClubBehaviour::HandleClick"));
    EXPECT_EQ(Commands(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    OwnFarm, OutmapRefusal,
    ::testing::Values(
        // Level 3 for the pier: its own info window says so, without an action.
        RefusalRow{"LevelGateInItsInfoWindow", "outmap_fishing", MapObjectsManager::MAP_ID_FISHING, 2, {},
                   "Reach level 3", true, false},
        // A feature without an info entry: the text flies up from it.
        RefusalRow{"LevelGateAsFlyingText", "outmap_captains_club", MapObjectsManager::MAP_ID_CAPTAINS_CLUB, 3, {},
                   "Reach level 12", false, false},
        // Level 20 asked, level 3 held: never stopped by the level, still by the pier.
        RefusalRow{"GlobalEventPassesTheLevelGate", "outmap_global_event", MapObjectsManager::MAP_ID_GLOBAL_EVENT, 3,
                   {MapObjectsManager::MAP_ID_FISHING}, "Repair the fisherman's box first", false, false},
        // The pier (12) is the first locked id: the window offers the glide to it.
        RefusalRow{"FirstLockedIsTheFishingPier", "outmap_island_adventures_main",
                   MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN, 3, {MapObjectsManager::MAP_ID_FISHING},
                   "Repair the fisherman's box first", true, true, {MapObjectsManager::MAP_ID_FISHING}},
        // The pier is open; the ship orders (9) are first: no action.
        RefusalRow{"FirstLockedIsTheShip", "outmap_island_adventures_main",
                   MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN, 3, {}, "Unlock the ship orders first", true,
                   false, {MapObjectsManager::MAP_ID_FISHING, MapObjectsManager::MAP_ID_SHIP_ORDERS}},
        // Past the level gate of a pier that waits for the ship orders, they are still missing.
        RefusalRow{"LevelReachedThenTheShip", "outmap_fishing", MapObjectsManager::MAP_ID_FISHING, 6, {},
                   "Unlock the ship orders first", true, false, {MapObjectsManager::MAP_ID_SHIP_ORDERS}}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

TEST_F(OutmapTap, TheFishermanBoxActionGlidesTheCameraToThePier) {
    Lock(MapObjectsManager::MAP_ID_FISHING);
    // A harbour that waits for the fishing pier first (the world's waits for its level alone).
    auto& unlocks = MainManager::outmap_unlocks_info["outmap_island_adventures_main"].unlocks;
    unlocks.insert(unlocks.begin(), MapObjectsManager::MAP_ID_FISHING);
    MapTapContext context = Place("outmap_island_adventures_main", MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN);
    OutmapTapReactions::Click(context);
    harness->Step(30);
    ASSERT_TRUE(InfoWindowShown());
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 before = camera->position();

    ASSERT_TRUE(ui->unlockInfoUI->okButton->Press());
    ASSERT_TRUE(StepUntil([&] { return camera->isMoving(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
    const engine::Vector3 pier{6.f, -4.f, 0.f};
    const auto distance = [&](engine::Vector3 p) { return std::hypot(p.x - pier.x, p.y - pier.y); };
    EXPECT_LT(distance(camera->position()), distance(before)) << "the camera went toward the pier";
    EXPECT_EQ(Commands(), std::vector<std::string>{});
}

// --- the railway station: the land zone it waits for ---------------------------------------

TEST_F(OutmapTap, TheRailwayStationShowsItsZoneAndPointsAtItAfterTheGlide) {
    MapTapContext context = Place("outmap_railway_station", MapObjectsManager::MAP_ID_RAILWAY_STATION);
    // Territory 9 is zone index 8, still locked: its grass is map object 309.
    BaseMapObjectBehaviour* zone = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(309);
    ASSERT_NE(zone, nullptr);

    OutmapTapReactions::Click(context);
    harness->Step(30);

    ASSERT_TRUE(DialogShown());
    MessageDialogUIBehaviour& dialog = *ui->messageDialogUI;
    EXPECT_EQ(dialog.headerText->text(), "Railway station");
    EXPECT_EQ(dialog.descriptionText->text(), "Open South gate first");
    EXPECT_EQ(dialog.m_OkButtonText->text(), "Show");
    EXPECT_TRUE(FlyingTexts().empty());

    TutorialArrowUIBehaviour* arrow = ui->hudUI->tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr) << "the HUD carries its tutorial arrow";
    ASSERT_TRUE(dialog.okButton->Press());
    EXPECT_FALSE(arrow->isActive()) << "the arrow waits for the end of the glide";
    ASSERT_TRUE(StepUntil([&] { return arrow->isActive(); }));
    EXPECT_EQ(arrow->target.Get(), &zone->gameObject());
    // An arrow from above, pointing down at the zone.
    EXPECT_TRUE(arrow->arrowImage->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(engine::Transform::Of(arrow->gameObject())->eulerAngles().z,
                    TutorialArrowUIBehaviour::Angle(TutorialArrowUIBehaviour::Side::Top));
    harness->Step(30);
    EXPECT_TRUE(arrow->isActive()) << "it points until it is hidden";
    EXPECT_EQ(Commands(), std::vector<std::string>{});
}

struct RailwayRow {
    const char* name;
    int territory;
    const char* message;
};

void PrintTo(const RailwayRow& row, std::ostream* os) { *os << row.name; }

class RailwayRefusal : public OutmapTap, public ::testing::WithParamInterface<RailwayRow> {};

TEST_P(RailwayRefusal, FliesUpFromTheStation) {
    const RailwayRow& row = GetParam();
    MainManager::settings->territory_id_for_railway_station = row.territory;
    MapTapContext context = Place("outmap_railway_station", MapObjectsManager::MAP_ID_RAILWAY_STATION);

    OutmapTapReactions::Click(context);
    harness->Step(30);

    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(InfoWindowShown());
    ASSERT_EQ(FlyingTexts().size(), 1u);
    EXPECT_EQ(testsupport::TextOf(*FlyingTexts()[0]), row.message);
    EXPECT_TRUE(testsupport::RisesFrom(*FlyingTexts()[0], context.mapObject->gameObject()));
    EXPECT_EQ(Commands(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RailwayRefusal,
    ::testing::Values(RailwayRow{"NoTerritory", 0, "The railway is closed"},
                      // Zone index 1 is open from the start: no land record.
                      RailwayRow{"ZoneWithoutLandRecord", 2, "The railway is closed"},
                      // Zone index 5 is already the player's: its record is there, its grass is not.
                      RailwayRow{"ZoneObjectMissing", 6, "Open West meadow first"}),
    [](const ::testing::TestParamInfo<RailwayRow>& info) { return std::string(info.param.name); });

// --- unlocks and the feature's own answers ------------------------------------------------

TEST_F(OutmapTap, TheBoatOffersTheSanctuaryShipAndItsUnlockOpensMapId36) {
    MapTapContext context = Place("outmap_sanctuary_boat", MapObjectsManager::MAP_ID_SANCTUARY_BOAT);
    ASSERT_FALSE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_SANCTUARY_SHIP));

    OutmapTapReactions::Click(context);
    harness->Step(30);

    EXPECT_EQ(context.map_id, MapObjectsManager::MAP_ID_SANCTUARY_SHIP);
    ASSERT_TRUE(Shown(&UIManager::unlockUI));
    UnlockUIBehaviour& window = *ui->unlockUI->gameObject().GetComponent<UnlockUIBehaviour>();
    EXPECT_EQ(window.nameText->text(), "Sanctuary ship");
    EXPECT_EQ(window.descriptionText->text(), "Sail to the sanctuary and care for wild animals.");
    EXPECT_EQ(window.buttonText->text(), "Unlock");
    ASSERT_TRUE(window.m_Requirement);
    ASSERT_EQ(window.m_Requirement->items.size(), 1u);
    EXPECT_EQ(window.m_Requirement->items[0].name_id, "coins");
    EXPECT_EQ(Commands(), std::vector<std::string>{}) << "nothing before the player unlocks";

    // A tap on another locked feature while the window shows does not refill it.
    MapTapContext waterfall = Place("outmap_waterfall", MapObjectsManager::MAP_ID_WATERFALL);
    OutmapTapReactions::Click(waterfall);
    EXPECT_EQ(window.nameText->text(), "Sanctuary ship");
    EXPECT_EQ(window.m_Requirement->items[0].amount(), 300);

    server.ClearRequests();
    window.Unlock();
    ASSERT_TRUE(StepUntil([&] {
        const std::vector<std::string> sent = Received();
        return std::find(sent.begin(), sent.end(), "WildSanctuary/unlock") != sent.end();
    }));
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_SANCTUARY_SHIP));
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_SANCTUARY_BOAT)) << "the boat comes with it";
    EXPECT_FALSE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_WATERFALL));
    const std::vector<std::string> sent = Commands();
    ASSERT_EQ(std::count(sent.begin(), sent.end(), "WildSanctuary/unlock"), 1) << ::testing::PrintToString(sent);
    // Paid with the items held: no rubies.
    for (const auto& request : server.Requests()) {
        std::vector<testserver::RecordedRequest> parts = request.batchMembers;
        parts.push_back(request);
        for (const auto& part : parts) {
            if (part.command == "WildSanctuary/unlock") {
                EXPECT_EQ(part.Param("uid"), std::optional<std::string>(WWWRequestManager::myUID));
                EXPECT_EQ(part.Param("by_ruby"), std::nullopt);
            }
        }
    }
    EXPECT_EQ(ProfileManager::ItemCount("coins"), 200) << "the window took the ship's price";

    // Closed again, the window takes the other feature.
    harness->Step(30);
    ASSERT_FALSE(window.isActive());
    OutmapTapReactions::Click(waterfall);
    harness->Step(30);
    EXPECT_TRUE(Shown(&UIManager::unlockUI));
    EXPECT_EQ(window.m_Requirement->items[0].amount(), 10);
}

struct AnswerRow {
    const char* name;
    const char* name_id;
    MapId map_id;
    std::function<void()> setUp;
    Window window;                 // the window the tap opens, or none
    std::vector<const char*> reached;  // the owners not in the client that the tap handed over to
    std::vector<std::string> commands = {};  // what the stand-in receives
    // The kind component the feature's map object carries, if any.
    std::function<void(engine::GameObject& mapObject)> addKind = {};
    // The owners the tap must leave alone.
    std::vector<const char*> notReached = {};
};

void PrintTo(const AnswerRow& row, std::ostream* os) { *os << row.name; }

class OutmapAnswer : public OutmapTap, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(OutmapAnswer, OpensWhatTheFeatureOpensAndSendsNothing) {
    const AnswerRow& row = GetParam();
    if (row.setUp) {
        row.setUp();
    }
    MapTapContext context = Place(row.name_id, row.map_id);
    if (row.addKind) {
        row.addKind(*context.root->FindChild("MapObject"));
    }

    OutmapTapReactions::Click(context);
    if (row.window != nullptr) {
        EXPECT_TRUE(StepUntil([&] { return Shown(row.window); }));
    }
    harness->Step(30);

    for (const Window window : Watched()) {
        EXPECT_EQ(Shown(window), window == row.window) << (ui->*window ? (ui->*window)->gameObject().name() : "");
    }
    EXPECT_FALSE(InfoWindowShown());
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(FlyingTexts().empty());
    for (const char* label : row.reached) {
        EXPECT_TRUE(NotInClient::WasReached(label)) << label;
    }
    for (const char* label : row.notReached) {
        EXPECT_FALSE(NotInClient::WasReached(label)) << label;
    }
    EXPECT_FALSE(NotInClient::WasReached("TutorialManager::TryStartChefTutorial"));
    EXPECT_EQ(Commands(), row.commands);
}

void Visit(MainManager::Visiting how) { MainManager::Singleton()->visiting = how; }

INSTANTIATE_TEST_SUITE_P(
    Features, OutmapAnswer,
    ::testing::Values(
        // Any object at 259 opens the island market after its own reaction.
        AnswerRow{"TraderOpensTheIslandMarket", "outmap_island_trader", MapObjectsManager::MAP_ID_ISLAND_TRADER, {},
                  &UIManager::islandMarketUI, {}},
        // The tutorial was done: the story list, the story itself not being in the client.
        AnswerRow{"StorybookAfterItsTutorialShowsTheList", "outmap_storybook", MapObjectsManager::MAP_ID_STORYBOOK,
                  [] { MainManager::myUserInfo->storybook_tutorial = true; }, &UIManager::storybookListUI, {}},
        // The own stand and the chef refresh the storages first and open when the answer is in.
        AnswerRow{"OwnMarketStandRefreshesTheStoragesThenOpens", "outmap_market_stand",
                  MapObjectsManager::MAP_ID_MARKET_STAND, {}, &UIManager::marketStandLeftUI, {}, {"Sklad/get_sklad"}},
        AnswerRow{"ChefAfterItsTutorialRefreshesThenOpens", "outmap_chef", MapObjectsManager::MAP_ID_CHEF,
                  [] { MainManager::myUserInfo->chef_tutorial = true; }, &UIManager::chefUI, {}, {"Sklad/get_sklad"}},
        // A locked spot sells itself through its own window, not the feature unlock.
        AnswerRow{"LockedFishingSpotOffersItsOwnUnlock", "outmap_fishing_spot_small_3",
                  MapObjectsManager::MAP_ID_FISHING_SPOT_SMALL_3, {}, &UIManager::unlockFishingSpotUI, {}, {},
                  [](engine::GameObject& object) { object.AddComponent<FishingSpotBehaviour>(); }},
        // The truck has nothing to collect: the board's window once the storages are refreshed, but never
        // during a tutorial of another kind. No collection is asked for ("Orderdesk/get_bonus"): no gold waits.
        AnswerRow{"OrderBoardOpensOutsideTutorials", "outmap_orders_board", MapObjectsManager::MAP_ID_ORDERS_BOARD, {},
                  &UIManager::orderBoardUI, {}, {"Sklad/get_sklad"}},
        AnswerRow{"OrderBoardStaysShutDuringATutorial", "outmap_truck", MapObjectsManager::MAP_ID_TRUCK,
                  [] { EXPECT_TRUE(testsupport::StubTutorial::Run()); }, nullptr, {}},
        // Nothing waits in the airship: no collection, and no window during a tutorial.
        AnswerRow{"AirshipStaysShutDuringATutorial", "outmap_dirigible", MapObjectsManager::MAP_ID_DIRIGIBLE,
                  [] { EXPECT_TRUE(testsupport::StubTutorial::Run()); }, nullptr, {}},
        AnswerRow{"AirshipOpensItsOrdersOutsideTutorials", "outmap_dirigible", MapObjectsManager::MAP_ID_DIRIGIBLE, {},
                  &UIManager::dirigibleOrdersUI, {}, {"Sklad/get_sklad"}},
        // The travel's window comes up over the curtain.
        AnswerRow{"SanctuaryShipTravels", "outmap_sanctuary_ship", MapObjectsManager::MAP_ID_SANCTUARY_SHIP,
                  [] {
                      // The sanctuary's state as a farm that bought the ship earlier holds it.
                      SanctuaryManager::isDataInited = true;
                      MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_SANCTUARY_SHIP, true, false);
                  },
                  &UIManager::visitingSanctuaryUI, {}},
        // Visits: the co-op member's stand, the house's own answer; the chef does nothing.
        AnswerRow{"CoopVisitShowsThePlayersStand", "outmap_market_stand", MapObjectsManager::MAP_ID_MARKET_STAND,
                  [] { Visit(MainManager::Visiting::Coop); }, &UIManager::marketStandPlayerUI, {}},
        AnswerRow{"FriendVisitHandsTheCoopHouseTheTap", "outmap_coop_house", MapObjectsManager::MAP_ID_COOP_HOUSE,
                  [] { Visit(MainManager::Visiting::Friend); }, nullptr, {}, {},
                  [](engine::GameObject& object) { object.AddComponent<CoopHouseBehaviour>(); }},
        // The visited farm's ship is not in (no trip was handed over): nothing opens.
        AnswerRow{"VisitedShipOpensOnlyWhileItIsIn", "outmap_ship_orders", MapObjectsManager::MAP_ID_SHIP_ORDERS,
                  [] { Visit(MainManager::Visiting::Coop); }, nullptr, {}},
        AnswerRow{"VisitedChefDoesNothing", "outmap_chef", MapObjectsManager::MAP_ID_CHEF,
                  [] {
                      Visit(MainManager::Visiting::Friend);
                      MainManager::myUserInfo->chef_tutorial = true;
                  },
                  nullptr, {}}),
    [](const ::testing::TestParamInfo<AnswerRow>& info) { return std::string(info.param.name); });

TEST_F(OutmapTap, TheStorybookBeforeItsTutorialExplainsItselfAndItsOkOpensTheList) {
    ASSERT_FALSE(MainManager::myUserInfo->storybook_tutorial);
    MapTapContext context = Place("outmap_storybook", MapObjectsManager::MAP_ID_STORYBOOK);

    OutmapTapReactions::Click(context);
    harness->Step(30);

    ASSERT_TRUE(InfoWindowShown()) << "the plain info window, not the one the entry names";
    UnlockInfoUIBehaviour& window = *ui->unlockInfoUI;
    ASSERT_TRUE(window.m_Data);
    EXPECT_EQ(window.m_Data->sname, "outmap_storybook");
    EXPECT_TRUE(window.okButton->gameObject().activeSelf());
    EXPECT_FALSE(window.levelPanel->gameObject().activeSelf());
    EXPECT_EQ(window.levelText->text(), "");
    EXPECT_FALSE(Shown(&UIManager::storybookListUI));

    ASSERT_TRUE(window.okButton->Press());
    EXPECT_TRUE(MainManager::block_curtain_hide) << "the curtain stays up between the two windows";
    harness->Step(30);
    EXPECT_TRUE(Shown(&UIManager::storybookListUI));
    EXPECT_EQ(Commands(), std::vector<std::string>{});
}

TEST_F(OutmapTap, ASecondTapWhileTheStoragesRefreshAsksOnceAndOpensOnce) {
    MapTapContext context = Place("outmap_market_stand", MapObjectsManager::MAP_ID_MARKET_STAND);
    OutmapTapReactions::Click(context);
    OutmapTapReactions::Click(context);
    ASSERT_TRUE(StepUntil([&] { return Shown(&UIManager::marketStandLeftUI); }));
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Sklad/get_sklad").empty(); }));
    EXPECT_EQ(Commands(), std::vector<std::string>{"Sklad/get_sklad"});
}

TEST_F(OutmapTap, AnOuterMapTapWithoutANameIdDoesNothing) {
    MapTapContext context = Place("outmap_storybook", MapObjectsManager::MAP_ID_STORYBOOK);
    context.name_id.reset();
    OutmapTapReactions::Click(context);
    harness->Step(30);
    EXPECT_FALSE(InfoWindowShown());
    EXPECT_TRUE(FlyingTexts().empty());
    EXPECT_EQ(Commands(), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST_F(OutmapTap, ALockedMineOffersItsConstructionAndAnOpenOneLeavesTheTapToTheMenu) {
    // The mine's configuration asks level 2 and 100 coins to build it.
    OutmapMineBehaviour::info.unlock = UnlockUIBehaviour::Info({MainManager::Item("coins", 100)}, 2, 0);
    MapTapContext context = Place("outmap_mine", MapObjectsManager::MAP_ID_MINE);
    Lock(MapObjectsManager::MAP_ID_MINE);
    OutmapTapReactions::Click(context);
    harness->Step(30);
    ASSERT_TRUE(Shown(&UIManager::unlockUI));
    auto* window = ui->unlockUI->gameObject().GetComponent<UnlockUIBehaviour>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->nameText->text(), "Mine");
    EXPECT_EQ(window->descriptionText->text(), "Dig for gems and ore.");
    EXPECT_EQ(window->buttonText->text(), LocalizationManager::GetText("CONSTRUCTION_WINDOW_BUTTON_CONSTRUCT"));
    ui->unlockUI->gameObject().SetActive(false);

    registry->m_UnlockedBuildings.push_back(MapObjectsManager::MAP_ID_MINE);
    OutmapTapReactions::Click(context);
    harness->Step(30);
    for (const Window window : Watched()) {
        EXPECT_FALSE(Shown(window));
    }
    EXPECT_TRUE(FlyingTexts().empty()) << "the radial menu serves an open mine";
    EXPECT_EQ(Commands(), std::vector<std::string>{});
}

TEST_F(OutmapTap, ALockedMarketStandOpensItsStandLikeAnOpenOne) {
    MapTapContext context = Place("outmap_market_stand", MapObjectsManager::MAP_ID_MARKET_STAND);
    Lock(MapObjectsManager::MAP_ID_MARKET_STAND);
    OutmapTapReactions::Click(context);
    ASSERT_TRUE(StepUntil([&] { return Shown(&UIManager::marketStandLeftUI); }));
    EXPECT_FALSE(Shown(&UIManager::unlockUI));
    // The local copy answers first; the real request may reach the stand-in
    // after a later one sent on another connection.
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Sklad/get_sklad").empty(); }));
    EXPECT_EQ(Commands(), std::vector<std::string>{"Sklad/get_sklad"});
}

TEST_F(OutmapTap, ThePirateShowsTheKeyListOnceHisTutorialIsDoneAndStartsItBefore) {
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done ? "tutorial done" : "tutorial not done");
        MainManager::myUserInfo->pirate_drake_tutorial = done;
        ProfileManager::SetLevel(30);
        MapTapContext context = Place("outmap_pirate_drake", MapObjectsManager::MAP_ID_PIRATE_DRAKE);
        OutmapTapReactions::Click(context);
        harness->Step(2);
        EXPECT_EQ(ui->islandKeyListUI->isActive(), done) << "the key list opens, or waits for his story";
        const TutorialRoutine story = TutorialManager::TutorialCoroutine();
        EXPECT_EQ(story && story.name() == "TutorialManager::PirateDrakeTutorial", !done)
            << "the pirate's tutorial starts";
        EXPECT_TRUE(FlyingTexts().empty()) << "the pirate never says what is locked";
        context.root->SetActive(false);
        ui->islandKeyListUI->Hide();
        harness->Step(20);
    }
}

TEST_F(OutmapTap, AFlyingTextIsNotRepeatedWhileOneStillFliesFromTheSameObject) {
    // Level 12 for the captains club; the player has 3.
    MapTapContext context = Place("outmap_captains_club", MapObjectsManager::MAP_ID_CAPTAINS_CLUB);
    const auto tap = [&] {
        OutmapTapReactions::Click(context);
        harness->Step();
    };
    tap();
    ASSERT_EQ(FlyingTexts().size(), 1u);
    FlyingTextBehaviour* first = FlyingTexts()[0];
    tap();
    EXPECT_EQ(FlyingTexts(), std::vector<FlyingTextBehaviour*>{first}) << "the second tap's text would cover the first";
    harness->StepSeconds(first->time + 0.1);
    EXPECT_TRUE(FlyingTexts().empty()) << "the first has flown";
    tap();
    ASSERT_EQ(FlyingTexts().size(), 1u) << "once the first has flown";
    EXPECT_TRUE(testsupport::RisesFrom(*FlyingTexts()[0], context.mapObject->gameObject()));
}

}  // namespace
