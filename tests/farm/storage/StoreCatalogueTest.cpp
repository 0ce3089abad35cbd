#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StoreManager.h"

namespace {

using Items = std::vector<MainManager::Item>;

class StoreCatalogue : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
};

Items Price(const char* name, int count) { return {MainManager::Item(name, count)}; }

TEST(StoreCompare, OrdersByLevelPresenceCurrencyAndCount) {
    struct Case {
        int lvlA;
        Items a;
        int lvlB;
        Items b;
        int expected;
    };
    const Case cases[] = {
        {1, Price("coins", 50), 2, Price("coins", 1), -1},
        {1, Price("coins", 50), 1, Price("coins", 10), 1},
        {1, Price("coins", 10), 1, Price("coins", 10), 0},
        {1, {}, 1, {}, 0},
        {1, {}, 1, Price("coins", 10), 1},
        {1, Price("ruby", 1), 1, Price("coins", 100), 1},
        {1, Price("pet_token", 1), 1, Price("ruby", 1), -1},
        // Two other currencies: by name, never equal.
        {1, Price("coins", 9), 1, Price("pet_token", 1), -1},
        {1, Price("pet_token", 1), 1, Price("coins", 9), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreManager::Compare(c.lvlA, c.a, c.lvlB, c.b), c.expected)
            << c.lvlA << " vs " << c.lvlB << " with " << c.a.size() << "/" << c.b.size() << " items";
    }
}

TEST(StoreCompare, IsAStrictWeakOrderingWhereEqualCurrenciesWereNotTransitive) {
    // Once a token price counted as equal to every coin price, 30 coins and
    // 10 coins both "equalled" 5 tokens while differing from each other.
    const std::vector<std::pair<int, Items>> entries = {
        {1, Price("coins", 30)}, {1, Price("pet_token", 5)}, {1, Price("coins", 10)}, {1, Price("ruby", 2)},
        {1, {}},                 {0, Price("coins", 99)},    {1, Price("flag_blue", 3)}, {1, Price("coins", 20)},
    };
    const auto less = [](const auto& a, const auto& b) {
        return StoreManager::Compare(a.first, a.second, b.first, b.second) < 0;
    };
    for (const auto& a : entries) {
        EXPECT_FALSE(less(a, a));
        for (const auto& b : entries) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a));
            }
            for (const auto& c : entries) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
                // Incomparability is transitive too.
                const bool ab = !less(a, b) && !less(b, a);
                const bool bc = !less(b, c) && !less(c, b);
                if (ab && bc) {
                    EXPECT_TRUE(!less(a, c) && !less(c, a));
                }
            }
        }
    }
    std::vector<std::pair<int, Items>> sorted = entries;
    std::sort(sorted.begin(), sorted.end(), less);
    std::vector<std::string> order;
    for (const auto& [lvl, price] : sorted) {
        order.push_back(price.empty() ? "none" : price.front().name_id + std::to_string(price.front().amount()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"coins99", "coins10", "coins20", "coins30", "flag_blue3", "pet_token5",
                                               "ruby2", "none"}));
}

