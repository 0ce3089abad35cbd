// The storages and the building shop on the farm the client opens against
// the stand-in on 127.0.0.1: capacities from the buildings' levels, the
// reload on the frame clock, icon targets, the upgrade and purchase requests
// as the stand-in receives them, and the storage after a removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalPlayerInventory.h"
#include "src/net/local/LocalServer.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr const char* kUid = "100001";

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

    bool StepUntil(const std::function<bool()>& done, int frames = 6000) {
        for (int i = 0; i < frames && !done(); ++i) {
            harness->Step();
        }
        return done();
    }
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

TEST_F(StoragesOnTheFarm, IconsOfSiloAndBarnItemsFlyToTheirBuildings) {
    engine::GameObject* siloRoot = MapObjectsManager::GetPlacedMapObjectRoot(201);
    engine::GameObject* barnRoot = MapObjectsManager::GetPlacedMapObjectRoot(202);
    ASSERT_NE(siloRoot, nullptr);
    const std::pair<const char*, engine::GameObject*> cases[] = {
        {"agro_wheat", siloRoot}, {"material_plank", barnRoot}, {"coins", nullptr},
        {"decoration_bench", nullptr}, {"material_speedgrow", nullptr}, {"xp", nullptr},
    };
    for (const auto& [name, target] : cases) {
        EXPECT_EQ(StoragesManager::TryGetTarget(name), target) << name;
    }
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    EXPECT_EQ(StoragesManager::TryGetTarget("agro_wheat"), nullptr);
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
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
    // The stand-in took the next level's cost: 4 planks and 2 nails.
    // The stand-in records a request as it arrives and answers it after:
    // reload until its answer shows the upgrade, a few times at most.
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
