// The developer's placement tools on the farm the client opens: the plants
// tool fills the free tiles from the map's bottom corner in order, three
// plots per crop, and stops when the map is full; the trees tool shows each
// kind ripe, growing and withered; no HUD button reaches them.
#if FARM_DEVELOPER_TOOLS

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using engine::Vector2Int;

class DebugPlacementTools : public testsupport::OpenFarmFixture {
public:
    DebugPlacementTools() : OpenFarmFixture("debug-placement-tools") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        // The locked land cleared first, so which tiles are free no longer
        // changes while a tool searches.
        for (int y = TerrainManager::bottomCorner.y; y <= 15; ++y) {
            for (int x = TerrainManager::bottomCorner.x; x <= 15; ++x) {
                hud->OnCheck(Vector2Int{x, y});
            }
        }
        harness->Step();
        before = Fields();
    }

    // The fields on the map with their bottom tiles.
    static std::vector<FieldBehaviour*> Fields() {
        return MapObjectsManager::Singleton()->GetMapObjects<FieldBehaviour>("");
    }
    static Vector2Int BottomOf(FieldBehaviour& field) { return field.mapObjectBehaviour->bottomIndexes(); }
    // Fields placed by the tool, in the order they were made.
    std::vector<FieldBehaviour*> Placed() const {
        std::vector<FieldBehaviour*> placed;
        for (FieldBehaviour* field : Fields()) {
            if (std::find(before.begin(), before.end(), field) == before.end()) {
                placed.push_back(field);
            }
        }
        return placed;
    }
    static bool Before(Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

    HudUIBehaviour* hud = nullptr;
    std::vector<FieldBehaviour*> before;
};

TEST_F(DebugPlacementTools, ThePlantsToolGivesEachCropThreePlotsJustPlantedHalfGrownAndRipe) {
    ASSERT_FALSE(StoreManager::plants_info.empty());
    MainManager::Singleton()->isLoading = true;
    hud->DEBUG_PlacePlants();
    EXPECT_FALSE(MainManager::Singleton()->isLoading);

    const std::vector<FieldBehaviour*> placed = Placed();
    ASSERT_EQ(placed.size(), 3 * StoreManager::plants_info.size());
    std::size_t i = 0;
    for (const auto& [crop, info] : StoreManager::plants_info) {
        SCOPED_TRACE(crop);
        for (std::size_t stage = 0; stage < 3; ++stage, ++i) {
            ASSERT_NE(placed[i]->plant.Get(), nullptr);
            EXPECT_EQ(placed[i]->plant->info.name_id, crop);
            EXPECT_EQ(placed[i]->canHarvest(), stage == 2) << "plot " << stage;
        }
        EXPECT_GT(placed[i - 3]->plant->CurrentLeftTime(), placed[i - 2]->plant->CurrentLeftTime()) << "just planted, then half grown";
    }
    // From the bottom corner along the rows, each on the first place free.
    ASSERT_FALSE(placed.empty());
    const Vector2Int first = BottomOf(*placed.front());
    for (std::size_t k = 0; k + 1 < placed.size(); ++k) {
        EXPECT_TRUE(Before(BottomOf(*placed[k]), BottomOf(*placed[k + 1]))) << "plot " << k;
    }
    const Vector2Int size = placed.front()->mapObjectBehaviour->rotatedSize();
    for (int y = TerrainManager::bottomCorner.y; y <= first.y; ++y) {
        for (int x = TerrainManager::bottomCorner.x; x <= 15 && Before(Vector2Int{x, y}, first); ++x) {
            EXPECT_FALSE(TerrainManager::IsEmpty(Vector2Int{x, y}, size)) << "a free place before the first plot at " << x << "," << y;
        }
    }
}

TEST_F(DebugPlacementTools, TheTreesToolGivesEachKindARipeAGrowingAndAWitheredTree) {
    const auto trees = [] { return MapObjectsManager::Singleton()->GetMapObjects<TreeBehaviour>(""); };
    const std::vector<TreeBehaviour*> old = trees();
    hud->DEBUG_PlaceTrees();
    std::vector<TreeBehaviour*> placed;
    for (TreeBehaviour* tree : trees()) {
        if (std::find(old.begin(), old.end(), tree) == old.end()) {
            placed.push_back(tree);
        }
    }
    ASSERT_EQ(placed.size(), 3 * StoreManager::trees_info.size());
    for (std::size_t i = 0; i < placed.size(); i += 3) {
        SCOPED_TRACE(i / 3);
        EXPECT_TRUE(placed[i]->canHarvest()) << "ripe";
        EXPECT_FALSE(placed[i + 1]->canHarvest()) << "growing";
        EXPECT_FALSE(placed[i + 1]->isWithered());
        EXPECT_TRUE(placed[i + 2]->isWithered()) << "withered";
    }
    EXPECT_FALSE(MainManager::Singleton()->isLoading);
}

TEST_F(DebugPlacementTools, NoButtonOfTheHudReachesThem) {
    // The layout's debug button is hidden when the HUD starts and wired to nothing.
    ASSERT_TRUE(hud->debugButton);
    EXPECT_FALSE(hud->debugButton->gameObject().activeSelf());
    hud->debugButton->onClick().Emit();
    EXPECT_EQ(Placed().size(), 0u);
}

TEST_F(DebugPlacementTools, ThePlantsToolStopsWhenTheMapIsFull) {
    // Far more crops than the map has room for, in the catalogue's order.
    const PlantBehaviour::Info wheat = StoreManager::plants_info.begin()->second;
    StoreManager::plants_info.clear();
    for (int n = 0; n < 400; ++n) {
        PlantBehaviour::Info crop = wheat;
        crop.name_id = "agro_test_" + std::to_string(1000 + n);
        StoreManager::plants_info.emplace(crop.name_id, crop);
    }
    hud->DEBUG_PlacePlants();
    const std::vector<FieldBehaviour*> placed = Placed();
    ASSERT_FALSE(placed.empty());
    EXPECT_LT(placed.size(), 3u * 400u);
    // Nowhere is a plot's footprint still free, and the objects placed so far stay.
    const Vector2Int size = placed.front()->mapObjectBehaviour->rotatedSize();
    for (int y = TerrainManager::bottomCorner.y; y <= 15; ++y) {
        for (int x = TerrainManager::bottomCorner.x; x <= 15; ++x) {
            ASSERT_FALSE(TerrainManager::IsEmpty(Vector2Int{x, y}, size)) << "room left at " << x << "," << y;
        }
    }
    EXPECT_EQ(Fields().size(), before.size() + placed.size());
    EXPECT_FALSE(MainManager::Singleton()->isLoading);
}

}  // namespace

#endif  // FARM_DEVELOPER_TOOLS
