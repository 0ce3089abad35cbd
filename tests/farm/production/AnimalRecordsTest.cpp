// The animals' records as the catalogue and the map give them, the age and
// food rules, and the presentation's stagger: plain values, no farm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/AnimalProductBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "tests/farm/production/ProductionTestHelpers.h"

namespace {

using Age = BaseAnimalBehaviour::Age;

using productiontests::Json;

// The catalogue tables and product indexes are static and outlive a test. Resetting on both sides
// keeps rows from an earlier test out of this one and this one's rows out of the next.
class AnimalRecords : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
};

TEST_F(AnimalRecords, TheMapEntryReadsItsFieldsWithTheirDefaults) {
    struct Row {
        const char* entry;
        int feedings;
        double ts;
        int plvl;
        bool collected;
        int productIndex;
    };
    // Absent numbers read as 0, but an absent "collected" reads as true. When it is present only 1
    // means collected, so 2 counts as not collected, the same as 0. "sub" becomes the feedings and
    // "rand" the product index.
    const Row rows[] = {
        {R"({"sname":"animal_cow","x":1,"y":2})", 0, 0, 0, true, 0},
        {R"({"sname":"animal_cow","sub":2,"ts":1700000100.5,"plvl":4,"collected":1,"rand":1})", 2, 1700000100.5, 4, true, 1},
        {R"({"sname":"animal_cow","collected":0})", 0, 0, 0, false, 0},
        {R"({"sname":"animal_cow","collected":2})", 0, 0, 0, false, 0},
    };
    for (const Row& row : rows) {
        // The map id is given by the caller and is not part of the entry, so it is 77 for each
        // row.
        const BaseAnimalBehaviour::Data data(Json(row.entry), 77);
        EXPECT_EQ(data.tile.map_id, 77u) << row.entry;
        EXPECT_EQ(data.feedings, row.feedings) << row.entry;
        EXPECT_DOUBLE_EQ(data.ts, row.ts) << row.entry;
        EXPECT_EQ(data.plvl, row.plvl) << row.entry;
        EXPECT_EQ(data.isCollected, row.collected) << row.entry;
        EXPECT_EQ(data.productIndex, row.productIndex) << row.entry;
    }
}

