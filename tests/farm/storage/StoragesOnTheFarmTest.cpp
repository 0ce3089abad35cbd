// The storages and the building shop on the farm the client opens against
// the stand-in on 127.0.0.1: capacities from the buildings' levels, the
// reload on the frame clock, icon targets, the upgrade and purchase requests
// as the stand-in receives them, and the storage after a removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/MapObjectsManagerPlayerObjects.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalPlayerInventory.h"
#include "src/net/local/LocalServer.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using standinplayer::kUid;

class StoragesOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    StoragesOnTheFarm() : OpenFarmFixture("storages-on-the-farm") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        server.ClearRequests();
    }

    static StorageBehaviour* Building(std::uint64_t map_id) {
        return MapObjectsManager::GetMapObject<StorageBehaviour>(map_id);
    }

    std::size_t Got(const std::string& route) const { return server.RequestsTo(route).size(); }

    // Frames until the condition holds, each once the client's transfers are
    // answered: frames stepped while a loaded machine holds the stand-in back
    // would run the client's clock past its request timeout.
    bool StepUntil(const std::function<bool()>& done, int frames = 6000) { return StepUntilAnswered(done, frames); }
};

TEST_F(StoragesOnTheFarm, TheBuildingsSetTheCapacitiesOfTheirLevelsAndTheSiloShowsItsFill) {
    StorageBehaviour* silo = Building(201);
    StorageBehaviour* barn = Building(202);
    ASSERT_NE(silo, nullptr);
    ASSERT_NE(barn, nullptr);
    // The world's silo stands at level 3 (client level 2), the barn at 2.
    EXPECT_EQ(silo->lvl(), 2);
    EXPECT_EQ(barn->lvl(), 1);
    EXPECT_EQ(StoragesManager::storages[0]->capacity, 300);
    EXPECT_EQ(StoragesManager::storages[1]->capacity, 350);
    EXPECT_EQ(StoragesManager::storages[1]->currentMapCapacity, 350);
    EXPECT_EQ(silo->GetNextCapacity(), 400);
    EXPECT_TRUE(silo->hasFill());
    EXPECT_FALSE(barn->hasFill());
    EXPECT_EQ(StorageEntity::userCapacityDictionary.at(201), 300);
    // The stages: thresholds 3, 6, 9 put levels below 3 at stage 0.
    EXPECT_EQ(silo->info().stages, (std::vector<int>{3, 6, 9}));
    // The storages the world holds, each entry in its storage; the map
    // objects kept in the inventory newest first.
    EXPECT_EQ(StoragesManager::ItemCount("material_plank"), 6);
    const std::vector<std::string> newest = StoragesManager::GetSortedInventoryList();
    ASSERT_GE(newest.size(), 2u);
    EXPECT_EQ(newest[0], "autobuilding_wishing_well");
    EXPECT_EQ(newest[1], "decorationlifetime_lantern");
}

