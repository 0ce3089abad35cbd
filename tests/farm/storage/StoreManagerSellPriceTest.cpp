/*
 * Sets decoration records straight into the static decorations_info and checks what GetSellPrice
 * returns for them, with a full client reset on either side of the test because those records
 * outlive a test body.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "src/core/ClientReset.h"
#include "src/core/Item.h"
#include "src/farm/storage/StoreManager.h"

namespace {

using Item = MainManager::Item;

class StoreManagerSellPrice : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
};

TEST_F(StoreManagerSellPrice, AFifthOfEachPriceItemRoundedUpAndNoneWithoutAPrice) {
    struct Row {
        const char* currency;
        int cost;
        int sale;
    };
    // A fifth of 7 is 1.4 and gives 2, a fifth of 5 is exactly 1. A cost of 0 still yields a price
    // item, with amount 0, unlike a decoration whose cost is nullopt.
    for (const Row row : {Row{"coins", 7, 2}, Row{"ruby", 1, 1}, Row{"coins", 5, 1}, Row{"coins", 6, 2},
                          Row{"coins", 0, 0}, Row{"coins", 100, 20}, Row{"coins", 2000000, 400000}}) {
        StoreManager::decorations_info["decoration_bench"] = {.name_id = "decoration_bench", .xp = 0, .cost = std::vector<Item>{Item(row.currency, row.cost)}, .abilityDescription = {}, .lifeTime = 0};
        const auto price = StoreManager::GetSellPrice("decoration_bench", 0);
        ASSERT_TRUE(price) << row.cost;
        // Stops the test here if the list is empty, as the lines below index its first item.
        ASSERT_EQ(price->size(), 1u);
        EXPECT_EQ((*price)[0].name_id, row.currency);
        EXPECT_EQ((*price)[0].amount(), row.sale) << row.cost;
    }
    StoreManager::decorations_info["decoration_free"] = {.name_id = "decoration_free", .xp = 0, .cost = std::nullopt, .abilityDescription = {}, .lifeTime = 0};
    EXPECT_FALSE(StoreManager::GetSellPrice("decoration_free", 0));
    EXPECT_FALSE(StoreManager::GetSellPrice("decoration_unknown", 0));
    // A reset forgets the catalogue's decorations.
    StoreManager::ResetStaticParams();
    EXPECT_FALSE(StoreManager::GetSellPrice("decoration_bench", 0));
}

}  // namespace
