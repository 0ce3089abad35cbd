// Objects placed on the farm the client opens against the stand-in take what
// the purchase's answer decided: an automatic building its build, product and
// end-of-life times, a decoration of limited life its build time, a
// production building the slots bought for it; and an object put away into
// the inventory lists first there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/core/LimitsManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/storage/InventoryElelmentUIBehaviour.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using standinplayer::kUid;

class BoughtObjects : public testsupport::OpenFarmFixture {
protected:
    BoughtObjects() : OpenFarmFixture("bought-objects") {}

    void SetUp() override {
        // A lemonade stand waits in the inventory beside the world's wishing well.
        server.SetPlayerItem(kUid, "building_lemonade_stand", 1);
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        window = InventoryUIBehaviour::Registered();
        ASSERT_NE(window, nullptr);
        base = window->gameObject().GetComponent<BaseUIBehaviour>();
        ASSERT_NE(base, nullptr);
        base->CheckIsInitialized();
        manager = MapObjectsManager::Singleton();
        ASSERT_NE(manager, nullptr);
    }

    bool Open() {
        InventoryUIBehaviour::Show();
        return StepUntil([&] { return base->isActive() && !base->isInTransition(); });
    }

    InventoryElelmentUIBehaviour* Row(const std::string& name_id) const {
        for (auto* row : window->gameObject().GetComponentsInChildren<InventoryElelmentUIBehaviour>()) {
            if (row->m_NameId == name_id) {
                return row;
            }
        }
        return nullptr;
    }

    std::set<std::uint64_t> MapIds(const std::string& name_id) const {
        std::set<std::uint64_t> ids;
        for (MapObjectBehaviour* object : manager->GetMapObjects(name_id)) {
            ids.insert(object->baseMapObjectBehaviour->map_id);
        }
        return ids;
    }

    // Takes the object's row out of the inventory and sets it down where the
    // placing tool put it; the map id of the new object once its purchase is
    // answered, 0 when it never was.
    std::uint64_t TakeOutAndPlace(const std::string& name_id) {
        if (!Open()) {
            return 0;
        }
        InventoryElelmentUIBehaviour* row = Row(name_id);
        if (row == nullptr) {
            ADD_FAILURE() << "no row " << name_id;
            return 0;
        }
        const std::set<std::uint64_t> before = MapIds(name_id);
        row->Take();
        if (UIManager::Singleton()->hudUI->selectedNameId() != std::optional<std::string>(name_id)) {
            ADD_FAILURE() << "not selected " << name_id << " limit " << LimitsManager::GetLimit(name_id) << " exists "
                          << LimitsManager::Exists(name_id, false) << " on map " << manager->GetMapObjects(name_id).size();
            return 0;
        }
        manager->ToolsApply();
        std::uint64_t placed = 0;
        for (std::uint64_t id : MapIds(name_id)) {
            if (before.count(id) == 0) {
                placed = id;
            }
        }
        if (placed == 0) {
            ADD_FAILURE() << "not placed " << name_id;
        }
        const bool answered = placed != 0 && StepUntil([&] {
            const BaseMapObjectBehaviour* object = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(placed);
            return object != nullptr && object->isInteractable() &&
                   WWWManager::Singleton().map_id_server_id.count(placed) != 0;
        });
        return answered ? placed : 0;
    }

    InventoryUIBehaviour* window = nullptr;
    BaseUIBehaviour* base = nullptr;
    MapObjectsManager* manager = nullptr;
};

