/*
 * Feeds inventory answers and direct changes into the static storages, then checks the contents,
 * fill, room, name order and entry times that result. Data enters through
 * StoragesManager::UpdateDataHandler or a storage's own AddItem and RemoveItem and is read back by
 * storage number. The capacity test takes another path: it parses a level table into
 * StorageBehaviour::Info and asks a building for its capacity.
 */
#include <gtest/gtest.h>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/features/quests/PerkManager.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "tests/support/FrameHarness.h"

namespace {

// The storages, perks and entry times are static, so the reset before a test removes what earlier
// ones left, and the reset after it keeps this test's state from the next.
class StoragesBookkeeping : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
    static engine::JSONNode Json(const char* text) { return engine::JSONNode::Parse(text); }
    static StorageEntity::Items Held(int number) { return StoragesManager::storages[number]->items(); }
};

TEST_F(StoragesBookkeeping, AnInventoryAnswerFillsEachStorageAndDropsWhatNoStorageKeeps) {
    StoragesManager::UpdateDataHandler(Json(R"({"items":{"agro_wheat":5,"agro_tomato":2,"material_clay":3,
        "decoration_bench":1,"material_speedgrow":4,"collection_treasure_island":1,"material_postman_point":9,
        "-":5,"agro_rice":0,"material_old":-2},"ts_list":{"decoration_bench":100}})"));
    using Items = StorageEntity::Items;
    EXPECT_EQ(Held(0), (Items{{"agro_wheat", 5}, {"agro_tomato", 2}}));
    // A count below 0 is kept as the answer has it, but it neither counts
    // towards the fill nor is listed.
    EXPECT_EQ(Held(1), (Items{{"material_clay", 3}, {"material_old", -2}}));
    EXPECT_EQ(Held(2), (Items{{"material_speedgrow", 4}}));
    EXPECT_EQ(Held(3), (Items{{"decoration_bench", 1}}));
    // collection_treasure_island, material_postman_point and the name "-" have positive counts in
    // the answer, yet they end up in none of the five storages.
    EXPECT_TRUE(Held(4).empty());
    EXPECT_EQ(StoragesManager::storages[1]->count, 3);
    EXPECT_EQ(StoragesManager::storages[1]->sortedNameIds(), std::vector<std::string>{"material_clay"});
    EXPECT_EQ(StoragesManager::storages[0]->storageId, "storage_silo");
    ASSERT_TRUE(StoragesManager::addedTimeList);
    EXPECT_EQ(StoragesManager::addedTimeList->at("decoration_bench"), 100);
    EXPECT_FALSE(StoragesManager::m_IsDataUpdating);

    // Anything but an object of items is an empty inventory; a null answer changes nothing.
    StoragesManager::UpdateDataHandler(engine::JSONNode());
    EXPECT_EQ(StoragesManager::ItemCount("agro_wheat"), 5);
    // An array is not an object, so its agro_wheat entry is not read and the 5 held before is
    // gone. This answer has no ts_list either, which clears the times of the first one.
    StoragesManager::UpdateDataHandler(Json(R"({"items":[{"name":"agro_wheat","count":5}]})"));
    EXPECT_EQ(StoragesManager::ItemCount("agro_wheat"), 0);
    EXPECT_FALSE(StoragesManager::addedTimeList);
}

