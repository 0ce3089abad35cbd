// The way to the sanctuary island and back on the farm the client opens
// against the stand-in: the farm ship's tap, the travel window and curtain,
// the camera and HUD switch, the island's ship and the HUD's home button on
// the way back, what a window that never closes and a state that never comes
// do to the travel, and the boat's shield over ready keeper orders.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryHurdleBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "src/sanctuary/TravelSanctuaryUIBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/client/StubTutorial.h"

namespace sanctuarytravel {

constexpr const char* kPlayer = "100001";
constexpr const char* kGet = "WildSanctuary/get";
constexpr MapObjectsManager::MapId kShipId = 36;
// A map id no object of the world's farm uses: the ship moored at the island.
constexpr MapObjectsManager::MapId kIslandShipId = 9036;

using Location = CameraManager::CameraLocation;

class SanctuaryTravel : public testsupport::OpenFarmFixture {
protected:
    SanctuaryTravel() : OpenFarmFixture("sanctuary-travel") {}

    void SetUp() override {
        server.SetPlayerItem(kPlayer, "coins", 5000);
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        camera = CameraManager::Singleton();
        island = SanctuaryMapObjectManager::Singleton();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(island, nullptr) << "the farm scene holds the island's manager";
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    }

    void TearDown() override { server.Release(kGet, 1000); }

    // The ship bought on the stand-in and opened on the map (no lesson):
    // the unlock asks for the sanctuary's state.
    void BuyTheShip() {
        WWWManager::Singleton().Unlock_WildSanctuary(false);
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("WildSanctuary/unlock") > 0 && Idle(); }));
        MapObjectsManager::Unlock(kShipId, true, true);
    }

    void BuyTheShipAndLoad() {
        BuyTheShip();
        ASSERT_TRUE(StepUntilAnswered([] { return SanctuaryManager::isDataInited; }));
    }

    static bool Idle() { return WWWRequestManager::Singleton().listActiveRequests.empty(); }

    // The island's ship home: the farm's ship template again under the
    // island's kind and name, moored where the camera looks on arrival.
    engine::GameObject& MoorTheIslandShip() {
        if (!island->ship) {
            MapObjectsManager::FixedOutmapObject ship = MapObjectsManager::Singleton()->PlaceFixedOutmapObject(
                "outmap_sanctuary_ship", kIslandShipId, {30, -7}, {2, 2});
            EXPECT_NE(ship.root, nullptr);
            ship.root->SetName("outmap_sanctuary_ship_at_island");
            ship.root->SetTag("Sanctuary");
            ship.base->name_id("outmap_sanctuary_ship_at_island");
            const engine::Vector3 view = camera->GetStartPositionSanctuary(CameraManager::minOrthographicSize());
            engine::Transform::Of(*ship.root)->SetPosition({view.x, view.y, 0.f});
            island->ship = ship.root;
        }
        return *island->ship.Get();
    }

    engine::GameObject& FarmShip() {
        engine::GameObject* ship = MapObjectsManager::Singleton()->FindChild("outmap_sanctuary_ship");
        EXPECT_NE(ship, nullptr);
        return *ship->parent();
    }

    void TapAt(engine::Vector2 at) {
        engine::Input::FeedTouchDown(0, at);
        harness->Step();
        engine::Input::FeedTouchUp(0, at);
        harness->Step();
    }

    // A point of the object's tap areas that no other map object covers.
    void TapOnTheMap(engine::GameObject& object) {
        ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
        const std::optional<engine::Vector2> at = farmtouches::ClearScreenPoint(*camera, object);
        ASSERT_TRUE(at.has_value()) << object.name() << " has no tap area clear of others";
        TapAt(*at);
    }

    TravelSanctuaryUIBehaviour* Travel() const { return TravelSanctuaryUIBehaviour::Current(); }

    // The travel window up with its header from the world's body.
    bool TravelSays(const std::string& text) {
        return StepUntil([&] {
            TravelSanctuaryUIBehaviour* travel = Travel();
            return travel != nullptr && travel->baseUI && travel->baseUI->isActive() && travel->headerText &&
                   travel->headerText->text() == text;
        });
    }

    bool Settled() const {
        return !ui->curtainVisit->isActive() && !(Travel() != nullptr && Travel()->baseUI->isActive());
    }

    bool OnTheIsland() {
        return StepUntil([&] { return island->isMapObjectsPlaced && Settled(); });
    }

    bool BackOnTheFarm() {
        return StepUntil([&] { return camera->cameraLocation == Location::Base && Settled() && !island->gameObject().activeSelf(); });
    }

    bool HudOnTheIsland() const { return hud->homeButtonAtSanctuary && hud->homeButtonAtSanctuary->gameObject().activeInHierarchy(); }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    CameraManager* camera = nullptr;
    SanctuaryMapObjectManager* island = nullptr;
};