// The silo's gauge from the building's art: shown on the silo only, drawn
// over the silo's picture at the height of its fill, following every change
// of the holdings, and its animation played when the pointer enters.
TEST_F(StoragesOnTheFarm, TheSilosGaugeStandsAtItsFillAndPlaysOnThePointersEnter) {
    StorageBehaviour* silo = Building(201);
    StorageBehaviour* barn = Building(202);
    ASSERT_NE(silo, nullptr);
    ASSERT_NE(barn, nullptr);
    engine::SpriteRenderer* gauge = silo->fillSpriteRenderer.Get();
    ASSERT_NE(gauge, nullptr) << "the silo's art carries the gauge";
    EXPECT_TRUE(gauge->gameObject().activeInHierarchy());
    EXPECT_EQ(gauge->spriteName(), "storage_silo_fill");
    ASSERT_NE(barn->fillSpriteRenderer.Get(), nullptr);
    EXPECT_FALSE(barn->fillSpriteRenderer->gameObject().activeInHierarchy()) << "the barn never shows one";
    BaseMapObjectBehaviour* base = MapObjectsManager::GetMapObject<MapObjectBehaviour>(201)->baseMapObjectBehaviour.Get();
    ASSERT_NE(base, nullptr);
    harness->Step();
    EXPECT_GT(gauge->sortingOrder(), base->spriteRenderer->sortingOrder()) << "drawn over the silo";

    const auto expected = [&] {
        const StorageEntity& storage = *StoragesManager::storages[StoragesManager::SILO_STORAGE_NUMBER];
        const float share = std::min(1.0f, static_cast<float>(storage.count) / static_cast<float>(storage.currentMapCapacity));
        return silo->max_fill_y[static_cast<std::size_t>(base->stage())] * share + 0.5f;
    };
    const float width = gauge->size().x;
    EXPECT_GT(width, 0.0f);
    EXPECT_NEAR(gauge->size().y, expected(), 1e-4);
    const float before = gauge->size().y;
    ProfileManager::AddItems(ProfileManager::Items{{"agro_wheat", 60}});
    EXPECT_NEAR(gauge->size().y, expected(), 1e-4);
    EXPECT_GT(gauge->size().y, before);
    EXPECT_FLOAT_EQ(gauge->size().x, width) << "the gauge keeps its width";

    // The hover clip comes with the art; the gauge finds it under its parent.
    engine::Animation* hover = gauge->gameObject().parent()->GetComponent<engine::Animation>();
    ASSERT_NE(hover, nullptr);
    hover->AddClip("silo_fill_hover", 0.5f);
    hover->SetClip("silo_fill_hover");
    EXPECT_FALSE(hover->isPlaying());
    base->OnTouchEnter();
    EXPECT_TRUE(hover->IsPlaying("silo_fill_hover"));
}

// The fishing configuration's text asset, read from the world's bundles at
// start-up, names the lures: the world's two lures sit in the lure storage
// and take no room in the barn, also after a reload of the inventory.
TEST_F(StoragesOnTheFarm, LuresOfTheFishingConfigurationKeepOutOfTheBarn) {
    EXPECT_EQ(FishingSpotBehaviour::Info::lureSnameList, (std::vector<std::string>{"material_lure_all"}));
    auto lureStorageHoldsThem = [] {
        return StoragesManager::GetStorageNumber("material_lure_all") == StoragesManager::LURES_STORAGE_NUMBER &&
               StoragesManager::storages[StoragesManager::LURES_STORAGE_NUMBER]->ItemCount("material_lure_all") == 2 &&
               StoragesManager::storages[StoragesManager::BARN_STORAGE_NUMBER]->ItemCount("material_lure_all") == 0;
    };
    EXPECT_TRUE(lureStorageHoldsThem());
    EXPECT_EQ(StoragesManager::ItemCount("material_lure_all"), 2);
    EXPECT_EQ(StoragesManager::GetSiloBarnNumber("material_lure_all"), -1) << "no barn count for a lure";

    bool reloaded = false;
    StoragesManager::UpdateData([&] { reloaded = true; }, false);
    ASSERT_TRUE(StepUntil([&] { return reloaded; }));
    EXPECT_TRUE(lureStorageHoldsThem());
}

