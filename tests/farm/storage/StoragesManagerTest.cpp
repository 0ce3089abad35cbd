/*
 * Checks StoragesManager's item calls: which storage a name belongs to, how adding and removing
 * move the count and fill, and when there is room. The tests go through the manager and then look
 * at the silo or barn entity behind it, because both must agree. Everything involved is static, so
 * the fixture resets it around each test.
 */
#include "src/farm/storage/StoragesManager.h"

#include <gtest/gtest.h>

#include "src/features/quests/PerkManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/core/ClientReset.h"

namespace {

class StoragesManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() { ClientReset::ResetAll(); }
};

TEST_F(StoragesManagerTest, StorageNumberByIdAndCategory) {
    // Set before the lookups, because the list is what tells a lure from other material_ names:
    // material_plank goes to storage 1, material_lure_red to 4. A result of -1 means no storage
    // keeps the item.
    FishingSpotBehaviour::Info::lureSnameList = {"material_lure_red"};
    const std::pair<const char*, int> cases[] = {
        {"material_speedgrow", 2}, {"material_lure_red", 4}, {"adventure_collections_shell", -1},
        {"agro_wheat", 0},         {"fruit_apple", 0},        {"decoration_bench", 3},
        {"animal_cow", 3},         {"energy_small", 2},       {"bomb", 2},
        {"collection_x", -1},      {"material_plank", 1},     {"recipe_bread", 1},
    };
    for (const auto& [id, number] : cases) {
        EXPECT_EQ(StoragesManager::GetStorageNumber(id), number) << id;
    }
}

TEST_F(StoragesManagerTest, AddRemoveKeepFillAndRaiseTheChangeEvent) {
    int changes = 0;
    auto subscription = StoragesManager::onInventoryChanged().Subscribe([&changes] { ++changes; });
    StoragesManager::AddItem("material_plank", 5);
    StoragesManager::AddItem("material_nail", 2);
    StoragesManager::RemoveItem("material_plank", 2);
    StoragesManager::AddItem("collection_x", 9);  // no storage keeps it
    auto barn = StoragesManager::storages[StoragesManager::BARN_STORAGE_NUMBER];
    EXPECT_EQ(StoragesManager::ItemCount("material_plank"), 3);
    EXPECT_EQ(barn->count, 5);
    // One event for each of the four calls, including the collection_x one that changed no
    // storage.
    EXPECT_EQ(changes, 4);

    StoragesManager::RemoveItem("material_plank", 10);  // more than held: the entry goes, the fill drops by 3
    EXPECT_EQ(barn->count, 2);
    EXPECT_EQ(barn->items().size(), 1u);
    // A negative amount takes away: 2 - 1 leaves 1.
    StoragesManager::AddItem("material_nail", -1);
    EXPECT_EQ(StoragesManager::ItemCount("material_nail"), 1);
    EXPECT_EQ(StoragesManager::StartWithCount("material_n"), 1);
}

TEST_F(StoragesManagerTest, RoomFollowsCapacityAndStoragePerk) {
    auto silo = StoragesManager::storages[StoragesManager::SILO_STORAGE_NUMBER];
    EXPECT_TRUE(StoragesManager::HasPlaces("agro_wheat", 1'000'000));  // unlimited until a building sets it
    silo->capacity = 50;
    StoragesManager::AddItem("agro_wheat", 40);
    EXPECT_TRUE(silo->HasPlaces(10));
    EXPECT_FALSE(silo->HasPlaces(11));
    // No server clock was synchronised: the perk's end lies far ahead.
    PerkManager::SetActivePerk(PerkAbilityType::IncreaseSilo, 10, 0, 2'000'000'000);
    // The perk widens 50 by 10 percent to 55, so with 40 held 15 more fit and 16 do not.
    EXPECT_TRUE(silo->HasPlaces(15));
    EXPECT_FALSE(silo->HasPlaces(16));
    // An item that no storage keeps is not limited by any capacity.
    EXPECT_TRUE(StoragesManager::HasPlaces("collection_x", 1));
}

}  // namespace