TEST_F(StoreCatalogue, TheCatalogueSortsEachKindSkipsTheMineAndKeepsTheHiddenEntries) {
    StoreManager::info(engine::JSONNode::Parse(R"([
        {"sname":"agro_wheat","type":"plants","level":1,"cost":{"name":"coins","count":2},"time_period":60,"visible":1},
        {"sname":"agro_slow","type":"plants","level":1,"cost":{"name":"coins","count":2},"time_period":30,"hide":"no"},
        {"sname":"agro_gem","type":"plants","level":1,"cost":{"name":"ruby","count":1},"time_period":5,"hide":"no"},
        {"sname":"agro_free","type":"plants","level":1,"time_period":1,"visible":1},
        {"sname":"agro_secret","type":"plants","level":2,"cost":{"name":"coins","count":1},"hide":"yes"},
        {"sname":"agro_quiet","type":"plants","level":2,"cost":{"name":"coins","count":1}},
        {"sname":"building_mine","type":"buildings","level":1,"cost":{"name":"coins","count":1,"level":1}},
        {"sname":"building_bakery","type":"buildings","visible":1,"cost":{"name":"coins","count":100,"level":2},
         "cost2":{"name":"coins","count":250,"level":4},"cost3":{"name":"coins","count":600,"level":6}},
        {"sname":"something","type":"unknown","level":1},
        {"type":"plants","level":1}
    ])"));
    EXPECT_EQ(StoreManager::order.plants,
              (std::vector<std::string>{"agro_slow", "agro_wheat", "agro_gem", "agro_free", "agro_secret", "agro_quiet"}));
    EXPECT_EQ(StoreManager::hidden, (std::vector<std::string>{"agro_secret", "agro_quiet"}));
    EXPECT_EQ(StoreManager::productions_info.count("production_mine"), 0u);
    EXPECT_EQ(StoreManager::productions_info.count("building_mine"), 0u);
    EXPECT_EQ(StoreManager::minRareAnimalsLevel, 2147483647);
    // Hidden entries keep their levels and prices; the unlock lists leave them out.
    EXPECT_EQ(StoreManager::GetLevel("agro_secret"), 2);
    ASSERT_TRUE(StoreManager::GetCostPrice("agro_secret", false, 0));
    // The building opens with its first price step.
    EXPECT_EQ(StoreManager::GetUnlocked(2), std::vector<std::string>{"production_bakery"});
    EXPECT_EQ(StoreManager::GetUnlocked(1), (std::vector<std::string>{"agro_slow", "agro_wheat", "agro_gem",
                                                                      "agro_free"}));
    std::vector<std::string> shown{"agro_wheat", "agro_secret", "agro_quiet"};
    StoreManager::Hide(shown, true);
    EXPECT_EQ(shown, std::vector<std::string>{"agro_wheat"});
}

TEST_F(StoreCatalogue, LevelsPriceStepsAndSalePrices) {
    StoreManager::info(engine::JSONNode::Parse(R"([
        {"sname":"building_bakery","type":"buildings","visible":1,"cost":{"name":"coins","count":100,"level":2},
         "cost2":{"name":"coins","count":250,"level":4},"cost3":{"name":"coins","count":600,"level":6}},
        {"sname":"tree_apple","type":"trees","level":5,"cost":{"name":"coins","count":7},"visible":1},
        {"sname":"decoration_gem","type":"decorations","level":3,"cost":[{"name":"ruby","count":1}],"visible":1},
        {"sname":"animal_cow","type":"animals","level":6,"cost":{"name":"coins","count":11},"visible":1}
    ])"));
    const std::pair<const char*, int> levels[] = {
        {"production_bakery", 2}, {"tree_apple", 5}, {"fruit_apple", 5}, {"fruit_pear", 1},
        {"decoration_gem", 3},    {"animal_cow", 6}, {"nothing_known", 1},
    };
    for (const auto& [id, level] : levels) {
        EXPECT_EQ(StoreManager::GetLevel(id), level) << id;
    }
    // No building stands on the map: the first step's price.
    const auto bakery = StoreManager::GetCostPrice("production_bakery", false, 0);
    ASSERT_TRUE(bakery);
    EXPECT_EQ(bakery->front().amount(), 100);
    const std::pair<const char*, Items> sales[] = {
        {"tree_apple", Price("coins", 2)},         {"decoration_gem", Price("ruby", 1)},
        {"production_bakery", Price("coins", 20)}, {"animal_cow_adult", Price("coins", 3)},
    };
    for (const auto& [id, price] : sales) {
        const auto sale = StoreManager::GetSellPrice(id, 0);
        ASSERT_TRUE(sale) << id;
        EXPECT_EQ(*sale, price) << id;
    }
    EXPECT_FALSE(StoreManager::GetSellPrice("decoration_unknown", 0));
}

}  // namespace