TEST_F(SanctuaryTravel, TheShipsTapSailsToTheIslandAndItsShipBackAndAgain) {
    BuyTheShipAndLoad();
    engine::GameObject& farmShip = FarmShip();
    const float closest = CameraManager::minOrthographicSize();
    SanctuaryManager* sanctuary = SanctuaryManager::Singleton();
    SanctuaryOrdersManager* keeperOrders = SanctuaryOrdersManager::Singleton();
    SanctuaryAnimalOrdersManager* animalOrders = SanctuaryAnimalOrdersManager::Singleton();
    ASSERT_NE(sanctuary, nullptr);

    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "the first visit" : "a second visit");
        TapOnTheMap(farmShip);
        ASSERT_TRUE(TravelSays("Sailing to the sanctuary...")) << "the world's text over the curtain";
        EXPECT_TRUE(StepUntil([&] {
            const engine::Image* ship = Travel()->shipImage.Get();
            return ship != nullptr && MainManagerSprites::IsRealSprite(ship->sprite());
        })) << "the world's ship picture";
        ASSERT_TRUE(OnTheIsland());
        EXPECT_EQ(camera->cameraLocation, Location::Sanctuary);
        const engine::Vector3 start = camera->GetStartPositionSanctuary(closest);
        EXPECT_NEAR(camera->position().x, start.x, 0.01f);
        EXPECT_NEAR(camera->position().y, start.y, 0.01f);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), closest);
        // A pan up towards the farm stops at the island's edge.
        const engine::Bounds area = SanctuaryTerrainManager::AreaBounds();
        const engine::Vector3 panned = camera->ClampPosition({start.x, 0.f, 0.f});
        EXPECT_LT(panned.y + closest, area.max().y + 0.01f) << "the view stays on the island";
        EXPECT_GT(panned.y, area.min().y);
        EXPECT_TRUE(HudOnTheIsland());
        EXPECT_TRUE(island->islandObject) << "the island's picture stands";
        EXPECT_FALSE(camera->isIgnoreMaxSize);

        // The world's ship, moored by the island's first visit in sight of the start view.
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(island->ship); }));
        EXPECT_EQ(island->ship->name(), "outmap_sanctuary_ship_at_island");
        TapOnTheMap(*island->ship.Get());
        ASSERT_TRUE(TravelSays("Sailing home to the farm..."));
        EXPECT_FALSE(island->isMapObjectsPlaced) << "no second return while this one runs";
        ASSERT_TRUE(BackOnTheFarm());
        EXPECT_FALSE(HudOnTheIsland());
        // Only the island's part sleeps on the farm: the sanctuary and its
        // orders go on serving the boat, the answers and the reloads.
        EXPECT_EQ(SanctuaryManager::Singleton(), sanctuary);
        EXPECT_EQ(SanctuaryOrdersManager::Singleton(), keeperOrders);
        EXPECT_EQ(SanctuaryAnimalOrdersManager::Singleton(), animalOrders);
        EXPECT_FALSE(island->islandObject) << "the picture goes; the next visit builds it again";
        EXPECT_FALSE(island->isMapObjectsPlaced);
    }
    EXPECT_EQ(server.CountOfRequestsTo(kGet), 1u) << "the state is loaded once";
}