TEST_F(StoragesBookkeeping, RoomComparesTheCapacityTimesThePerkInSinglePrecision) {
    struct Case {
        int capacity;
        float perk;
        int fill;
        int more;
        bool room;
    };
    // The perk is a percentage: 100 with 10 gives 110, so 105 + 5 still fits and 105 + 6 does not.
    // Reaching the limit exactly counts as room.
    const Case cases[] = {
        {100, 10, 105, 5, true},  {100, 10, 105, 6, false}, {100, 0, 100, 0, true},
        {100, 0, 100, 1, false},  {7, 50, 10, 0, true},     {7, 50, 10, 1, false},  // 10.5 floors to 10
        {33, 3, 33, 0, true},     {33, 3, 33, 1, false},                           // 33.99
    };
    for (const Case& c : cases) {
        // AddItem adds to what is held. Without this reset the second case would start from the
        // first one's 105 and reach 210.
        ClientReset::ResetAll();
        PerkManager::SetActivePerk(PerkAbilityType::IncreaseSilo, c.perk, 0, 2'000'000'000);
        auto& silo = *StoragesManager::storages[0];
        silo.capacity = c.capacity;
        silo.AddItem("agro_wheat", c.fill);
        EXPECT_EQ(StoragesManager::HasPlaces("agro_wheat", c.more), c.room)
            << c.capacity << " x " << c.perk << "% with " << c.fill << " + " << c.more;
    }
    // The silo perk never widens the barn nor the other storages.
    ClientReset::ResetAll();
    PerkManager::SetActivePerk(PerkAbilityType::IncreaseSilo, 50, 0, 2'000'000'000);
    EXPECT_FLOAT_EQ(PerkManager::GetStorageMultiplier("storage_silo"), 1.5f);
    EXPECT_FLOAT_EQ(PerkManager::GetStorageMultiplier("storage_barn"), 1.0f);
    EXPECT_FLOAT_EQ(PerkManager::GetStorageMultiplier(""), 1.0f);
}

TEST_F(StoragesBookkeeping, AddedTimesMergeKeepTheLaterAndOrderTheInventoryNewestFirst) {
    StoragesManager::UpdateDataHandler(Json(R"({"items":{"decoration_bench":1,"decoration_lamp":1,"animal_cow":0,
        "decoration_gnome":2},"ts_list":{"decoration_bench":200,"decoration_old":50}})"));
    // Merged by name: decoration_bench keeps its 200 over the earlier 100, and decoration_gnome is
    // new. decoration_old has a time but no item in the answer, so it is missing from the result.
    StoragesManager::UpdateTimeList(StoragesManager::TimeList{{"decoration_bench", 100}, {"decoration_gnome", 300}});
    const StoragesManager::TimeList expected{{"decoration_bench", 200}, {"decoration_gnome", 300}};
    EXPECT_EQ(*StoragesManager::addedTimeList, expected);
    // The zero entry was dropped by the parse; a name without a time counts as 0.
    EXPECT_EQ(StoragesManager::GetSortedInventoryList(),
              (std::vector<std::string>{"decoration_gnome", "decoration_bench", "decoration_lamp"}));
    // Without any times the dictionary order is reversed.
    StoragesManager::UpdateTimeList(std::nullopt);
    // The order reversed is that of the answer (bench, lamp, gnome), not the alphabetical one,
    // which would put the lamp first here.
    EXPECT_EQ(StoragesManager::GetSortedInventoryList(),
              (std::vector<std::string>{"decoration_gnome", "decoration_lamp", "decoration_bench"}));
}

TEST_F(StoragesBookkeeping, SortedNamesFollowTheCountAndAreRebuiltAfterAChange) {
    auto& barn = *StoragesManager::storages[1];
    barn.AddItem("material_a", 1);
    barn.AddItem("material_b", 5);
    barn.AddItem("material_c", 3);
    EXPECT_EQ(barn.sortedNameIds(), (std::vector<std::string>{"material_b", "material_c", "material_a"}));
    // The list was already read once above, so the second read shows that a change discards the
    // earlier order. Removing all 5 drops material_b, and material_a rises to 1 + 9 = 10, ahead of
    // material_c with 3.
    barn.RemoveItem("material_b", 5);
    barn.AddItem("material_a", 9);
    EXPECT_EQ(barn.sortedNameIds(), (std::vector<std::string>{"material_a", "material_c"}));
}

TEST_F(StoragesBookkeeping, CapacityFollowsTheLevelTable) {
    // Each record adds to increase_upgrades, but only the second and third become upgrades, hence
    // 3 increases and 2 upgrades. The "-" material is skipped even though it has a count, and a
    // record without materials gives an upgrade with no items.
    const StorageBehaviour::Info barn("barn", Json(R"({"a":{"inc":50},"b":{"inc":25,"material_1":"material_clay",
        "count_1":5,"material_2":"-","count_2":3},"c":{"inc":25}})"), Json("[3,6,9]"));
    EXPECT_EQ(barn.name_id, "storage_barn");
    EXPECT_EQ(barn.increase_upgrades, (std::vector<int>{50, 25, 25}));
    ASSERT_EQ(barn.upgrades.size(), 2u);
    ASSERT_EQ(barn.upgrades[0].items.size(), 1u);
    EXPECT_EQ(barn.upgrades[0].items[0].name_id, "material_clay");
    EXPECT_EQ(barn.upgrades[0].items[0].amount(), 5);
    EXPECT_TRUE(barn.upgrades[1].items.empty());
    testsupport::FrameHarness harness;
    StorageBehaviour& building = *harness.scene().CreateObject("barn")->AddComponent<StorageBehaviour>();
    building.info(barn);
    // The increases add up: 50, then 50 + 25 = 75, then 100. Level -1 is treated like level 0,
    // levels 3 and 4 stay at 100, and level 5 gives the first 50 again.
    const std::pair<int, int> levels[] = {{-1, 50}, {0, 50}, {1, 75}, {2, 100}, {3, 100}, {4, 100}, {5, 50}};
    for (const auto& [level, capacity] : levels) {
        EXPECT_EQ(building.CalculateCapacity(level), capacity) << level;
    }
    // Without a catalogue record: 0 at levels 0 and 1, 50 above.
    StorageBehaviour& bare = *harness.scene().CreateObject("silo")->AddComponent<StorageBehaviour>();
    // The silo is at index 1 of this array, although its storage number in StoragesManager is 0. A
    // null node still yields a record with its name_id.
    bare.info(StorageBehaviour::Info::ParserToArray(engine::JSONNode())[1]);
    EXPECT_EQ(bare.info().name_id, "storage_silo");
    EXPECT_EQ(bare.CalculateCapacity(0), 0);
    EXPECT_EQ(bare.CalculateCapacity(1), 0);
    EXPECT_EQ(bare.CalculateCapacity(2), 50);
}

}  // namespace