TEST_F(AnimalRecords, FullNameIdsCarryTheAgeAndComeApartAgain) {
    struct Row {
        const char* full;
        Age age;
        const char* name;
    };
    // An age counts only as a whole last part after an underscore: "animal_adultish" and a bare
    // "adult" keep their full text and have no age.
    const Row rows[] = {
        {"animal_chicken_adult", Age::Adult, "animal_chicken"},
        {"animal_chicken_stone", Age::Stone, "animal_chicken"},
        {"animal_chicken", Age::None, "animal_chicken"},
        {"animal_adultish", Age::None, "animal_adultish"},
        {"adult", Age::None, "adult"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(BaseAnimalBehaviour::GetAge(row.full), row.age) << row.full;
        EXPECT_EQ(BaseAnimalBehaviour::NameId(row.full), row.name) << row.full;
    }
    EXPECT_EQ(BaseAnimalBehaviour::FullNameId("animal_chicken", Age::Adult), "animal_chicken_adult");
    // Age None adds no suffix, though it has the printable name "none"; a name without an age
    // therefore survives being joined and split again.
    EXPECT_EQ(BaseAnimalBehaviour::FullNameId("animal_chicken", Age::None), "animal_chicken");
    EXPECT_EQ(BaseAnimalBehaviour::AgeToString(Age::Stone), "stone");
    EXPECT_EQ(BaseAnimalBehaviour::AgeToString(Age::None), "none");
}

TEST_F(AnimalRecords, CatalogueRowsGiveFoodStatueAndTheProductIndex) {
    const engine::JSONNode shop = Json(R"([
        {"sname": "animal_goat", "type": "animals", "level": 4, "cost": {"name": "coins", "count": 90},
         "normal_food": "material_hay", "normal_food_amount": 2, "normal_max_feeds": 3, "normal_feed_interval": 60,
         "give_exp": 3, "drop_resource": [{"name": "material_goat_milk", "count": 1, "interval": 1},
                                          {"name": "xp", "count": 5, "interval": 1}],
         "statue_drop_resource": [{"name": "exp", "count": 40}]},
        {"sname": "animal_pet_dog", "type": "rareanimals", "level": 1, "cost": {"pet_token": 3, "coinss": 200},
         "drop_resource": [{"name": "material_bone", "count": 1, "prob": 100}, {"name": "coins", "count": 5, "prob": 10}]},
        {"sname": "animal_empty", "type": "animals", "cost": {"name": "-", "count": 1}}
    ])");
    // One call sorts the rows by "type" into the tables for ordinary and rare animals;
    // "animal_pet_dog" is then found as "rareanimal_dog".
    StoreManager::SetAnimalsInfo(shop);
    // Asserted first because at() throws on a missing key, which would end the test with a less
    // telling message.
    ASSERT_EQ(StoreManager::animals_info.count("animal_goat"), 1u);
    const AnimalBehaviour::Info& goat = StoreManager::animals_info.at("animal_goat");
    EXPECT_EQ(goat.GetLvl(), 4);
    ASSERT_EQ(goat.GetPrice().size(), 1u);
    EXPECT_EQ(goat.GetPrice()[0].amount(), 90);
    EXPECT_EQ(goat.food_adult.name_id, "material_hay");
    EXPECT_EQ(goat.food_adult.item().amount(), 2);
    EXPECT_EQ(goat.food_adult.feeds, 3);
    EXPECT_EQ(goat.food_adult.time, 60);
    ASSERT_EQ(goat.food_adult.drop_resources.size(), 2u) << "an xp product stays in the food's list";
    EXPECT_EQ(goat.statue.xp, 40) << "the statue's experience entry becomes its xp";
    // The experience entry is moved out of the statue's list, not copied, so the 40 is not granted
    // twice. The food's list above keeps its xp entry because a product index can point at it.
    EXPECT_TRUE(goat.statue.drop_resources.empty());

    // Product index 0 is the milk; index 1 only experience, shown as "xp";
    // an index past the list falls back to the first product.
    const AnimalProductBehaviour::Data milk(goat.food_adult, 1, 0);
    EXPECT_EQ(milk.name_id, "material_goat_milk");
    ASSERT_EQ(milk.drops.size(), 1u);
    EXPECT_EQ(milk.drops[0].amount(), 1);
    // The index picks one entry of the food's drop list, so this product carries the 5 experience
    // and none of the milk.
    const AnimalProductBehaviour::Data xp(goat.food_adult, 1, 1);
    EXPECT_EQ(xp.name_id, "xp");
    ASSERT_EQ(xp.drops.size(), 1u);
    EXPECT_EQ(xp.drops[0].amount(), 5);
    // The list has two entries, so 7 is out of range and gives entry 0, the milk.
    const AnimalProductBehaviour::Data past(goat.food_adult, 1, 7);
    EXPECT_EQ(past.name_id, "material_goat_milk") << "an index from the answer is bounded";

    EXPECT_EQ(BaseAnimalBehaviour::GetAnimalsByProduct("material_goat_milk"), std::vector<std::string>{"animal_goat"});
    // Experience is a product of the goat but is left out of the lookup by product, as coins are
    // for the dog below.
    EXPECT_TRUE(BaseAnimalBehaviour::GetAnimalsByProduct("xp").empty());

    ASSERT_EQ(StoreManager::rareAnimals_info.count("rareanimal_dog"), 1u);
    const RareAnimalBehaviour::Info& dog = StoreManager::rareAnimals_info.at("rareanimal_dog");
    // Flattened to "id=amount" text so that one comparison covers the ids, the amounts and their
    // order. "coinss" ends up as "coins".
    std::vector<std::string> cost;
    for (const MainManager::Item& item : dog.GetPrice()) cost.push_back(item.name_id + "=" + std::to_string(item.amount()));
    EXPECT_EQ(cost, (std::vector<std::string>{"pet_token=3", "coins=200"})) << "all ids but the pet token lose a character";
    EXPECT_EQ(BaseAnimalBehaviour::GetRareAnimalsByProduct("material_bone"), std::vector<std::string>{"rareanimal_dog"});
    EXPECT_TRUE(BaseAnimalBehaviour::GetRareAnimalsByProduct("coins").empty());

    // This row has no food, no drops and a placeholder price; it must still be stored, with empty
    // values in place of the missing ones.
    const AnimalBehaviour::Info& empty = StoreManager::animals_info.at("animal_empty");
    EXPECT_TRUE(empty.GetPrice().empty()) << "\"-\" names no price";
    EXPECT_TRUE(empty.food_adult.name_id.empty());
    EXPECT_EQ(empty.food_adult.feeds, 0);

    // A cold start empties the indexes.
    AnimalBehaviour::ResetStaticParams();
    // Ordinary and rare animals keep separate indexes, so each class needs its own reset. A lookup
    // afterwards returns an empty list.
    RareAnimalBehaviour::ResetStaticParams();
    EXPECT_TRUE(BaseAnimalBehaviour::GetAnimalsByProduct("material_goat_milk").empty());
    EXPECT_TRUE(BaseAnimalBehaviour::GetRareAnimalsByProduct("material_bone").empty());
}

// A previous 2.5 s and a draw of 1.0 give 0.5: the stagger builds on the
// previous animal's and wraps below 3 s.
TEST_F(AnimalRecords, TheStaggerBuildsOnThePreviousDelayAndWrapsBelowThree) {
    struct Row {
        float previous, draw, expected;
    };
    // The sum is reduced by 3 as often as needed: 2.5 + 1 leaves 0.5, and 8 + 1.5 = 9.5 also
    // leaves 0.5. A sum of exactly 3 is kept. The far-off previous values -5 and 99 both end at
    // 0.1.
    const Row rows[] = {
        {0.f, 0.3f, 0.3f}, {0.f, 2.f, 2.f}, {2.5f, 1.f, 0.5f}, {1.f, 2.f, 3.f},
        {8.f, 1.5f, 0.5f}, {-5.f, 1.f, 0.1f}, {99.f, 1.f, 0.1f},
    };
    for (const Row& row : rows) {
        // The random draw is passed in as an argument, so the result is repeatable. The float
        // comparison allows for rounding in sums such as 9.5 brought down to 0.5.
        EXPECT_FLOAT_EQ(BaseAnimalBehaviour::NextStartAnimationDelay(row.previous, row.draw), row.expected)
            << row.previous << " + " << row.draw;
    }
}

}  // namespace