TEST_F(SanctuaryTravel, AVisitDropsTheQueueAndClosesTheShownWindowFirst) {
    BuyTheShipAndLoad();
    ASSERT_TRUE(ui->Show("default_shop"));
    ASSERT_TRUE(StepUntil([&] { return ui->GetBaseUI("default_shop")->isActive() && !ui->GetBaseUI("default_shop")->isInTransition(); }));
    ASSERT_TRUE(ui->Show("default_message_dialog"));
    // Where the router sends the ship's tap (the open shop keeps the map's taps).
    SanctuaryMapObjectManager::VisitSanctuary();
    ASSERT_TRUE(StepUntil([&] { return ui->curtainVisit->isActive(); }));
    EXPECT_FALSE(ui->GetBaseUI("default_shop")->isActive()) << "closed before the curtain";
    ASSERT_TRUE(OnTheIsland());
    EXPECT_FALSE(ui->GetBaseUI("default_message_dialog")->isActive()) << "the queued window was dropped";
    EXPECT_TRUE(ui->emptyAndNotShowing());
}

// A window whose hide never ends holds the travel one second, then the
// travel goes on over it; the player lands on the island able to leave.
TEST_F(SanctuaryTravel, AHideThatNeverEndsHoldsTheTravelOneSecond) {
    BuyTheShipAndLoad();
    ASSERT_TRUE(ui->Show("default_shop"));
    BaseUIBehaviour* shop = ui->GetBaseUI("default_shop");
    ASSERT_TRUE(StepUntil([&] { return shop->isActive() && !shop->isInTransition(); }));
    shop->hideEffect.duration = 1.0e6f;
    const double from = engine::Time::time();
    SanctuaryMapObjectManager::VisitSanctuary();
    ASSERT_TRUE(StepUntil([&] { return shop->isHiding(); }));
    ASSERT_TRUE(StepUntil([&] { return camera->cameraLocation == Location::Sanctuary; }));
    EXPECT_GE(engine::Time::time() - from, 1.0) << "the hide is waited for one second";
    ASSERT_TRUE(StepUntil([&] { return island->isMapObjectsPlaced; }));
    EXPECT_TRUE(shop->isHiding()) << "still closing";
    EXPECT_TRUE(HudOnTheIsland());
    harness->Step(5);
    EXPECT_FALSE(Travel()->baseUI->isActive()) << "the travel window held behind it does not come up late";

    SanctuaryMapObjectManager::ReturnToFarm();
    ASSERT_TRUE(StepUntil([&] { return camera->cameraLocation == Location::Base && !island->gameObject().activeSelf(); }));
}

TEST_F(SanctuaryTravel, ATapDuringTheArrivalIsIgnored) {
    BuyTheShipAndLoad();
    TapOnTheMap(FarmShip());
    // The HUD is in its island mode as soon as the camera has switched, while
    // the island's objects are still being placed.
    ASSERT_TRUE(StepUntil([&] { return HudOnTheIsland() && !island->isMapObjectsPlaced; }));
    SanctuaryMapObjectManager::ReturnToFarm();
    ASSERT_TRUE(OnTheIsland());
    harness->Step(30);
    EXPECT_EQ(camera->cameraLocation, Location::Sanctuary) << "the early return was refused";
    EXPECT_TRUE(island->isMapObjectsPlaced);

    // Once there, the home button takes the player back.
    ASSERT_TRUE(StepUntil([&] { return hud->homeButtonAtSanctuary->interactable(); }));
    TapAt(testsupport::CentreOf(*hud->homeButtonAtSanctuary.Get()));
    ASSERT_TRUE(BackOnTheFarm());
}