TEST_F(StoragesOnTheFarm, AReloadAskedDuringAnotherSendsOnceAndCallsBothBack) {
    int first = 0;
    int second = 0;
    StoragesManager::UpdateData([&first] { ++first; }, false);
    StoragesManager::UpdateData([&second] { ++second; }, false);
    EXPECT_TRUE(StoragesManager::m_IsDataUpdating);
    ASSERT_TRUE(StepUntil([&] { return first == 1 && !StoragesManager::m_IsDataUpdating; }));
    EXPECT_EQ(second, 1);
    harness->Step(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(server.WaitForRequests(1, 5000));
    EXPECT_EQ(Got("Sklad/get_sklad"), 1u);
    // A later reload goes again.
    StoragesManager::UpdateData([&first] { ++first; }, false);
    ASSERT_TRUE(StepUntil([&] { return first == 2; }));
}

TEST_F(StoragesOnTheFarm, TheFarmStartFillsTheInventoryMirrorAndALaterReloadAnswersFromIt) {
    // The farm's inventory answer filled the mirror: every count and entry
    // time the stand-in holds, nothing more.
    ASSERT_TRUE(LocalServer::inventoryInited());
    const LocalPlayerInventory& mirror = *LocalServer::inventory;
    const auto held = server.PlayerHoldings(kUid);
    std::size_t positive = 0;
    for (const auto& [name, count] : held.items) {
        // The flags are profile counters the inventory answer leaves out.
        if (count > 0 && !name.starts_with("flag_")) {
            ++positive;
            EXPECT_EQ(mirror.getCount(name), count) << name;
        }
    }
    EXPECT_GT(positive, 10u);
    std::size_t mirrored = 0;
    for (const auto& [name, count] : mirror.items) {
        mirrored += count > 0 ? 1 : 0;
    }
    EXPECT_EQ(mirrored, positive);
    EXPECT_EQ(mirror.item_times.ValueOr("decoration_bench", 0), 1700000100);
    EXPECT_EQ(mirror.item_times.ValueOr("building_wishing_well", 0), 1700000300);

    // The stand-in's planks change behind the client's back: a reload is
    // answered from the mirror first, with the old count and the entry times
    // kept, and the real request follows it.
    const int planks = StoragesManager::ItemCount("material_plank");
    ASSERT_EQ(planks, mirror.getCount("material_plank"));
    server.SetPlayerItem(kUid, "material_plank", planks + 30);
    bool called = false;
    StoragesManager::UpdateData([&called] { called = true; }, false);
    EXPECT_EQ(Got("Sklad/get_sklad"), 0u);
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(StoragesManager::ItemCount("material_plank"), planks) << "the local answer";
    EXPECT_EQ(StoragesManager::GetSortedInventoryList().front(), "autobuilding_wishing_well");
    ASSERT_TRUE(StepUntil([&] { return Got("Sklad/get_sklad") == 1; }));
    // Its real answer corrects the mirror, which the next reload answers from.
    ASSERT_TRUE(StepUntil([&] { return mirror.getCount("material_plank") == planks + 30; }));
    EXPECT_EQ(StoragesManager::ItemCount("material_plank"), planks);
    called = false;
    StoragesManager::UpdateData([&called] { called = true; }, false);
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(StoragesManager::ItemCount("material_plank"), planks + 30);
}

TEST_F(StoragesOnTheFarm, AReloadCallsBackWithinASecondOfTheFrameClockAndTakesTheLateAnswer) {
    const int planks = StoragesManager::ItemCount("material_plank");
    server.SetPlayerItem(kUid, "material_plank", planks + 30);
    server.Script("Sklad/get_sklad", {.delayMs = 2000, .times = 1});
    int first = 0;
    int second = 0;
    // The server road, so the answer is the stand-in's late one.
    StoragesManager::UpdateData([&first] { ++first; }, true);
    harness->Step(31);  // 31/32 s
    EXPECT_EQ(first, 0);
    harness->Step(3);
    EXPECT_EQ(first, 1) << "a second at the latest";
    EXPECT_EQ(StoragesManager::ItemCount("material_plank"), planks) << "on the old contents";
    EXPECT_TRUE(StoragesManager::m_IsDataUpdating);
    // Asked while that answer is still out: nothing more is sent, and this
    // caller is called back too, a second later at the latest.
    StoragesManager::UpdateData([&second] { ++second; }, true);
    harness->Step(34);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
    // The late answer is still applied.
    ASSERT_TRUE(OpenFarmFixture::StepUntil(
        [&] { return StoragesManager::ItemCount("material_plank") == planks + 30; }));
    EXPECT_FALSE(StoragesManager::m_IsDataUpdating);
    EXPECT_EQ(Got("Sklad/get_sklad"), 1u);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(StoragesOnTheFarm, AReloadWhoseAnswerNeverComesStopsBlockingTheNextOne) {
    server.Script("Sklad/get_sklad", {.status = 500});
    int called = 0;
    StoragesManager::UpdateData([&called] { ++called; }, true);
    harness->StepSeconds(2.0);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(StoragesManager::m_IsDataUpdating);
    // Past the request's own bound the reload counts as failed: the next goes again.
    harness->StepSeconds(WWWRequestManager::responseMaxWaitTime + 1.0);
    server.ClearScripts();
    const std::size_t sent = Got("Sklad/get_sklad");
    StoragesManager::UpdateData([&called] { ++called; }, true);
    EXPECT_TRUE(StoragesManager::m_IsDataUpdating);
    ASSERT_TRUE(OpenFarmFixture::StepUntil([&] { return Got("Sklad/get_sklad") > sent && called == 2; }));
}

TEST_F(StoragesOnTheFarm, AnIconLandsWhereTheFirstRuleThatAppliesSends) {
    // The farm's silo and barn, and every other target standing by.
    engine::GameObject* silo = MapObjectsManager::GetPlacedMapObjectRoot(201);
    engine::GameObject* barn = MapObjectsManager::GetPlacedMapObjectRoot(202);
    ASSERT_NE(silo, nullptr);
    ASSERT_NE(barn, nullptr);
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_NE(camera, nullptr);
    MainManager* main = MainManager::Singleton();
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    engine::Scene& scene = harness->scene();
    auto* container = scene.CreateObject("island_container")->AddComponent<IslandContainerBehaviour>();
    engine::GameObject* islandShip = scene.CreateObject("island_ship");
    container->ship = islandShip;
    main->islandContainer = container;
    // The farm scene's sanctuary, with a ship at the island.
    SanctuaryManager* sanctuary = SanctuaryManager::Singleton();
    ASSERT_NE(sanctuary, nullptr);
    SanctuaryMapObjectManager* sanctuaryObjects = sanctuary->mapObjectManager.Get();
    ASSERT_NE(sanctuaryObjects, nullptr);
    engine::GameObject* sanctuaryShip = scene.CreateObject("sanctuary_ship");
    sanctuaryObjects->ship = sanctuaryShip;
    auto* season = scene.CreateObject("outmap_season_event_type_1")->AddComponent<OutmapSeasonEventType1Behaviour>();
    manager->seasonEventType1 = season;
    auto* competition = scene.CreateObject("outmap_adventure_competition")->AddComponent<OutmapAdventureCompetition>();
    manager->adventureCompetition = competition;
    auto* seller = scene.CreateObject("outmap_balloon_seller")->AddComponent<BalloonSellerBehaviour>();
    manager->balloonSeller = seller;
    auto* postman = scene.CreateObject("outmap_postman")->AddComponent<PostmanBehaviour>();
    manager->postman = postman;

    using Location = CameraManager::CameraLocation;
    struct Row {
        const char* name;
        Location at;
        bool visiting;
        bool farmScene;
        engine::GameObject* target;
    };
    const Row rows[] = {
        {"agro_wheat", Location::Base, false, true, silo},
        {"material_plank", Location::Base, false, true, barn},
        {"coins", Location::Base, false, true, nullptr},
        {"xp", Location::Base, false, true, nullptr},
        {"decoration_bench", Location::Base, false, true, nullptr},
        {"material_speedgrow", Location::Base, false, true, nullptr},
        // 1: at an island the island's ship, even while visiting; not outside the farm scene.
        {"agro_wheat", Location::Island, false, true, islandShip},
        {"agro_wheat", Location::Island, true, true, islandShip},
        {"agro_wheat", Location::Island, false, false, nullptr},
        {"material_season_event_from_trees", Location::Island, false, true, islandShip},
        // 2: the season materials go to the type-1 building wherever the scene is.
        {"material_season_event_from_trees", Location::Base, false, true, &season->gameObject()},
        {"material_season_event_from_board_orders", Location::Base, true, false, &season->gameObject()},
        // 3: at the sanctuary its ship; the pinecone there also outside the farm scene.
        {"material_plank", Location::Sanctuary, false, true, sanctuaryShip},
        {"pinecone", Location::Sanctuary, false, false, sanctuaryShip},
        {"material_plank", Location::Sanctuary, false, false, nullptr},
        // 4: the competition's tokens, on the farm scene only.
        {"competition_token", Location::Base, false, true, &competition->gameObject()},
        {"competition_token", Location::Base, false, false, nullptr},
        // 5: the silo or barn, not while visiting another farm.
        {"agro_wheat", Location::Base, true, true, nullptr},
        {"material_plank", Location::Sanctuary, true, true, sanctuaryShip},
        // 6, 7: the event characters' points, visiting or not; never the barn.
        {"material_balloon_seller_point", Location::Base, false, true, &seller->gameObject()},
        {"material_balloon_seller_point", Location::Island, true, true, &seller->gameObject()},
        {"material_postman_point", Location::Base, false, true, &postman->gameObject()},
        {"material_postman_point", Location::Base, false, false, nullptr},
    };
    for (const Row& row : rows) {
        camera->cameraLocation = row.at;
        main->visiting = row.visiting ? MainManager::Visiting::Friend : MainManager::Visiting::None;
        MainManager::SetIsOnMainScene(row.farmScene);
        EXPECT_EQ(StoragesManager::TryGetTarget(row.name), row.target)
            << row.name << " at " << static_cast<int>(row.at) << (row.visiting ? ", visiting" : "")
            << (row.farmScene ? "" : ", off the farm scene");
    }
    MainManager::SetIsOnMainScene(true);
    main->visiting = MainManager::Visiting::None;
    camera->cameraLocation = Location::Base;
    // A target that is gone is none.
    manager->postman = nullptr;
    EXPECT_EQ(StoragesManager::TryGetTarget("material_postman_point"), nullptr);
    main->islandContainer = nullptr;
    camera->cameraLocation = Location::Island;
    EXPECT_EQ(StoragesManager::TryGetTarget("agro_wheat"), nullptr);
    camera->cameraLocation = Location::Base;
}

TEST_F(StoragesOnTheFarm, TheSiloUpgradeIsSentThenAppliedAndTheStandInTakesItsCost) {
    StorageBehaviour* silo = Building(201);
    ASSERT_NE(silo, nullptr);
    silo->MakeUpgrade(false);
    ASSERT_TRUE(StepUntil([&] { return Got("Sklad/upgrade") == 1; }));
    const auto sent = server.RequestsTo("Sklad/upgrade").front();
    EXPECT_EQ(sent.Param("storage_type"), "silo");
    silo->Upgrade();
    EXPECT_EQ(silo->lvl(), 3);
    EXPECT_EQ(StoragesManager::storages[0]->capacity, 400);
    // The map state kept for the way back from a journey holds the new level.
    MapObjectsManager::SaveCurrentMapState();
    const auto& saved = MapObjectsManager::currentMapData();
    ASSERT_TRUE(saved && saved->player_objects);
    const auto& upgradable = saved->player_objects->upgradable;
    const auto kept = std::find_if(upgradable.begin(), upgradable.end(),
                                   [](const MainManager::Upgradable& record) { return record.tile.map_id == 201; });
    ASSERT_NE(kept, upgradable.end());
    EXPECT_EQ(kept->lvl, 3);
    // The stand-in took the next level's cost: 4 planks and 2 nails.
    // The stand-in records a request as it arrives and answers it after:
    // once the upgrade's answer is in, reload until the holdings show it, a
    // few times at most.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    for (int attempt = 0; attempt < 5 && StoragesManager::ItemCount("material_plank") != 2; ++attempt) {
        bool reloaded = false;
        StoragesManager::UpdateData([&reloaded] { reloaded = true; }, true);
        ASSERT_TRUE(StepUntil([&] { return reloaded && !StoragesManager::m_IsDataUpdating; }));
    }
    EXPECT_EQ(StoragesManager::ItemCount("material_plank"), 2);
    EXPECT_EQ(StoragesManager::ItemCount("material_nail"), 1);
    // With rubies for what is missing: the barn's next level takes 2 planks and 1 nail.
    Building(202)->MakeUpgrade(true);
    ASSERT_TRUE(StepUntil([&] { return Got("Sklad/buy_and_upgrade") == 1; }));
    EXPECT_EQ(server.RequestsTo("Sklad/buy_and_upgrade").front().Param("storage_type"), "barn");
}

}  // namespace