TEST_F(BoughtObjects, AnAutomaticBuildingFromTheInventoryTakesTheAnswersTimes) {
    struct Case {
        const char* name_id;
        int limit;  // at the player's level 3, from the price steps
        double produceTime;
        double lifeTime;
    };
    const Case cases[] = {
        {"autobuilding_wishing_well", 2, 300, 0},
        {"autobuilding_lemonade_stand", 2, 600, 7200},
    };
    for (const Case& c : cases) {
        // One of each stands already: one more may.
        EXPECT_EQ(LimitsManager::GetLimit(c.name_id), c.limit) << c.name_id;
        EXPECT_EQ(LimitsManager::IsLeft(c.name_id), 1) << c.name_id;
        const double placing = TimeManager::currentTime();
        const std::uint64_t placed = TakeOutAndPlace(c.name_id);
        const double answered = TimeManager::currentTime();
        ASSERT_NE(placed, 0u) << c.name_id;
        const auto* building = MapObjectsManager::GetMapObject<AutoBuildingBehaviour>(placed);
        ASSERT_NE(building, nullptr) << c.name_id;
        const std::string key = WWWManager::Singleton().map_id_server_id.at(placed);
        const std::string kept = server.PlayerMapItem(kUid, key);
        EXPECT_NE(kept, "null") << c.name_id;
        // The server's own times.
        EXPECT_GT(building->build_ts, 0) << c.name_id;
        EXPECT_NE(kept.find("\"build_ts\":" + std::to_string(static_cast<long long>(building->build_ts))),
                  std::string::npos)
            << c.name_id << " " << kept;
        EXPECT_DOUBLE_EQ(building->produceTs - building->build_ts, c.produceTime) << c.name_id;
        if (c.lifeTime > 0) {
            // Its life counts from the answer on: after the server's stamp
            // by the frames stepped while the answer came, seconds on a
            // loaded machine under the sanitizers. A second either way for
            // the stamp's whole seconds.
            const double late = building->removeTs - c.lifeTime - building->build_ts;
            EXPECT_GE(late, -1.0) << c.name_id;
            EXPECT_LE(late, answered - placing + 1.0) << c.name_id;
        } else {
            EXPECT_EQ(building->removeTs, 0) << c.name_id;
        }
        EXPECT_TRUE(LimitsManager::IsLimit(c.name_id)) << c.name_id;
    }
}

TEST_F(BoughtObjects, ADecorationOfLimitedLifeLivesFromTheAnswersBuildTime) {
    const double placing = TimeManager::currentTime();
    const std::uint64_t placed = TakeOutAndPlace("decorationlifetime_lantern");
    ASSERT_NE(placed, 0u);
    const auto* lantern = MapObjectsManager::GetMapObject<DecorationLifeTimeBehaviour>(placed);
    ASSERT_NE(lantern, nullptr);
    EXPECT_GT(lantern->buildTs, 0);
    // Both times fall between the placing and the answer, which takes many
    // frames on a loaded machine; a second either way for whole seconds.
    const double answered = TimeManager::currentTime();
    EXPECT_GE(lantern->buildTs, placing - 1.0);
    EXPECT_LE(lantern->buildTs, answered + 1.0);
    EXPECT_GE(lantern->removeTs - 3600, placing - 1.0);
    EXPECT_LE(lantern->removeTs - 3600, answered + 1.0);
}

TEST_F(BoughtObjects, AProductionPutAwayListsFirstAndComesBackWithTheSlotsBoughtForIt) {
    auto* mill = manager->GetMapObjectByName<ProductionBehaviour>("production_feed_mill");
    ASSERT_NE(mill, nullptr);
    ASSERT_NE(mill->baseProductionBehaviour(), nullptr);
    // One slot beyond the start was bought for it.
    EXPECT_EQ(mill->baseProductionBehaviour()->upgradableBehaviour().lvl(), 1);
    MapObjectBehaviour* object = manager->GetMapObjects("production_feed_mill").front();
    ASSERT_NE(StoragesManager::GetSortedInventoryList().front(), "production_feed_mill");
    // The map's to-inventory tool.
    manager->SelectMoving(nullptr, object);
    manager->ToolsToInventory();
    // Just put away, before the answer: first in the list.
    EXPECT_EQ(StoragesManager::GetSortedInventoryList().front(), "production_feed_mill");
    ASSERT_TRUE(StepUntil([&] {
        return !InventoryUIBehaviour::isWaitRequest && manager->GetMapObjects("production_feed_mill").empty();
    }));
    EXPECT_EQ(StoragesManager::ItemCount("production_feed_mill"), 1);

    const std::uint64_t placed = TakeOutAndPlace("production_feed_mill");
    ASSERT_NE(placed, 0u);
    auto* back = MapObjectsManager::GetMapObject<ProductionBehaviour>(placed);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->baseProductionBehaviour(), nullptr);
    EXPECT_EQ(WWWManager::Singleton().map_id_server_id.at(placed), "building_feed_mill_1");
    EXPECT_EQ(back->baseProductionBehaviour()->upgradableBehaviour().lvl(), 1);
}

}  // namespace