// The stand-in holds the sanctuary's state back: the visit waits for it
// within its bound, then the curtain lifts on the farm with the
// no-connection window.
TEST_F(SanctuaryTravel, AStateThatNeverComesLandsBackOnTheFarm) {
    // Every try is dropped unanswered.
    server.Script(kGet, testserver::Behaviour{.drop = true});
    BuyTheShip();
    ASSERT_TRUE(StepUntil([&] { return server.CountOfRequestsTo(kGet) > 0; }));
    ASSERT_FALSE(SanctuaryManager::isDataInited);
    TapOnTheMap(FarmShip());
    const double from = engine::Time::unscaledTime();
    ASSERT_TRUE(StepUntil([&] { return camera->cameraLocation == Location::Sanctuary; }));
    ASSERT_TRUE(StepUntil([&] { return camera->cameraLocation == Location::Base; }, 60 * 60));
    EXPECT_GE(engine::Time::unscaledTime() - from, 30.0) << "the state is waited for its bound";
    ASSERT_TRUE(StepUntil([&] { return Settled() && !island->gameObject().activeSelf(); }));
    EXPECT_FALSE(HudOnTheIsland());
    EXPECT_FALSE(island->isMapObjectsPlaced);
    EXPECT_FALSE(island->islandObject);
    ASSERT_TRUE(ui->noInternetUI);
    EXPECT_TRUE(StepUntil([&] { return ui->noInternetUI->isActive(); }, 10)) << "the no-connection window tells why";
}

// The island's bundle is held past the bound the arrival gives the island's
// objects: the travel lands without them, and the placing goes on while the
// player stays. Leaving stops it, so a bundle coming after the player has
// gone places nothing on the hidden island; the next visit fills it.
std::size_t HurdlesOn(const SanctuaryMapObjectManager& island) {
    std::size_t hurdles = 0;
    for (const auto& [id, object] : island.mapObjects()) {
        hurdles += object && object->gameObject().GetComponentInChildren<SanctuaryHurdleBehaviour>(true) != nullptr ? 1 : 0;
    }
    return hurdles;
}

struct SlowPlacingRow {
    const char* name;
    bool stays;  // the player stays on the island until the bundle comes
    friend void PrintTo(const SlowPlacingRow& row, std::ostream* os) { *os << row.name; }
};

class SlowPlacing : public SanctuaryTravel, public ::testing::WithParamInterface<SlowPlacingRow> {};

TEST_P(SlowPlacing, FillsTheIslandWhileThePlayerStaysAndStopsWhenTheyLeave) {
    constexpr const char* kIslandBundle = "/file_assets/test/platforms/Android/1/assetsbundlesanctuary_island";
    const bool stays = GetParam().stays;
    {
        server.Script(kIslandBundle, {.hold = true});
        BuyTheShipAndLoad();
        TapOnTheMap(FarmShip());
        ASSERT_TRUE(StepUntil([&] { return camera->cameraLocation == Location::Sanctuary; }));
        ASSERT_TRUE(server.WaitForHeld(kIslandBundle, 1, 10000)) << "the island's bundle is on its way";
        const double from = engine::Time::unscaledTime();
        ASSERT_TRUE(StepUntil([&] { return island->isMapObjectsPlaced && Settled(); }, 60 * 100));
        EXPECT_GE(engine::Time::unscaledTime() - from, 60.0) << "the objects were waited for within their bound";
        EXPECT_TRUE(HudOnTheIsland()) << "the player is on the island and can leave";
        ASSERT_EQ(HurdlesOn(*island), 0u);
        if (!stays) {
            SanctuaryMapObjectManager::ReturnToFarm();
            ASSERT_TRUE(BackOnTheFarm());
        }
        server.Release(kIslandBundle, 1000);
        if (stays) {
            EXPECT_TRUE(StepUntilAnswered([&] { return HurdlesOn(*island) == SanctuaryMapObjectManager::hurdles_location.size(); }))
                << "the late bundle fills the island the player stands on";
            SanctuaryMapObjectManager::ReturnToFarm();
            ASSERT_TRUE(BackOnTheFarm());
        } else {
            harness->Step(240);
            EXPECT_EQ(HurdlesOn(*island), 0u) << "nothing is placed on the island the player left";
        }
    }

    SanctuaryMapObjectManager::ReturnToFarm();
    ASSERT_TRUE(BackOnTheFarm());
    TapOnTheMap(FarmShip());
    ASSERT_TRUE(OnTheIsland());
    EXPECT_EQ(HurdlesOn(*island), SanctuaryMapObjectManager::hurdles_location.size()) << "the next visit places every hurdle";
    EXPECT_TRUE(StepUntilAnswered([&] { return static_cast<bool>(island->leo); })) << "and the keeper";
}

INSTANTIATE_TEST_SUITE_P(Arrival, SlowPlacing,
                         ::testing::Values(SlowPlacingRow{"ThePlayerStays", true},
                                           SlowPlacingRow{"ThePlayerLeavesFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A return (or a visit without the state) can switch the island off while
// its picture and keeper are still loading; the next visit builds both.
TEST_F(SanctuaryTravel, AnIslandSwitchedOffMidLoadBuildsItsPictureAndKeeperNextTime) {
    BuyTheShipAndLoad();
    ASSERT_TRUE(island->gameObject().activeInHierarchy());
    island->CreateIsland();
    island->PlaceLeoToMap();
    ASSERT_FALSE(island->islandObject) << "the island's bundle is still on its way";
    ASSERT_FALSE(island->leo);
    island->gameObject().SetActive(false);
    harness->Step(30);
    island->gameObject().SetActive(true);
    island->CreateIsland();
    island->PlaceLeoToMap();
    EXPECT_TRUE(StepUntilAnswered([&] { return static_cast<bool>(island->islandObject); })) << "the island's picture";
    EXPECT_TRUE(StepUntilAnswered([&] { return static_cast<bool>(island->leo); })) << "the keeper";
}

TEST_F(SanctuaryTravel, TheBoatsShieldShowsWhileAKeeperOrderIsReady) {
    BuyTheShipAndLoad();
    OutmapSanctuaryBoatBehaviour* boat = MapObjectsManager::Singleton()->sanctuaryBoat.Get();
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(boat->baseMapObjectBehaviour);
    SanctuaryOrdersManager* orders = SanctuaryOrdersManager::Singleton();
    ASSERT_NE(orders, nullptr);
    const auto shields = [&] {
        int count = 0;
        for (engine::GameObject* child : boat->baseMapObjectBehaviour->gameObject().children()) {
            count += child->name() == "Shield" ? 1 : 0;
        }
        return count;
    };
    const auto recount = [&](int first, int second) {
        SanctuaryOrdersManager::orders.clear();
        for (const auto& [slot, coins] : {std::pair{1, first}, std::pair{2, second}}) {
            auto order = std::make_shared<SanctuaryOrdersManager::Order>();
            order->order_id = slot;
            order->items = {MainManager::Item("coins", coins)};
            SanctuaryOrdersManager::orders[slot] = order;
        }
        SanctuaryOrdersManager::CheckOrdersToComplete("coins", 1);
        harness->Step(2);
    };
    // Counts of ready orders 0, 1, 2, 0: the shield comes once and goes.
    recount(999999, 999999);
    EXPECT_EQ(orders->lastReadyToCompleteOrderCount, 0);
    EXPECT_EQ(shields(), 0);
    recount(1, 999999);
    EXPECT_EQ(orders->lastReadyToCompleteOrderCount, 1);
    EXPECT_EQ(shields(), 1);
    EXPECT_TRUE(boat->shieldObject);
    recount(1, 1);
    EXPECT_EQ(orders->lastReadyToCompleteOrderCount, 2);
    EXPECT_EQ(shields(), 1) << "one shield however many are ready";
    recount(999999, 999999);
    EXPECT_EQ(shields(), 0);
    EXPECT_FALSE(boat->shieldObject);
}

// What the travel waits for and never gets: a curtain whose show never
// ends, a camera glide (the first lesson's) that never calls back. Each wait
// ends at its bound; the player stands on the island, its view settled, and
// can leave.
enum class Stall { CurtainShow, CameraGlide };

struct StallRow {
    const char* name;
    Stall stall;
    double bound;  // seconds the travel waits at most
    friend void PrintTo(const StallRow& row, std::ostream* os) { *os << row.name; }
};

class Stalls : public SanctuaryTravel, public ::testing::WithParamInterface<StallRow> {};

TEST_P(Stalls, TheTravelEndsOnTheIslandAtTheBound) {
    const StallRow& row = GetParam();
    BuyTheShipAndLoad();
    std::optional<testsupport::StubTutorial> lesson;
    if (row.stall == Stall::CurtainShow) {
        ui->curtainVisit->showEffect.duration = 1.0e6f;
    } else {
        // The lesson's arrival glides in from its wide view: at this zoom
        // speed the glide would last days.
        lesson.emplace(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial);
        ASSERT_TRUE(lesson->running());
        SanctuaryMapObjectManager::orthographicSizeSpeed = 1.0e-4f;
    }
    const double from = engine::Time::unscaledTime();
    SanctuaryMapObjectManager::VisitSanctuary();
    ASSERT_TRUE(StepUntil([&] { return island->isMapObjectsPlaced; }, 60 * 32));
    EXPECT_GE(engine::Time::unscaledTime() - from, row.bound);
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 10 * 32)) << "the curtain and the travel window are gone";
    EXPECT_EQ(camera->cameraLocation, Location::Sanctuary);
    EXPECT_TRUE(HudOnTheIsland());
    const float closest = CameraManager::minOrthographicSize();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), closest);
    const engine::Vector3 start = camera->GetStartPositionSanctuary(closest);
    EXPECT_NEAR(camera->position().x, start.x, 0.01f);
    EXPECT_NEAR(camera->position().y, start.y, 0.01f);
    harness->Step(64);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), closest) << "nothing goes on moving the view";
    EXPECT_FALSE(camera->isIgnoreMaxSize);

    lesson.reset();
    SanctuaryMapObjectManager::ReturnToFarm();
    ASSERT_TRUE(BackOnTheFarm());
}

INSTANTIATE_TEST_SUITE_P(Bounds, Stalls,
                         ::testing::Values(StallRow{"ACurtainThatNeverEndsItsShow", Stall::CurtainShow, 5.0},
                                           StallRow{"AGlideThatNeverCallsBack", Stall::CameraGlide, 15.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The island's pinecone counter: shown while a land zone still asks for
// pinecones, hidden once the stand-in's farm has it open.
struct CounterRow {
    const char* name;
    bool zoneOpen;  // the world's pinecone zone (number 8) on the stand-in
    friend void PrintTo(const CounterRow& row, std::ostream* os) { *os << row.name; }
};

class PineconeCounter : public SanctuaryTravel, public ::testing::WithParamInterface<CounterRow> {
protected:
    void SetUp() override {
        if (GetParam().zoneOpen) {
            server.OpenPlayerTerritory(kPlayer, 8);
        }
        SanctuaryTravel::SetUp();
    }
};

TEST_P(PineconeCounter, ShowsOnTheIslandWhileAZoneAsksForPinecones) {
    const bool open = GetParam().zoneOpen;
    ASSERT_EQ(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_GRASS + 7), open);
    BuyTheShipAndLoad();
    TapOnTheMap(FarmShip());
    ASSERT_TRUE(OnTheIsland());
    EXPECT_EQ(SanctuaryManager::isAllPineconeTerritoriesUnlocked, open);
    ASSERT_TRUE(hud->pineconeCountUI);
    EXPECT_EQ(hud->pineconeCountUI->gameObject().activeInHierarchy(), !open);
}

INSTANTIATE_TEST_SUITE_P(Zones, PineconeCounter,
                         ::testing::Values(CounterRow{"AZoneStillAsks", false}, CounterRow{"AllZonesOpen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace sanctuarytravel
